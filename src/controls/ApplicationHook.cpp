#include "controls/ApplicationHook.h"

#include <QCoreApplication>

QEvent::Type TApplicationMessage::EventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

TApplicationMessage::TApplicationMessage(int message, QVariant wParam, QVariant lParam)
    : QEvent(EventType()), Message(message), WParam(std::move(wParam)), LParam(std::move(lParam))
{
}

bool SendApplicationMessage(TApplicationMessage &message)
{
    // sendEvent() itself reports every custom event as accepted, so the answer travels in the message.
    if (QCoreApplication *application = QCoreApplication::instance())
        QCoreApplication::sendEvent(application, &message);
    return message.Handled;
}

TpsvApplicationHook::TpsvApplicationHook(QCoreApplication *application, QObject *parent)
    : QObject(parent), m_application(application)
{
}

TpsvApplicationHook::~TpsvApplicationHook()
{
    if (m_hooked && m_application)
        m_application->removeEventFilter(this);
}

THookItem &TpsvApplicationHook::AddItem()
{
    m_items.push_back(std::make_unique<THookItem>());
    return *m_items.back();
}

void TpsvApplicationHook::Hook()
{
    if (m_hooked || !m_application)
        return;
    m_application->installEventFilter(this);
    m_hooked = true;
}

bool TpsvApplicationHook::eventFilter(QObject *watched, QEvent *event)
{
    // An event filter on the application object also sees every event of every object; only messages to
    // the application itself are the hook's business.
    if (watched != m_application || event->type() != TApplicationMessage::EventType())
        return false;
    auto &message = static_cast<TApplicationMessage &>(*event);
    // By index: a handler may add items while the message runs through them.
    for (size_t i = 0; i < m_items.size(); ++i) {
        const auto handler = m_items[i]->OnMessage;
        if (handler && handler(*this, message)) {
            message.Handled = true;
            return true;
        }
    }
    return false;
}
