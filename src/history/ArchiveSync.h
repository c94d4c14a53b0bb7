#pragma once

#include "history/CredentialHelpers.h"
#include "history/GitArchive.h"
#include "history/SyncProblems.h"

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
    SyncProblem Problem = SyncProblem::None; // what the user can do about a failure
    QString Error;                           // the detail of Problem: the address, the library's text or a file's name
    bool FilesChanged = false;               // the archive folder was updated: the tree and the open tip follow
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
    /// Asks the user for the login of an https:// remote that none of the Git credential helpers knows; nothing
    /// when the user declines. Called on the sync's thread.
    using LoginPrompt = std::function<std::optional<HelperCredential>(const QUrl &url)>;

    /// `progress` gets the objects received (or sent) and their total, on the calling thread; `cancel` is read
    /// between the transfer's steps and stops it.
    ArchiveSync(GitArchive &archive, const std::atomic_bool &cancel, std::function<void(int, int)> progress,
                LoginPrompt askLogin = {});

    /// `remoteAddress` as the setup page holds it ("~/remote.git" is taken from the home folder).
    SyncOutcome Run(const QString &remoteAddress, const QString &authorName, const QDate &today);

private:
    /// The remote "origin", made or pointed at `address`; null after Fail().
    GitRemoteHandle Origin(const QByteArray &address, SyncOutcome &outcome);
    bool Fetch(git_remote *remote, SyncOutcome &outcome);
    bool Push(git_remote *remote, const QByteArray &branch, SyncOutcome &outcome);
    bool MoveTo(git_commit *target, const QByteArray &branchRef, SyncOutcome &outcome);
    bool Merge(git_commit *ours, git_commit *theirs, const QByteArray &branchRef, const QString &authorName,
               const QDate &today, SyncOutcome &outcome);
    git_remote_callbacks Callbacks();
    bool Fail(SyncOutcome &outcome, int code = 0);
    bool Oversized(git_commit *incoming, SyncOutcome &outcome);

    GitArchive &m_archive;
    const std::atomic_bool &m_cancel;
    std::function<void(int, int)> m_progress;
    LoginPrompt m_askLogin;
    int m_credentialAttempts = 0;
    SyncProblem m_loginProblem = SyncProblem::None;
    QString m_loginUrl;
    bool m_userLogin = false;
    std::optional<HelperCredential> m_given; // the login last given, kept for this sync only
    QString m_pushRejected;
};
