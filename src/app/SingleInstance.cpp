/*
 * Decides whether this process may run as the one copy for its user and executable path, and lets
 * a later copy hand its command line to the running one. The constructor picks a private folder
 * and derives the lock-file and socket names from the same key. TryAdmit takes the QLockFile. The
 * admitted copy then calls Listen, which binds a Unix stream socket and accepts connections
 * through QSocketNotifier. A refused copy calls WakeRunningCopy, which sends a 4-byte length
 * followed by the CR-joined UTF-8 text, then waits for one acknowledge byte. Each accepted
 * connection collects bytes in a WakeUpConnection until the message is whole, too large, closed or
 * out of time; then it is dropped, and WakeUp is emitted for a whole message.
 */
#include "app/SingleInstance.h"

#include "controls/AppIdentity.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <poll.h>

// Category for the warnings and notes about the lock, the socket and dropped connections.
Q_LOGGING_CATEGORY(lcInstance, "snv.app.instance")

namespace {

// A wake-up message is tiny; anything larger is not ours.
constexpr quint32 MaxMessageSize = 1 << 20;
// The one byte the running copy sends back after a whole message; WakeRunningCopy reports success
// only when it reads exactly this byte.
constexpr char Acknowledge = '\x06';

sockaddr_un SocketAddress(const QString &path)
{
    // Zero-filled, so the byte after the copied path is the terminator that sun_path needs.
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size())); // its length is checked at the start
    return address;
}

// Waits until `socket` is ready for `events`; false when the deadline passed first or the wait failed.
bool WaitFor(int socket, short events, const QDeadlineTimer &deadline)
{
    pollfd entry = {socket, events, 0};
    for (;;) {
        // The remaining time is recomputed on each pass, so a wait interrupted by a signal resumes
        // with what is left instead of the full timeout. Once the deadline has passed it is
        // clamped to 0, and poll only checks readiness.
        const int ready = ::poll(&entry, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (ready > 0)
            return true;
        // errno means something only when poll returned -1; EINTR loops, and any other error ends
        // the wait as a failure.
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// A connected socket to `path`, or -1 when nobody listens there.
int ConnectTo(const QString &path)
{
    // Every connect failure, whether nobody listens yet or the backlog is full, gives -1; the
    // caller treats it as not answering and retries.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const sockaddr_un address = SocketAddress(path);
    if (socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return socket;
    if (socket >= 0)
        ::close(socket);
    return -1;
}

// Loops over partial writes. EINTR retries at once, EAGAIN waits for writability until the shared
// deadline, and a zero write or any other error fails.
bool SendAll(int socket, const QByteArray &bytes, const QDeadlineTimer &deadline)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a peer that has closed produce an error return instead of a SIGPIPE
        // that would end the process.
        const ssize_t written = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (written > 0)
            sent += written;
        else if (written == 0 || (errno != EINTR && errno != EAGAIN))
            return false;
        else if (errno == EAGAIN && !WaitFor(socket, POLLOUT, deadline))
            return false;
    }
    return true;
}

// Creates `path` for this user alone; a folder of ours that others may enter is closed to them. A folder
// another user made stays theirs and is refused.
bool MakePrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // EEXIST is accepted because an existing folder is checked below like a new one; the umask may
    // narrow the new folder's mode further.
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return false;
    struct stat info = {};
    // lstat does not follow a symbolic link, so a link placed at this path is not S_ISDIR and is
    // refused, as is a folder owned by another uid.
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    // chmod runs only when group or other bits are set, so an already private folder is left
    // untouched.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(native.constData(), S_IRWXU) != 0)
        return false;
    // Checks again after chmod, so success means the folder really ended up private.
    return IsPrivateFolder(path, ::getuid());
}

QString CacheFolder()
{
    // A relative or empty XDG_CACHE_HOME is ignored.
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (QDir::isAbsolutePath(cache))
        return cache;
    // HOME is used when absolute; otherwise the password entry's home folder is tried.
    QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home)) {
        if (const passwd *entry = ::getpwuid(::getuid()))
            home = QFile::decodeName(entry->pw_dir);
    }
    // Empty when no absolute home was found, which PrivateInstanceFolder treats as having no
    // folder.
    return QDir::isAbsolutePath(home) ? home + QStringLiteral("/.cache") : QString();
}

} // namespace

// One later start's connection: its bytes are gathered until the whole message is in, or its time is up.
struct WakeUpConnection
{
    int Socket = -1; // -1 once dropped
    // The notifier and timer are children of the SingleInstance; Drop schedules both for deletion.
    QSocketNotifier *Notifier = nullptr;
    QTimer *Deadline = nullptr;
    // Holds everything read so far, including the 4-byte length prefix.
    QByteArray Received;
};

