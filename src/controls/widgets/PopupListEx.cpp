#include "controls/widgets/PopupListEx.h"

#include <QApplication>
#include <QMenu>

#include <utility>

TPopupListEx::TPopupListEx(QApplication *application) : QObject(application)
{
    // Reserve the three numbers so that no other part of the program registers them for something else.
    QEvent::registerEventType(TPopupMenuEvent::MenuDismissed);
    QEvent::registerEventType(TPopupMenuEvent::MenuOpened);
    QEvent::registerEventType(TPopupMenuEvent::MenuClosed);
    application->installEventFilter(this);
}

bool TPopupListEx::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        if (auto *menu = qobject_cast<QMenu *>(watched)) {
            if (event->type() == QEvent::Show)
                MenuShown(menu);
            else
                MenuHidden(menu);
        }
    }
    return false;
}

void TPopupListEx::MenuShown(QMenu *menu)
{
    if (m_openMenus.contains(menu))
        return;
    if (m_openMenus.isEmpty()) {
        m_current = std::make_shared<MenuSession>();
        m_current->Window = QApplication::activeWindow();
        m_current->Outer = menu;
        Notify(*m_current, TPopupMenuEvent::MenuOpened);
    }
    m_openMenus.insert(menu);
    m_sessionOf.insert(menu, m_current);
    if (m_watchedMenus.contains(menu))
        return;
    m_watchedMenus.insert(menu);
    // triggered() reaches the menu of the action and every menu above it, right after they have hidden.
    connect(menu, &QMenu::triggered, this, [this, menu] {
        if (const std::shared_ptr<MenuSession> session = m_sessionOf.value(menu))
            session->ChoiceMade = true;
    });
    connect(menu, &QObject::destroyed, this, [this, menu] {
        MenuHidden(menu);
        m_watchedMenus.remove(menu);
        m_sessionOf.remove(menu);
    });
}

void TPopupListEx::MenuHidden(QMenu *menu)
{
    if (!m_openMenus.remove(menu) || !m_openMenus.isEmpty())
        return;
    // The chosen action runs after its menu has hidden, so whether there was a choice is known only once the
    // current event has been handled.
    QMetaObject::invokeMethod(
        this,
        [this, session = std::exchange(m_current, nullptr)] {
            if (!session->ChoiceMade)
                Notify(*session, TPopupMenuEvent::MenuDismissed);
            Notify(*session, TPopupMenuEvent::MenuClosed);
        },
        Qt::QueuedConnection);
}

void TPopupListEx::Notify(const MenuSession &session, QEvent::Type type)
{
    if (!session.Window)
        return;
    TPopupMenuEvent event(type, session.Outer);
    QCoreApplication::sendEvent(session.Window, &event);
}
