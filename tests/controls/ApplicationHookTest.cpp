/*
 * Checks the hook that lets items watch messages sent to the application object. Items see a
 * message in the order they were added, and the first handler that returns true stops it there and
 * makes the send report it handled. Changes a handler makes to the message are seen by later items
 * and by the sender. Nothing is delivered before Hook, twice after a second Hook, after the hook
 * is destroyed, or for events aimed at another object.
 */
#include "controls/ApplicationHook.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

namespace {

constexpr int WakeUp = 49500;
constexpr int TrayCallback = 1030;

} // namespace

class ApplicationHookTest final : public QObject
{
    Q_OBJECT

private slots:
    void ItemsSeeMessagesInOrderUntilHandled();
    void NothingArrivesBeforeHookingOrAfterDestruction();
    void OnlyMessagesToTheApplicationCount();
};

void ApplicationHookTest::ItemsSeeMessagesInOrderUntilHandled()
{
    TpsvApplicationHook hook(QCoreApplication::instance());
    QStringList seen;
    hook.AddItem(); // no handler: lets every message pass
    // Returns true only for the wake-up, so that message never reaches the next item.
    hook.AddItem().OnMessage = [&seen](TpsvApplicationHook &, TApplicationMessage &message) {
        seen << QStringLiteral("first %1").arg(message.Message);
        message.LParam = 513; // handlers may change the message
        return message.Message == WakeUp;
    };
    hook.AddItem().OnMessage = [&seen, &hook](TpsvApplicationHook &sender, TApplicationMessage &message) {
        seen << QStringLiteral("second %1 %2 %3")
                    .arg(message.Message)
                    .arg(message.LParam.toInt())
                    .arg(&sender == &hook ? "from the hook" : "from elsewhere");
        return false;
    };
    hook.Hook();

    TApplicationMessage wakeUp(WakeUp, 12, 0);
    QVERIFY2(SendApplicationMessage(wakeUp), "the first item handled the wake-up");
    // Traced: the first item rewrites LParam from 516 to 513 and returns false, so the third item
    // records 513 and also returns false. The send then reports the message unhandled, while the
    // sender's copy keeps 513.
    TApplicationMessage tray(TrayCallback, 0, 516);
    QVERIFY2(!SendApplicationMessage(tray), "nobody handled the tray message");
    QCOMPARE(tray.LParam.toInt(), 513);
    QCOMPARE(seen, (QStringList{"first 49500", "first 1030", "second 1030 513 from the hook"}));
}

void ApplicationHookTest::NothingArrivesBeforeHookingOrAfterDestruction()
{
    int calls = 0;
    auto hook = std::make_unique<TpsvApplicationHook>(QCoreApplication::instance());
    // Returns true on every call, so each delivered message counts once and counts as handled.
    hook->AddItem().OnMessage = [&calls](TpsvApplicationHook &, TApplicationMessage &) { return ++calls > 0; };

    TApplicationMessage early(WakeUp);
    QVERIFY(!SendApplicationMessage(early));
    QCOMPARE(calls, 0);

    hook->Hook();
    hook->Hook(); // hooking twice does not deliver twice
    TApplicationMessage hooked(WakeUp);
    QVERIFY(SendApplicationMessage(hooked));
    QCOMPARE(calls, 1);

    // A posted message reaches the items too, once the posted queue is flushed.
    QCoreApplication::postEvent(QCoreApplication::instance(), new TApplicationMessage(WakeUp));
    QCoreApplication::sendPostedEvents(QCoreApplication::instance());
    QCOMPARE(calls, 2);

    hook.reset();
    TApplicationMessage late(WakeUp);
    QVERIFY(!SendApplicationMessage(late));
    QCOMPARE(calls, 2);
}

void ApplicationHookTest::OnlyMessagesToTheApplicationCount()
{
    TpsvApplicationHook hook(QCoreApplication::instance());
    int calls = 0;
    hook.AddItem().OnMessage = [&calls](TpsvApplicationHook &, TApplicationMessage &) { return ++calls > 0; };
    hook.Hook();

    // Neither a hook message to another object nor a different event type sent to the application
    // may reach the items.
    QObject other;
    TApplicationMessage elsewhere(WakeUp);
    QCoreApplication::sendEvent(&other, &elsewhere);
    QEvent plain(QEvent::User);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &plain);
    QCOMPARE(calls, 0);
}

QTEST_GUILESS_MAIN(ApplicationHookTest)
#include "ApplicationHookTest.moc"
