#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QVariantList>

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sched.h>

// Runs a write on a disk that is full, in a child process, so that the limit never reaches the test itself.
namespace FullDisk {

enum class Kind
{
    // Files cannot grow past a few bytes (RLIMIT_FSIZE, SIGXFSZ ignored): writes fail with EFBIG. Needs no rights.
    FileSizeLimit,
    // `folder` becomes a small tmpfs, filled to the brim before the write: writes fail with ENOSPC. Needs root.
    SmallTmpfs,
};

struct Run
{
    QString Skipped;      // why the disk could not be made full; the test is then skipped
    QVariantList Results; // what `work` returned
};

namespace Detail {

inline void Send(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (written <= 0)
            return;
        sent += written;
    }
}

inline QByteArray Message(const QString &skipped, const QVariantList &results)
{
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream << skipped << results;
    return message;
}

// Mounts a tmpfs over `folder` in a mount namespace of the child's own, so that nothing outlives the child.
inline QString MountFullTmpfs(const QString &folder)
{
    if (::geteuid() != 0)
        return QStringLiteral("a tmpfs needs root");
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("no mount namespace of our own");
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=256k") != 0)
        return QStringLiteral("cannot mount a tmpfs");
    return {};
}

inline void FillUp(const QString &folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0) {
    }
}

} // namespace Detail

/// Makes the disk under `folder` full in a child process: `prepare` runs first (write the old files there), then
/// the disk is filled or limited and `work` runs; what it returns comes back. After a FileSizeLimit run the
/// files stay for the test to read; a SmallTmpfs vanishes with the child, so `work` reads them itself.
inline Run RunOnFullDisk(Kind kind, const QString &folder, const std::function<void()> &prepare,
                         const std::function<QVariantList()> &work)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {QStringLiteral("no pipe"), {}};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        QString skipped;
        if (kind == Kind::SmallTmpfs)
            skipped = Detail::MountFullTmpfs(folder);
        QVariantList results;
        if (skipped.isEmpty()) {
            prepare();
            if (kind == Kind::SmallTmpfs) {
                Detail::FillUp(folder);
            } else {
                ::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = 8;
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            results = work();
        }
        Detail::Send(pipe[1], Detail::Message(skipped, results));
        ::_exit(0); // no destructors: the parent's temporary folders are the parent's
    }
    ::close(pipe[1]);
    QByteArray message;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, got);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Run run;
    QDataStream stream(message);
    stream >> run.Skipped >> run.Results;
    if (stream.status() != QDataStream::Ok || !WIFEXITED(status))
        return {QString(), {}};
    return run;
}

} // namespace FullDisk
