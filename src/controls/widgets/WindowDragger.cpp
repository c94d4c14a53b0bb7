/*
 * Draws the drag-handle arrow picture and moves a window when its handle is dragged. A
 * WindowDragger filters the handle's mouse events. A left press asks the window system to move the
 * window; where that fails, the filter moves the window by hand until release.
 */
#include "controls/widgets/WindowDragger.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

QPixmap DragHandlePicture(const QColor &ink)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.5));
    painter.drawLine(QPointF(8, 2), QPointF(8, 14));
    painter.drawLine(QPointF(2, 8), QPointF(14, 8));
    painter.setBrush(ink);
    painter.setPen(Qt::NoPen);
    for (const QPointF direction : {QPointF(0, -1), QPointF(0, 1), QPointF(-1, 0), QPointF(1, 0)}) {
        // Each arrowhead is a triangle. For direction (0,-1), the tip is (8,0.5) and side is
        // (1,0), so the base corners are (10.5,3.5) and (5.5,3.5).
        const QPointF tip = QPointF(8, 8) + direction * 7.5;
        const QPointF side(-direction.y(), direction.x());
        painter.drawPolygon(QPolygonF{tip, tip - direction * 3 + side * 2.5, tip - direction * 3 - side * 2.5});
    }
    return picture;
}

WindowDragger::WindowDragger(QWidget *handle) : QObject(handle), m_window(handle->window())
{
    handle->installEventFilter(this);
}

void WindowDragger::MakeDragHandle(QWidget *handle)
{
    // The dragger's QObject parent is the handle, which deletes it.
    new WindowDragger(handle);
}

bool WindowDragger::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton)
            break;
        // A started system move consumes the press and leaves m_dragging off, so the later move
        // and release events go on to the handle.
        if (m_window->windowHandle() && m_window->windowHandle()->startSystemMove())
            return true;
        // Platforms without a system move (offscreen, some Wayland compositors) are dragged by hand.
        m_dragging = true;
        // With the pointer at (500,300) and the window at (400,250), the offset is (100,50).
        // Moving the pointer to (520,310) then moves the window to (420,260).
        m_dragOffset = press->globalPosition().toPoint() - m_window->pos();
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            m_window->move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_dragOffset);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
