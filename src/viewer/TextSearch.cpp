/*
 * Finds text in UTF-16 strings with the dialogs' case, whole-word and direction options, converts
 * offsets between UTF-8 bytes and UTF-16 units, and moves a window off a selection. FindText is
 * the core: FindTextWrapping calls it a second time from the far end, FindAllMatches repeats it
 * forward from each match's end, and IsMatch compares with the same case rule. The offset
 * converters walk the text unit by unit, so they cost time linear in the offset.
 */
#include "viewer/TextSearch.h"

#include <algorithm>
#include <array>

namespace {

// Combining marks count as word characters, so a letter followed by an accent mark is not treated
// as a word boundary.
bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}

bool IsWholeWord(QStringView text, qsizetype start, qsizetype length)
{
    // Either edge of the text counts as a boundary. Example: in "ab cd", "cd" at 3 has a blank at
    // 2 and the end at 5, so it is a whole word.
    const bool startsWord = start == 0 || !IsWordCharacter(text[start - 1]);
    const qsizetype end = start + length;
    const bool endsWord = end >= text.size() || !IsWordCharacter(text[end]);
    return startsWord && endsWord;
}

Qt::CaseSensitivity Sensitivity(const SearchOptions &options)
{
    return options.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace

TextMatch FindText(QStringView text, QStringView what, qsizetype from, const SearchOptions &options)
{
    // An empty search, or one longer than the text, never matches; the default TextMatch has Start
    // -1.
    if (what.isEmpty() || what.size() > text.size())
        return {};
    from = std::clamp<qsizetype>(from, 0, text.size());
    const Qt::CaseSensitivity cs = Sensitivity(options);
    if (!options.Backward) {
        // After a whole-word miss the scan resumes at at + 1, so overlapping candidates are tried.
        // Example: "aa a" for whole word "a" rejects 0 and 1 and returns 3.
        for (qsizetype at = text.indexOf(what, from, cs); at >= 0; at = text.indexOf(what, at + 1, cs)) {
            if (!options.WholeWord || IsWholeWord(text, at, what.size()))
                return {at, what.size()};
        }
        return {};
    }
    // lastIndexOf from from - length finds the last match starting there or earlier, that is,
    // ending at or before `from`. Example: "ab ab" backward from 5 starts at 3 and finds 3; a
    // negative start means nothing fits.
    qsizetype start = from - what.size();
    while (start >= 0) {
        const qsizetype at = text.lastIndexOf(what, start, cs);
        if (at < 0)
            break;
        if (!options.WholeWord || IsWholeWord(text, at, what.size()))
            return {at, what.size()};
        // The next try starts one before the rejected match, so overlapping candidates are still
        // seen.
        start = at - 1;
    }
    return {};
}

WrappingMatch FindTextWrapping(QStringView text, QStringView what, qsizetype from, const SearchOptions &options)
{
    if (const TextMatch match = FindText(text, what, from, options); match.Found())
        return {match, false};
    // The second pass covers the whole text from the far end; Wrapped is true only when this pass
    // finds something.
    const TextMatch match = FindText(text, what, options.Backward ? text.size() : 0, options);
    return {match, match.Found()};
}

QList<TextMatch> FindAllMatches(QStringView text, QStringView what, const SearchOptions &options)
{
    // Always forward, each search resuming at the end of the previous match, so "aaa" searched for
    // "aa" gives only the match at 0.
    SearchOptions forward = options;
    forward.Backward = false;
    QList<TextMatch> matches;
    for (TextMatch match = FindText(text, what, 0, forward); match.Found();
         match = FindText(text, what, match.Start + match.Length, forward))
        matches.append(match);
    return matches;
}

bool IsMatch(QStringView candidate, QStringView what, const SearchOptions &options)
{
    // The whole candidate must equal `what` under the case rule; an empty `what` never matches.
    return !what.isEmpty() && candidate.compare(what, Sensitivity(options)) == 0;
}

qsizetype Utf16Offset(QByteArrayView utf8, qsizetype byteOffset)
{
    // Each byte that is not a continuation byte (10xxxxxx) starts a character; lead bytes from
    // 0xF0 up start four-byte sequences, which take two UTF-16 units. Example: "é!" is C3 A9 21,
    // so byte 2 counts only C3 and gives 1.
    byteOffset = std::clamp<qsizetype>(byteOffset, 0, utf8.size());
    qsizetype units = 0;
    for (qsizetype i = 0; i < byteOffset; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1; // a four-byte sequence is a surrogate pair
    }
    return units;
}

qsizetype Utf8Offset(QStringView text, qsizetype index)
{
    index = std::clamp<qsizetype>(index, 0, text.size());
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < index; ++i) {
        const char16_t unit = text[i].unicode();
        // Units below 0x80 take one byte, below 0x800 two, a surrogate pair four (its low half is
        // skipped by ++i), everything else three. Example: "é!" at offset 1 counts U+00E9 as 2
        // bytes.
        if (unit < 0x80)
            bytes += 1;
        else if (unit < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(unit)) {
            bytes += 4;
            ++i;
        } else
            bytes += 3;
    }
    return bytes;
}

QPoint PlaceOffSelection(const QRect &window, const QRect &selection, const QRect &screen, int gap)
{
    if (!window.intersects(selection))
        return window.topLeft();
    const auto clamp = [](int value, int low, int high) { return std::max(low, std::min(value, high)); };
    // The position along the other axis is first clamped onto the screen; QRect's right() and
    // bottom() are inclusive, hence the + 1.
    const int x = clamp(window.x(), screen.left(), screen.right() + 1 - window.width());
    const int y = clamp(window.y(), screen.top(), screen.bottom() + 1 - window.height());
    // Candidates in order below, above, right, left. Example: a selection ending at y 100 with gap
    // 8 gives y 109 for the place below.
    const std::array<QPoint, 4> places = {
        QPoint(x, selection.bottom() + 1 + gap),
        QPoint(x, selection.top() - gap - window.height()),
        QPoint(selection.right() + 1 + gap, y),
        QPoint(selection.left() - gap - window.width(), y),
    };
    QPoint best = window.topLeft();
    int bestDistance = -1;
    for (const QPoint &place : places) {
        const QRect moved(place, window.size());
        // A candidate must lie wholly on the screen and must not overlap the selection.
        if (!screen.contains(moved) || moved.intersects(selection))
            continue;
        // The Manhattan distance from the current position decides; the strict < keeps the earlier
        // candidate on a tie, so "below" wins ties.
        const int distance = (place - window.topLeft()).manhattanLength();
        if (bestDistance < 0 || distance < bestDistance) {
            best = place;
            bestDistance = distance;
        }
    }
    return best;
}
