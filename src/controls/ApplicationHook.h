#pragma once

#include <QEvent>
#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QCoreApplication;

/// A message to the application as a whole, such as the running copy's wake-up or the tray icon's callback:
/// a number and two parameters, all of which a handler may change. Send it to the application object
/// (SendApplicationMessage) and the hooked windows receive it.
class TApplicationMessage final : public QEvent
{
public:
    /// The event type, registered once per process.
    static QEvent::Type EventType();

    explicit TApplicationMessage(int message, QVariant wParam = {}, QVariant lParam = {});

    int Message = 0;
    QVariant WParam;
    QVariant LParam;
    /// Set by the hook when a handler handled the message.
    bool Handled = false;
};

/// Sends `message` to the application object at once; returns its `Handled`.
bool SendApplicationMessage(TApplicationMessage &message);

class TpsvApplicationHook;

/// One handler in the application hook. An item without a handler lets every message pass.
struct THookItem
{
    /// Gets the hook and the message; returns true when it handled the message, which ends its processing.
    std::function<bool(TpsvApplicationHook &sender, TApplicationMessage &message)> OnMessage;
};

/// Lets windows receive the messages sent to the application object: once hooked, every TApplicationMessage
/// sent or posted to the application goes through the items in order until one handles it. Destroying the
/// hook unhooks it.
class TpsvApplicationHook final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TpsvApplicationHook)

public:
    explicit TpsvApplicationHook(QCoreApplication *application, QObject *parent = nullptr);
    ~TpsvApplicationHook() override;

    /// The item stays owned by the hook; the reference is valid while the hook lives.
    THookItem &AddItem();

    void Hook();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoreApplication *m_application = nullptr;
    std::vector<std::unique_ptr<THookItem>> m_items;
    bool m_hooked = false;
};
