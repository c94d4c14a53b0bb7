#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

struct xcb_connection_t;

// A private X display for the tests that drive the real program as a user does: Xvfb with openbox as the
// window manager and, when asked, trayer as the notification area. Clicks and keys go through xdotool; the
// queries a user answers by looking (which windows are up, where, what they show) go through xcb.
class XSession final
{
public:
    enum class Tray
    {
        None,
        Trayer,
    };

    XSession();
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    /// Empty when every program the session needs is installed; else a reason to skip.
    static QString MissingTools(Tray tray);

    /// Starts the server, the window manager and (if asked) the tray; false when one of them did not come up.
    bool Start(Tray tray);

    /// Ends the tray host, as when the desktop has no notification area.
    void StopTray();

    /// The test's own environment with this display, for the programs the test starts.
    QProcessEnvironment Environment() const { return m_environment; }

    /// Runs xdotool with `arguments`; its output, trimmed.
    QString Xdotool(const QStringList &arguments) const;

    /// The first mapped window whose title matches the regular expression `title`; 0 when none.
    quint32 VisibleWindow(const QString &title) const;

    /// Every mapped top-level window whose WM_CLASS is `windowClass`, menus included.
    QList<quint32> VisibleWindowsOfClass(const QByteArray &windowClass) const;

    /// The mapped icon window of `windowClass` that the tray host embeds; 0 when there is none.
    quint32 TrayIcon(const QByteArray &windowClass) const;

    /// Where `window` lies on the screen; empty when it does not exist.
    QRect Geometry(quint32 window) const;

    /// The window manager has iconified `window` (WM_STATE is IconicState).
    bool IsIconic(quint32 window) const;

    /// The title of the window that has the keyboard focus, read from the display at once (no tool is run).
    QString FocusedWindowName() const;

    /// What the user sees of `area` of the screen.
    QImage Grab(const QRect &area) const;

    /// What a window manager sends when the user closes `window`.
    bool SendCloseRequest(quint32 window) const;

    /// Clicks `button` at `point` relative to `window`.
    void Click(quint32 window, const QPoint &point, int button = 1) const;

    /// Presses the keys one after another (xdotool key names: "Down", "Return", "shift+F10").
    void Keys(const QStringList &keys) const;

private:
    bool StartProcess(QProcess &process, const QString &program, const QStringList &arguments);
    quint32 Atom(const char *name) const;
    QByteArray WindowClass(quint32 window) const;
    bool IsViewable(quint32 window) const;
    QList<quint32> Children(quint32 window) const;

    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    QByteArray m_display;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
    std::unique_ptr<QProcess> m_tray;
    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
};
