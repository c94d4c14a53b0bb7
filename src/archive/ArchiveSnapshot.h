#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What a poll of the archive sees: the stamps of the tips folder, its language and category folders and of
// the open tip. Two snapshots that differ mean that the archive changed between them.
struct EntryStamp
{
    qint64 Size = -1; // -1: the entry is not there
    qint64 ModifiedNanoseconds = 0;
    // The change time cannot be set back by another program, so a change that keeps an old modification time
    // (touch -d) still shows.
    qint64 ChangedNanoseconds = 0;
    quint64 Inode = 0;
    quint64 Device = 0;
    // For a folder a snapshot listed: a digest of the names the tree takes from it, so that a change that kept
    // the folder's stamp still shows; 0 when it was not listed.
    size_t Listing = 0;

    bool operator==(const EntryStamp &) const = default;
};

/// The stamp of the entry at a decoded path (DecodeFileName), following links; Size -1 when it is not there.
EntryStamp StampOfEntry(const QString &path);

struct ArchiveSnapshot
{
    qint64 StartedNanoseconds = 0; // when the snapshot began, since the epoch
    bool Available = false;
    QString Reason;                         // the system's reason when not Available ("No such file or directory")
    bool NetworkFileSystem = false;         // the tips folder lies on a share whose changes inotify does not see
    QHash<QString, EntryStamp> Folders;     // the tips folder, languages and categories, each path ending with "/"
    QHash<QString, QStringList> SubFolders; // for the tips folder and each language: the folders listed in it
    EntryStamp OpenTip;
};

/// Takes the stamps of the tips folder (ending with "/"), of its language and category folders and of
/// `openTip` (may be empty). A folder whose stamp equals its stamp in `previous` and lies well before `previous`
/// began is not listed again: its sub-folders are taken from there, so that an idle poll costs one stat per folder.
/// A folder whose stamp is not that old is listed again (a category: its files), since a change within one tick of
/// a coarse clock keeps the stamp (ext2 counts whole seconds); its Listing then shows whether the names changed.
/// Hidden folders are left out, as the tree leaves them out. Blocks on a hung share: run it off the window's thread.
ArchiveSnapshot TakeArchiveSnapshot(const QString &tipsFolder, const QString &openTip,
                                    const ArchiveSnapshot &previous = {});

/// True when the folder lies on a file system whose changes made by other machines inotify does not report
/// (NFS, SMB/CIFS, FUSE mounts such as sshfs, 9p, AFS, Ceph, ...).
bool IsNetworkFileSystem(const QString &folder);

/// Every folder of the snapshot that a watch must cover: the tips folder first, then languages and categories.
QStringList WatchedFolders(const ArchiveSnapshot &snapshot, const QString &tipsFolder);
