#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

struct WakeUpConnection;

/// The command line a refused copy hands over: argument 0, then each further argument preceded by a CR.
QByteArray ForwardedCommandLine(const QStringList &arguments);

/// The per-user, per-executable name shared by the lock file and the wake-up socket.
QString InstanceKey(uint userId, const QString &executablePath);

/// The full path of the running executable, symbolic links resolved; `argv0` is the fallback.
QString RunningExecutablePath(const char *argv0);

/// True when `path` is a folder itself (not a symbolic link), owned by `userId`, that no other user may enter.
bool IsPrivateFolder(const QString &path, uint userId);

/// How long the running copy waits for a later start's whole message before it drops the connection, unless
/// told otherwise. A later start sends its message the moment it connects.
inline constexpr int DefaultSilentClientMs = 3000;

/// The value of SNV_INSTANCE_SILENCE_MS when it is a positive number of milliseconds (tests shorten the wait),
/// else DefaultSilentClientMs.
int SilentClientLimitMs();

/// A folder only this user can reach, for the lock file and the socket: $XDG_RUNTIME_DIR when it is private,
/// else a folder of our own (mode 0700) under $XDG_CACHE_HOME or ~/.cache. Empty when there is none.
QString PrivateInstanceFolder();

// Lets one copy of the program run per executable path and user; a later copy wakes the running one.
// A lock file decides who runs (a killed copy leaves a stale lock that the next start removes); the
// running copy listens on a Unix socket. Both lie in a folder only this user can reach: in a shared folder
// another user could take the names first and keep the program from starting. Without such a folder the
// rule is not enforced.
class SingleInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    /// `folder` holds the lock file and the socket: PrivateInstanceFolder() when empty.
    explicit SingleInstance(const QString &executablePath, const QString &folder = QString(),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    /// False when no private folder was found: every copy is admitted and none listens.
    bool Enforced() const { return m_lock != nullptr; }

    /// True when this copy may run. Needs no application object, so it can run first of all.
    bool TryAdmit();

    /// The admitted copy listens for later starts; needs an application object and its event loop. A connection
    /// that has not brought its whole message after `silentClientMs` is dropped, so that no client can hold the
    /// running copy's attention forever. True when listening, or when the rule is not enforced.
    bool Listen(int silentClientMs = DefaultSilentClientMs);

    /// A refused copy hands over its command line and waits for the running copy's answer.
    /// Returns false when no running copy answered within `timeoutMs`.
    bool WakeRunningCopy(const QStringList &arguments, int timeoutMs = 5000);

    QString ServerName() const { return m_serverName; }

signals:
    /// A later start handed over its command line, split at its CRs.
    void WakeUp(const QStringList &lines);

private:
    void AcceptConnections();
    /// `last`: the connection's time is up, so whatever has not come by now will not be waited for.
    void ReadMessage(WakeUpConnection &connection, bool last = false);
    void Drop(WakeUpConnection &connection);

    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    int m_listener = -1; // the socket later starts connect to, once listening
    int m_silentClientMs = DefaultSilentClientMs;
};
