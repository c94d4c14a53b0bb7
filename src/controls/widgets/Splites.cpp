#include "controls/widgets/Splites.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

const QColor Grey(128, 128, 128);

// A line of single pixels that includes its start point and excludes its end point.
void PixelLine(QImage &image, QPoint from, QPoint to, const QColor &color)
{
    const int dx = std::abs(to.x() - from.x()), sx = from.x() < to.x() ? 1 : -1;
    const int dy = -std::abs(to.y() - from.y()), sy = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    QPoint p = from;
    while (p != to) {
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
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace

void PaintSplites(QPainter &painter, const QRect &client, TSplitesAlign align, const SplitesLook &look,
                  const QPalette &palette)
{
    const QColor color = look.Color.isValid() ? look.Color : palette.color(QPalette::Button);
    const SplitesLayout layout = LayoutSplites(align, client, look.Beveled, look.ArrowPlace, look.ArrowBackgr);
    if (layout.HighlightFrame)
        FrameRect(painter, *layout.HighlightFrame, palette.color(QPalette::Light));
    if (layout.ShadowFrame)
        FrameRect(painter, *layout.ShadowFrame, palette.color(QPalette::Dark));
    if (layout.Pattern.isValid()) {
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

TSplites::TSplites(TSplitesAlign align, QWidget *parent) : QWidget(parent), m_align(align)
{
    SetAlign(align);
}

void TSplites::SetAlign(TSplitesAlign align)
{
    m_align = align;
    setCursor(IsSideBar(align) ? Qt::SplitHCursor : Qt::SplitVCursor);
    SetThickness(m_thickness);
    update();
}

void TSplites::SetArrowPlace(TArrowPlace place)
{
    if (m_look.ArrowPlace == place)
        return;
    m_look.ArrowPlace = place;
    update();
}

void TSplites::SetArrowBackgr(bool arrowBackground)
{
    if (m_look.ArrowBackgr == arrowBackground)
        return;
    m_look.ArrowBackgr = arrowBackground;
    update();
}

void TSplites::SetBeveled(bool beveled)
{
    m_look.Beveled = beveled;
    update();
}

void TSplites::SetColor(const QColor &color)
{
    m_look.Color = color;
    update();
}

void TSplites::SetThickness(int thickness)
{
    m_thickness = thickness;
    if (IsSideBar(m_align)) {
        setFixedWidth(thickness);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        setFixedHeight(thickness);
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void TSplites::SetNeighbour(QWidget *neighbour)
{
    m_neighbour = neighbour;
}

void TSplites::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintSplites(painter, rect(), m_align, m_look, palette());
}

int TSplites::NeighbourSize() const
{
    if (!m_neighbour || m_neighbour->isHidden())
        return 0;
    return IsSideBar(m_align) ? m_neighbour->width() : m_neighbour->height();
}

// The room on the far side of the bar, which the neighbour may take up to `MinSize` from its edge.
int TSplites::RoomBeyond() const
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return 0;
    switch (m_align) {
    case TSplitesAlign::alLeft:
        return parent->width() - geometry().right() - 1;
    case TSplitesAlign::alRight:
        return x();
    case TSplitesAlign::alTop:
        return parent->height() - geometry().bottom() - 1;
    case TSplitesAlign::alBottom:
        return y();
    default:
        return 0;
    }
}

void TSplites::ApplyNeighbourSize(int size)
{
    if (size == 0) {
        m_neighbour->hide();
    } else {
        m_neighbour->show();
        if (IsSideBar(m_align))
            m_neighbour->setFixedWidth(size);
        else
            m_neighbour->setFixedHeight(size);
    }
    emit Moved(size);
}

void TSplites::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_neighbour || m_align == TSplitesAlign::alNone ||
        m_align == TSplitesAlign::alClient) {
        event->ignore();
        return;
    }
    m_dragging = true;
    m_dragStart = event->globalPosition().toPoint();
    m_sizeAtStart = NeighbourSize();
    m_maxAtStart = std::max(m_minSize, m_sizeAtStart + RoomBeyond() - m_minSize);
}

void TSplites::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !m_neighbour)
        return;
    const QPoint delta = event->globalPosition().toPoint() - m_dragStart;
    int change = 0;
    switch (m_align) {
    case TSplitesAlign::alLeft:
        change = delta.x();
        break;
    case TSplitesAlign::alRight:
        change = -delta.x();
        break;
    case TSplitesAlign::alTop:
        change = delta.y();
        break;
    default:
        change = -delta.y();
        break;
    }
    const int wanted = m_sizeAtStart + change;
    int size = std::clamp(wanted, m_minSize, m_maxAtStart);
    if (m_autoSnap && wanted < m_minSize / 2)
        size = 0;
    if (size != NeighbourSize())
        ApplyNeighbourSize(size);
}

void TSplites::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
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
    for (int i = 0; i < count(); ++i) {
        if (auto *bar = qobject_cast<TSplitesHandle *>(handle(i)))
            bar->SetLook(look);
    }
}

QSplitterHandle *TSplitesSplitter::createHandle()
{
    auto *bar = new TSplitesHandle(orientation(), this);
    bar->SetLook(m_look);
    return bar;
}
