#pragma once

#include <QRect>

#include <optional>

/// Where a splitter bar lies in its parent; a left or right bar is vertical and drags sideways.
enum class TSplitesAlign
{
    alNone,
    alTop,
    alBottom,
    alLeft,
    alRight,
    alClient
};

/// Where the pair of arrows sits along a splitter bar.
enum class TArrowPlace
{
    apCenter,
    apLeftOrTop,
    apRightOrBottom
};

/// The places a splitter bar paints, in painting order.
struct SplitesLayout
{
    std::optional<QRect> HighlightFrame; ///< bevel, framed in the button-highlight colour
    std::optional<QRect> ShadowFrame;    ///< bevel, framed in the button-shadow colour
    QRect Pattern;                       ///< filled with the dot pattern
    std::optional<QRect> ArrowBand;      ///< filled with the bar's colour behind the arrows
    std::optional<QRect> Arrow;          ///< the arrow picture (24 × 5 across a top or bottom bar, else 5 × 24)

    friend bool operator==(const SplitesLayout &, const SplitesLayout &) = default;
};

constexpr int SplitesArrowLength = 24;
constexpr int SplitesArrowThickness = 5;

/// True for a bar aligned left or right, whose arrows point sideways.
constexpr bool IsSideBar(TSplitesAlign align)
{
    return align == TSplitesAlign::alLeft || align == TSplitesAlign::alRight;
}

/// Lays out a splitter bar over its client rectangle. A bevel frames a rectangle one pixel thinner across and two
/// longer along the bar, once moved by (1, 1) and once by (−1, −1), and the pattern then shrinks by 2 along and 4
/// across (4 and 4 for a client-aligned bar). The arrows are centred across the bar (a side bar's centred arrows
/// one pixel further right) and placed along it by `place`; they exist only for top, bottom, left and right bars
/// whose pattern is at least as large as the picture, and the band behind them only with `arrowBackground`.
SplitesLayout LayoutSplites(TSplitesAlign align, const QRect &client, bool beveled, TArrowPlace place,
                            bool arrowBackground);
