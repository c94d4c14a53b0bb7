/*
 * Drives TZorCheck through mouse, key, accelerator, focus and pointer events in shown windows, and
 * checks its checked state, the signals it sends and its hot state. Spies records the clicked,
 * pressed and toggled signals of one box. Each Behaviour row carries an Action that works on a
 * freshly made box, together with the checked state and the counts of clicks and presses it should
 * leave. As the rows show, the box toggles when a press goes down and emits clicked only when that
 * press ends inside it.
 */
#include "controls/widgets/ZorCheck.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// What one check box reported during an action.
struct Spies
{
    explicit Spies(TZorCheck &check)
        : Clicked(&check, &QAbstractButton::clicked), Pressed(&check, &QAbstractButton::pressed),
          Toggled(&check, &QAbstractButton::toggled)
    {
    }

    QSignalSpy Clicked;
    QSignalSpy Pressed;
    QSignalSpy Toggled;
};

// Sends an enter event at local point (5, 5), with the matching global point, straight to the
// widget, so the hot state changes without moving the real cursor.
void Enter(QWidget &widget)
{
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(&widget, &event);
}

// A plain Leave event is all that is needed to clear the hot state.
void Leave(QWidget &widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &event);
}

using Action = std::function<void(TZorCheck &)>;

} // namespace

// Registers Action so that a data column can carry it from Behaviour_data to Behaviour.
Q_DECLARE_METATYPE(Action)

class ZorCheckTest final : public QObject
{
    Q_OBJECT

private slots:
    void Defaults();
    void Behaviour_data();
    void Behaviour();
    void AcceleratorTogglesAndClicks();
    void TabFocusShowsAsAFrame();
    void PointerEntryAndExit();
};

// A new box has the same 97 × 19 size as the client used in the layout tests.
void ZorCheckTest::Defaults()
{
    TZorCheck check;
    QCOMPARE(check.size(), QSize(97, 19));
    QVERIFY(!check.isChecked());
    QCOMPARE(check.ImageType(), TImageType::igHookBlue);
    QVERIFY(!check.Flat() && !check.Transparent() && !check.ShowFocused());
    QCOMPARE(check.ColorHotText(), QColor(26, 7, 184));
    QVERIFY(!check.PlayMusic());
    QVERIFY(check.isEnabled());
    QCOMPARE(check.focusPolicy(), Qt::StrongFocus);
}

void ZorCheckTest::Behaviour_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("presses");

    // A point inside the 97 × 19 box, used by every mouse row.
    const QPoint inside(30, 9);
    QTest::newRow("a left click toggles on the press and clicks on the release")
        << true << Action([inside](TZorCheck &c) { QTest::mouseClick(&c, Qt::LeftButton, {}, inside); }) << true << 1
        << 1;
    QTest::newRow("the press alone toggles without a click")
        << true << Action([inside](TZorCheck &c) { QTest::mousePress(&c, Qt::LeftButton, {}, inside); }) << true << 0
        << 1;
    QTest::newRow("a press released outside toggles without a click") << true << Action([inside](TZorCheck &c) {
        QTest::mousePress(&c, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(&c, Qt::LeftButton, {}, QPoint(300, 9));
    }) << true << 0 << 1;
    // Click, then press, double click and release: the two presses toggle twice, back to
    // unchecked, and each release inside gives one click, so the double-click event adds no toggle
    // of its own.
    QTest::newRow("each press of a double click toggles once and clicks once")
        << true << Action([inside](TZorCheck &c) {
               // The sequence a window system delivers: the second press comes before the double click.
               QTest::mouseClick(&c, Qt::LeftButton, {}, inside);
               QTest::mousePress(&c, Qt::LeftButton, {}, inside);
               QTest::mouseDClick(&c, Qt::LeftButton, {}, inside);
               QTest::mouseRelease(&c, Qt::LeftButton, {}, inside);
           })
        << false << 2 << 2;
    // PlayMusic is switched on inside the action, after the spies are attached, and changes
    // neither the toggle nor the signal counts.
    QTest::newRow("with PlayMusic a click still toggles and clicks once") << true << Action([inside](TZorCheck &c) {
        c.SetPlayMusic(true);
        QTest::mouseClick(&c, Qt::LeftButton, {}, inside);
    }) << true << 1 << 1;
    QTest::newRow("the right button does nothing")
        << true << Action([inside](TZorCheck &c) { QTest::mouseClick(&c, Qt::RightButton, {}, inside); }) << false << 0
        << 0;
    QTest::newRow("a disabled box ignores the left button")
        << false << Action([inside](TZorCheck &c) { QTest::mouseClick(&c, Qt::LeftButton, {}, inside); }) << false << 0
        << 0;
    QTest::newRow("Checked set from code raises no click")
        << true << Action([](TZorCheck &c) { c.setChecked(true); }) << true << 0 << 0;
    // Return only clicks: it sends no pressed signal and leaves the state alone, so clicked
    // carries false.
    QTest::newRow("Enter clicks without toggling")
        << true << Action([](TZorCheck &c) { QTest::keyClick(&c, Qt::Key_Return); }) << false << 1 << 0;
    QTest::newRow("Enter on the keypad clicks too")
        << true << Action([](TZorCheck &c) { QTest::keyClick(&c, Qt::Key_Enter, Qt::KeypadModifier); }) << false << 1
        << 0;
    // keyClick sends a press and a release: the press toggles and emits pressed, and the release
    // emits clicked.
    QTest::newRow("Space toggles as it goes down and clicks as it comes up")
        << true << Action([](TZorCheck &c) { QTest::keyClick(&c, Qt::Key_Space); }) << true << 1 << 1;
    QTest::newRow("Space held down toggles without a click")
        << true << Action([](TZorCheck &c) { QTest::keyPress(&c, Qt::Key_Space); }) << true << 0 << 1;
    // The last constructor argument marks this press as an auto-repeat, which the box ignores, so
    // the release still ends a single press with one toggle.
    QTest::newRow("a held Space repeats nothing") << true << Action([](TZorCheck &c) {
        QTest::keyPress(&c, Qt::Key_Space);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QCoreApplication::sendEvent(&c, &repeat);
        QTest::keyRelease(&c, Qt::Key_Space);
    }) << true << 1 << 1;
    QTest::newRow("two presses of Space toggle back")
        << true << Action([](TZorCheck &c) { QTest::keyClicks(&c, QStringLiteral("  ")); }) << false << 2 << 2;
}

