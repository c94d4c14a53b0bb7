#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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
CopyOutcome CopyFileSafely(const QString &source, const QString &target, bool replace);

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
