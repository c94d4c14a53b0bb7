#pragma once

#include "history/GitArchive.h"

#include <QDate>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

// A tip both sides changed: the other side's version kept the tip's name, this machine's is beside it.
struct SyncConflict
{
    QString Tip;     // relative to the archive
    QString Sibling; // relative to the archive
};

struct SyncOutcome
{
    bool Ok = false;
    bool Cancelled = false;
    QString Error;
    bool FilesChanged = false; // the archive folder was updated: the tree and the open tip follow
    QList<SyncConflict> Conflicts;
};

/// "C++/Strings/Trim.cpp" on 2026-12-16 gives "C++/Strings/Trim (conflict 2026-12-16).cpp"; a name without an
/// extension gets the mark at its end; `attempt` above 1 is added to the mark for a name already taken.
QString ConflictSiblingName(const QString &path, const QDate &day, int attempt = 1);

// Sync Archive: everything not yet recorded is committed, the remote's branch fetched and merged (a fast
// forward when possible), and the result pushed back. Runs on the history thread with its repository.
class ArchiveSync final
{
public:
    /// `progress` gets the objects received (or sent) and their total, on the calling thread; `cancel` is read
    /// between the transfer's steps and stops it.
    ArchiveSync(GitArchive &archive, const std::atomic_bool &cancel, std::function<void(int, int)> progress);

    SyncOutcome Run(const QString &remoteAddress, const QString &authorName, const QDate &today);

private:
    bool Fetch(git_remote *remote, SyncOutcome &outcome);
    bool Push(git_remote *remote, const QByteArray &branch, SyncOutcome &outcome);
    bool MoveTo(git_commit *target, const QByteArray &branchRef, SyncOutcome &outcome);
    bool Merge(git_commit *ours, git_commit *theirs, const QByteArray &branchRef, const QString &authorName,
               const QDate &today, SyncOutcome &outcome);
    git_remote_callbacks Callbacks();
    bool Fail(SyncOutcome &outcome);

    GitArchive &m_archive;
    const std::atomic_bool &m_cancel;
    std::function<void(int, int)> m_progress;
    int m_credentialAttempts = 0;
    QString m_pushRejected;
};
