#pragma once

#include "viewer/TipSearch.h"

#include <QString>
#include <QStringView>

#include <functional>

// What a row of the result list shows, in parts: "Language / Category / " Name " (hits)" on its first line,
// then "line: " Before Hit After, the first matching line with its hit.
struct TipSearchResultLines
{
    QString Place;
    QString Name;
    QString Hits;
    QString LineNumber; // empty when only the name matched: the row has one line
    QString Before;
    QString Hit;
    QString After;
};

/// The width of a text in the list's font, bold or not.
using TextWidth = std::function<int(QStringView text, bool bold)>;

/// The parts of a result's row fitted to `width`: where the first line is too long, the middle of its place is
/// left out ("Lang…gory / ") so that the name and the number of hits stay whole; where the hit would be cut
/// off, the start of the line before it is left out. Name and hit are in bold.
TipSearchResultLines FitTipSearchResult(const TipSearchResult &result, int width, const TextWidth &widthOf);

/// `text` with its middle replaced by "…" so that it fits in `width`; empty when not even "…" fits.
QString ElideMiddle(const QString &text, int width, const TextWidth &widthOf, bool bold = false);
/// `text` with its start replaced by "…" so that it fits in `width`; empty when not even "…" fits.
QString ElideStart(const QString &text, int width, const TextWidth &widthOf, bool bold = false);
