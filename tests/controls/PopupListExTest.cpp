/*
 * Checks the notifications a popup menu's owning window receives once a TPopupListEx exists:
 * opened when the menu shows, then either the chosen action or a dismissal, then closed exactly
 * once. Each row opens the same two-level menu on a fresh window and ends it in one way. The ways
 * are a click, Escape, hiding it from code, or a submenu choice made with the keyboard.
 */
#include "controls/widgets/PopupListEx.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// A window that writes down the menu notifications it receives, and what an action saw when it ran.
class RecordingWindow final : public QWidget
{
public:
    QStringList Notifications;

protected:
    // Each notification is recorded and consumed; every other event goes to QWidget, so the window
    // still shows and activates normally.
    bool event(QEvent *event) override
    {
        // The switch is on int because the notification values are compared as plain numbers
        // against the event type.
        switch (int(event->type())) {
        case TPopupMenuEvent::MenuOpened:
            Notifications << QStringLiteral("opened");
            return true;
        case TPopupMenuEvent::MenuDismissed:
            Notifications << QStringLiteral("dismissed");
            return true;
        case TPopupMenuEvent::MenuClosed:
            Notifications << QStringLiteral("closed");
            return true;
        default:
            return QWidget::event(event);
        }
    }
};

} // namespace

class PopupListExTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void Notifications_data();
    void Notifications();

private:
    TPopupListEx *m_popupList = nullptr;
};

void PopupListExTest::initTestCase()
{
    // One instance serves every row; qApp owns it, so it lives until the application ends.
    m_popupList = new TPopupListEx(qApp);
}

void PopupListExTest::Notifications_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("a choice closes the menu after the action ran")
        << "choose" << QStringList{"opened", "action", "closed"};
    QTest::newRow("Escape dismisses and still closes") << "escape" << QStringList{"opened", "dismissed", "closed"};
    QTest::newRow("closing from code dismisses and still closes")
        << "hide" << QStringList{"opened", "dismissed", "closed"};
    QTest::newRow("a choice in a submenu closes once") << "submenu" << QStringList{"opened", "action", "closed"};
}

void PopupListExTest::Notifications()
{
    QFETCH(QString, how);
    QFETCH(QStringList, expected);

    RecordingWindow window;
    window.resize(200, 200);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QMenu menu(&window);
    QAction *copy = menu.addAction(QStringLiteral("Copy"));
    QMenu *more = menu.addMenu(QStringLiteral("More"));
    QAction *move = more->addAction(QStringLiteral("Move"));
    // Both actions record the same word, so the rows differ only in where it appears relative to
    // opened and closed.
    for (QAction *action : {copy, move})
        connect(action, &QAction::triggered, &window, [&window] { window.Notifications << QStringLiteral("action"); });

    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    if (how == QLatin1String("choose")) {
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(copy).center());
    } else if (how == QLatin1String("escape")) {
        QTest::keyClick(&menu, Qt::Key_Escape);
    } else if (how == QLatin1String("hide")) {
        menu.hide();
    } else {
        // The submenu is opened with the keyboard and Move is chosen with Return, so the choice is
        // made inside the submenu.
        menu.setActiveAction(more->menuAction());
        QTest::keyClick(&menu, Qt::Key_Right);
        QVERIFY(QTest::qWaitForWindowExposed(more));
        more->setActiveAction(move);
        QTest::keyClick(more, Qt::Key_Return);
    }
    // QTRY_COMPARE waits because the notifications may arrive through the event loop after the
    // menu hides.
    QTRY_COMPARE(window.Notifications, expected);
    // However the menu ended, neither it nor the submenu may be left showing.
    QVERIFY(!menu.isVisible() && !more->isVisible());
}

QTEST_MAIN(PopupListExTest)
#include "PopupListExTest.moc"
