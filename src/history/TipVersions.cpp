/*
 * Reads a tip's past versions from the Git history and compares two texts line by line.
 * ListTipVersions walks HEAD's first-parent line from newest to oldest and follows the file's path
 * backwards. A commit counts only when the file's blob differs from the one in its parent. When
 * the file is missing from the parent, rename detection on that commit's diff gives the older
 * path, and the walk goes on under that path. CompareLines runs a libgit2 buffer diff with no
 * context and collects the 0-based numbers of the added and removed lines.
 */
#include "history/TipVersions.h"

#include "archive/FileNames.h"

#include <QTimeZone>

namespace {

// An absent tree (the parent of a root commit) or an absent path both give an empty handle, which
// callers test instead of an error.
GitTreeEntryHandle EntryAt(git_tree *tree, const QByteArray &path)
{
    git_tree_entry *entry = nullptr;
    if (!tree || git_tree_entry_bypath(&entry, tree, path.constData()) < 0)
        return {};
    return GitTreeEntryHandle(entry);
}

// The path the file at `path` in `tree` had in `parentTree`, when `tree`'s commit renamed it; else empty.
QByteArray RenamedFrom(git_repository *repository, git_tree *parentTree, git_tree *tree, const QByteArray &path)
{
    git_diff *rawDiff = nullptr;
    if (git_diff_tree_to_tree(&rawDiff, repository, parentTree, tree, nullptr) < 0)
        return {};
    GitDiffHandle diff(rawDiff);
    git_diff_find_options options = GIT_DIFF_FIND_OPTIONS_INIT;
    // Rename detection pairs a deleted file with an added one of similar content, so a rename
    // shows as one RENAMED delta and not as two separate changes.
    options.flags = GIT_DIFF_FIND_RENAMES;
    if (git_diff_find_similar(diff.get(), &options) < 0)
        return {};
    for (size_t i = 0; i < git_diff_num_deltas(diff.get()); ++i) {
        const git_diff_delta *delta = git_diff_get_delta(diff.get(), i);
        // The delta is chosen by the path on the newer side, which is the path the walk is
        // following at that moment.
        if (delta->status == GIT_DELTA_RENAMED && path == delta->new_file.path)
            return QByteArray(delta->old_file.path);
    }
    return {};
}

TipVersion VersionOf(git_repository *repository, git_commit *commit, const QByteArray &path,
                     const git_tree_entry *entry)
{
    TipVersion version;
    char hex[GIT_OID_HEXSZ + 1] = {};
    git_oid_tostr(hex, sizeof hex, git_commit_id(commit));
    version.CommitId = QString::fromLatin1(hex);
    const git_signature *author = git_commit_author(commit);
    // libgit2 gives the author's offset in minutes, while QTimeZone takes seconds, so an offset of
    // +120 becomes 7200.
    version.When = QDateTime::fromSecsSinceEpoch(author->when.time, QTimeZone(author->when.offset * 60));
    version.Author = QString::fromUtf8(author->name);
    version.Message = QString::fromUtf8(git_commit_summary(commit));
    version.Path = DecodeFileName(path);
    git_blob *blob = nullptr;
    // If the blob cannot be read, the version is still listed, with empty Text.
    if (git_blob_lookup(&blob, repository, git_tree_entry_id(entry)) == 0) {
        GitBlobHandle owned(blob);
        version.Text =
            QByteArray(static_cast<const char *>(git_blob_rawcontent(blob)), qsizetype(git_blob_rawsize(blob)));
    }
    return version;
}

int CollectLine(const git_diff_delta *, const git_diff_hunk *, const git_diff_line *line, void *payload)
{
    auto *lines = static_cast<ChangedLines *>(payload);
    // libgit2 numbers lines from 1; subtracting 1 gives the 0-based numbers the editor markers
    // use.
    if (line->origin == GIT_DIFF_LINE_ADDITION)
        lines->Newer.append(line->new_lineno - 1);
    else if (line->origin == GIT_DIFF_LINE_DELETION)
        lines->Older.append(line->old_lineno - 1);
    // Returning 0 lets the diff go on to the next line.
    return 0;
}

} // namespace

QList<TipVersion> ListTipVersions(git_repository *repository, const QString &relativePath, QString &error)
{
    const GitLibrary library;
    QList<TipVersion> versions;
    git_revwalk *rawWalk = nullptr;
    if (git_revwalk_new(&rawWalk, repository) < 0) {
        error = LastGitError();
        return versions;
    }
    GitRevwalkHandle walk(rawWalk);
    // No error is set here: a repository with no commits simply has no versions.
    if (git_revwalk_push_head(walk.get()) < 0)
        return versions; // unborn: nothing recorded yet
    // Following first parents only keeps a merge's side branch out of the list; the merge itself
    // appears if it changed the file.
    git_revwalk_simplify_first_parent(walk.get());

    QByteArray path = EncodeFileName(relativePath);
    git_oid id;
    while (git_revwalk_next(&id, walk.get()) == 0) {
        git_commit *rawCommit = nullptr;
        // A failed lookup ends the walk with what was collected so far, without setting `error`.
        if (git_commit_lookup(&rawCommit, repository, &id) < 0)
            break;
        GitCommitHandle commit(rawCommit);
        git_tree *rawTree = nullptr;
        git_commit_tree(&rawTree, commit.get());
        GitTreeHandle tree(rawTree);
        const GitTreeEntryHandle entry = EntryAt(tree.get(), path);
        if (!entry)
            break; // the tip was made after this commit's state, or deleted and made anew
        git_commit *rawParent = nullptr;
        const bool hasParent = git_commit_parent(&rawParent, commit.get(), 0) == 0;
        GitCommitHandle parent(rawParent);
        git_tree *rawParentTree = nullptr;
        if (hasParent)
            git_commit_tree(&rawParentTree, parent.get());
        GitTreeHandle parentTree(rawParentTree);
        const GitTreeEntryHandle before = EntryAt(parentTree.get(), path);
        // The parent already holds the same blob at this path, so this commit did not touch the
        // file and is skipped.
        if (before && git_oid_equal(git_tree_entry_id(before.get()), git_tree_entry_id(entry.get())))
            continue;
        versions.append(VersionOf(repository, commit.get(), path, entry.get()));
        // The walk keeps the same path when the parent had the file there (a change of content),
        // and also in the root commit. Only a file that is absent from the parent needs a rename
        // check. For example, take C3 editing b.txt, C2 renaming a.txt to b.txt and C1 creating
        // a.txt: C3 is listed and the walk keeps b.txt; C2 is listed and the path becomes a.txt;
        // C1 is listed and the walk ends.
        if (!hasParent || before)
            continue;
        path = RenamedFrom(repository, parentTree.get(), tree.get(), path);
        if (path.isEmpty())
            break; // created here
    }
    return versions;
}

ChangedLines CompareLines(const QByteArray &older, const QByteArray &newer)
{
    const GitLibrary library; // callers need not have set libgit2 up
    ChangedLines lines;
    if (!library.Loaded())
        return lines;
    git_diff_options options = GIT_DIFF_OPTIONS_INIT;
    // With no context lines, the callback sees only additions and deletions.
    options.context_lines = 0;
    // Forcing text mode diffs the content line by line even when libgit2 would take it for binary.
    options.flags = GIT_DIFF_FORCE_TEXT;
    // The result code is not checked: if the diff fails, the lines gathered so far (possibly none)
    // are returned.
    git_diff_buffers(older.constData(), size_t(older.size()), nullptr, newer.constData(), size_t(newer.size()), nullptr,
                     &options, nullptr, nullptr, nullptr, CollectLine, &lines);
    return lines;
}
