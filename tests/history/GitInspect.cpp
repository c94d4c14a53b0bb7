#include "GitInspect.h"

#include "archive/FileNames.h"
#include "history/GitHandles.h"

#include <QFile>

namespace GitInspect {

namespace {

GitRepositoryHandle OpenRepository(const QString &folder)
{
    git_repository *repository = nullptr;
    git_repository_open(&repository, EncodeFileName(folder).constData());
    return GitRepositoryHandle(repository);
}

GitCommitHandle HeadCommit(git_repository *repository)
{
    git_object *object = nullptr;
    if (!repository || git_revparse_single(&object, repository, "HEAD^{commit}") < 0)
        return {};
    return GitCommitHandle(reinterpret_cast<git_commit *>(object));
}

struct WalkState
{
    git_repository *Repository;
    QMap<QString, QByteArray> *Files;
};

int CollectFile(const char *root, const git_tree_entry *entry, void *payload)
{
    auto *state = static_cast<WalkState *>(payload);
    if (git_tree_entry_type(entry) != GIT_OBJECT_BLOB)
        return 0;
    git_blob *blob = nullptr;
    git_blob_lookup(&blob, state->Repository, git_tree_entry_id(entry));
    GitBlobHandle owned(blob);
    state->Files->insert(
        DecodeFileName(QByteArray(root) + git_tree_entry_name(entry)),
        QByteArray(static_cast<const char *>(git_blob_rawcontent(blob)), qsizetype(git_blob_rawsize(blob))));
    return 0;
}

} // namespace

QMap<QString, QByteArray> HeadFiles(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const GitRepositoryHandle repository = OpenRepository(folder);
    const GitCommitHandle commit = HeadCommit(repository.get());
    if (!commit)
        return files;
    git_tree *tree = nullptr;
    git_commit_tree(&tree, commit.get());
    GitTreeHandle owned(tree);
    WalkState state{repository.get(), &files};
    git_tree_walk(tree, GIT_TREEWALK_PRE, CollectFile, &state);
    return files;
}

QStringList Messages(const QString &folder)
{
    QStringList messages;
    const GitRepositoryHandle repository = OpenRepository(folder);
    GitCommitHandle commit = HeadCommit(repository.get());
    while (commit) {
        messages.append(QString::fromUtf8(git_commit_message(commit.get())).trimmed());
        git_commit *parent = nullptr;
        if (git_commit_parent(&parent, commit.get(), 0) < 0)
            break;
        commit.reset(parent);
    }
    return messages;
}

QString HeadAuthor(const QString &folder)
{
    const GitRepositoryHandle repository = OpenRepository(folder);
    const GitCommitHandle commit = HeadCommit(repository.get());
    if (!commit)
        return {};
    const git_signature *author = git_commit_author(commit.get());
    return QStringLiteral("%1 <%2>").arg(QString::fromUtf8(author->name), QString::fromUtf8(author->email));
}

int HeadParents(const QString &folder)
{
    const GitRepositoryHandle repository = OpenRepository(folder);
    const GitCommitHandle commit = HeadCommit(repository.get());
    return commit ? int(git_commit_parentcount(commit.get())) : -1;
}

QString HeadName(const QString &folder)
{
    const GitRepositoryHandle repository = OpenRepository(folder);
    if (!repository || git_repository_head_detached(repository.get()) == 1)
        return QStringLiteral("(detached)");
    // Also for an unborn HEAD, which names a branch that does not exist yet.
    git_reference *head = nullptr;
    if (git_reference_lookup(&head, repository.get(), "HEAD") < 0)
        return {};
    GitReferenceHandle owned(head);
    return QString::fromUtf8(git_reference_symbolic_target(head)).remove(QStringLiteral("refs/heads/"));
}

} // namespace GitInspect
