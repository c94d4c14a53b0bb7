#pragma once

#include "archive/FileOperations.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QFile;

// File names as the file system gives them: bytes. Linux allows names that are not UTF-8, and Qt's file
// classes decode such bytes to U+FFFD, so two different files ("bad\xff" and "bad\xef\xbf\xbd") would get one
// name and an operation on the one would hit the other. Archive paths are therefore decoded without loss, and
// every operation on them goes back to the exact bytes.

/// Valid UTF-8 decodes as usual; each byte of an invalid sequence becomes the lone surrogate U+DC00 + byte
/// (U+DC80..U+DCFF), which no valid name can produce. "bad\xff.txt" gives "bad" U+DCFF ".txt".
QString DecodeFileName(QByteArrayView bytes);

/// The bytes DecodeFileName read: EncodeFileName(DecodeFileName(b)) == b for every b.
QByteArray EncodeFileName(QStringView name);

/// True when `name` holds bytes that are not UTF-8: Qt's own file classes must not be given it.
bool HoldsRawBytes(QStringView name);

/// The name as the user sees it: each raw byte shown as U+FFFD.
QString VisibleFileName(QStringView name);

// What a path names, following links.
enum class EntryKind
{
    Missing,
    File,
    Folder,
    Other, // a pipe, socket or device
};

// Byte-exact file system calls on decoded paths (folders end with "/").
EntryKind KindOfEntry(const QString &path);
bool EntryExists(const QString &path);  // a dangling link exists too
bool MakeFolder(const QString &path);   // one folder; its parent must exist
bool RemoveFolder(const QString &path); // only an empty folder
bool RemoveFile(const QString &path);
/// Renames within the file system; never replaces an existing entry.
bool RenameEntry(const QString &from, const QString &to);
/// The rename that RenameEntry falls back to where the file system cannot rename without replacing: a hard link
/// under the new name, which fails on a name that exists, then the old name removed. Files only.
bool RenameFileByLink(const QString &from, const QString &to);
/// True when both paths name one file (the same device and inode).
bool SameEntry(const QString &a, const QString &b);

/// CopyFileSafely for decoded paths: a target name with raw bytes is made by a byte-exact rename of a copy
/// under a temporary name, so it is never replaced without `replace` and never left partly written.
/// `failureReason`, when given, receives the system's reason for SourceUnusable and WriteFailed.
CopyOutcome CopyFileByName(const QString &source, const QString &target, bool replace,
                           QString *failureReason = nullptr);

/// ReplaceFileContent for decoded paths: a name with raw bytes gets the bytes under a temporary name in its
/// folder, renamed onto the exact name only when every byte reached the disk. The file keeps its permissions.
/// With `expected`, the file is replaced only while it is still that one (checked right before the rename).
FileWrite ReplaceFileByName(const QString &path, QByteArrayView bytes, const FileStamp *expected = nullptr);

/// The stamp of the file at `path`, links followed; Size -1 when there is none.
FileStamp StampOfFile(const QString &path);

/// A path as text for the settings file, which holds UTF-8 only: the path itself when it holds no raw bytes,
/// else "file://" + its bytes percent-encoded ("/a/bad\xff.txt" gives "file:///a/bad%FF.txt").
QString PathToSettingText(const QString &path);
/// The path a setting text names: the decoded bytes of a "file://" text, any other text as it is.
QString PathFromSettingText(const QString &text);

// A path under which Qt's classes read the file at a decoded path: the path itself when it is plain text,
// else the file opened while this object lives and reached through /proc/self/fd. For reading only: a writer
// that resolves links (QSaveFile) would write under the decoded, wrong name.
class ReadablePath final
{
    Q_DISABLE_COPY_MOVE(ReadablePath)

public:
    explicit ReadablePath(const QString &path);
    ~ReadablePath();

    /// Empty when a file with raw bytes in its name cannot be opened.
    const QString &Path() const { return m_path; }
    /// The system's reason when Path() is empty.
    const QString &Error() const { return m_error; }

private:
    QString m_path;
    QString m_error;
    int m_descriptor = -1;
};
