/*
 * Turns what the user typed as a sync address, and what libgit2 reports on failure, into a
 * SyncProblem and then into a translated message. An address is first expanded for "~", then
 * checked: a URL by its scheme, the scp-like ssh form by its shape, and an absolute path by
 * looking on disk for a repository. Each problem has one English text that serves as the key for
 * the message table. SyncProblemMessage fills that text's "%d" and "%s" placeholders in a fixed
 * order.
 */
#include "history/SyncProblems.h"

#include "archive/FileNames.h"
#include "localization/MessageTable.h"

#include <QRegularExpression>

#include <git2.h>

namespace {

// There are two layouts: a working tree holds ".git", while a bare repository has a HEAD file and
// an objects folder at its top.
bool IsRepository(const QString &folder)
{
    return EntryExists(folder + QStringLiteral("/.git")) ||
           (KindOfEntry(folder + QStringLiteral("/HEAD")) == EntryKind::File &&
            KindOfEntry(folder + QStringLiteral("/objects")) == EntryKind::Folder);
}

} // namespace

QString ExpandRemoteAddress(const QString &address, const QString &home)
{
    const QString trimmed = address.trimmed();
    if (trimmed == u'~')
        return home;
    // A trailing slash on `home` is dropped so the join has exactly one slash, for example
    // "/home/x/" and "~/r.git" give "/home/x/r.git".
    if (trimmed.startsWith(QLatin1String("~/")))
        return (home.endsWith(u'/') ? home.chopped(1) : home) + trimmed.mid(1);
    return trimmed;
}

SyncProblem CheckRemoteAddress(const QString &address)
{
    static const QRegularExpression url(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://"));
    if (const QRegularExpressionMatch match = url.match(address); match.hasMatch()) {
        static const QStringList known{"https", "http", "ssh", "git", "file"};
        return known.contains(match.captured(1).toLower()) ? SyncProblem::None : SyncProblem::UnknownAddress;
    }
    // Git's short form of ssh: a host (with or without a user) before a colon that comes before any slash.
    static const QRegularExpression scp(QStringLiteral("^[^/:]+:"));
    // Here a relative text is valid only if it has the scp-like form: "user@host:r.git" matches,
    // while "a/b:c" (a slash before the colon) and "r.git" (no colon) do not.
    if (!address.startsWith(u'/'))
        return scp.match(address).hasMatch() ? SyncProblem::None : SyncProblem::UnknownAddress;
    // Only absolute paths reach this point; a path that is absent is reported apart from a path
    // that is present but holds no repository.
    if (KindOfEntry(address) == EntryKind::Missing)
        return SyncProblem::MissingFolder;
    return IsRepository(address) ? SyncProblem::None : SyncProblem::NotARepository;
}

SyncProblem ProblemOfGitError(int code, int errorClass)
{
    // The specific codes are tested before the error classes, so an authentication failure raised
    // in the HTTP class still counts as LoginRefused and not as Unreachable.
    if (code == GIT_EAUTH)
        return SyncProblem::LoginRefused;
    if (code == GIT_ENONFASTFORWARD)
        return SyncProblem::Rejected;
    if (code == GIT_ECERTIFICATE || errorClass == GIT_ERROR_NET || errorClass == GIT_ERROR_SSL ||
        errorClass == GIT_ERROR_SSH || errorClass == GIT_ERROR_HTTP)
        return SyncProblem::Unreachable;
    return SyncProblem::Other;
}

QString SyncProblemText(SyncProblem problem)
{
    // Each text is also the key that SyncProblemMessage looks up in the message table, so changing
    // the English wording changes which translation is found.
    switch (problem) {
    case SyncProblem::None:
        return {};
    case SyncProblem::Other:
        return QStringLiteral("Sync failed: %s");
    case SyncProblem::MissingFolder:
        return QStringLiteral("The folder to sync with does not exist: %s. Correct the address on the setup page, or "
                              "make an empty shared repository there (git init --bare).");
    case SyncProblem::NotARepository:
        return QStringLiteral("The folder to sync with holds no Git repository: %s. Enter the folder of a shared "
                              "repository (made with git init --bare) on the setup page.");
    case SyncProblem::UnknownAddress:
        return QStringLiteral("Cannot sync with %s: enter a folder, an https:// or ssh:// address, or user@host:path "
                              "on the setup page.");
    case SyncProblem::LoginNeeded:
        return QStringLiteral("The server asks for a login: sync again and enter your user name and password or "
                              "access token, or set up an SSH key or a Git credential helper.");
    case SyncProblem::LoginRefused:
        return QStringLiteral("The server refused the login (%s). Check the user name and the password or access "
                              "token, then sync again.");
    case SyncProblem::Unreachable:
        return QStringLiteral("The server cannot be reached (%s). Check the address on the setup page and the "
                              "network connection, then sync again.");
    case SyncProblem::Rejected:
        return QStringLiteral("The remote refused the changes (%s). Sync again to take in its changes first.");
    case SyncProblem::DetachedHead:
        return QStringLiteral("The archive's repository is on no branch (a detached HEAD), so nothing is recorded "
                              "or synced. Check out a branch in the archive folder (git switch main).");
    case SyncProblem::TooLarge:
        return QStringLiteral("%s is larger than %d MB, the most the history keeps. Move it out of the archive, or "
                              "raise MaxFileMegabytes in the group History of the settings file.");
    }
    // This is reached only for a value outside the enumeration.
    return {};
}

QString SyncProblemMessage(SyncProblem problem, const QString &detail, int limitMegabytes, const MessageTable &messages)
{
    // Mapping None to Other means the caller always gets a text with "%s", which the detail then
    // fills.
    QString text = messages.LookupMessage(SyncProblemText(problem == SyncProblem::None ? SyncProblem::Other : problem));
    // For example, a file named "x%d.txt" is left as it is, because the number is put in before
    // the name.
    text.replace(QStringLiteral("%d"), QString::number(limitMegabytes));
    // Last: the detail may hold "%d" itself.
    return text.replace(QStringLiteral("%s"), VisibleFileName(detail));
}
