#include "archive/TemporaryFiles.h"

#include "archive/ArchiveBounds.h"
#include "archive/ArchiveLog.h"
#include "archive/FileNames.h"

#include <QThreadPool>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

// FAT keeps modification times in steps of two seconds, and the kernel stamps files with a clock that may lag
// the one read at the start by a tick: a temporary written just after the start must not look older.
constexpr qint64 StaleMarginMs = 3000;

// Deeper than any archive goes (language, category, tip); it bounds the descriptors held open at once.
constexpr int MaxDepth = 16;

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsBase36Digit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

// The digits of a 64-bit number exactly as QString::number(value, 36) writes them.
bool IsWrittenBase36Number(QByteArrayView digits)
{
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), IsBase36Digit))
        return false;
    if (digits.size() > 1 && digits.front() == '0')
        return false;
    bool ok = false;
    static_cast<void>(digits.toULongLong(&ok, 36));
    return ok;
}

qint64 Nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

struct Sweep
{
    qint64 StaleBeforeNs = 0;
    int Removed = 0;

    void Folder(int descriptor, const QString &path, int depth);
    void Entry(int folder, const QString &folderPath, const dirent &entry, int depth);
    void Temporary(int folder, const QString &folderPath, const char *name);
};

// Takes over `descriptor`.
void Sweep::Folder(int descriptor, const QString &path, int depth)
{
    DIR *dir = ::fdopendir(descriptor);
    if (dir == nullptr) {
        ::close(descriptor);
        return;
    }
    while (const dirent *entry = ::readdir(dir))
        Entry(::dirfd(dir), path, *entry, depth);
    ::closedir(dir);
}

void Sweep::Entry(int folder, const QString &folderPath, const dirent &entry, int depth)
{
    const char *name = entry.d_name;
    // Hidden folders (".git") are no part of the tree, so the program writes nothing there.
    if (name[0] == '.') {
        if (IsProgramTemporaryName(name))
            Temporary(folder, folderPath, name);
        return;
    }
    if (depth >= MaxDepth || (entry.d_type != DT_DIR && entry.d_type != DT_UNKNOWN))
        return;
    // O_NOFOLLOW: a link to a folder is not entered, wherever it leads.
    const int child = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child >= 0)
        Folder(child, folderPath + DecodeFileName(name) + u'/', depth + 1);
}

void Sweep::Temporary(int folder, const QString &folderPath, const char *name)
{
    struct stat status;
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode))
        return;
    // The change time cannot be set back, and a copy keeps the modification time of what it copies.
    if (std::max(Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)) >= StaleBeforeNs)
        return;
    const QString path = folderPath + QString::fromLatin1(name);
    if (LeadsOutsideArchive(path))
        return;
    if (::unlinkat(folder, name, 0) == 0) {
        ++Removed;
        qCInfo(lcArchive) << "removed a temporary left by an interrupted write:" << path;
    }
}

} // namespace

bool IsProgramTemporaryName(QByteArrayView name)
{
    const QByteArrayView write(WriteTemporaryPrefix.data(), WriteTemporaryPrefix.size());
    const QByteArrayView copy(NameTemporaryPrefix.data(), NameTemporaryPrefix.size());
    if (name.startsWith(write)) {
        const QByteArrayView letters = name.sliced(write.size());
        return letters.size() == 6 && std::all_of(letters.begin(), letters.end(), IsAsciiLetter);
    }
    return name.startsWith(copy) && IsWrittenBase36Number(name.sliced(copy.size()));
}

int RemoveStaleTemporaries(const QStringList &folders, const QDateTime &staleBefore)
{
    Sweep sweep;
    sweep.StaleBeforeNs = staleBefore.toMSecsSinceEpoch() * 1'000'000;
    for (const QString &folder : folders) {
        // The archive folder itself may be a link (a tips folder kept on another disk); below it none is followed.
        const int descriptor = ::open(EncodeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor >= 0)
            sweep.Folder(descriptor, folder, 0);
    }
    return sweep.Removed;
}

void StartStaleTemporarySweep(const QStringList &folders, const QDateTime &started)
{
    QStringList distinct = folders;
    distinct.removeAll(QString());
    distinct.removeDuplicates();
    const QDateTime staleBefore = started.addMSecs(-StaleMarginMs);
    QThreadPool::globalInstance()->start([distinct, staleBefore] { RemoveStaleTemporaries(distinct, staleBefore); });
}
