#include "history/CredentialHelpers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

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
    QByteArray request = "protocol=" + url.scheme().toUtf8() + "\nhost=" + url.host().toUtf8();
    if (url.port() > 0)
        request += ':' + QByteArray::number(url.port());
    if (!url.userName().isEmpty())
        request += "\nusername=" + url.userName().toUtf8();
    helper.write(request + "\n\n");
    helper.closeWriteChannel();
    // A helper may ask the user through its own window: give it time, but never hang the sync for good.
    if (!helper.waitForFinished(120000) || helper.exitCode() != 0) {
        helper.kill();
        return std::nullopt;
    }
    HelperCredential credential;
    for (const QByteArray &line : helper.readAllStandardOutput().split('\n')) {
        if (line.startsWith("username="))
            credential.UserName = QString::fromUtf8(line.mid(9));
        else if (line.startsWith("password="))
            credential.Password = QString::fromUtf8(line.mid(9));
    }
    if (credential.UserName.isEmpty() && credential.Password.isEmpty())
        return std::nullopt;
    return credential;
}

} // namespace

std::optional<HelperCredential> FindStoredCredential(const QByteArray &storeFile, const QUrl &url)
{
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
    for (const QString &helper : helpers) {
        QStringList words = QProcess::splitCommand(helper);
        if (words.isEmpty() || helper.startsWith(u'!'))
            continue;
        std::optional<HelperCredential> found;
        if (words.first() == QLatin1String("store")) {
            const qsizetype file = words.indexOf(QStringLiteral("--file"));
            if (file >= 0 && file + 1 < words.size()) {
                found = FromStoreFile(QDir::fromNativeSeparators(words.at(file + 1)), url);
            } else {
                found = FromStoreFile(QDir::homePath() + QStringLiteral("/.git-credentials"), url);
                if (!found)
                    found = FromStoreFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                              QStringLiteral("/git/credentials"),
                                          url);
            }
        } else {
            QString program = words.takeFirst();
            if (!QDir::isAbsolutePath(program))
                program = QStandardPaths::findExecutable(QStringLiteral("git-credential-") + program);
            // Git's own helpers live with the git program: running them would be running git.
            if (program.isEmpty() || program.contains(QLatin1String("/git-core/")))
                continue;
            found = FromProgram(program, words, url);
        }
        if (found)
            return found;
    }
    return std::nullopt;
}
