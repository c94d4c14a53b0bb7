#pragma once

#include "archive/TipText.h"

#include <QString>

class MessageTable;

/// The text as a tip is saved: every line loses its trailing blanks and control characters (anything up to
/// the space character) and ends with CR LF, the last line included; a final line break adds no empty line.
/// Example: "a \t\nb" gives "a\r\nb\r\n"; "" gives "".
QString SavedTipText(QStringView text);

// A tip read from disk.
struct TipFileRead
{
    bool Ok = false;
    DecodedText Tip;
    QByteArray Bytes; // the file as read: for a UTF-8 tip the editor takes these as they are
    QString Error;    // the file layer's reason when not Ok
};

/// Reads a tip's bytes: UTF-8 when valid, otherwise `legacyCodePage` (byte-order marks decide first).
TipFileRead ReadTipFile(const QString &path, const QByteArray &legacyCodePage = DefaultLegacyCodePage);

struct TipFileWrite
{
    bool Ok = false;
    QString Error;                              // the file layer's reason when not Ok
    TextEncoding Encoding = TextEncoding::Utf8; // what the file now holds, when Ok
};

/// Saves `text` in the save format, in the encoding it was read in (UTF-8 when the legacy code page cannot
/// hold it), through a temporary file renamed over the tip: when anything fails the old file stays as it was.
TipFileWrite WriteTipFile(const QString &path, QStringView text, TextEncoding readEncoding,
                          const QByteArray &legacyCodePage = DefaultLegacyCodePage);

/// The two-part error text "what failed" + "\r\r" + "why": `what` is a message with "%s" for the path,
/// looked up in `messages` (e.g. "Can't save: %s"), `reason` the file layer's own words.
QString FileFailureText(const MessageTable &messages, const char *what, const QString &path, const QString &reason);
