/*
 * Drives the task dialog through its real widgets. A zero-delay timer acts on the modal dialog
 * once ShowTaskDialog has put it on screen, and the returned TaskDialogResult is then checked.
 * Answers are button numbers starting at 100, and each button is found by the object name
 * TaskButton plus its answer. The slots cover clicks, Enter, Escape and closing the window,
 * caption order and focus, the icon label, the verification checkbox, and content with line
 * breaks, links and unsupported markup.
 */
#include "dialogs/widgets/TaskDialogWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace {

// The ways Perform can act on an open dialog; it is used as a test column, hence the meta-type
// registration after the namespace.
enum class Action
{
    ClickFirst,
    ClickSecond,
    ClickLast,
    Enter,
    Escape,
    Close,
};

// Catches the links the dialog opens, in place of the browser.
class LinkCatcher final : public QObject
{
    Q_OBJECT

public:
    // Every URL handed to Open, in the order it arrived.
    QList<QUrl> Opened;

public slots:
    // The slot name must match the method name passed to QDesktopServices::setUrlHandler, which
    // invokes the handler by that name.
    void Open(const QUrl &url) { Opened << url; }
};

// Builds a warning request with fixed texts; an empty verification text asks for no checkbox.
TaskDialogRequest Request(const QStringList &buttons, int defaultButton, int escapeAnswer,
                          const QString &verification = QString())
{
    TaskDialogRequest request;
    request.Icon = TaskDialogIcon::Warning;
    request.Title = "Snipvault";
    request.Instruction = "Warning";
    request.Content = "Do You really want to delete this Folder?";
    request.Buttons = buttons;
    request.DefaultButton = defaultButton;
    request.EscapeAnswer = escapeAnswer;
    request.VerificationText = verification;
    return request;
}

// Returns null when no button has that answer, which Presentation relies on to prove there is no
// fifth button.
QPushButton *Button(QWidget *dialog, int answer)
{
    return dialog->findChild<QPushButton *>(QStringLiteral("TaskButton%1").arg(answer));
}

// Shows the request modally, lets `answer` act on the dialog once it is on screen, and returns the result.
// Should `answer` leave the dialog open, the last button closes it so that the test never hangs.
TaskDialogResult ShowAndAnswer(const TaskDialogRequest &request, const std::function<void(QDialog *)> &answer)
{
    // The timer is queued before ShowTaskDialog blocks in its modal loop, so it fires only once
    // the dialog is running. last is the answer of the final button: four buttons give 99 + 4 =
    // 103.
    QTimer::singleShot(0, qApp, [answer, last = 99 + int(request.Buttons.size())] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer(dialog);
        if (dialog->isVisible())
            Button(dialog, last)->click();
    });
    return ShowTaskDialog(nullptr, request);
}

