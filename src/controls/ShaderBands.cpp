/*
 * Cuts a rectangle into overlapping colour bands for a two-colour gradient. ShaderBands fills in
 * the panel's default end colour and a fixed band count, and GradientBands moves each channel and
 * each band's start by the same fraction of the whole.
 */
#include "controls/ShaderBands.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int ShaderBandCount = 128;
constexpr BandColor White{255, 255, 255};

// Halves go to the even integer, which std::nearbyint does in the default rounding mode.
int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

QList<GradientBand> GradientBands(BandColor from, BandColor to, int bandCount, const QRect &rect, bool horizontal)
{
    // A count of 0 or below becomes 1, so the divisions below never divide by zero.
    const int n = std::max(bandCount, 1);
    const double redStep = double(to.Red - from.Red) / n;
    const double greenStep = double(to.Green - from.Green) / n;
    const double blueStep = double(to.Blue - from.Blue) / n;
    const int first = horizontal ? rect.left() : rect.top();
    const int length = horizontal ? rect.width() : rect.height();
    const int end = first + length;
    const double bandLength = double(length) / n;

    QList<GradientBand> bands;
    bands.reserve(n);
    for (int i = 0; i < n; ++i) {
        const BandColor color{from.Red + RoundHalfEven(i * redStep), from.Green + RoundHalfEven(i * greenStep),
                              from.Blue + RoundHalfEven(i * blueStep)};
        const int start = first + RoundHalfEven(i * bandLength);
        // Each band is one pixel longer than its truncated share, which covers the gaps left by
        // rounding the starts. For example, 300 pixels in 128 bands gives a share of 2.34 and a
        // length of 3, with band 1 starting at 2 and band 2 at 5.
        const int stop = std::min(end, start + static_cast<int>(bandLength) + 1);
        // A rectangle of zero length makes every band empty, so the list stays empty.
        if (stop <= start)
            continue;
        const QRect band = horizontal ? QRect(start, rect.top(), stop - start, rect.height())
                                      : QRect(rect.left(), start, rect.width(), stop - start);
        bands.append({band, color});
    }
    return bands;
}

QList<GradientBand> ShaderBands(const ShaderColors &colors, const QRect &client, bool horizontal)
{
    if (!colors.From)
        return {};
    return GradientBands(*colors.From, colors.To.value_or(White), ShaderBandCount, client, horizontal);
}