int SilentClientLimitMs()
{
    bool ok = false;
    const int limit = qEnvironmentVariableIntValue("SNV_INSTANCE_SILENCE_MS", &ok);
    // A non-numeric, zero or negative value falls back, e.g. "abc" or "0" give
    // DefaultSilentClientMs (3000).
    return ok && limit > 0 ? limit : DefaultSilentClientMs;
}

QByteArray ForwardedCommandLine(const QStringList &arguments)
{
    // E.g. {"snv", "-x", "a b"} becomes "snv\r-x\ra b"; ReadMessage splits at the same CRs.
    return arguments.join(QLatin1Char('\r')).toUtf8();
}

QString InstanceKey(uint userId, const QString &executablePath)
{
    // E.g. user 1000 and /usr/bin/snv hash "1000\n/usr/bin/snv". The first 24 hex digits of its
    // SHA-256 form the key, so another user or another executable path gets other names.
    const QByteArray identity = QByteArray::number(userId) + '\n' + executablePath.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(24));
}

QString RunningExecutablePath(const char *argv0)
{
    // Resolves symbolic links through /proc/self/exe. When that gives nothing, argv0 is made
    // absolute against the current folder, with links left unresolved.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!self.isEmpty())
        return self;
    return QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath();
}

bool IsPrivateFolder(const QString &path, uint userId)
{
    struct stat info = {};
    // lstat makes a symbolic link to a private folder fail the S_ISDIR test below; an empty path
    // is refused before any system call.
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    // Every group and other permission bit must be clear; even group read alone refuses the
    // folder.
    return S_ISDIR(info.st_mode) && info.st_uid == userId && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString PrivateInstanceFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder is taken only when it passes the same privacy test; otherwise the cache
    // route is tried.
    if (QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime, ::getuid()))
        return runtime;
    // Not Qt's fallback under /tmp: its name is known in advance, so another user can take it first.
    const QString cache = CacheFolder();
    // The cache folder itself may keep ordinary permissions; only the subfolder below must be
    // private.
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    const QString folder = cache + QLatin1Char('/') + AppIdentity::ApplicationTitle;
    return MakePrivateFolder(folder) ? folder : QString();
}

SingleInstance::SingleInstance(const QString &executablePath, const QString &folder, QObject *parent) : QObject(parent)
{
    // An explicit folder is used as given; only an empty one triggers the search.
    const QString place = folder.isEmpty() ? PrivateInstanceFolder() : folder;
    const QString base = place + QStringLiteral("/snv-") + InstanceKey(::getuid(), executablePath);
    const QString serverName = base + QStringLiteral(".sock");
    // sun_path must also hold the terminator, so an encoded path exactly as long as sun_path is
    // refused. In both failure cases m_lock stays null, Enforced() is false and every copy runs.
    if (place.isEmpty() || QFile::encodeName(serverName).size() >= qsizetype(sizeof(sockaddr_un::sun_path))) {
        qCWarning(lcInstance).noquote() << "No private folder for the single-instance lock (set XDG_RUNTIME_DIR "
                                           "or XDG_CACHE_HOME): this copy runs without the one-copy rule.";
        return;
    }
    m_serverName = serverName;
    // Same base as the socket, so the lock and the socket always belong together.
    m_lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    // A running copy's lock never ages; only a lock whose process has gone is stale.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    // Only a copy that listened owns the socket file, so a refused copy neither closes nor unlinks
    // the running copy's socket.
    if (m_listener < 0)
        return;
    ::close(m_listener);
    ::unlink(QFile::encodeName(m_serverName).constData());
}

bool SingleInstance::TryAdmit()
{
    // Without a lock the rule is off and this copy runs. tryLock(0) does not wait.
    if (!m_lock || m_lock->tryLock(0))
        return true;
    // LockFailedError is the ordinary "another copy runs" case. Other errors, such as a folder
    // that cannot be written, are logged and still refuse this copy.
    if (m_lock->error() != QLockFile::LockFailedError)
        qCWarning(lcInstance) << "cannot create the instance lock" << m_lock->error();
    return false;
}

bool SingleInstance::Listen(int silentClientMs)
{
    // Stored even when the rule is off, so the value stays consistent either way.
    m_silentClientMs = silentClientMs;
    if (!Enforced())
        return true;
    const QByteArray path = QFile::encodeName(m_serverName);
    // We hold the lock, so a socket file left here belongs to a copy that was killed.
    ::unlink(path.constData());
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const sockaddr_un address = SocketAddress(m_serverName);
    // The folder is this user's alone; the socket is closed to others as well.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(m_listener, SOMAXCONN) != 0) {
        qCWarning(lcInstance) << "cannot listen for later starts:" << std::strerror(errno);
        if (m_listener >= 0)
            ::close(m_listener);
        // Reset so the destructor neither closes nor unlinks anything.
        m_listener = -1;
        return false;
    }
    // Fires on pending connections; owned by this object.
    auto *notifier = new QSocketNotifier(qintptr(m_listener), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::AcceptConnections);
    return true;
}

