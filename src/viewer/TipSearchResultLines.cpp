/*
 * Builds the text parts of a result row and shortens them to a pixel width, which the caller's
 * function measures. Both kinds of shortening go through LongestFitting, which binary-searches the
 * number of characters kept, and every cut is moved so that a surrogate pair stays whole. The
 * place line is fitted into whatever the name and hit count leave. For a result with a matching
 * line, the text before the hit is shortened so that the line number and the hit fit.
 */
#include "viewer/TipSearchResultLines.h"

#include <algorithm>

namespace {

const QString Ellipsis(QChar(0x2026));

// The line's indentation is no use in a narrow list.
QString LeftTrimmed(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

// A cut never falls between the two halves of a surrogate pair.
qsizetype LeftCut(const QString &text, qsizetype length)
{
    // A high surrogate at the end of the kept left part is dropped, so the result may be one
    // character shorter than asked.
    return length > 0 && text.at(length - 1).isHighSurrogate() ? length - 1 : length;
}

qsizetype RightCut(const QString &text, qsizetype start)
{
    // A cut that starts on a low surrogate moves past it, dropping the rest of the pair.
    return start < text.size() && text.at(start).isLowSurrogate() ? start + 1 : start;
}

// Keeping k characters of `text` as `shorten(k)` does: the largest k whose text fits, found by halving, as the
// width grows with k.
template <typename Shorten>
QString LongestFitting(const QString &text, int width, const TextWidth &widthOf, bool bold, Shorten shorten)
{
    if (widthOf(text, bold) <= width)
        return text;
    // Not even the ellipsis alone fits, so the text is left out entirely.
    if (widthOf(Ellipsis, bold) > width)
        return {};
    // Invariant: shorten(fits) fits, since 0 kept is the ellipsis alone, and shorten(tooLong) does
    // not. The loop narrows these to adjacent counts in about log2(length) measurements.
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (widthOf(shorten(middle), bold) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return shorten(fits);
}

} // namespace

QString ElideMiddle(const QString &text, int width, const TextWidth &widthOf, bool bold)
{
    return LongestFitting(text, width, widthOf, bold, [&text](qsizetype kept) {
        // An odd count gives the extra character to the left. Example: "abcdefgh" with 5 kept
        // becomes "abc…gh".
        const qsizetype left = (kept + 1) / 2;
        return text.left(LeftCut(text, left)) + Ellipsis + text.mid(RightCut(text, text.size() - (kept - left)));
    });
}

QString ElideStart(const QString &text, int width, const TextWidth &widthOf, bool bold)
{
    return LongestFitting(text, width, widthOf, bold,
                          [&text](qsizetype kept) { return Ellipsis + text.mid(RightCut(text, text.size() - kept)); });
}

TipSearchResultLines FitTipSearchResult(const TipSearchResult &result, int width, const TextWidth &widthOf)
{
    TipSearchResultLines lines;
    lines.Place = result.Language + QLatin1String(" / ") + result.Category + QLatin1String(" / ");
    lines.Name = result.Name();
    lines.Hits = QLatin1String(" (") + QString::number(result.Hits) + u')';
    const int nameAndHits = widthOf(lines.Name, true) + widthOf(lines.Hits, false);
    // Only the place is shortened, so the name and hit count stay whole. When they already take
    // the whole width, the room is 0 and the place becomes empty.
    lines.Place = ElideMiddle(lines.Place, std::max(0, width - nameAndHits), widthOf);

    // A negative line means only the name matched, and the row then has one line.
    if (result.Line < 0)
        return lines;
    const QString &text = result.LineText;
    // The hit offset and length are clamped into the line text, so left, mid and the hit stay in
    // range even for bad input.
    const qsizetype hit = qBound(qsizetype(0), qsizetype(result.LineTextHit), text.size());
    const qsizetype length = qBound(qsizetype(0), qsizetype(result.Length), text.size() - hit);
    // Line counts from 0, but it is shown counted from 1.
    lines.LineNumber = QString::number(result.Line + 1) + QLatin1String(": ");
    lines.Before = LeftTrimmed(text.left(hit));
    lines.Hit = text.mid(hit, length);
    lines.After = text.mid(hit + length);
    // The room leaves After out: only Before is shortened here, and After is not fitted at all.
    const int room = width - widthOf(lines.LineNumber, false) - widthOf(lines.Hit, true);
    lines.Before = ElideStart(lines.Before, std::max(0, room), widthOf);
    return lines;
}
