#pragma once

#include "archive/TipText.h"
#include "viewer/TipFile.h"

#include <QByteArray>
#include <QString>

class MessageTable;

// What the status line tells about the open text tip.
struct TipStatus
{
    int Line = 1;            // counted from 1
    int Column = 1;          // counted from 1, a tab taking the columns up to its stop
    int SelectionLength = 0; // in characters
    TextEncoding Encoding = TextEncoding::Utf8;
    QByteArray LegacyCodePage = DefaultLegacyCodePage; // named when Encoding is Legacy
    LineEnd LineEnds = LineEnd::Lf;
    bool Edited = false;
    bool ReadOnly = false;
};

/// The encoding's name as the status line shows it: "UTF-8", "UTF-8 with BOM" (translated), "UTF-16 LE",
/// "UTF-16 BE", or the legacy code page's name ("windows-1251").
QString EncodingName(const MessageTable &messages, TextEncoding encoding, const QByteArray &legacyCodePage);

/// The status line's text for the open tip, plain text (not HTML), its parts apart by two blanks.
/// Example: "Ln 3, Col 7  Sel 4  UTF-8 with BOM  CR LF  Modified"; "Sel" only while something is selected.
QString TipStatusText(const MessageTable &messages, const TipStatus &status);
