#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

// A tip's text as the search reads it: UTF-8, decoded exactly as opening the tip decodes it. NUL bytes are text
// here as they are in the editor.
struct SearchableText
{
    std::string_view Utf8; // into the bytes or into the storage given
    bool Ascii = false;    // no byte above 127
};

/// The text of a tip's `bytes`. Valid UTF-8 (after a UTF-8 mark) is searched as it is; anything else goes
/// through DecodeTipBytes (UTF-16 marks, the legacy code page) and is kept, as UTF-8, in `storage`.
/// Example: windows-1251 "\xEC\xE8\xF0\0" gives "мир\0".
SearchableText SearchableTipText(const QByteArray &bytes, const QByteArray &legacyCodePage, QByteArray &storage);

// The line of a hit as a result list shows it.
struct HitLine
{
    int Line = 0;    // counted from 0; "\r\n", "\n" and a lone "\r" end a line, as in the editor
    int Column = 0;  // UTF-16 offset of the hit in its line
    int Length = 0;  // UTF-16 length of the hit
    QString Text;    // the line, cut to about 120 characters around the hit, without its break
    int TextHit = 0; // where the hit starts in Text
};

/// The line of the hit at byte `start`, `length` bytes long, of valid UTF-8 `text`.
/// Example: in "ab\r\nxy Foo z" the hit at 7 (3 bytes) is line 1, column 3, Text "xy Foo z", TextHit 3.
HitLine HitLineAt(std::string_view text, qsizetype start, qsizetype length);
