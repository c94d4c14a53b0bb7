#include "archive/Trash.h"

#include "archive/ArchiveBounds.h"
#include "archive/ArchiveLog.h"
#include "archive/FileNames.h"
#include "archive/FileOperations.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFile>
#endif

#include <cerrno>
#include <utility>

namespace {

QByteArray WithoutTrailingSlash(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

Trash::Outcome Failed(const QString &reason)
{
    return {false, reason, {}};
}

} // namespace

Trash::Trash(QString homeTrash, bool volumeTrashes) : m_homeTrash(std::move(homeTrash)), m_volumeTrashes(volumeTrashes)
{
}

QString Trash::DefaultHomeTrash()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/");
}

QByteArray TrashInfoText(const QByteArray &originalPath, const QDateTime &deleted)
{
    return "[Trash Info]\nPath=" + originalPath.toPercentEncoding("/") +
           "\nDeletionDate=" + deleted.date().toString(Qt::ISODate).toLatin1() + 'T' +
           deleted.time().toString(QStringLiteral("hh:mm:ss")).toLatin1() + '\n';
}

#ifdef Q_OS_LINUX

namespace {

// The info file's name must fit in one folder entry beside ".trashinfo".
constexpr qsizetype LongestTrashedName = 255 - 10;
constexpr int MostAttempts = 10000;

// A trash folder and the top of the file system it serves; Top is empty for the home trash, whose info files
// hold absolute paths, while a volume's trash holds paths relative to its top.
struct TrashPlace
{
    QByteArray Folder; // ending with "/"
    QByteArray Top;
};

bool IsOwnFolder(const QByteArray &folder)
{
    struct stat status;
    if (::lstat(folder.constData(), &status) != 0)
        return false;
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) {
        errno = EACCES;
        return false;
    }
    return true;
}

// A folder only this user can use: made when missing; a link or someone else's folder is refused.
bool EnsureOwnFolder(const QByteArray &folder)
{
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return IsOwnFolder(folder);
}

bool OnDevice(const QByteArray &folder, dev_t device)
{
    struct stat status;
    return ::stat(folder.constData(), &status) == 0 && status.st_dev == device;
}

// The highest folder above `entry` that is still on `device`: where that file system is mounted.
QByteArray TopOf(const QByteArray &entry, dev_t device)
{
    QByteArray top = entry.left(entry.lastIndexOf('/'));
    while (!top.isEmpty()) {
        const QByteArray up = top.left(top.lastIndexOf('/'));
        if (!OnDevice(up.isEmpty() ? QByteArray("/") : up, device))
            break;
        top = up;
    }
    return top.isEmpty() ? QByteArray("/") : top;
}

