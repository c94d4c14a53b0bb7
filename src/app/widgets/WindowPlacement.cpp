// Where the main window may lie: the screens, the frame the window manager adds, and keeping that frame on a
// screen once it is known.
#include "app/widgets/WindowPlacement.h"

#include "app/Settings.h"
#include "app/SystemHelpers.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

SettingsEnvironment ScreenEnvironment()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    SettingsEnvironment environment{primary ? primary->size() : QSize(1024, 768),
                                    GetSpecialFolder(SpecialFolder::Documents, false)};
    if (primary)
        environment.Screens.append(primary->availableGeometry());
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            environment.Screens.append(screen->availableGeometry());
    }
    return environment;
}

QMargins FrameMargins(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

namespace {

void KeepFrameOnScreen(QWidget &window)
{
    Settings geometry;
    geometry.Left = window.x();
    geometry.Top = window.y();
    geometry.Width = window.width();
    geometry.Height = window.height();
    SettingsEnvironment environment = ScreenEnvironment();
    environment.MinimumWindowSize = window.minimumSize();
    environment.FrameMargins = FrameMargins(window);
    FitWindowGeometry(geometry, environment);
    if (QSize(geometry.Width, geometry.Height) != window.size())
        window.resize(geometry.Width, geometry.Height);
    if (QPoint(geometry.Left, geometry.Top) != window.pos())
        window.move(geometry.Left, geometry.Top);
}

} // namespace

// The frame the window manager adds becomes known only after the window is shown (on X11 once the manager has
// framed it, some moments later): until then, for a few seconds at most, look whether it is known, and then
// keep it on the screen too.
void KeepFrameOnScreenOnceKnown(QWidget &window)
{
    auto *poll = new QTimer(&window);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, deadline = QDeadlineTimer(3000)] {
        const bool shown = window.isVisible() && !window.isMinimized();
        const bool known = shown && !FrameMargins(window).isNull();
        if (known && !window.isMaximized() && !window.isFullScreen())
            KeepFrameOnScreen(window);
        if (known || deadline.hasExpired()) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
}
