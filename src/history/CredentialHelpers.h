#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// A user name and password for an https:// remote, as one of the user's Git credential helpers gives it. The
// program only passes them on to the transfer: it never writes them anywhere.
struct HelperCredential
{
    QString UserName;
    QString Password;
};

/// The answer of `helpers` (the values of credential.helper, in order) for `url`: a helper named by an absolute
/// path, or "name" for the program git-credential-name on the PATH outside Git's own folder, is asked with the
/// credential protocol ("get"); "store" and "store --file F" are read from their file (default
/// ~/.git-credentials, then $XDG_CONFIG_HOME/git/credentials), since that helper is part of the git program,
/// which this program never runs. Shell helpers ("!…") are not run. Nothing when no helper knows the host.
std::optional<HelperCredential> AskCredentialHelpers(const QStringList &helpers, const QUrl &url);

/// Hands a login the user typed, which the server accepted, to `helpers` to keep ("store"), the way Git does after
/// it asked for one: a program helper is run with "store"; the store helper's file gets the entry in place of one
/// for the same address and user, and is readable by the user alone. True when any helper kept it. Without a
/// helper nothing is kept: the program itself never writes a login anywhere else.
bool StoreInCredentialHelpers(const QStringList &helpers, const QUrl &url, const HelperCredential &credential);

/// The entry of a credential-store file (lines like "https://ann:secret@example.org") for `url`: same scheme
/// and host (and port), and the user name of the URL when it has one.
std::optional<HelperCredential> FindStoredCredential(const QByteArray &storeFile, const QUrl &url);
