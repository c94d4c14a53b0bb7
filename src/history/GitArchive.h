#pragma once

#include "history/GitHandles.h"
#include "history/SyncProblems.h"

#include <QString>
#include <QStringList>

#include <optional>

// One change the program made to the archive, to be recorded as one commit.
struct HistoryChange
{
    QString Message;        // e.g. "Save C++/Strings/Trim.cpp"
    QStringList Paths;      // the files and folders touched, relative to the archive folder; gone ones included
    QString AuthorName;     // empty: "Snipvault"
    bool WholeTree = false; // record every change in the folder (first commit, before a sync); no ignore rule
                            // keeps a tip out, only the program's temporaries (".snv-*") are
};

/// The commit's author and committer name: `developer` without the characters a signature cannot hold, or
/// "Snipvault" when nothing is left.
QString HistoryAuthorName(const QString &developer);

/// The commit message of a change of `paths` (absolute) under `archiveFolder` (ending with "/"): the verb and
/// each distinct path relative to the archive, joined by " → " ("Move C/A/x.cpp → C/B/x.cpp").
QString HistoryMessage(const QString &verb, const QString &archiveFolder, const QStringList &paths);

/// `path` relative to `archiveFolder`, without a trailing "/"; empty when it lies outside it.
QString RelativeArchivePath(const QString &archiveFolder, const QString &path);

// The archive folder as a Git repository: opened (or created) once, then one commit per change. Not
// thread-safe: one thread owns it (HistoryWorker).
class GitArchive final
{
public:
    /// Opens the repository whose working folder is `folder` itself (a repository further up is never
    /// used), creating one when there is none. Nothing on failure, with the reason in `error`.
    static std::optional<GitArchive> OpenOrCreate(const QString &folder, QString &error);
    /// Opens only; nothing when `folder` holds no repository.
    static std::optional<GitArchive> Open(const QString &folder, QString &error);

    /// Stages exactly the paths of `change` (the index keeps every other file's state, so nothing else is
    /// read) and commits on HEAD, also when HEAD is unborn. A change that leaves the tree as it was makes no
    /// commit. False with the reason in `error` on failure; a detached HEAD (the user's own Git work: a commit
    /// there would belong to no branch) and a file over the size limit are refused, and LastRefusal() says so.
    bool Commit(const HistoryChange &change, QString &error);

    struct Refusal
    {
        SyncProblem Problem = SyncProblem::None; // DetachedHead or TooLarge
        QString Detail;                          // the file's path relative to the archive, for TooLarge
    };
    /// Why the last Commit() refused; Problem None when it did not.
    Refusal LastRefusal() const { return m_refusal; }

    /// Files larger than this are never read into the history (libgit2 holds a whole file in memory).
    void SetFileSizeLimit(qint64 bytes) { m_fileSizeLimit = bytes; }
    qint64 FileSizeLimit() const { return m_fileSizeLimit; }
    static constexpr qint64 DefaultFileSizeLimit = 50 * 1024 * 1024;

    git_repository *Repository() const { return m_repository.get(); }
    QString Folder() const { return m_folder; }

    /// The e-mail address for signatures: user.email of the Git configuration, else login@host.
    QString AuthorEmail() const;

private:
    GitArchive(GitRepositoryHandle repository, QString folder);
    bool Stage(git_index *index, const HistoryChange &change, QString &error);
    bool StageFolder(git_index *index, const QString &relative, QString &error);
    bool Refuse(SyncProblem problem, const QString &detail, QString &error);

    GitLibrary m_library; // first: freed last
    GitRepositoryHandle m_repository;
    QString m_folder;
    qint64 m_fileSizeLimit = DefaultFileSizeLimit;
    Refusal m_refusal;
};
