// The quick-tip flow inside the window: Ctrl+Enter on a search result puts the tip (or the open tip's selection)
// on the clipboard and sends the window back; the setup page says what became of the hot key. Under the offscreen
// plug-in no desktop lets a program set a global key, as on a Wayland desktop without the portal.
#include "MainFormFixture.h"
#include "TestFiles.h"
#include "app/Settings.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/StatusLine.h"
#include "archive/ArchivePaths.h"
#include "localization/MessageTable.h"
#include "setup/widgets/SetupPage.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <Qsci/qsciscintilla.h>

class MainFormHotKeyTest final : public QObject, MainFormFixture
{
    Q_OBJECT

    static TipSearchPanel *Search(TMainForm &form, const QString &query)
    {
        form.ShowQuickTip(query, true);
        TipSearchPanel *panel = form.SearchPanel();
        return panel->Field()->hasFocus() ? panel : nullptr;
    }

private slots:
    void init()
    {
        ResetStore({{"RememberTip", 0}, {"Minimize", 0}});
        QDir(m_tips).removeRecursively();
        QVERIFY(TestFiles::Write(m_tips + "C++/Strings/Trim.cpp", "// trim\nint needle = 1;\n"));
        QVERIFY(TestFiles::Write(m_tips + "C++/Files/List.cpp", "// list\r\nthe Needle and the needle\r\n"));
        QGuiApplication::clipboard()->clear();
    }

    void CtrlEnterCopiesTheChosenResultAndSendsTheWindowBack_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("openAndSelectFirst");
        QTest::addColumn<QString>("copied");

        // List.cpp has more hits and comes first.
        QTest::newRow("the first result, from the field, as stored (its own line ends)")
            << -1 << false << "// list\r\nthe Needle and the needle\r\n";
        QTest::newRow("the result the user moved to") << 1 << false << "// trim\nint needle = 1;\n";
        QTest::newRow("the open tip: only what is selected in it") << 1 << true << "needle";
    }

    void CtrlEnterCopiesTheChosenResultAndSendsTheWindowBack()
    {
        QFETCH(int, row);
        QFETCH(bool, openAndSelectFirst);
        auto form = ShownForm();
        QVERIFY(form);
        TipSearchPanel *panel = Search(*form, "needle");
        QVERIFY(panel);
        QTRY_VERIFY(form->StatusLine()->PanelText(0).startsWith("2 tips"));
        QListView *list = panel->ResultList();
        if (openAndSelectFirst) {
            list->setCurrentIndex(list->model()->index(row, 0));
            QTest::keyClick(list, Qt::Key_Return);
            auto *editor = form->findChild<QsciScintilla *>();
            QTRY_VERIFY(editor->text().contains("int needle"));
            editor->setSelection(1, 4, 1, 10);
            QVERIFY(Search(*form, "needle"));
            QTRY_COMPARE(list->model()->rowCount(), 2);
        }
        QWidget *keys = panel->Field();
        if (row >= 0) {
            list->setFocus();
            list->setCurrentIndex(list->model()->index(row, 0));
            keys = list;
        }
        QTest::keyClick(keys, Qt::Key_Return, Qt::ControlModifier);
        QTEST(QGuiApplication::clipboard()->text(), "copied");
        QTRY_VERIFY(form->isMinimized());
    }

    void ADesktopThatLetsNoProgramSetAKeyIsNamedWithTheCommandToBindInstead()
    {
        m_store->setValue("Shortcuts", 1);
        auto form = ShownForm();
        QVERIFY(form);
        auto *label = form->findChild<QLabel *>("L_HotKeyState");
        QVERIFY(label);
        QVERIFY2(label->text().contains("Bind the command SNV --show to a key"), qPrintable(label->text()));
        QVERIFY(!label->isHidden());

        // Unchecking "Enable HotKey" takes the line away; the box is the user's to switch.
        auto *enable = form->findChild<QAbstractButton *>("CB_HotKey");
        QVERIFY(enable->isChecked());
        enable->click();
        QVERIFY(label->isHidden());
        enable->click();
        QVERIFY(!label->isHidden());
    }
};

QTEST_MAIN(MainFormHotKeyTest)
#include "MainFormHotKeyTest.moc"
