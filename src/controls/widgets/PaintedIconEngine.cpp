/*
 * Makes pixmaps from paint(): each request gets a new transparent picture of the asked size, and
 * paint() draws over its whole rect.
 */
#include "controls/widgets/PaintedIconEngine.h"

#include <QPainter>
#include <QPixmap>

QPixmap PaintedIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paint(&painter, QRect(QPoint(), size), mode, state);
    return picture;
}
