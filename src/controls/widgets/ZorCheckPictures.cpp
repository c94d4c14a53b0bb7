/*
 * Draws the check box's pictures into transparent images of ZorPictureSize logical pixels and
 * keeps each one in a process-wide cache, keyed by picture kind and device pixel ratio.
 * ZorPictureImage checks the cache first. On a miss it gets a clear image from NewPicture, then
 * hands it either to DrawBox for the four box kinds or to DrawMark for every other kind. A mark
 * picture holds only the mark, with no box under it.
 */
#include "controls/widgets/ZorCheckPictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// The box fills pixels 1 to 14; the marks are drawn around its centre, (8, 8) in painter coordinates.
QImage NewPicture(qreal devicePixelRatio)
{
    // The side is rounded to whole device pixels: 16 logical pixels at ratio 1.5 gives 24, and at
    // 1.25 gives 20.
    const int side = qRound(ZorPictureSize * devicePixelRatio);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, painters work in logical coordinates, so the same 0 to 16 drawing code
    // fits every ratio.
    image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage's pixels are undefined, so it must be cleared before anything is drawn.
    image.fill(Qt::transparent);
    return image;
}

// Frames are drawn as filled one-pixel rectangles so that they stay crisp at any pixel ratio.
void Frame(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    // The top and left edges stop one pixel short, and the bottom and right edges run full length,
    // so the bottomRight colour owns the top-right and bottom-left corner pixels.
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

void DrawBox(QImage &image, bool enabled, bool flat)
{
    QPainter painter(&image);
    // Pixels 1 to 14 leave a one-pixel clear margin around the box.
    const QRect outer(1, 1, 14, 14);
    // Without the white fill the interior, pixels 2 to 13, stays transparent.
    if (enabled)
        painter.fillRect(outer.adjusted(1, 1, -1, -1), Qt::white);
    // A flat box gets one grey frame, and the early return skips the two-tone sunken frame.
    if (flat) {
        Frame(painter, outer, QColor(128, 128, 128), QColor(128, 128, 128));
        return;
    }
    // The classic sunken frame: dark grey over black at the top and left, white over light grey at the
    // bottom and right.
    Frame(painter, outer, QColor(128, 128, 128), QColor(255, 255, 255));
    // The inner frame is inset one pixel, so the two frames together make the two-pixel sunken
    // edge.
    Frame(painter, outer.adjusted(1, 1, -1, -1), QColor(64, 64, 64), QColor(212, 208, 200));
}

QPainterPath TickPath()
{
    QPainterPath path;
    // Coordinates are in the 16-pixel painter space, and the tick's bend lies just below and left
    // of the centre.
    path.moveTo(4.3, 8.2);
    path.lineTo(6.9, 10.8);
    path.lineTo(11.8, 5.0);
    return path;
}

QPainterPath CrossPath()
{
    QPainterPath path;
    path.moveTo(4.8, 4.8);
    path.lineTo(11.2, 11.2);
    // The moveTo starts a second, separate stroke, so the two diagonals of the cross are not
    // joined.
    path.moveTo(11.2, 4.8);
    path.lineTo(4.8, 11.2);
    return path;
}

void Stroke(QPainter &painter, const QPainterPath &path, const QColor &color, qreal width)
{
    // Round caps and joins keep the antialiased ends of the fractional-coordinate strokes from
    // looking cut off.
    painter.strokePath(path, QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void DrawMark(QImage &image, ZorPicture type)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (type) {
    case ZorPicture::CheckOld:
        // The wide white stroke goes first so that the narrow black one on top stays visible;
        // together they give an outlined tick.
        Stroke(painter, TickPath(), Qt::white, 3.6);
        Stroke(painter, TickPath(), Qt::black, 1.7);
        break;
    case ZorPicture::CheckIks:
        Stroke(painter, CrossPath(), QColor(214, 32, 32), 2.3);
        break;
    case ZorPicture::CheckOk:
        Stroke(painter, TickPath(), QColor(72, 98, 148), 2.2);
        break;
    case ZorPicture::CHECKELLI: {
        // The focal point (6.6, 6.6) lies up and left of the centre, so the light colour sits
        // off-centre as a highlight inside the 4.2-radius ball.
        QRadialGradient ball(QPointF(8, 8), 4.2, QPointF(6.6, 6.6));
        ball.setColorAt(0, QColor(170, 205, 255));
        ball.setColorAt(0.55, QColor(40, 90, 220));
        ball.setColorAt(1, QColor(12, 36, 130));
        painter.setPen(Qt::NoPen);
        painter.setBrush(ball);
        painter.drawEllipse(QPointF(8, 8), 4.2, 4.2);
        break;
    }
    case ZorPicture::CHECKEIKSB:
        Stroke(painter, CrossPath(), QColor(36, 76, 206), 2.3);
        break;
    case ZorPicture::CHECKIKSG:
        Stroke(painter, CrossPath(), QColor(26, 146, 48), 2.3);
        break;
    case ZorPicture::CHECKOKG:
        // Dark and wide under light and narrow, the same outline order as CheckOld.
        Stroke(painter, TickPath(), QColor(0, 92, 0), 3.6);
        Stroke(painter, TickPath(), QColor(80, 236, 64), 1.7);
        break;
    case ZorPicture::CheckOkR:
        Stroke(painter, TickPath(), QColor(206, 30, 30), 2.2);
        break;
    default: // the boxes, drawn by DrawBox
        break;
    }
}

} // namespace

QImage ZorPictureImage(ZorPicture picture, qreal devicePixelRatio)
{
    // Pictures are read-only once drawn; they live until the process ends.
    static QHash<QPair<int, qreal>, QImage> cache;
    // The ratio is part of the key exactly as given, so ratios that differ even slightly get
    // separate entries.
    const QPair<int, qreal> key(int(picture), devicePixelRatio);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QImage image = NewPicture(devicePixelRatio);
    switch (picture) {
    case ZorPicture::Blank:
    case ZorPicture::BlankFlat:
    case ZorPicture::Enabled:
    case ZorPicture::EnabledFlat:
        // Only Blank and BlankFlat get the white interior; Enabled and EnabledFlat leave it clear.
        // Only the Flat kinds get the single grey frame.
        DrawBox(image, picture == ZorPicture::Blank || picture == ZorPicture::BlankFlat,
                picture == ZorPicture::BlankFlat || picture == ZorPicture::EnabledFlat);
        break;
    default:
        DrawMark(image, picture);
        break;
    }
    // The picture is stored only after it is fully drawn, so later lookups return the finished
    // image.
    cache.insert(key, image);
    return image;
}
