/*
 * Exercises WidgetPrompts with real modal dialogs over a shown parent window. Each test queues an
 * action with WhenModal, then makes the blocking call and checks its result. One name dialog and
 * one prompts object live for the whole run, and the prompts reach the name dialog through a
 * callback. The slots check the busy flag while a prompt is up, the answers of questions, the save
 * question and the name dialog, that only the error box restores a minimised window, and file and
 * folder choice inside a temporary directory.
 */
#include "dialogs/widgets/WidgetPrompts.h"

#include "TestFiles.h"
#include "dialogs/SaveQuestion.h"
#include "dialogs/widgets/DialogFrm.h"
#include "localization/MessageTable.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Lets `act` work on the modal dialog once it is on screen; the dialog is rejected afterwards if still open,
// so a failing check never leaves the test waiting.
void WhenModal(const std::function<void(QDialog *)> &act)
{
    QTimer::singleShot(0, qApp, [act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        act(dialog);
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
}

} // namespace

class WidgetPromptsTest final : public QObject
{
    Q_OBJECT

    MessageTable m_messages;
    // Members are built in declaration order, so the messages and the window must come before the
    // name dialog that takes them; reordering these lines would hand it unbuilt objects.
    QWidget m_window;
    // The check passed to the dialog returns false for every name.
    TDialogForm m_nameDialog{m_messages, [](const QString &) { return false; }, &m_window};
    // The callback returns the same name dialog member on every call, so each AskName in this run
    // uses that one dialog.
    WidgetPrompts m_prompts{&m_window, [this]() -> TDialogForm & { return m_nameDialog; }};
    // Removed with its contents when the test object is destroyed; the start folders for file and
    // folder choice are made inside it.
    QTemporaryDir m_dir;

private slots:
    // The parent window is shown once for all slots, so each prompt has a visible window to be
    // modal over and ErrorBoxRaisesTheWindow can minimise it.
    void initTestCase() { m_window.show(); }

    // Each number selects one prompt kind in the switch of BusyWhileOnScreen.
    void BusyWhileOnScreen_data()
    {
        QTest::addColumn<int>("prompt");
        QTest::newRow("a question") << 0;
        QTest::newRow("an error box") << 1;
        QTest::newRow("the name dialog") << 2;
        QTest::newRow("a file choice") << 3;
        QTest::newRow("a folder choice") << 4;
    }
    void BusyWhileOnScreen()
    {
        QFETCH(int, prompt);
        QVERIFY(!m_prompts.IsBusy());
        bool busy = false;
        // IsBusy is sampled while the dialog is up; the checks before and after prove the flag is
        // cleared once the call returns, even when WhenModal had to reject the dialog.
        WhenModal([&](QDialog *) { busy = m_prompts.IsBusy(); });
        switch (prompt) {
        case 0:
            AskWarningQuestion(m_prompts, m_messages, "Do You really want to delete this Folder?");
            break;
        case 1:
            ShowErrorMessage(m_prompts, m_messages, "can't delete Folder!\r\rUnknown error.");
            break;
        case 2: {
            // A CreateLanguage request with its other fields empty is enough to put the name
            // dialog up.
            NameRequest request{DialogMode::CreateLanguage, {}, {}, {}};
            m_prompts.AskName(request);
            break;
        }
        case 3:
            m_prompts.PickFile({"Select Tip File to Import...", m_dir.path(), {"All Files (*)"}, 0});
            break;
        case 4:
            m_prompts.PickFolder({"Select folder:", m_dir.path()});
            break;
        }
        QVERIFY(busy);
        QVERIFY(!m_prompts.IsBusy());
    }

    void QuestionAnswers()
    {
        // Button 100 is the first button, so the question returns true.
        WhenModal([](QDialog *dialog) { dialog->findChild<QPushButton *>("TaskButton100")->click(); });
        QVERIFY(AskWarningQuestion(m_prompts, m_messages, "File already exist. Replace existing File?"));
        WhenModal([](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        // With the extra argument set to true, Escape still makes the question return false.
        QVERIFY(!AskWarningQuestion(m_prompts, m_messages, "File already exist. Replace existing File?", true));
    }

    // Enter takes the default first button, which saves; TaskButton101 is the second button, which
    // discards; Escape and the close box both cancel.
    void SaveQuestionAnswers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        QTest::newRow("Enter saves") << "enter" << int(SaveAnswer::Save);
        QTest::newRow("NO lets the edits go") << "no" << int(SaveAnswer::Discard);
        QTest::newRow("Escape keeps them") << "escape" << int(SaveAnswer::Cancel);
        QTest::newRow("the close box keeps them") << "close" << int(SaveAnswer::Cancel);
    }
    void SaveQuestionAnswers()
    {
        QFETCH(QString, action);
        QFETCH(int, answer);
        WhenModal([action](QDialog *dialog) {
            if (action == "enter")
                QTest::keyClick(dialog, Qt::Key_Return);
            else if (action == "no")
                dialog->findChild<QPushButton *>("TaskButton101")->click();
            else if (action == "escape")
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
        QCOMPARE(int(AskSaveQuestion(m_prompts, m_messages, "Tip has been edited... save changes?")), answer);
    }

    void ErrorBoxRaisesTheWindow_data()
    {
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("minimizedDuring");
        QTest::newRow("an error box brings a minimised window back") << true << false;
        QTest::newRow("a question leaves the window where it is") << false << true;
    }
    void ErrorBoxRaisesTheWindow()
    {
        QFETCH(bool, error);
        QFETCH(bool, minimizedDuring);
        m_window.setWindowState(Qt::WindowMinimized);
        // Starts at the opposite of the expected value, so the compare fails if the queued action
        // never ran.
        bool minimized = !minimizedDuring;
        WhenModal([&](QDialog *) { minimized = m_window.isMinimized(); });
        if (error)
            ShowErrorMessage(m_prompts, m_messages, "can't create File!\r\rFile already exist.");
        else
            AskWarningQuestion(m_prompts, m_messages, "Do You really want to delete this Tip and related File?");
        // Restored before the compare, so a failure does not leave the window minimised for later
        // slots.
        m_window.setWindowState(Qt::WindowNoState);
        QCOMPARE(minimized, minimizedDuring);
    }

    void NameDialogAnswers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("extension");
        // Enter stores the typed name with its outer blanks trimmed and the extension lower-cased
        // from LUA to lua; Escape returns false and leaves the proposed name and extension in the
        // request.
        QTest::newRow("Enter confirms the trimmed name and the lower-case extension")
            << int(Qt::Key_Return) << true << "Lua tip"
            << "lua";
        QTest::newRow("Escape cancels and leaves the request as it was") << int(Qt::Key_Escape) << false << "proposal"
                                                                         << "LUA";
    }
    void NameDialogAnswers()
    {
        QFETCH(int, key);
        QFETCH(bool, confirmed);
        QFETCH(QString, newName);
        QFETCH(QString, extension);
        WhenModal([key](QDialog *dialog) {
            auto *name = dialog->findChild<QLineEdit *>("E_To");
            // Selecting all first makes the typed text replace the proposed name instead of being
            // added to it.
            name->selectAll();
            QTest::keyClicks(name, "  Lua tip ");
            QTest::keyClick(name, Qt::Key(key));
        });
        // The third and fourth fields hold the proposed name and extension, and AskName writes its
        // results back into this same object.
        NameRequest request{DialogMode::CreateTip, {}, "proposal", "LUA"};
        QCOMPARE(m_prompts.AskName(request), confirmed);
        QCOMPARE(request.NewName, newName);
        QCOMPARE(request.Extension, extension);
    }

    // The folder holds one .pas and one .txt file, and index 1 preselects the second filter, whose
    // patterns are upper-case. Only notes.pas must be listed, and entering its name returns its
    // full path.
    void PickFile()
    {
        const QString folder = m_dir.filePath("import");
        QVERIFY(TestFiles::Write(folder + "/notes.pas", "begin end."));
        QVERIFY(TestFiles::Write(folder + "/readme.txt", "text"));
        const QStringList filters{"All Files (*)", "Delphi, Pascal (*.PAS *.INC)", "Text (*.TXT *.ASC)"};
        QStringList shown;
        QString selectedFilter;
        WhenModal([&](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            selectedFilter = files->selectedNameFilter();
            auto *list = files->findChild<QAbstractItemView *>("listView");
            // The folder is read in the background; the upper-case pattern must still show notes.pas.
            QTRY_VERIFY(list->model()->rowCount(list->rootIndex()) == 1);
            shown << list->model()->index(0, 0, list->rootIndex()).data().toString();
            auto *name = files->findChild<QLineEdit *>("fileNameEdit");
            QTest::keyClicks(name, "notes.pas");
            QTest::keyClick(name, Qt::Key_Return);
        });
        const QString chosen = m_prompts.PickFile({"Select Tip File to Import...", folder, filters, 1});
        QCOMPARE(selectedFilter, filters[1]);
        QCOMPARE(shown, QStringList{"notes.pas"});
        QCOMPARE(chosen, folder + "/notes.pas");

        // Rejecting the file dialog returns an empty string.
        WhenModal([](QDialog *dialog) { dialog->reject(); });
        QCOMPARE(m_prompts.PickFile({"Select Tip File to Import...", folder, filters, 0}), QString());
    }

    void PickFolder()
    {
        // The start folder is created first and passed with a trailing slash. The dialog
        // preselects it without the slash and offers no way to make a new folder, and accepting
        // returns the path as it was passed.
        const QString start = m_dir.filePath("remote/SNV.Tips");
        QVERIFY(QDir().mkpath(start));
        QStringList preselected;
        bool newFolderOffered = true;
        WhenModal([&](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            preselected = files->selectedFiles();
            const auto *newFolder = files->findChild<QWidget *>("newFolderButton");
            newFolderOffered = newFolder && newFolder->isVisible() && newFolder->isEnabled();
            dialog->accept();
        });
        const QString chosen = m_prompts.PickFolder({"Select \"SNV.Tips\" folder:", start + "/"});
        QCOMPARE(preselected, QStringList{start});
        QVERIFY(!newFolderOffered);
        QCOMPARE(chosen, start + "/");

        WhenModal([](QDialog *dialog) { dialog->reject(); });
        // Rejecting, here with a start folder that does not exist, returns an empty string.
        QCOMPARE(m_prompts.PickFolder({"Select folder:", m_dir.filePath("missing")}), QString());
    }
};

// QTEST_MAIN provides the QApplication the dialogs and their modal loops need.
QTEST_MAIN(WidgetPromptsTest)
#include "WidgetPromptsTest.moc"
