#pragma once

#include <QByteArrayView>
#include <QList>
#include <QPoint>
#include <QRect>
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

// A match of a search that goes on from the other end of the text when it reaches one end.
struct WrappingMatch
{
    TextMatch Match;
    bool Wrapped = false; // found only after going on from the other end
};

/// FindText; when nothing is left in the search's direction, once more from the start (backward: from the end).
/// Example: "ab ab" forward from 4 finds the match at 0, wrapped; backward from 1 the match at 3, wrapped.
WrappingMatch FindTextWrapping(QStringView text, QStringView what, qsizetype from, const SearchOptions &options);

/// Every match from the start, without overlaps (the direction is ignored).
QList<TextMatch> FindAllMatches(QStringView text, QStringView what, const SearchOptions &options);

/// True when `candidate` is exactly one match of `what` (used to replace the current selection).
bool IsMatch(QStringView candidate, QStringView what, const SearchOptions &options);

/// The UTF-16 offset of the character at `byteOffset` of UTF-8 text. Example: in "é!" byte 2 is offset 1.
qsizetype Utf16Offset(QByteArrayView utf8, qsizetype byteOffset);

/// The UTF-8 byte offset of UTF-16 offset `index` of `text`. Example: in "é!" offset 1 is byte 2.
qsizetype Utf8Offset(QStringView text, qsizetype index);

/// Where a window goes so that it does not cover `selection`: where it is when it covers nothing of it;
/// otherwise the nearest of the places just below, above, right and left of the selection that lie wholly on
/// `screen`, `gap` pixels away; where it is when none does. Rectangles are in screen coordinates.
QPoint PlaceOffSelection(const QRect &window, const QRect &selection, const QRect &screen, int gap);
