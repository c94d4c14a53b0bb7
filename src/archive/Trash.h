#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// Where a deleted entry can go so that the file manager can put it back: the desktop's trash (the
// freedesktop.org layout of files/ and info/*.trashinfo). An entry goes there only by one rename on its own
// file system, never by a copy, so a failure leaves it where it was.
//
// QFile::moveToTrash (Qt 6.4) is not used on Linux: it takes names through Qt's file classes, which turn the
// raw bytes of a name that is not UTF-8 into U+FFFD and can so trash another file; it falls back to the home
// trash on another file system and only then finds that the rename cannot cross; and it writes the info file
// after the move without checking the write.
class Trash final
{
public:
    /// True when an entry can be renamed from the one path into the folder of the other: both lie on one mount.
    /// Two mounts of one file system (a bind mount) share the device, yet a rename between them fails.
    using SameMount = std::function<bool(const QByteArray &entry, const QByteArray &folder)>;
    static bool OnSameMount(const QByteArray &entry, const QByteArray &folder);

    /// `homeTrash` is the user's own trash folder, ending with "/" (DefaultHomeTrash()). With `volumeTrashes`,
    /// an entry on another file system goes to that file system's "$top/.Trash/$uid" or "$top/.Trash-$uid".
    explicit Trash(QString homeTrash, bool volumeTrashes = true, SameMount sameMount = OnSameMount);

    /// "$XDG_DATA_HOME/Trash/".
    static QString DefaultHomeTrash();

    /// The trash folder that takes the entry at `path` with one rename, created when missing, ending with "/";
    /// nothing when that file system has none or the entry's mount reaches none (then a delete is for good).
    std::optional<QString> FolderFor(const QString &path) const;
    bool CanTake(const QString &path) const { return FolderFor(path).has_value(); }

    struct Outcome
    {
        bool Ok = false;
        QString Error;       // the system's reason when not Ok
        QString TrashedPath; // where the entry now lies, under files/
    };
    /// Moves the file or folder at `path` (decoded, see FileNames.h; a folder may end with "/") into its trash
    /// with an info file saying where it came from and when (`now`; invalid: the current time).
    Outcome MoveToTrash(const QString &path, const QDateTime &now = {}) const;

private:
    QString m_homeTrash;
    bool m_volumeTrashes;
    SameMount m_sameMount;
};

/// The text of the info file: "[Trash Info]\nPath=/a/b%20c\nDeletionDate=2026-03-04T09:05:07\n"; `originalPath`
/// is the bytes of the path, percent-encoded except "/" and the unreserved characters.
QByteArray TrashInfoText(const QByteArray &originalPath, const QDateTime &deleted);
