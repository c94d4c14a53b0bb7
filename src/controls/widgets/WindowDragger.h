#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPoint>

class QWidget;

/// The 16 × 16 four-way arrow that marks a drag handle, drawn in `ink`.
QPixmap DragHandlePicture(const QColor &ink);

/// Lets a borderless window be moved by pressing and dragging its handles (a picture, a title strip): the
/// window system moves it where it can, elsewhere the window follows the mouse.
class WindowDragger final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowDragger)

public:
    /// Makes `handle` move its window; the dragger lives as long as the handle.
    static void MakeDragHandle(QWidget *handle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowDragger(QWidget *handle);

    QWidget *m_window;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
