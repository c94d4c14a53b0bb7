#include "controls/widgets/WindowDragger.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowDragger::WindowDragger(QWidget *handle) : QObject(handle), m_window(handle->window())
{
    handle->installEventFilter(this);
}

void WindowDragger::MakeDragHandle(QWidget *handle)
{
    new WindowDragger(handle);
}

bool WindowDragger::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton)
            break;
        if (m_window->windowHandle() && m_window->windowHandle()->startSystemMove())
            return true;
        // Platforms without a system move (offscreen, some Wayland compositors) are dragged by hand.
        m_dragging = true;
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