bool SingleInstance::WakeRunningCopy(const QStringList &arguments, int timeoutMs)
{
    if (!Enforced())
        return false;
    // One deadline covers connecting, sending and waiting for the answer, so timeoutMs bounds the
    // whole exchange, give or take one 50 ms sleep.
    const QDeadlineTimer deadline(timeoutMs);
    int socket = -1;
    // The running copy may still be starting and not listen yet: try again until the deadline.
    while ((socket = ConnectTo(m_serverName)) < 0) {
        if (deadline.hasExpired()) {
            qCWarning(lcInstance).noquote() << "Another copy holds" << m_lock->fileName() << "but does not answer.";
            return false;
        }
        // With the default 5000 ms this allows roughly 100 connection attempts.
        QThread::msleep(50);
    }
    const QByteArray text = ForwardedCommandLine(arguments);
    QByteArray message;
    // QDataStream writes the quint32 big-endian by default: a 10-byte text goes out as 00 00 00 0A
    // followed by the text.
    QDataStream(&message, QIODevice::WriteOnly) << quint32(text.size());
    message += text;
    char answer = 0;
    const bool answered =
        SendAll(socket, message, deadline) && WaitFor(socket, POLLIN, deadline) && ::recv(socket, &answer, 1, 0) == 1;
    ::close(socket);
    return answered && answer == Acknowledge;
}

void SingleInstance::AcceptConnections()
{
    int socket = -1;
    // The listener is non-blocking, so the loop takes every pending connection and stops when
    // accept4 fails with EAGAIN.
    while ((socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
        // Both lambdas hold the shared pointer, so the connection lives until Drop's deleteLater
        // destroys the notifier and the timer that own them.
        auto connection = std::make_shared<WakeUpConnection>();
        connection->Socket = socket;
        connection->Notifier = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
        connect(connection->Notifier, &QSocketNotifier::activated, this,
                [this, connection] { ReadMessage(*connection); });
        connection->Deadline = new QTimer(this);
        connection->Deadline->setSingleShot(true);
        connect(connection->Deadline, &QTimer::timeout, this, [this, connection] { ReadMessage(*connection, true); });
        // Started once at accept and never restarted by incoming data, so the limit covers the
        // whole message, not each pause.
        connection->Deadline->start(m_silentClientMs);
    }
}

void SingleInstance::ReadMessage(WakeUpConnection &connection, bool last)
{
    // A notifier event or timeout queued before Drop finds the socket at -1 and does nothing.
    if (connection.Socket < 0)
        return;
    char buffer[4096];
    ssize_t count = 0;
    // Drains everything available until recv returns 0 (peer closed) or -1.
    while ((count = ::recv(connection.Socket, buffer, sizeof buffer, 0)) > 0)
        connection.Received.append(buffer, count);
    // errno matters only when count is -1. EAGAIN just means no more bytes for now, while a closed
    // peer, a real error or the expired timer ends the connection.
    const bool ended = last || count == 0 || (errno != EAGAIN && errno != EINTR);
    quint32 size = 0;
    // Until 4 bytes have arrived, size stays 0.
    if (connection.Received.size() >= qsizetype(sizeof size))
        QDataStream(connection.Received.left(sizeof size)) >> size;
    // Refused as soon as the prefix is in, without waiting for the body. E.g. 00 20 00 00
    // announces 2 MiB, which exceeds the 1 MiB limit.
    const bool refused = size > MaxMessageSize;
    // E.g. size 10 needs 14 bytes. Bytes beyond the announced length are ignored by the mid below.
    const bool whole = !refused && connection.Received.size() >= qsizetype(sizeof size + size);
    if (!whole && !refused && !ended)
        return; // more to come
    // The acknowledge goes out before Drop closes the socket; its send result is not checked.
    if (whole)
        ::send(connection.Socket, &Acknowledge, 1, MSG_NOSIGNAL);
    else if (last)
        qCInfo(lcInstance) << "dropped a connection that brought no whole message within" << m_silentClientMs << "ms";
    // Drop does not clear Received, so the text is still there for the emit below.
    Drop(connection);
    if (whole)
        emit WakeUp(QString::fromUtf8(connection.Received.mid(sizeof size, size)).split(QLatin1Char('\r')));
}

void SingleInstance::Drop(WakeUpConnection &connection)
{
    // The notifier and the timer go with their socket; neither may be deleted while it calls us.
    connection.Notifier->setEnabled(false);
    connection.Notifier->deleteLater();
    // Stopped so the timer cannot call ReadMessage again before it is deleted.
    connection.Deadline->stop();
    connection.Deadline->deleteLater();
    ::close(connection.Socket);
    connection.Socket = -1;
}
