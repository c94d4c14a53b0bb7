#pragma once

#include "archive/FileOperations.h"
#include "archive/TipText.h"

#include <QString>

class MessageTable;

// The line break of a tip: each line keeps the one it has, and a line that has none gets the tip's.
enum class LineEnd
{
    Lf,
    CrLf,
    Cr,
};

/// The tip's line break: that of its first line; LF for a text without one. Example: "a\r\nb\n" gives CrLf.
LineEnd TipLineEnd(QStringView text);

/// The text as a tip is saved: every line loses its trailing blanks and control characters (anything up to the
/// space character but NUL, which is data) and keeps its own line break; the last line gets `lineEnd` when it has
/// none; a final line break adds no empty line. Example: "a \t\r\nb" with CrLf gives "a\r\nb\r\n"; "" gives "".
QString SavedTipText(QStringView text, LineEnd lineEnd);

// A tip read from disk.
struct TipFileRead
{
    bool Ok = false;
    DecodedText Tip;
    QByteArray Bytes;               // the file as read: for a UTF-8 tip the editor takes these as they are
    QString Error;                  // the file layer's reason when not Ok
    bool Missing = false;           // not Ok because nothing is there: saving may create the file
    LineEnd LineEnds = LineEnd::Lf; // what a line without a break of its own gets when saved
    bool WritesBack = true;         // the text encodes back to exactly `Bytes` (WritesBackExactly)
};

/// Reads a tip's bytes: UTF-8 when valid, otherwise `legacyCodePage` (byte-order marks decide first). The path
/// may hold raw bytes (DecodeFileName); a folder, a pipe or a device there is not read at all.
TipFileRead ReadTipFile(const QString &path, const QByteArray &legacyCodePage = DefaultLegacyCodePage);

struct TipFileWrite
{
    bool Ok = false;
    QString Error;                              // the file layer's reason when not Ok
    TextEncoding Encoding = TextEncoding::Utf8; // what the file now holds, when Ok
    bool ChangedOnDisk = false;                 // not Ok: the file was no longer the `expected` one
    FileStamp Stamp;                            // when Ok: of the file written
};

/// Saves `text` in the save format, in the encoding it was read in (UTF-8 when the legacy code page cannot
/// hold it), through a temporary file that replaces the tip only when every byte reached the disk: when anything
/// fails the old file stays as it was. The tip keeps its permissions; a path with raw bytes is written exactly there.
/// With `expected`, the tip is replaced only while it is still that file (checked right before it is replaced).
TipFileWrite WriteTipFile(const QString &path, QStringView text, TextEncoding readEncoding, LineEnd lineEnd,
                          const QByteArray &legacyCodePage = DefaultLegacyCodePage,
                          const FileStamp *expected = nullptr);

/// The two-part error text "what failed" + "\r\r" + "why": `what` is a message with "%s" for the path,
/// looked up in `messages` (e.g. "Can't save: %s"), `reason` the file layer's own words. The error box shows
/// rich text, so the path and the reason are escaped: a file name is always shown as it is (raw bytes as U+FFFD).
QString FileFailureText(const MessageTable &messages, const char *what, const QString &path, const QString &reason);
