#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// The options of the find and replace dialogs.
struct SearchOptions
{
    bool MatchCase = false;
    bool WholeWord = false;
    bool Backward = false;
};

// A match as UTF-16 offsets into the searched text.
struct TextMatch
{
    qsizetype Start = -1;
    qsizetype Length = 0;

    bool Found() const { return Start >= 0; }
    bool operator==(const TextMatch &) const = default;
};

/// The next match of `what` in `text`: forward, the first one starting at or after `from`; backward, the last
/// one ending at or before `from`. Case is compared letter by letter for every script ("É" finds "é"), which
/// QScintilla's own search does only for ASCII. A whole word has no letter, digit or "_" on either side.
TextMatch FindText(QStringView text, QStringView what, qsizetype from, const SearchOptions &options);

/// Every match from the start, without overlaps (the direction is ignored).
QList<TextMatch> FindAllMatches(QStringView text, QStringView what, const SearchOptions &options);

/// True when `candidate` is exactly one match of `what` (used to replace the current selection).
bool IsMatch(QStringView candidate, QStringView what, const SearchOptions &options);

/// The UTF-16 offset of the character at `byteOffset` of UTF-8 text. Example: in "é!" byte 2 is offset 1.
qsizetype Utf16Offset(QByteArrayView utf8, qsizetype byteOffset);

/// The UTF-8 byte offset of UTF-16 offset `index` of `text`. Example: in "é!" offset 1 is byte 2.
qsizetype Utf8Offset(QStringView text, qsizetype index);
