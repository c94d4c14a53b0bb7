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

// The sub-folders of `folder`: from `previous` when the folder's stamp is unchanged, else listed anew.
QStringList SubFoldersOf(const QString &folder, const EntryStamp &stamp, const ArchiveSnapshot &previous)
{
    const auto known = previous.SubFolders.constFind(folder);
    if (known != previous.SubFolders.cend() && previous.Folders.value(folder) == stamp)
        return *known;
    QStringList names;
    ListFolder(folder, FolderEntry::Folders, [&names](const QString &name) { names.append(name); });
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return EntryNameLess(a, b); });
    return names;
}

} // namespace

ArchiveSnapshot TakeArchiveSnapshot(const QString &tipsFolder, const QString &openTip, const ArchiveSnapshot &previous)
{
    ArchiveSnapshot snapshot;
    if (const int error = StatError(tipsFolder); error != 0) {
        snapshot.Reason = SystemReason(error);
        return snapshot;
    }
    snapshot.Available = true;
    snapshot.NetworkFileSystem = IsNetworkFileSystem(tipsFolder);
    const EntryStamp rootStamp = StampOfEntry(tipsFolder);
    snapshot.Folders.insert(tipsFolder, rootStamp);
    const QStringList languages = SubFoldersOf(tipsFolder, rootStamp, previous);
    snapshot.SubFolders.insert(tipsFolder, languages);
    for (const QString &language : languages) {
        const QString languageFolder = tipsFolder + language + u'/';
        const EntryStamp languageStamp = StampOfEntry(languageFolder);
        snapshot.Folders.insert(languageFolder, languageStamp);
        const QStringList categories = SubFoldersOf(languageFolder, languageStamp, previous);
        snapshot.SubFolders.insert(languageFolder, categories);
        for (const QString &category : categories) {
            const QString categoryFolder = languageFolder + category + u'/';
            snapshot.Folders.insert(categoryFolder, StampOfEntry(categoryFolder));
        }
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
