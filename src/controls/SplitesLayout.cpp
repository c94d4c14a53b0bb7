/*
 * Works out the rectangles a splitter bar paints from its client rectangle. LayoutSplites derives
 * the bevel frames and the shrunken pattern first. ArrowRect then places the arrow picture inside
 * that pattern, not inside the client. The optional band behind the arrows spans the pattern's
 * full thickness.
 */
#include "controls/SplitesLayout.h"

namespace {

std::optional<QRect> ArrowRect(TSplitesAlign align, const QRect &r, TArrowPlace place)
{
    // Top and bottom bars are horizontal, so the picture's length runs along their width.
    if (align == TSplitesAlign::alTop || align == TSplitesAlign::alBottom) {
        // A bar too small for the arrows shows none rather than a clipped part of them.
        if (r.width() < SplitesArrowLength || r.height() < SplitesArrowThickness)
            return std::nullopt;
        // Halving rounds toward zero: a pattern 10 pixels high puts the 5-pixel arrow at top + 2.
        const int top = r.top() + (r.height() - SplitesArrowThickness) / 2;
        int left = r.left() + (r.width() - SplitesArrowLength) / 2;
        if (place == TArrowPlace::apLeftOrTop)
            left = r.left();
        else if (place == TArrowPlace::apRightOrBottom)
            left = r.left() + r.width() - SplitesArrowLength;
        return QRect(left, top, SplitesArrowLength, SplitesArrowThickness);
    }
    if (IsSideBar(align)) {
        if (r.height() < SplitesArrowLength || r.width() < SplitesArrowThickness)
            return std::nullopt;
        const int x0 = r.left() + (r.width() - SplitesArrowThickness) / 2;
        // Only the centred case is one column right of x0; the end placements use x0 itself.
        QPoint topLeft(x0 + 1, r.top() + (r.height() - SplitesArrowLength) / 2);
        if (place == TArrowPlace::apLeftOrTop)
            topLeft = QPoint(x0, r.top());
        else if (place == TArrowPlace::apRightOrBottom)
            topLeft = QPoint(x0, r.top() + r.height() - SplitesArrowLength);
        return QRect(topLeft, QSize(SplitesArrowThickness, SplitesArrowLength));
    }
    // alNone and alClient bars get no arrows.
    return std::nullopt;
}

} // namespace

SplitesLayout LayoutSplites(TSplitesAlign align, const QRect &client, bool beveled, TArrowPlace place,
                            bool arrowBackground)
{
    SplitesLayout layout;
    layout.Pattern = client;
    if (beveled) {
        // Side bars are thinned across and lengthened vertically, and other bars the other way
        // round. For example, a left bar at (0, 0) of 6 × 100 gives a bevel at (1, −2) of 4 × 104.
        const QRect bevel = IsSideBar(align) ? client.adjusted(1, -2, -1, 2) : client.adjusted(-2, 1, 2, -1);
        layout.HighlightFrame = bevel.translated(1, 1);
        layout.ShadowFrame = bevel.translated(-1, -1);
        switch (align) {
        case TSplitesAlign::alTop:
        case TSplitesAlign::alBottom:
            layout.Pattern = client.adjusted(2, 4, -2, -4);
            break;
        case TSplitesAlign::alLeft:
        case TSplitesAlign::alRight:
            layout.Pattern = client.adjusted(4, 2, -4, -2);
            break;
        case TSplitesAlign::alClient:
            layout.Pattern = client.adjusted(4, 4, -4, -4);
            break;
        // An unaligned bar keeps the whole client as its pattern, even when beveled.
        case TSplitesAlign::alNone:
            break;
        }
    }
    layout.Arrow = ArrowRect(align, layout.Pattern, place);
    if (layout.Arrow && arrowBackground) {
        const QRect &r = layout.Pattern;
        // The band is taken from the arrow's position along the bar and spans the pattern across
        // it.
        layout.ArrowBand = IsSideBar(align) ? QRect(r.left(), layout.Arrow->top(), r.width(), SplitesArrowLength)
                                            : QRect(layout.Arrow->left(), r.top(), SplitesArrowLength, r.height());
    }
    return layout;
}
