#include "controls/ShaderBands.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int ShaderBandCount = 128;
constexpr BandColor White{255, 255, 255};

// The toolkit rounds halves to the even integer; std::nearbyint does the same in the default rounding mode.
int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

QList<GradientBand> GradientBands(BandColor from, BandColor to, int bandCount, const QRect &rect, bool horizontal)
{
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
        const int stop = std::min(end, start + static_cast<int>(bandLength) + 1);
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
    const BandColor to = colors.To.value_or(White);
    if (!colors.FromMirror)
        return GradientBands(*colors.From, to, ShaderBandCount, client, horizontal);

    QRect firstHalf = client;
    QRect secondHalf = client;
    if (horizontal) {
        const int middle = client.left() + client.width() / 2;
        firstHalf.setRight(middle - 1);
        secondHalf.setLeft(middle);
    } else {
        const int middle = client.top() + client.height() / 2;
        firstHalf.setBottom(middle - 1);
        secondHalf.setTop(middle);
    }
    QList<GradientBand> bands = GradientBands(*colors.From, to, ShaderBandCount, firstHalf, horizontal);
    bands +=
        GradientBands(*colors.FromMirror, colors.ToMirror.value_or(White), ShaderBandCount, secondHalf, horizontal);
    return bands;
}

std::optional<ShaderColors> ShaderStyleColors(int style, BandColor buttonFace)
{
    switch (style) {
    case 0:
        return ShaderColors{BandColor{218, 234, 253}, BandColor{136, 174, 228}, {}, {}};
    case 1:
        return ShaderColors{BandColor{225, 226, 236}, BandColor{152, 150, 179}, {}, {}};
    case 2:
        return ShaderColors{BandColor{234, 240, 207}, BandColor{177, 192, 140}, {}, {}};
    case 3:
    case 7:
        return ShaderColors{BandColor{255, 255, 255}, BandColor{242, 240, 227}, {}, {}};
    case 4:
        return ShaderColors{BandColor{233, 241, 250}, BandColor{199, 216, 237}, BandColor{199, 216, 237},
                            BandColor{231, 242, 255}};
    case 5:
        return ShaderColors{BandColor{193, 198, 207}, BandColor{180, 187, 197}, BandColor{180, 187, 197},
                            BandColor{229, 236, 236}};
    case 6:
    case 12:
        return ShaderColors{buttonFace, buttonFace, {}, {}};
    case 9:
        return ShaderColors{BandColor{243, 245, 249}, BandColor{213, 220, 231}, BandColor{213, 220, 231},
                            BandColor{240, 250, 251}};
    case 10:
        return ShaderColors{BandColor{241, 248, 253}, BandColor{213, 239, 252}, {}, {}};
    case 11:
        return ShaderColors{BandColor{220, 235, 252}, BandColor{193, 219, 252}, {}, {}};
    default:
        return std::nullopt;
    }
}
