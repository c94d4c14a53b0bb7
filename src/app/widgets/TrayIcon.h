#pragma once

#include <QObject>

class MessageTable;
class QAction;
class QMenu;
class QSystemTrayIcon;

// The notification-area icon with its menu. Where the desktop has no tray, it is never shown and the main
// window minimises instead of hiding.
class TTrayIcon final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTrayIcon)

public:
    TTrayIcon(const MessageTable &messages, QObject *parent = nullptr);
    ~TTrayIcon() override;

    static bool Available();

    void AddTrayIcon();
    void DeleteTrayIcon();

    QMenu *Menu() const { return m_menu; }

    /// Show, About and Donate are offered only while the about window is closed.
    void SetAboutWindowOpen(bool open) { m_aboutOpen = open; }

    /// Captions of the entries: the about entry takes the about tab's caption, exit the main menu's.
    void ApplyCaptions(const QString &aboutCaption, const QString &exitCaption);

signals:
    void LeftClicked();
    void ShowRequested();
    void AboutRequested();
    void DonateRequested();
    void ExitRequested();

private:
    QAction *NewEntry(const char *name, void (TTrayIcon::*signal)());

    const MessageTable &m_messages;
    QSystemTrayIcon *m_icon = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_show = nullptr;
    QAction *m_about = nullptr;
    QAction *m_donate = nullptr;
    QAction *m_exit = nullptr;
    bool m_aboutOpen = false;
};
