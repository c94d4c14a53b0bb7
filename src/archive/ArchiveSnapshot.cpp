#include "archive/ArchiveSnapshot.h"

#include "archive/FileNames.h"
#include "archive/FileOperations.h"
#include "archive/FolderListing.h"

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <sys/vfs.h>

#include <cerrno>
#endif

#include <algorithm>
#include <array>
#include <chrono>

#ifdef Q_OS_LINUX

EntryStamp StampOfEntry(const QString &path)
{
    struct stat status;
    if (::stat(EncodeFileName(path).constData(), &status) != 0)
        return {};
    return {qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
            qint64(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec, quint64(status.st_ino),
            quint64(status.st_dev)};
}

bool IsNetworkFileSystem(const QString &folder)
{
    // The magic numbers of linux/magic.h; that header is not installed everywhere.
    static constexpr std::array<unsigned long, 13> networked = {
        0x6969,     // NFS
        0x517B,     // SMB
        0xFF534D42, // CIFS
        0xFE534D42, // SMB2
        0x65735546, // FUSE (sshfs, gvfs, rclone, ...)
        0x01021997, // 9p
        0x5346414F, // AFS
        0x00C36400, // Ceph
        0x73757245, // Coda
        0x564C,     // NCP
        0x01161970, // GFS2
        0x7461636F, // OCFS2
        0x0BD00BD0, // Lustre
    };
    struct statfs status;
    if (::statfs(EncodeFileName(folder).constData(), &status) != 0)
        return false;
    const auto type = static_cast<unsigned long>(status.f_type) & 0xFFFFFFFFUL;
    return std::find(networked.begin(), networked.end(), type) != networked.end();
}

namespace {

int StatError(const QString &path)
{
    struct stat status;
    if (::stat(EncodeFileName(path).constData(), &status) != 0)
        return errno;
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

} // namespace

#else

EntryStamp StampOfEntry(const QString &path)
{
    const FileStamp stamp = StampOfFile(path);
    return {stamp.Size, stamp.ModifiedNanoseconds, 0, 0, 0};
}

bool IsNetworkFileSystem(const QString &)
{
    return false;
}

namespace {

int StatError(const QString &path)
{
    return KindOfEntry(path) == EntryKind::Folder ? 0 : ENOENT;
}

} // namespace

#endif

namespace {

// File systems keep coarse times (ext2 whole seconds, FAT two), and the kernel stamps with a clock that lags by a
// tick: a folder changed within the tick in which a poll looked at it keeps the stamp that poll saw.
constexpr qint64 CoarseStampMarginNs = 3'000'000'000;

qint64 NowNanoseconds()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

// True when nothing can have changed in the folder unseen within the tick of its stamp by the time `looked`.
bool Settled(const EntryStamp &stamp, qint64 looked)
{
    return stamp.ModifiedNanoseconds < looked - CoarseStampMarginNs;
}

size_t Digest(const QStringList &names)
{
    // 0 stands for "not listed".
    return std::max<size_t>(qHashRange(names.cbegin(), names.cend()), 1);
}

QStringList Listed(const QString &folder, FolderEntries wanted)
{
    QStringList names;
    ListFolder(folder, wanted, [&names](const QString &name) { names.append(name); });
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return EntryNameLess(a, b); });
    return names;
}

class SnapshotTaker
{
public:
    SnapshotTaker(ArchiveSnapshot &snapshot, const ArchiveSnapshot &previous)
        : m_snapshot(snapshot), m_previous(previous)
    {
    }

    // The stamp of a folder whose sub-folders the tree shows (the tips folder, a language), and those
    // sub-folders: from `previous` when its listing there still holds, else listed anew.
    QStringList AddParent(const QString &folder)
    {
        EntryStamp stamp = StampOfEntry(folder);
        const auto known = m_previous.SubFolders.constFind(folder);
        if (const EntryStamp *seen = Seen(folder, stamp); seen && known != m_previous.SubFolders.cend()) {
            m_snapshot.Folders.insert(folder, *seen);
            m_snapshot.SubFolders.insert(folder, *known);
            return *known;
        }
        const QStringList names = Listed(folder, FolderEntry::Folders);
        stamp.Listing = Digest(names);
        m_snapshot.Folders.insert(folder, stamp);
        m_snapshot.SubFolders.insert(folder, names);
        return names;
    }

    // The stamp of a category; its tips are listed only while its stamp is recent.
    void AddCategory(const QString &folder)
    {
        EntryStamp stamp = StampOfEntry(folder);
        if (const EntryStamp *seen = Seen(folder, stamp))
            stamp = *seen;
        else if (!Settled(stamp, m_previous.Available ? m_previous.StartedNanoseconds : m_snapshot.StartedNanoseconds))
            stamp.Listing = Digest(Listed(folder, FolderEntry::Files | FolderEntry::Hidden));
        m_snapshot.Folders.insert(folder, stamp);
    }

private:
    // The previous snapshot's entry for the folder when it still holds: the same stamp, settled before that
    // snapshot began, so that what it listed then is what the folder holds now.
    const EntryStamp *Seen(const QString &folder, const EntryStamp &stamp) const
    {
        const auto known = m_previous.Folders.constFind(folder);
        if (known == m_previous.Folders.cend() || !Settled(stamp, m_previous.StartedNanoseconds))
            return nullptr;
        EntryStamp unlisted = *known;
        unlisted.Listing = 0;
        return unlisted == stamp ? &*known : nullptr;
    }

    ArchiveSnapshot &m_snapshot;
    const ArchiveSnapshot &m_previous;
};

} // namespace

ArchiveSnapshot TakeArchiveSnapshot(const QString &tipsFolder, const QString &openTip, const ArchiveSnapshot &previous)
{
    ArchiveSnapshot snapshot;
    snapshot.StartedNanoseconds = NowNanoseconds();
    if (const int error = StatError(tipsFolder); error != 0) {
        snapshot.Reason = SystemReason(error);
        return snapshot;
    }
    snapshot.Available = true;
    snapshot.NetworkFileSystem = IsNetworkFileSystem(tipsFolder);
    SnapshotTaker taker(snapshot, previous);
    for (const QString &language : taker.AddParent(tipsFolder)) {
        const QString languageFolder = tipsFolder + language + u'/';
        for (const QString &category : taker.AddParent(languageFolder))
            taker.AddCategory(languageFolder + category + u'/');
    }
    if (!openTip.isEmpty())
        snapshot.OpenTip = StampOfEntry(openTip);
    return snapshot;
}

QStringList WatchedFolders(const ArchiveSnapshot &snapshot, const QString &tipsFolder)
{
    QStringList folders;
    if (!snapshot.Available)
        return folders;
    folders.append(tipsFolder);
    for (const QString &language : snapshot.SubFolders.value(tipsFolder)) {
        const QString languageFolder = tipsFolder + language + u'/';
        folders.append(languageFolder);
        for (const QString &category : snapshot.SubFolders.value(languageFolder))
            folders.append(languageFolder + category + u'/');
    }
    return folders;
}