// Maps an Action onto input; ClickLast needs the count because the last answer is 99 +
// buttonCount.
void Perform(QDialog *dialog, Action action, int buttonCount)
{
    switch (action) {
    case Action::ClickFirst:
        QTest::mouseClick(Button(dialog, 100), Qt::LeftButton);
        break;
    case Action::ClickSecond:
        QTest::mouseClick(Button(dialog, 101), Qt::LeftButton);
        break;
    case Action::ClickLast:
        QTest::mouseClick(Button(dialog, 99 + buttonCount), Qt::LeftButton);
        break;
    case Action::Enter:
        // Keys go to the focused widget when there is one, as a real key press would, so Enter
        // reaches the focused default button.
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
        break;
    case Action::Escape:
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        break;
    case Action::Close:
        // close() is what the window's close box triggers; without an escape answer the dialog is
        // expected to stay open.
        dialog->close();
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(TaskDialogIcon)

class TaskDialogTest final : public QObject
{
    Q_OBJECT

private slots:
    // An escapeAnswer of 0 means there is none. stillOpen records whether the action left the
    // dialog visible; in those rows ShowAndAnswer then clicks the last button, which is why the
    // answer is 103.
    void Answers_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("escapeAnswer");
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<int>("answer");
        const QStringList yesNo{"YES", "NO"};
        const QStringList four{"INSERT", "APPEND", "REPLACE", "CANCEL"};
        QTest::newRow("the first button answers 100") << yesNo << 101 << 101 << Action::ClickFirst << false << 100;
        QTest::newRow("the second button answers 101") << yesNo << 101 << 101 << Action::ClickSecond << false << 101;
        QTest::newRow("the fourth button answers 103") << four << 103 << 0 << Action::ClickLast << false << 103;
        QTest::newRow("a lone button answers 100")
            << QStringList{"OK"} << 100 << 100 << Action::ClickFirst << false << 100;
        QTest::newRow("Enter presses the default NO") << yesNo << 101 << 101 << Action::Enter << false << 101;
        QTest::newRow("Enter presses the default YES") << yesNo << 100 << 101 << Action::Enter << false << 100;
        QTest::newRow("Enter presses the default of four") << four << 102 << 0 << Action::Enter << false << 102;
        QTest::newRow("Escape gives the escape answer") << yesNo << 100 << 101 << Action::Escape << false << 101;
        QTest::newRow("Escape on the error box answers OK")
            << QStringList{"OK"} << 100 << 100 << Action::Escape << false << 100;
        QTest::newRow("closing the window gives the escape answer")
            << yesNo << 100 << 101 << Action::Close << false << 101;
        QTest::newRow("without an escape answer Escape does nothing")
            << four << 103 << 0 << Action::Escape << true << 103;
        QTest::newRow("without an escape answer the window does not close")
            << four << 100 << 0 << Action::Close << true << 103;
    }
    void Answers()
    {
        QFETCH(QStringList, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, escapeAnswer);
        QFETCH(Action, action);
        QFETCH(bool, stillOpen);
        QFETCH(int, answer);
        bool wasOpen = false;
        const TaskDialogResult result =
            ShowAndAnswer(Request(buttons, defaultButton, escapeAnswer), [&](QDialog *dialog) {
                Perform(dialog, action, int(buttons.size()));
                // Read right after the action and before ShowAndAnswer's fallback click.
                wasOpen = dialog->isVisible();
            });
        QCOMPARE(wasOpen, stillOpen);
        QCOMPARE(result.Answer, answer);
        // FirstButtonChosen must be true exactly when the answer is 100.
        QCOMPARE(result.FirstButtonChosen, answer == 100);
        QVERIFY(!result.VerificationTicked);
    }

    // Builds the window directly instead of through ShowTaskDialog, so its widgets can be
    // inspected without a modal loop.
    void Presentation()
    {
        TaskDialogRequest request = Request({"INSERT", "APPEND", "REPLACE", "CANCEL"}, 102, 0);
        request.Title = "Snipvault Title";
        TaskDialogWindow dialog(request);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Snipvault Title"));
        QCOMPARE(dialog.findChild<QLabel *>("TaskInstruction")->text(), QStringLiteral("Warning"));
        QStringList captions;
        for (int answer = 100; answer < 104; ++answer)
            captions << Button(&dialog, answer)->text();
        QCOMPARE(captions, request.Buttons);
        // Button 102 is both the default button and the focus widget, which is what lets Enter
        // answer 102 in Answers.
        QVERIFY(Button(&dialog, 102)->isDefault());
        QCOMPARE(dialog.focusWidget(), Button(&dialog, 102));
        QVERIFY(!Button(&dialog, 104));
        QVERIFY(!dialog.findChild<QCheckBox *>());
        // Without an escape answer there is no close button to promise a way out.
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        const QFont instruction = dialog.findChild<QLabel *>("TaskInstruction")->font();
        const QFont content = dialog.findChild<QLabel *>("TaskContent")->font();
        // The instruction uses a larger pixel size than the content.
        QVERIFY(instruction.pixelSize() > content.pixelSize());
    }

    void Icons_data()
    {
        QTest::addColumn<TaskDialogIcon>("icon");
        QTest::addColumn<bool>("shown");
        QTest::newRow("blank shows no icon") << TaskDialogIcon::Blank << false;
        QTest::newRow("warning") << TaskDialogIcon::Warning << true;
        QTest::newRow("question") << TaskDialogIcon::Question << true;
        QTest::newRow("error") << TaskDialogIcon::Error << true;
        QTest::newRow("information") << TaskDialogIcon::Information << true;
        QTest::newRow("shield") << TaskDialogIcon::Shield << true;
    }
    // Blank must both hide the icon label and leave its pixmap null; every other icon shows a
    // non-null pixmap.
    void Icons()
    {
        QFETCH(TaskDialogIcon, icon);
        QFETCH(bool, shown);
        TaskDialogRequest request = Request({"OK"}, 100, 100);
        request.Icon = icon;
        TaskDialogWindow dialog(request);
        dialog.show();
        auto *label = dialog.findChild<QLabel *>("TaskIcon");
        QCOMPARE(label->isVisible(), shown);
        QCOMPARE(!label->pixmap().isNull(), shown);
    }

    // A non-empty text adds an unticked checkbox with that caption, whose state comes back in
    // VerificationTicked; with no text there is no box and the result is never ticked.
    void Verification_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("a ticked box is reported") << "Don't ask again" << true << true;
        QTest::newRow("an unticked box is reported") << "Don't ask again" << false << false;
        QTest::newRow("no verification text: no box, never ticked") << "" << false << false;
    }
    void Verification()
    {
        QFETCH(QString, text);
        QFETCH(bool, tick);
        QFETCH(bool, ticked);
        bool boxShown = false;
        const TaskDialogResult result = ShowAndAnswer(Request({"YES", "NO"}, 100, 101, text), [&](QDialog *dialog) {
            auto *box = dialog->findChild<QCheckBox *>();
            boxShown = box && box->isVisible() && box->text() == text;
            if (box) {
                QVERIFY(!box->isChecked());
                // The click lands 4 pixels from the left edge at half the box's height, on the
                // check indicator.
                if (tick)
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            }
            // Answer 101 is chosen in every row, so only the tick state varies between rows.
            QTest::mouseClick(Button(dialog, 101), Qt::LeftButton);
        });
        QCOMPARE(boxShown, !text.isEmpty());
        QCOMPARE(result.Answer, 101);
        QCOMPARE(result.VerificationTicked, ticked);
    }

    void ContentBreaksLinesAndOpensLinks()
    {
        LinkCatcher catcher;
        // Routes the test scheme to the catcher, so a link the label opens through
        // QDesktopServices reaches LinkCatcher::Open instead of a browser.
        QDesktopServices::setUrlHandler("snvtest", &catcher, "Open");
        TaskDialogRequest request = Request({"OK"}, 100, 100);
        request.Content = "first line\rsecond line\r\nsee <a href=\"snvtest://news.html#snv\">the news</a>";
        TaskDialogWindow dialog(request);
        dialog.show();
        auto *content = dialog.findChild<QLabel *>("TaskContent");
        QCOMPARE(content->textFormat(), Qt::RichText);
        // Both \r and \r\n become one line break each, so the text holds two <br tags and no
        // carriage return.
        QCOMPARE(content->text().count("<br"), 2);
        QVERIFY(!content->text().contains('\r'));
        QVERIFY(content->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse));
        // Emitting linkActivated has the same effect as clicking the link.
        emit content->linkActivated("snvtest://news.html#snv");
        // The handler is removed before the comparison, so a failing check cannot leave it
        // installed for later tests.
        QDesktopServices::unsetUrlHandler("snvtest");
        QCOMPARE(catcher.Opened, QList<QUrl>{QUrl("snvtest://news.html#snv")});
        // Opening a link must not close the dialog.
        QVERIFY(dialog.isVisible());
    }

    // Tags outside the supported subset are escaped, so an img tag shows as literal text; the
    // content is set in the constructor, so no show() is needed.
    void MarkupOutsideTheSubsetShowsAsText()
    {
        TaskDialogRequest request = Request({"OK"}, 100, 100);
        request.Content = "can't rename <img src=x>";
        TaskDialogWindow dialog(request);
        QVERIFY(dialog.findChild<QLabel *>("TaskContent")->text().contains("&lt;img"));
    }
};

// QTEST_MAIN creates the QApplication that the widgets and the modal loop need.
QTEST_MAIN(TaskDialogTest)
#include "TaskDialogTest.moc"
