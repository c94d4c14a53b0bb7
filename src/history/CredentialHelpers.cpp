/*
 * Reads a login for an address from the user's Git credential helpers and hands a new one back to
 * them, speaking Git's helper protocol of key=value lines over standard input and output. Each
 * configured value goes through ResolveHelper first. Git's store helper is handled here by reading
 * and rewriting its file directly, and any other git-credential-* program is run with "get" or
 * "store" after its own arguments. Shell commands and Git's bundled helpers are skipped. Asking
 * stops at the first helper that answers, while storing goes to every usable one.
 */
#include "history/CredentialHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QByteArray Request(const QUrl &url)
{
    // For an https address on port 8443 with user u this gives
    // "protocol=https\nhost=H:8443\nusername=u\n"; QUrl gives port -1 when none is written, so
    // then no port is added.
    QByteArray request = "protocol=" + url.scheme().toUtf8() + "\nhost=" + url.host().toUtf8();
    if (url.port() > 0)
        request += ':' + QByteArray::number(url.port());
    if (!url.userName().isEmpty())
        request += "\nusername=" + url.userName().toUtf8();
    return request + '\n';
}

QString XdgStoreFile()
{
    // The second file Git's store helper reads, under the user's configuration folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/git/credentials");
}

// A value of credential.helper as this program can use it.
struct HelperCommand
{
    enum
    {
        Skip,      // a shell command ("!..."), or one of Git's own programs
        StoreFile, // Git's "store" helper, read and written here: Path is its file
        Program,   // another git-credential-* program
    } Type = Skip;
    QString Path;
    QStringList Arguments; // for StoreFile: non-empty when the file was given with --file
};

HelperCommand ResolveHelper(const QString &helper)
{
    // Split as a shell splits words, so a quoted path with spaces stays one word.
    QStringList words = QProcess::splitCommand(helper);
    if (words.isEmpty() || helper.startsWith(u'!'))
        return {};
    if (words.first() == QLatin1String("store")) {
        const qsizetype file = words.indexOf(QStringLiteral("--file"));
        // With "--file <path>" that file is used and Arguments holds it, marking that a file was
        // named; otherwise the home folder's .git-credentials is used.
        if (file >= 0 && file + 1 < words.size())
            return {HelperCommand::StoreFile, QDir::fromNativeSeparators(words.at(file + 1)), {words.at(file + 1)}};
        return {HelperCommand::StoreFile, QDir::homePath() + QStringLiteral("/.git-credentials"), {}};
    }
    QString program = words.takeFirst();
    // A bare name such as "mine" becomes git-credential-mine found on the PATH; an absolute path
    // is used as written, and the remaining words go before the action.
    if (!QDir::isAbsolutePath(program))
        program = QStandardPaths::findExecutable(QStringLiteral("git-credential-") + program);
    // Git's own helpers live with the git program: running them would be running git.
    if (program.isEmpty() || program.contains(QLatin1String("/git-core/")))
        return {};
    return {HelperCommand::Program, program, words};
}

// The store file with `credential` for `url` in place of any entry for the same address and user, readable by the
// user alone, as Git's store helper leaves it.
bool ToStoreFile(const QString &path, const QUrl &url, const HelperCredential &credential)
{
    QUrl entry;
    entry.setScheme(url.scheme());
    entry.setHost(url.host());
    entry.setPort(url.port());
    entry.setUserName(credential.UserName);
    entry.setPassword(credential.Password);
    QByteArray content;
    QFile old(path);
    if (old.open(QIODevice::ReadOnly)) {
        // At most 1 MiB is read. A line is dropped when blank or when it is a valid URL for the
        // same scheme, host in any case, port and user, so the new entry replaces the old one
        // instead of adding a duplicate.
        for (const QByteArray &line : old.read(1 << 20).split('\n')) {
            const QUrl stored(QString::fromUtf8(line.trimmed()), QUrl::StrictMode);
            const bool same = stored.isValid() && stored.scheme() == url.scheme() &&
                              stored.host().compare(url.host(), Qt::CaseInsensitive) == 0 &&
                              stored.port() == url.port() && stored.userName() == credential.UserName;
            if (!line.trimmed().isEmpty() && !same)
                content += line + '\n';
        }
    }
    // toEncoded percent-encodes the user and password, as the store file keeps them.
    content += entry.toEncoded() + '\n';
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    // QSaveFile writes a temporary file and replaces the old one only on commit(), so a failed
    // write leaves the old store; owner-only permissions are set before the password is written.
    return file.open(QIODevice::WriteOnly) && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
           file.write(content) == content.size() && file.commit();
}

