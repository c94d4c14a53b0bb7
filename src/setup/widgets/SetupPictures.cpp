/*
 * Draws the setup page's small pictures with QPainter: each Paint helper fills a 16 × 16 box in
 * logical units with antialiased shapes, GroupPicturePixmap picks the helper for a GroupPicture
 * and scales its pixmap to the device pixel ratio, and SkinIcon draws a tab-and-dock sample in a
 * tool style's colours.
 */
#include "setup/widgets/SetupPictures.h"

#include "setup/Skins.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// A blue disc of radius 6.5 around the centre (8, 8), crossed by a narrow half-transparent white
// ellipse and three white lines.
void PaintGlobe(QPainter &p)
{
    p.setPen(QPen(QColor(0x2F6DB0), 1));
    p.setBrush(QColor(0x4A90D9));
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 2.8, 6.3);
    p.drawLine(QPointF(1.8, 8), QPointF(14.2, 8));
    p.drawLine(QPointF(3, 4.8), QPointF(13, 4.8));
    p.drawLine(QPointF(3, 11.2), QPointF(13, 11.2));
}

// Subtracting the thumb hole from the board leaves it unpainted, so the background shows through
// it.
void PaintPalette(QPainter &p)
{
    QPainterPath board;
    board.addEllipse(QRectF(1, 2, 14, 12));
    QPainterPath thumb;
    thumb.addEllipse(QRectF(9.2, 8.6, 3.2, 3.2));
    p.setPen(QPen(QColor(0xB08D57), 1));
    p.setBrush(QColor(0xF4E6C8));
    p.drawPath(board.subtracted(thumb));
    p.setPen(Qt::NoPen);
    const std::pair<QPointF, QColor> dots[] = {{{4.6, 7.2}, QColor(0xE5533D)},
                                               {{7.4, 4.6}, QColor(0xF2C12E)},
                                               {{10.8, 5.4}, QColor(0x4CAF50)},
                                               {{5.2, 10.8}, QColor(0x3D7FE5)}};
    for (const auto &[centre, colour] : dots) {
        p.setBrush(colour);
        p.drawEllipse(centre, 1.5, 1.5);
    }
}

void PaintCodePage(QPainter &p)
{
    p.setPen(QPen(QColor(0x7F8C9A), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
    // Each entry is the x, y, length and colour of one stroke; the second starts further right, at
    // 6.5.
    const std::tuple<qreal, qreal, qreal, QColor> lines[] = {{4.5, 4.5, 6, QColor(0x3D7FE5)},
                                                             {6.5, 7, 4.5, QColor(0xE58A2E)},
                                                             {4.5, 9.5, 5, QColor(0x2E9E5B)},
                                                             {4.5, 12, 3, QColor(0x3D7FE5)}};
    for (const auto &[x, y, length, colour] : lines) {
        p.setPen(QPen(colour, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, y), QPointF(x + length, y));
    }
}

void PaintUpdateArrow(QPainter &p)
{
    p.setPen(QPen(QColor(0x2E9E5B), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF circle(2.5, 2.5, 11, 11);
    // Angles are in sixteenths of a degree: the arc starts at 60° and sweeps 280°
    // counter-clockwise, leaving an 80° gap at the right.
    p.drawArc(circle, 60 * 16, 280 * 16);
    // The arrow head where the arc ends, at 60 degrees, pointing along it.
    const qreal angle = 60 * std::numbers::pi / 180;
    // Screen y grows downward, hence the minus: with cos 60° = 0.5 and sin 60° ≈ 0.866 the tip
    // lands near (10.75, 3.24) on the 5.5-radius circle.
    const QPointF tip(8 + 5.5 * std::cos(angle), 8 - 5.5 * std::sin(angle));
    QPainterPath head;
    head.moveTo(tip + QPointF(2.6, -0.6));
    head.lineTo(tip + QPointF(-0.6, -2.9));
    head.lineTo(tip + QPointF(-0.4, 2.2));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E9E5B));
    p.drawPath(head);
}

void PaintGear(QPainter &p)
{
    QPainterPath gear;
    constexpr int teeth = 8;
    // 32 points, 11.25° apart, two on the outer radius 7.2 then two on the inner 5.4, give 8
    // teeth; the half-step offset centres tooth 0 on the 0° axis, with i = 0 at −5.6° and i = 1 at
    // +5.6°.
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal angle = (i - 0.5) * std::numbers::pi * 2 / (teeth * 4);
        const qreal radius = (i % 4 < 2) ? 7.2 : 5.4;
        const QPointF point(8 + radius * std::cos(angle), 8 + radius * std::sin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(8, 8), 2.2, 2.2);
    p.setPen(QPen(QColor(0x4E5B69), 0.8));
    p.setBrush(QColor(0x7A8A9B));
    p.drawPath(gear.subtracted(hole));
}

void PaintPerson(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5B7DB1));
    p.drawEllipse(QPointF(8, 5), 3, 3);
    QPainterPath body;
    body.addEllipse(QRectF(2.5, 9.2, 11, 11));
    // The body disc runs from y 9.2 to 20.2; intersecting it with a rect 15 high cuts it flat at y
    // 15, leaving shoulders.
    QPainterPath cut;
    cut.addRect(QRectF(0, 0, 16, 15));
    p.drawPath(body.intersected(cut));
}

