#include "archive/Trash.h"

#include "archive/ArchiveBounds.h"
#include "archive/ArchiveLog.h"
#include "archive/FileNames.h"
#include "archive/FileOperations.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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

Trash::Trash(QString homeTrash, bool volumeTrashes, SameMount sameMount)
    : m_homeTrash(std::move(homeTrash)), m_volumeTrashes(volumeTrashes), m_sameMount(std::move(sameMount))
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

std::optional<TrashPlace> VolumeTrash(const QByteArray &entry, dev_t device, const Trash::SameMount &sameMount)
{
    const QByteArray top = TopOf(entry, device);
    // Above a bind mount the device goes on but the mount does not: no trash is made where no rename reaches.
    if (!sameMount(entry, top))
        return std::nullopt;
    const QByteArray base = top.endsWith('/') ? top : top + '/';
    const QByteArray uid = QByteArray::number(::getuid());
    // An administrator's shared ".Trash" counts only when it is a real folder with the sticky bit.
    struct stat shared;
    if (::lstat((base + ".Trash").constData(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX)) {
        const QByteArray folder = base + ".Trash/" + uid;
        if (EnsureOwnFolder(folder) && OnDevice(folder, device) && sameMount(entry, folder))
            return TrashPlace{folder + '/', top};
    }
    const QByteArray folder = base + ".Trash-" + uid;
    if (EnsureOwnFolder(folder) && OnDevice(folder, device) && sameMount(entry, folder))
        return TrashPlace{folder + '/', top};
    return std::nullopt;
}

std::optional<TrashPlace> PlaceFor(const QByteArray &entry, const QString &homeTrash, bool volumeTrashes,
                                   const Trash::SameMount &sameMount)
{
    struct stat status;
    if (::lstat(entry.constData(), &status) != 0)
        return std::nullopt;
    const QByteArray home = WithoutTrailingSlash(EncodeFileName(homeTrash));
    const QByteArray homeParent = home.left(home.lastIndexOf('/'));
    if ((homeParent.isEmpty() || QDir().mkpath(DecodeFileName(homeParent))) && EnsureOwnFolder(home) &&
        OnDevice(home, status.st_dev) && sameMount(entry, home))
        return TrashPlace{home + '/', {}};
    if (!volumeTrashes)
        return std::nullopt;
    return VolumeTrash(entry, status.st_dev, sameMount);
}

// The id of the mount `path` itself lies on (a link is not followed); nothing where the system does not tell.
std::optional<quint64> MountIdOf(const QByteArray &path)
{
    struct statx status = {};
    if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &status) == 0 &&
        (status.stx_mask & STATX_MNT_ID))
        return status.stx_mnt_id;
    // Kernels before 5.8 tell it for an open descriptor only.
    const int descriptor = ::open(path.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    QFile fdinfo(QStringLiteral("/proc/self/fdinfo/") + QString::number(descriptor));
    std::optional<quint64> id;
    if (fdinfo.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : fdinfo.readAll().split('\n')) {
            bool ok = false;
            const quint64 value = line.startsWith("mnt_id:") ? line.mid(7).trimmed().toULongLong(&ok) : 0;
            if (ok)
                id = value;
        }
    }
    ::close(descriptor);
    return id;
}

// The start of the UTF-8 character that a cut before `cut` would split, else `cut`. Only a whole, valid sequence
// counts: bytes that are no UTF-8 have no characters to keep together, and backing over them could leave no name.
qsizetype CharacterStart(const QByteArray &name, qsizetype cut)
{
    for (qsizetype lead = cut - 1; lead >= 0 && lead >= cut - 3; --lead) {
        const uchar c = uchar(name[lead]);
        if ((c & 0xC0) == 0x80)
            continue;
        const qsizetype length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 1;
        if (lead + length <= cut || lead + length > name.size())
            return cut;
        for (qsizetype next = lead + 1; next < lead + length; ++next) {
            if ((uchar(name[next]) & 0xC0) != 0x80)
                return cut;
        }
        return lead;
    }
    return cut;
}

// The name in files/ for the `attempt`-th try: the entry's own name first, then with ".2", ".3", …; cut at a
// character boundary when the info file's name would not fit.
QByteArray TrashedName(const QByteArray &name, int attempt)
{
    const QByteArray suffix = attempt == 1 ? QByteArray() : '.' + QByteArray::number(attempt);
    const qsizetype room = LongestTrashedName - suffix.size();
    return (name.size() <= room ? name : name.left(CharacterStart(name, room))) + suffix;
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

bool Trash::OnSameMount(const QByteArray &entry, const QByteArray &folder)
{
    const std::optional<quint64> entryMount = MountIdOf(entry);
    const std::optional<quint64> folderMount = MountIdOf(folder);
    // Where the system does not tell, the device, compared before, is all there is to go by.
    return !entryMount || !folderMount || *entryMount == *folderMount;
}

std::optional<QString> Trash::FolderFor(const QString &path) const
{
    const auto place = PlaceFor(WithoutTrailingSlash(EncodeFileName(path)), m_homeTrash, m_volumeTrashes, m_sameMount);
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
    const auto place = PlaceFor(source, m_homeTrash, m_volumeTrashes, m_sameMount);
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

bool Trash::OnSameMount(const QByteArray &, const QByteArray &)
{
    return true;
}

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
