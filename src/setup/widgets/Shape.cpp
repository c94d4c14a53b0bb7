/*
 * Draws TShape as a one-pixel rounded rectangle in its pen colour; SetPenColor repaints only on a
 * change.
 */
#include "setup/widgets/Shape.h"

#include <QPainter>

TShape::TShape(QWidget *parent) : QFrame(parent)
{
    setContentsMargins(4, 2, 4, 2);
}

void TShape::SetPenColor(const QColor &color)
{
    if (m_pen == color)
        return;
    m_pen = color;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_pen, 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the antialiased line on the outermost pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}
