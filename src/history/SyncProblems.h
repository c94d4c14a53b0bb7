#pragma once

#include <QString>

class MessageTable;

// What stopped a sync, in terms of what the user can do about it.
enum class SyncProblem
{
    None,
    Other,          // the library's own text is all there is
    MissingFolder,  // the address is a folder that does not exist
    NotARepository, // the folder holds no Git repository
    UnknownAddress, // neither a folder nor an address Git can reach
    LoginNeeded,    // the server asks for a login and none was given
    LoginRefused,   // the login given was refused
    Unreachable,    // the network, the server or its certificate
    Rejected,       // the remote refused the push
    DetachedHead,   // the archive's repository is on no branch
    TooLarge,       // a file is larger than the history keeps
};

/// The address of the setup page as Git takes it: blanks trimmed, a leading "~" or "~/" made `home`
/// ("~/remote.git" gives "/home/ann/remote.git"); "~user" and every URL stay as they are.
QString ExpandRemoteAddress(const QString &address, const QString &home);

/// What is wrong with an expanded address before anything is fetched: None for a URL with a scheme Git knows
/// (https, http, ssh, git, file), for "user@host:path", and for an absolute folder that holds a repository (a
/// bare one, or one with ".git").
SyncProblem CheckRemoteAddress(const QString &address);

/// The problem libgit2's failure `code` of error class `errorClass` means; Other when it says nothing more.
SyncProblem ProblemOfGitError(int code, int errorClass);

/// The English text of the table that says what went wrong and what to do, with `%s` for `detail` (the address,
/// the library's text or the file's name) and `%d` for the size limit in megabytes where it has them.
QString SyncProblemText(SyncProblem problem);

/// The text for the user, translated by `messages`, with `detail` and `limitMegabytes` filled in; None counts as
/// Other (a failure with only a text to show).
QString SyncProblemMessage(SyncProblem problem, const QString &detail, int limitMegabytes,
                           const MessageTable &messages);
