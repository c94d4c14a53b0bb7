/*
 * Draws the about window's pictures at run time with QPainter on transparent pixmaps: the logo, 16
 * by 16 link glyphs, the donation badge in two sizes and a padlock. Each call builds a fresh
 * pixmap and keeps no state. The two colours below are the only values shared: Navy outlines the
 * link glyphs and writes the badge text, and FrameColor, darkened, draws the padlock's shackle.
 */
#include "about/widgets/AboutPictures.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor Navy(0, 0, 128);
const QColor FrameColor(114, 154, 163);

// A new QPixmap's contents are undefined, so it is filled transparent before painting; the
// antialiased edges then blend into the window behind them.
QPixmap Transparent(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap LogoPicture()
{
    const QIcon icon = QApplication::windowIcon();
    // A window icon wins; QIcon::pixmap may hand back a smaller pixmap when the icon has no 48 by
    // 48 size.
    if (!icon.isNull())
        return icon.pixmap(48, 48);
    QPixmap pixmap = Transparent(48, 48);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(42, 120, 205));
    painter.setPen(Qt::NoPen);
    // A 44 by 44 rounded square with no outline, inset 2 pixels on each side of the 48 by 48
    // pixmap.
    painter.drawRoundedRect(QRectF(2, 2, 44, 44), 9, 9);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(26);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 48, 48), Qt::AlignCenter, QStringLiteral("S"));
    return pixmap;
}

QPixmap LinkPicture(LinkKind kind)
{
    QPixmap pixmap = Transparent(16, 16);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Navy, 1.2));
    switch (kind) {
    case LinkKind::HomePage:
        painter.setBrush(QColor(200, 225, 250));
        // Coordinates end in .5 so the thin pen falls on pixel centres; a globe is an outer
        // circle, a narrow ellipse as meridian and a line as equator.
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        painter.drawEllipse(QRectF(5, 1.5, 6, 13));
        painter.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        break;
    case LinkKind::Forum:
        painter.setBrush(QColor(255, 250, 205));
        painter.drawRoundedRect(QRectF(1.5, 2.5, 13, 8.5), 2, 2);
        // The triangle below the rounded box is the speech bubble's tail.
        painter.drawPolygon(QPolygonF{{4, 11}, {4, 14.5}, {8, 11}});
        break;
    case LinkKind::Email:
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(1.5, 3.5, 13, 9));
        // The flap runs from both top corners to the point (8, 9) in the middle.
        painter.drawPolyline(QPolygonF{{1.5, 3.5}, {8, 9}, {14.5, 3.5}});
        break;
    }
    return pixmap;
}

QPixmap DonateBadge(bool large)
{
    const QSize size = large ? QSize(147, 47) : QSize(62, 24);
    QPixmap pixmap = Transparent(size.width(), size.height());
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, QColor(255, 236, 160));
    fill.setColorAt(1, QColor(249, 180, 50));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(190, 120, 20), 1));
    // The rect is inset half a pixel so the 1-pixel border stays inside the pixmap; the radius is
    // height / 2.5, 18.8 for the large badge and 9.6 for the small one.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), size.height() / 2.5,
                            size.height() / 2.5);
    QFont font = painter.font();
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(large ? 20 : 11);
    painter.setFont(font);
    painter.setPen(Navy);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QStringLiteral("Donate"));
    return pixmap;
}

QPixmap PadlockPicture()
{
    QPixmap pixmap = Transparent(16, 16);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(FrameColor.darker(150), 1.6));
    // Arc angles are in sixteenths of a degree, so 180 * 16 draws the upper half as the shackle;
    // the two short lines join its ends to the body.
    painter.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
    painter.drawLine(QPointF(4.5, 6), QPointF(4.5, 8));
    painter.drawLine(QPointF(11.5, 6), QPointF(11.5, 8));
    painter.setBrush(QColor(230, 180, 40));
    painter.setPen(QPen(QColor(150, 100, 10), 1));
    painter.drawRoundedRect(QRectF(2.5, 7.5, 11, 7.5), 1.5, 1.5);
    return pixmap;
}
