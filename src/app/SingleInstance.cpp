#include "app/SingleInstance.h"

#include "controls/AppIdentity.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QThread>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>

Q_LOGGING_CATEGORY(lcInstance, "snv.app.instance")

namespace {

// A wake-up message is tiny; anything larger is not ours.
constexpr quint32 MaxMessageSize = 1 << 20;
constexpr char Acknowledge = '\x06';

// QLocalServer first binds the socket in a temporary folder beside the final name and renames it there.
constexpr qsizetype ServerNameMargin = 16;

// Creates `path` for this user alone; a folder of ours that others may enter is closed to them. A folder
// another user made stays theirs and is refused.
bool MakePrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    struct stat info = {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(native.constData(), S_IRWXU) != 0)
        return false;
    return IsPrivateFolder(path, ::getuid());
}

QString CacheFolder()
{
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (QDir::isAbsolutePath(cache))
        return cache;
    QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home)) {
        if (const passwd *entry = ::getpwuid(::getuid()))
            home = QFile::decodeName(entry->pw_dir);
    }
    return QDir::isAbsolutePath(home) ? home + QStringLiteral("/.cache") : QString();
}

} // namespace

QByteArray ForwardedCommandLine(const QStringList &arguments)
{
    return arguments.join(QLatin1Char('\r')).toUtf8();
}

QString InstanceKey(uint userId, const QString &executablePath)
{
    const QByteArray identity = QByteArray::number(userId) + '\n' + executablePath.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(24));
}

QString RunningExecutablePath(const char *argv0)
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!self.isEmpty())
        return self;
    return QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath();
}

bool IsPrivateFolder(const QString &path, uint userId)
{
    struct stat info = {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == userId && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString PrivateInstanceFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime, ::getuid()))
        return runtime;
    // Not Qt's fallback under /tmp: its name is known in advance, so another user can take it first.
    const QString cache = CacheFolder();
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    const QString folder = cache + QLatin1Char('/') + AppIdentity::ApplicationTitle;
    return MakePrivateFolder(folder) ? folder : QString();
}

SingleInstance::SingleInstance(const QString &executablePath, const QString &folder, QObject *parent) : QObject(parent)
{
    const QString place = folder.isEmpty() ? PrivateInstanceFolder() : folder;
    const QString base = place + QStringLiteral("/snv-") + InstanceKey(::getuid(), executablePath);
    const QString serverName = base + QStringLiteral(".sock");
    if (place.isEmpty() ||
        QFile::encodeName(serverName).size() + ServerNameMargin >= qsizetype(sizeof(sockaddr_un::sun_path))) {
        qCWarning(lcInstance).noquote() << "No private folder for the single-instance lock (set XDG_RUNTIME_DIR "
                                           "or XDG_CACHE_HOME): this copy runs without the one-copy rule.";
        return;
    }
    m_serverName = serverName;
    m_lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    // A running copy's lock never ages; only a lock whose process has gone is stale.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

bool SingleInstance::TryAdmit()
{
    if (!m_lock || m_lock->tryLock(0))
        return true;
    if (m_lock->error() != QLockFile::LockFailedError)
        qCWarning(lcInstance) << "cannot create the instance lock" << m_lock->error();
    return false;
}

bool SingleInstance::Listen()
{
    if (!Enforced())
        return true;
    // We hold the lock, so a socket file left here belongs to a copy that was killed.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
    if (!m_server->listen(m_serverName)) {
        qCWarning(lcInstance) << "cannot listen for later starts:" << m_server->errorString();
        return false;
    }
    return true;
}

bool SingleInstance::WakeRunningCopy(const QStringList &arguments, int timeoutMs)
{
    if (!Enforced())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The running copy may still be starting and not listen yet: try again until the deadline.
    for (;;) {
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(int(qMax<qint64>(0, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired()) {
            qCWarning(lcInstance).noquote() << "Another copy holds" << m_lock->fileName() << "but does not answer.";
            return false;
        }
        QThread::msleep(50);
    }
    const QByteArray text = ForwardedCommandLine(arguments);
    QByteArray message;
    QDataStream(&message, QIODevice::WriteOnly) << quint32(text.size());
    message += text;
    socket.write(message);
    if (!socket.waitForBytesWritten(int(qMax<qint64>(0, deadline.remainingTime()))))
        return false;
    while (socket.bytesAvailable() == 0) {
        if (!socket.waitForReadyRead(int(qMax<qint64>(0, deadline.remainingTime()))))
            return false;
    }
    return socket.read(1) == QByteArray(1, Acknowledge);
}

void SingleInstance::AcceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadMessage(socket); });
        if (socket->bytesAvailable() > 0)
            ReadMessage(socket);
    }
}

void SingleInstance::ReadMessage(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < qint64(sizeof(quint32)))
        return;
    quint32 size = 0;
    QDataStream(socket->peek(sizeof(quint32))) >> size;
    if (size > MaxMessageSize) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < qint64(sizeof(quint32) + size))
        return;
    socket->skip(sizeof(quint32));
    const QString text = QString::fromUtf8(socket->read(size));
    socket->write(QByteArray(1, Acknowledge));
    socket->flush();
    socket->disconnectFromServer();
    emit WakeUp(text.split(QLatin1Char('\r')));
}