bool ToProgram(const QString &program, const QStringList &arguments, const QUrl &url,
               const HelperCredential &credential)
{
    QProcess helper;
    // The action "store" follows the helper's own arguments, as Git calls it.
    helper.start(program, arguments + QStringList{QStringLiteral("store")});
    if (!helper.waitForStarted(5000))
        return false;
    QUrl address = url;
    address.setUserName(credential.UserName);
    // The username comes from the login given rather than the address; the blank line ends the
    // request.
    helper.write(Request(address) + "password=" + credential.Password.toUtf8() + "\n\n");
    helper.closeWriteChannel();
    // Two minutes, since a helper may show its own window; after that it is killed.
    if (!helper.waitForFinished(120000)) {
        helper.kill();
        return false;
    }
    return helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0;
}

std::optional<HelperCredential> FromStoreFile(const QString &path, const QUrl &url)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return FindStoredCredential(file.read(1 << 20), url);
}

std::optional<HelperCredential> FromProgram(const QString &program, const QStringList &arguments, const QUrl &url)
{
    QProcess helper;
    helper.start(program, arguments + QStringList{QStringLiteral("get")});
    if (!helper.waitForStarted(5000))
        return std::nullopt;
    // Request ends in one newline, and the extra one makes the blank line that ends the input.
    helper.write(Request(url) + '\n');
    helper.closeWriteChannel();
    // A helper may ask the user through its own window: give it time, but never hang the sync for good.
    if (!helper.waitForFinished(120000) || helper.exitCode() != 0) {
        helper.kill();
        return std::nullopt;
    }
    HelperCredential credential;
    // Only the username= and password= lines are used; both prefixes are nine bytes long.
    for (const QByteArray &line : helper.readAllStandardOutput().split('\n')) {
        if (line.startsWith("username="))
            credential.UserName = QString::fromUtf8(line.mid(9));
        else if (line.startsWith("password="))
            credential.Password = QString::fromUtf8(line.mid(9));
    }
    // An answer with neither field counts as none, so the next helper is asked.
    if (credential.UserName.isEmpty() && credential.Password.isEmpty())
        return std::nullopt;
    return credential;
}

} // namespace

std::optional<HelperCredential> FindStoredCredential(const QByteArray &storeFile, const QUrl &url)
{
    // The first line whose scheme, host in any case, and port match wins; an address with a user
    // matches only that user's lines.
    for (const QByteArray &line : storeFile.split('\n')) {
        const QUrl stored(QString::fromUtf8(line.trimmed()), QUrl::StrictMode);
        if (!stored.isValid() || stored.scheme() != url.scheme() ||
            stored.host().compare(url.host(), Qt::CaseInsensitive) != 0 || stored.port() != url.port())
            continue;
        if (!url.userName().isEmpty() && stored.userName() != url.userName())
            continue;
        return HelperCredential{stored.userName(), stored.password()};
    }
    return std::nullopt;
}

std::optional<HelperCredential> AskCredentialHelpers(const QStringList &helpers, const QUrl &url)
{
    // Helpers are asked in configuration order and the first answer is taken.
    for (const QString &helper : helpers) {
        const HelperCommand command = ResolveHelper(helper);
        std::optional<HelperCredential> found;
        if (command.Type == HelperCommand::StoreFile) {
            found = FromStoreFile(command.Path, url);
            if (!found && command.Arguments.isEmpty()) // no --file: Git reads the second default too
                found = FromStoreFile(XdgStoreFile(), url);
        } else if (command.Type == HelperCommand::Program) {
            found = FromProgram(command.Path, command.Arguments, url);
        }
        if (found)
            return found;
    }
    return std::nullopt;
}

bool StoreInCredentialHelpers(const QStringList &helpers, const QUrl &url, const HelperCredential &credential)
{
    bool kept = false;
    for (const QString &helper : helpers) {
        const HelperCommand command = ResolveHelper(helper);
        if (command.Type == HelperCommand::StoreFile) {
            QString file = command.Path;
            // As Git's store helper: the home's file, unless only the XDG one exists.
            if (command.Arguments.isEmpty() && !QFile::exists(file) && QFile::exists(XdgStoreFile()))
                file = XdgStoreFile();
            // ToStoreFile comes before `|| kept` so it still runs after an earlier helper kept the
            // login; every usable helper gets it, and the result is true when any one did.
            kept = ToStoreFile(file, url, credential) || kept;
        } else if (command.Type == HelperCommand::Program) {
            // The same order for a helper program: it runs whatever the earlier helpers did.
            kept = ToProgram(command.Path, command.Arguments, url, credential) || kept;
        }
    }
    return kept;
}
