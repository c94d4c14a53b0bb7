#pragma once

#include <QEvent>
#include <QHash>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <memory>

class QApplication;

/// A notification about a popup menu, sent to the window that was active when the menu opened. The event
/// types keep the message numbers the windows know: B3EA opened, B3E9 dismissed, B3EB closed.
class TPopupMenuEvent final : public QEvent
{
public:
    static constexpr QEvent::Type MenuDismissed = QEvent::Type(0xB3E9);
    static constexpr QEvent::Type MenuOpened = QEvent::Type(0xB3EA);
    static constexpr QEvent::Type MenuClosed = QEvent::Type(0xB3EB);

    TPopupMenuEvent(QEvent::Type type, QMenu *menu) : QEvent(type), m_menu(menu) {}

    /// The outermost menu; it may already be gone when the menu deleted itself on closing.
    QMenu *Menu() const { return m_menu; }

private:
    QPointer<QMenu> m_menu;
};

/// Watches every menu of the application and tells the active window, synchronously through its event(),
/// when a popup menu opens (MenuOpened, before the menu shows) and closes. A menu that closes without a choice
/// gives MenuDismissed and then MenuClosed; one closed by a choice gives MenuClosed alone. Both arrive after
/// the chosen action has run, so an action can still use state that a dismissal would clear. Submenus count
/// as part of their outermost menu.
class TPopupListEx final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TPopupListEx)

public:
    /// Installs itself on `application`, which owns it.
    explicit TPopupListEx(QApplication *application);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One opening of an outermost menu with its submenus, from the first show to the last hide.
    struct MenuSession
    {
        QPointer<QWidget> Window;
        QPointer<QMenu> Outer;
        bool ChoiceMade = false;
    };

    void MenuShown(QMenu *menu);
    void MenuHidden(QMenu *menu);
    void Notify(const MenuSession &session, QEvent::Type type);

    QSet<QMenu *> m_openMenus;
    QSet<QMenu *> m_watchedMenus;
    QHash<QMenu *, std::shared_ptr<MenuSession>> m_sessionOf; // the last session each menu was shown in
    std::shared_ptr<MenuSession> m_current;
};
