#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstance, "snv.app.instance")

namespace {

// A wake-up message is tiny; anything larger is not ours.
constexpr quint32 MaxMessageSize = 1 << 20;
constexpr char Acknowledge = '\x06';

QString InstanceFolder(const QString &folder)
{
    if (!folder.isEmpty())
        return folder;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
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

SingleInstance::SingleInstance(const QString &executablePath, const QString &folder, QObject *parent) : QObject(parent)
{
    const QString base = InstanceFolder(folder) + QStringLiteral("/snv-") + InstanceKey(::getuid(), executablePath);
    m_serverName = base + QStringLiteral(".sock");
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
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() != QLockFile::LockFailedError)
        qCWarning(lcInstance) << "cannot create the instance lock" << m_lock->error();
    return false;
}

bool SingleInstance::Listen()
{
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
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The running copy may still be starting and not listen yet: try again until the deadline.
    for (;;) {
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(int(qMax<qint64>(0, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired())
            return false;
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