std::optional<TrashPlace> VolumeTrash(const QByteArray &entry, dev_t device)
{
    const QByteArray top = TopOf(entry, device);
    const QByteArray base = top.endsWith('/') ? top : top + '/';
    const QByteArray uid = QByteArray::number(::getuid());
    // An administrator's shared ".Trash" counts only when it is a real folder with the sticky bit.
    struct stat shared;
    if (::lstat((base + ".Trash").constData(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX)) {
        const QByteArray folder = base + ".Trash/" + uid;
        if (EnsureOwnFolder(folder) && OnDevice(folder, device))
            return TrashPlace{folder + '/', top};
    }
    const QByteArray folder = base + ".Trash-" + uid;
    if (EnsureOwnFolder(folder) && OnDevice(folder, device))
        return TrashPlace{folder + '/', top};
    return std::nullopt;
}

std::optional<TrashPlace> PlaceFor(const QByteArray &entry, const QString &homeTrash, bool volumeTrashes)
{
    struct stat status;
    if (::lstat(entry.constData(), &status) != 0)
        return std::nullopt;
    const QByteArray home = WithoutTrailingSlash(EncodeFileName(homeTrash));
    const QByteArray homeParent = home.left(home.lastIndexOf('/'));
    if ((homeParent.isEmpty() || QDir().mkpath(DecodeFileName(homeParent))) && EnsureOwnFolder(home) &&
        OnDevice(home, status.st_dev))
        return TrashPlace{home + '/', {}};
    if (!volumeTrashes)
        return std::nullopt;
    return VolumeTrash(entry, status.st_dev);
}

// The name in files/ for the `attempt`-th try: the entry's own name first, then with ".2", ".3", …; cut at a
// character boundary when the info file's name would not fit.
QByteArray TrashedName(const QByteArray &name, int attempt)
{
    const QByteArray suffix = attempt == 1 ? QByteArray() : '.' + QByteArray::number(attempt);
    qsizetype cut = qMin(name.size(), LongestTrashedName - suffix.size());
    while (cut > 0 && cut < name.size() && (uchar(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.left(cut) + suffix;
}

bool WriteWhole(int descriptor, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return ::fsync(descriptor) == 0 || errno == EINVAL;
}

} // namespace

std::optional<QString> Trash::FolderFor(const QString &path) const
{
    const auto place = PlaceFor(WithoutTrailingSlash(EncodeFileName(path)), m_homeTrash, m_volumeTrashes);
    if (!place)
        return std::nullopt;
    return DecodeFileName(place->Folder);
}

Trash::Outcome Trash::MoveToTrash(const QString &path, const QDateTime &now) const
{
    if (LeadsOutsideArchive(path))
        return Failed(OutsideArchiveReason());
    const QByteArray source = WithoutTrailingSlash(EncodeFileName(path));
    struct stat status;
    if (::lstat(source.constData(), &status) != 0)
        return Failed(SystemReason(errno));
    const auto place = PlaceFor(source, m_homeTrash, m_volumeTrashes);
    if (!place)
        return Failed(SystemReason(EXDEV));
    const QByteArray files = place->Folder + "files/";
    const QByteArray info = place->Folder + "info/";
    if (!EnsureOwnFolder(WithoutTrailingSlash(files)) || !EnsureOwnFolder(WithoutTrailingSlash(info)))
        return Failed(SystemReason(errno));

    const QByteArray &top = place->Top;
    const QByteArray original = top.isEmpty() ? source : source.mid(top == "/" ? 1 : top.size() + 1);
    const QByteArray infoText = TrashInfoText(original, now.isValid() ? now : QDateTime::currentDateTime());
    const QByteArray name = source.mid(source.lastIndexOf('/') + 1);
    for (int attempt = 1; attempt <= MostAttempts; ++attempt) {
        const QByteArray trashed = TrashedName(name, attempt);
        const QByteArray infoPath = info + trashed + ".trashinfo";
        const QByteArray target = files + trashed;
        // The info file comes first and claims the name; the entry follows it, so the trash never holds an
        // entry that cannot be put back.
        const int descriptor = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            if (errno == EEXIST)
                continue;
            return Failed(SystemReason(errno));
        }
        const bool written = WriteWhole(descriptor, infoText);
        const int writeError = errno;
        ::close(descriptor);
        if (!written) {
            ::unlink(infoPath.constData());
            return Failed(SystemReason(writeError));
        }
        if (RenameEntry(DecodeFileName(source), DecodeFileName(target)))
            return {true, {}, DecodeFileName(target)};
        const int renameError = errno;
        ::unlink(infoPath.constData());
        if (renameError != EEXIST) {
            qCWarning(lcArchive) << "cannot move to the trash" << source << SystemReason(renameError);
            return Failed(SystemReason(renameError));
        }
    }
    return Failed(SystemReason(EEXIST));
}

#else

std::optional<QString> Trash::FolderFor(const QString &path) const
{
    Q_UNUSED(path);
    return m_homeTrash;
}

Trash::Outcome Trash::MoveToTrash(const QString &path, const QDateTime &now) const
{
    Q_UNUSED(now);
    QFile file(path);
    if (!file.moveToTrash())
        return Failed(file.errorString());
    return {true, {}, file.fileName()};
}

#endif
