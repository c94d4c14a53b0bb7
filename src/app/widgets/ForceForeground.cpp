/*
 * Restores, raises and activates a window, returning whether it ended up active.
 */
#include "app/widgets/ForceForeground.h"

#include <QApplication>
#include <QWidget>

bool ForceForeground(QWidget *window)
{
    if (!window)
        return false;
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (window->isActiveWindow())
        return true;
    window->show();
    window->raise();
    window->activateWindow();
    // Delivers pending window events but no user input, so the check below sees the activation.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return window->isActiveWindow();
}
