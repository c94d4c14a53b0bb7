#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QTemporaryFile;

// A file's identity and state, to notice that another program changed or replaced it: a rewrite of the same size
// with the old modification time (`cp -p`, `rsync -t`) still changes the inode or the status change time.
struct FileStamp
{
    qint64 Size = -1; // -1: no file
    qint64 ModifiedNanoseconds = 0;
    qint64 ChangedNanoseconds = 0; // the status change time, which no program can set back
    quint64 Device = 0;
    quint64 Inode = 0;

    bool operator==(const FileStamp &) const = default;
};

/// True when both stamps name a file and they differ: the file was changed or replaced since `before`.
bool ChangedSince(const FileStamp &before, const FileStamp &now);

/// The stamp of an open file.
FileStamp StampOfDescriptor(int descriptor);

/// Runs `delay` before each file is forced to disk, for tests that need a write to take long; empty: none.
void SetSyncDelay(std::function<void()> delay);

// A file written whole or not at all. The bytes go to a temporary file ".snv-write-XXXXXX" in the target's folder
// (short, so that a name of 255 bytes can be written too); every write and the final flush are checked (on a full
// disk a small write fails only when it is flushed), the content is forced to disk, and only then does the file
// take the target's name; the folder is forced to disk after that. A link to replace is followed: its target gets
// the new content. On any failure the target stays as it was and ErrorString() gives the system's reason ("No
// space left on device"). A path that leads outside the archive through a link is never written (ArchiveBounds.h).
class CheckedFileWriter final
{
    Q_DISABLE_COPY_MOVE(CheckedFileWriter)

public:
    enum class Target
    {
        Replace,   // an existing file is replaced in one step and keeps its permissions
        CreateNew, // an existing file is never replaced, not even one that appears while writing
    };

    CheckedFileWriter(const QString &path, Target target);
    ~CheckedFileWriter(); // removes the temporary file unless committed

    /// Replace only: the file at the path must still be the one `stamp` describes right before it is replaced
    /// (ChangedSince); else Commit fails and TargetChanged() says so.
    void ExpectTarget(const FileStamp &stamp) { m_expected = stamp; }

    bool Open();
    /// Writes every byte or fails; a short write counts as a failure.
    bool Write(QByteArrayView bytes);
    /// Flushes, forces to disk and puts the file in place, with `permissions` when given. With CreateNew, a file
    /// that took the name meanwhile is kept: false, and TargetExists() says so.
    bool Commit(std::optional<QFileDevice::Permissions> permissions = std::nullopt);

    const QString &ErrorString() const { return m_error; }
    bool TargetExists() const { return m_targetExists; }
    bool TargetChanged() const { return m_targetChanged; }
    /// After Commit: the stamp of the written file itself, taken from it as it lies under its name.
    const FileStamp &WrittenStamp() const { return m_written; }

private:
    bool Fail(const QString &reason);
    bool FlushToDisk();
    bool PutInPlace();

    QString m_path;
    QString m_target; // m_path with a link to replace followed
    Target m_kind;
    std::unique_ptr<QTemporaryFile> m_file;
    std::optional<FileStamp> m_expected;
    FileStamp m_written;
    QString m_error;
    bool m_targetExists = false;
    bool m_targetChanged = false;
};

/// The system's words for an errno value, as an error box shows them: "No space left on device".
QString SystemReason(int error);

struct FileWrite
{
    bool Ok = false;
    QString Error;              // the system's reason when not Ok
    bool ChangedOnDisk = false; // not Ok because the file was no longer the expected one
    FileStamp Stamp;            // when Ok: of the file written
};

/// Replaces the file at `path` with `bytes` through a CheckedFileWriter, keeping the replaced file's permissions
/// (a new file gets the default ones). With `expected`, the file is replaced only while it is still that one
/// (CheckedFileWriter::ExpectTarget). On failure the old file is untouched.
FileWrite ReplaceFileContent(const QString &path, QByteArrayView bytes, const FileStamp *expected = nullptr);

enum class CopyOutcome
{
    Copied,
    TargetExists,   // nothing written: a file of that name (in any letter case) is there
    SourceUnusable, // the source is a folder, missing or unreadable
    WriteFailed,    // the target folder refused the copy; an older target is left as it was
};

/// Copies `source` byte for byte to `target` through a temporary file in the target's folder that is renamed
/// into place, so that a failed write never leaves a partial file nor harms an existing one. Without
/// `replace`, an existing target is never overwritten, not even by a race; with it, the target is replaced
/// in one step. The copy keeps the source's permissions, made readable and writable by the owner.
/// `failureReason`, when given, receives the system's reason for SourceUnusable and WriteFailed ("File too large").
CopyOutcome CopyFileSafely(const QString &source, const QString &target, bool replace,
                           QString *failureReason = nullptr);

/// The lines of a text, ending at CR, LF or CR LF; a final line break opens no further line: "a\r\nb\n"
/// gives "a", "b"; "" gives no line.
QStringList SplitTipLines(const QString &text);

// A text file read for the editor.
struct ReadTextFile
{
    bool Readable = false;
    QStringList Lines;
};

/// Reads a text file with DecodeTipBytes (byte-order mark, UTF-8 or the legacy code page), so a UTF-16 file
/// gives its whole text. The text ends at the first NUL character, which binary files hold.
ReadTextFile ReadTextFileLines(const QString &path, const QByteArray &legacyCodePage);
