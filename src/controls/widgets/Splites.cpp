/*
 * Paints splitter bars and puts them in QSplitter handles. PaintSplites takes the rectangles from
 * LayoutSplites and fills them in order: bevel frames, a tiled dot pattern, a plain band and an
 * arrow picture, all made here in the bar's colour. TSplitesSplitter keeps one SplitesLook and
 * hands it to each TSplitesHandle it has or creates, and each handle repaints itself with it.
 */
#include "controls/widgets/Splites.h"

#include <QPainter>

#include <cstdlib>

namespace {

const QColor Grey(128, 128, 128);

// A line of single pixels that includes its start point and excludes its end point.
void PixelLine(QImage &image, QPoint from, QPoint to, const QColor &color)
{
    // Bresenham's line: error weighs the x step against the y step. For (0,3) to (0,11), dx is 0,
    // dy is -8 and error starts at -8. Each time, doubled is -16, which fails the x test and
    // passes the y test, so pixels (0,3) to (0,10) are set.
    const int dx = std::abs(to.x() - from.x()), sx = from.x() < to.x() ? 1 : -1;
    const int dy = -std::abs(to.y() - from.y()), sy = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    QPoint p = from;
    while (p != to) {
        // Points off the image are skipped, so a line may run past the picture's edge.
        if (image.rect().contains(p))
            image.setPixelColor(p, color);
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            p.rx() += sx;
        }
        if (doubled <= dx) {
            error += dx;
            p.ry() += sy;
        }
    }
}

void PixelPolygon(QImage &image, const QPolygon &polygon)
{
    QPainter painter(&image);
    painter.setPen(Grey);
    painter.setBrush(Grey);
    painter.drawPolygon(polygon);
}

// A 4 × 4 tile of the bar's colour with two white and two grey dots on the diagonal, repeated to 8 × 8.
QPixmap DotPattern(const QColor &color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    for (int y = 0; y < 8; y += 4) {
        for (int x = 0; x < 8; x += 4) {
            image.setPixelColor(x, y, Qt::white);
            image.setPixelColor(x + 2, y + 2, Qt::white);
            image.setPixelColor(x + 1, y + 1, Grey);
            image.setPixelColor(x + 3, y + 3, Grey);
        }
    }
    return QPixmap::fromImage(image);
}

// Two small arrows pointing apart along the drag direction, with a white and a black edge for relief.
QImage ArrowPicture(bool sideBar, const QColor &color)
{
    // A side bar's picture stands upright, Thickness wide and Length tall; a top bar's picture has
    // the same size turned.
    QImage image(sideBar ? QSize(SplitesArrowThickness, SplitesArrowLength)
                         : QSize(SplitesArrowLength, SplitesArrowThickness),
                 QImage::Format_RGB32);
    image.fill(color);
    if (sideBar) {
        PixelPolygon(image, QPolygon({{1, 3}, {3, 5}, {3, 7}, {1, 9}, {1, 3}}));
        PixelLine(image, {0, 3}, {0, 11}, Qt::black);
        PixelLine(image, {1, 10}, {6, 5}, Qt::white);
        PixelPolygon(image, QPolygon({{3, 15}, {1, 17}, {1, 18}, {3, 20}, {3, 15}}));
        PixelLine(image, {4, 14}, {4, 22}, Qt::white);
        PixelLine(image, {0, 17}, {4, 13}, Qt::black);
    } else {
        PixelPolygon(image, QPolygon({{4, 3}, {5, 1}, {7, 1}, {9, 3}, {3, 3}}));
        PixelLine(image, {3, 4}, {11, 4}, Qt::white);
        PixelLine(image, {2, 3}, {5, 0}, Qt::black);
        PixelLine(image, {5, 0}, {7, 0}, Qt::black);
        PixelPolygon(image, QPolygon({{15, 1}, {20, 1}, {18, 3}, {17, 3}, {15, 1}}));
        PixelLine(image, {14, 0}, {22, 0}, Qt::black);
        PixelLine(image, {21, 1}, {17, 5}, Qt::white);
    }
    return image;
}

void FrameRect(QPainter &painter, const QRect &r, const QColor &color)
{
    painter.setPen(color);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a QRect one pixel wider and taller than the rect. The shrink keeps the
    // frame inside r, so a 6-wide rect is framed from x 0 to 5.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace

void PaintSplites(QPainter &painter, const QRect &client, TSplitesAlign align, const SplitesLook &look,
                  const QPalette &palette)
{
    const QColor color = look.Color.isValid() ? look.Color : palette.color(QPalette::Button);
    const SplitesLayout layout = LayoutSplites(align, client, look.Beveled, look.ArrowPlace, look.ArrowBackgr);
    // Later parts paint over earlier ones where they overlap, so the arrow ends on top of its band
    // and the band covers the dots.
    if (layout.HighlightFrame)
        FrameRect(painter, *layout.HighlightFrame, palette.color(QPalette::Light));
    if (layout.ShadowFrame)
        FrameRect(painter, *layout.ShadowFrame, palette.color(QPalette::Dark));
    if (layout.Pattern.isValid()) {
        // The tiling starts at the pattern's corner, so its dots sit the same way wherever the
        // layout puts the pattern.
        painter.setBrushOrigin(layout.Pattern.topLeft());
        painter.fillRect(layout.Pattern, QBrush(DotPattern(color)));
    }
    if (layout.ArrowBand)
        painter.fillRect(*layout.ArrowBand, color);
    // The pictures are a few dozen pixels; drawing them anew keeps them right after any change of alignment
    // or colour.
    if (layout.Arrow)
        painter.drawImage(layout.Arrow->topLeft(), ArrowPicture(IsSideBar(align), color));
}

TSplitesHandle::TSplitesHandle(Qt::Orientation orientation, QSplitter *parent) : QSplitterHandle(orientation, parent) {}

void TSplitesHandle::SetLook(const SplitesLook &look)
{
    m_look = look;
    update();
}

void TSplitesHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintSplites(painter, rect(), orientation() == Qt::Horizontal ? TSplitesAlign::alLeft : TSplitesAlign::alTop,
                 m_look, palette());
}

TSplitesSplitter::TSplitesSplitter(Qt::Orientation orientation, QWidget *parent) : QSplitter(orientation, parent)
{
    setHandleWidth(6);
}

void TSplitesSplitter::SetLook(const SplitesLook &look)
{
    m_look = look;
    // qobject_cast passes over any handle that is not a TSplitesHandle.
    for (int i = 0; i < count(); ++i) {
        if (auto *bar = qobject_cast<TSplitesHandle *>(handle(i)))
            bar->SetLook(look);
    }
}

QSplitterHandle *TSplitesSplitter::createHandle()
{
    auto *bar = new TSplitesHandle(orientation(), this);
    // QSplitter asks for a handle for each widget added. Giving the new handle the stored look
    // here is what carries SetLook to handles made later.
    bar->SetLook(m_look);
    return bar;
}