void PaintFolder(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0A526));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(0xF6C451));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 7), 1, 1);
}

void PaintKeyCap(QPainter &p)
{
    p.setPen(QPen(QColor(0x7F8C9A), 1));
    p.setBrush(QColor(0xD9DEE5));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF8F9FB));
    p.drawRoundedRect(QRectF(3, 2.5, 10, 9), 1.5, 1.5);
    QFont font = p.font();
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x3C4652));
    p.drawText(QRectF(3, 2.5, 10, 9), Qt::AlignCenter, QStringLiteral("D"));
}

} // namespace

QPixmap GroupPicturePixmap(GroupPicture picture, qreal devicePixelRatio)
{
    // Physical size is the logical 16 × 16 times the ratio, e.g. 24 × 24 at 1.5; with the ratio
    // set on the pixmap the helpers still paint in 16-unit coordinates.
    QPixmap pixmap(QSize(16, 16) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // Transparent fill so anything a helper leaves unpainted shows the background behind the icon.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case GroupPicture::Language:
        PaintGlobe(painter);
        break;
    case GroupPicture::Skins:
        PaintPalette(painter);
        break;
    case GroupPicture::Tips:
        PaintCodePage(painter);
        break;
    case GroupPicture::Check:
        PaintUpdateArrow(painter);
        break;
    case GroupPicture::Misc:
        PaintGear(painter);
        break;
    case GroupPicture::Developer:
        PaintPerson(painter);
        break;
    case GroupPicture::Path:
        PaintFolder(painter);
        break;
    case GroupPicture::HotKey:
        PaintKeyCap(painter);
        break;
    }
    return pixmap;
}

// Drawn at a device pixel ratio of 1: a rounded tab-strip background, an active tab with a
// gradient from y 3 to 9 and the hot border, and a dock strip over the bottom 5 rows.
QIcon SkinIcon(const ToolStyle &style)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(style.TabBackground));
    p.drawRoundedRect(QRectF(0, 1, 16, 14), 2, 2);
    QLinearGradient tab(0, 3, 0, 9);
    tab.setColorAt(0, QColor(style.ActiveTabFrom));
    tab.setColorAt(1, QColor(style.ActiveTabTo));
    p.setBrush(tab);
    p.setPen(QPen(QColor(style.HotBorder), 1));
    p.drawRoundedRect(QRectF(2.5, 3.5, 8, 7), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    QLinearGradient dock(0, 10, 0, 15);
    dock.setColorAt(0, QColor(style.Dock));
    dock.setColorAt(1, QColor(style.SecondDock));
    p.setBrush(dock);
    p.drawRect(QRectF(0, 10, 16, 5));
    return QIcon(pixmap);
}