void ZorCheckTest::Behaviour()
{
    QFETCH(bool, enabled);
    QFETCH(Action, action);
    QFETCH(bool, checked);
    QFETCH(int, clicks);
    QFETCH(int, presses);

    // The box sits in a shown window so that it can take focus and key events; the disabled rows
    // disable it before the window shows.
    QWidget window;
    auto *check = new TZorCheck(QStringLiteral("&Option"), &window);
    check->setEnabled(enabled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The spies are created after the window is exposed, so nothing sent during setup is counted.
    Spies spies(*check);

    action(*check);
    QCOMPARE(check->isChecked(), checked);
    QCOMPARE(spies.Clicked.count(), clicks);
    QCOMPARE(spies.Pressed.count(), presses);
    // The clicked signal carries the checked state the box has after the action.
    if (!spies.Clicked.isEmpty())
        QCOMPARE(spies.Clicked.last().at(0).toBool(), check->isChecked());
}

void ZorCheckTest::AcceleratorTogglesAndClicks()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new TZorCheck(QStringLiteral("Other"), &window);
    auto *check = new TZorCheck(QStringLiteral("Minimize to &Tray"), &window);
    layout->addWidget(other);
    layout->addWidget(check);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    Spies spies(*check);

    // Alt+T matches the T marked with '&' in the caption while the other box has the focus; it
    // toggles the box and clicks it without a pressed signal, and moves the focus to it.
    QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
    QVERIFY(check->isChecked());
    QCOMPARE(spies.Clicked.count(), 1);
    QVERIFY2(check->hasFocus(), "the accelerator takes the focus");
    QCOMPARE(spies.Pressed.count(), 0);

    check->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
    QVERIFY2(check->isChecked(), "a disabled box ignores its accelerator");
    QCOMPARE(spies.Clicked.count(), 1);
}

void ZorCheckTest::TabFocusShowsAsAFrame()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new TZorCheck(QStringLiteral("First"), &window);
    auto *framed = new TZorCheck(QStringLiteral("Framed"), &window);
    auto *plain = new TZorCheck(QStringLiteral("Plain"), &window);
    // All three boxes are transparent, and only framed has ShowFocused.
    for (TZorCheck *check : {first, framed, plain}) {
        check->SetTransparent(true);
        layout->addWidget(check);
    }
    framed->SetShowFocused(true);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    const QImage framedUnfocused = framed->grab().toImage();
    const QImage plainUnfocused = plain->grab().toImage();

    // Tab moves the focus from first to framed and then to plain. Framed looks different only
    // while it has the focus, and plain looks the same after gaining it.
    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(framed->hasFocus());
    QVERIFY2(framed->grab().toImage() != framedUnfocused, "ShowFocused frames the focused caption");
    QTest::keyClick(framed, Qt::Key_Tab);
    QVERIFY(plain->hasFocus());
    QCOMPARE(framed->grab().toImage(), framedUnfocused);
    QCOMPARE(plain->grab().toImage(), plainUnfocused);
}

void ZorCheckTest::PointerEntryAndExit()
{
    QWidget window;
    auto *check = new TZorCheck(QStringLiteral("Hot"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    Enter(*check);
    QVERIFY(check->IsHot());
    Leave(*check);
    QVERIFY(!check->IsHot());

    // Once the box is disabled, an enter event leaves it cold; the final Leave completes the pair.
    check->setEnabled(false);
    Enter(*check);
    QVERIFY2(!check->IsHot(), "a disabled box ignores the pointer");
    Leave(*check);
}

QTEST_MAIN(ZorCheckTest)
#include "ZorCheckTest.moc"
