// Tips that are not Unicode in the main window: the setup page's "Code page of tips that are not Unicode" reaches
// the editor, the save and the search, and choosing another one reads the open tip again.
#include "MainFormFixture.h"
#include "TestFiles.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/StatusLine.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

namespace {

// Path relative to the tips folder; ShowForm stores m_tips + Tip as the last tip, so the window
// opens this file.
const QString Tip = QStringLiteral("Texts/Greetings/Privet.txt");
const QByteArray Cyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0\r\n"; // "Привет мир" in windows-1251

} // namespace

// Every test builds its own form through the fixture's NewForm after writing the settings into the
// fixture's store.
class MainFormCodePageTest final : public QObject, MainFormFixture
{
    Q_OBJECT

    std::unique_ptr<TMainForm> m_form;
    // Set by ShowForm to a child of m_form; it dangles once cleanup resets the form.
    TipEditor *m_editor = nullptr;

    // Shows the window with the tip open, `codePage` stored as the setting.
    void ShowForm(const QByteArray &codePage)
    {
        // With RememberTip set and LastTip naming the tip, the new form opens that tip at start,
        // which every editor check below relies on.
        m_store->setValue("Local", 1);
        m_store->setValue("RememberTip", 1);
        m_store->setValue("LastTip", m_tips + Tip);
        m_store->setValue("TipText/CodePage", QString::fromLatin1(codePage));
        // Synced before NewForm, so the form reads these values and not what an earlier test left.
        m_store->sync();
        m_form = NewForm();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_editor = m_form->findChild<TipEditor *>("AMemo1");
        QVERIFY(m_editor);
        // The editor may be shown only after the tip has loaded, so this waits for it.
        QTRY_VERIFY(m_editor->isVisible());
    }

    // The number of tips the search field finds for `query`.
    int Found(const QString &query)
    {
        TipSearchPanel *panel = m_form->SearchPanel();
        panel->Field()->clear();
        panel->Field()->setFocus();
        // The query is committed as an input method would, because key clicks cannot type
        // non-ASCII text such as the Cyrillic queries.
        QInputMethodEvent commit;
        commit.setCommitString(query);
        QApplication::sendEvent(panel->Field(), &commit);
        // Matches the count at the start of panel 0, e.g. "1 tip - " or "2 tips - ".
        const QRegularExpression count(QStringLiteral("^\\d+ tips? - "));
        // qWaitFor gives up after its default timeout; -1 then makes the caller's comparison fail.
        if (!QTest::qWaitFor([&] { return count.match(m_form->StatusLine()->PanelText(0)).hasMatch(); }))
            return -1;
        // For "2 tips - ..." the first space-separated word is "2", so this returns 2.
        const int found = m_form->StatusLine()->PanelText(0).section(u' ', 0, 0).toInt();
        // Cleared so the next call cannot match the count left by this search.
        m_form->StatusLine()->SetPanelText(0, QString());
        return found;
    }

private slots:
    void init()
    {
        ResetStore();
        QDir(m_tips).removeRecursively();
        // Written fresh for each test, so a save in one test never changes what the next test
        // reads.
        QVERIFY(TestFiles::Write(m_tips + Tip, Cyrillic));
    }

    // Destroys the form after each test, before init writes the tip again.
    void cleanup() { m_form.reset(); }

    void TheChosenCodePageReadsSearchesAndSavesTheTip()
    {
        ShowForm("windows-1251");
        QCOMPARE(m_editor->text(), QStringLiteral("Привет мир\r\n"));
        QCOMPARE(Found(QStringLiteral("мир")), 1);
        // Upper case finds the same tip, so the search matches the decoded text without regard to
        // case.
        QCOMPARE(Found(QStringLiteral("ПРИВЕТ")), 1);

        m_editor->insertAt(QStringLiteral(", друг"), 0, 10);
        // Triggers the save action directly, without going through a menu or a key.
        QMetaObject::invokeMethod(m_form->findChild<QAction *>("SaveChanges1"), "trigger");
        QCOMPARE(TestFiles::Read(m_tips + Tip),
                 QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0, \xE4\xF0\xF3\xE3\r\n"));
    }

    void ChoosingAnotherCodePageReadsTheOpenTipAgain_data()
    {
        QTest::addColumn<int>("answer"); // to the save question: 100 YES, 101 NO
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("NO: the edit is dropped") << 101 << Cyrillic;
        QTest::newRow("YES: the edit is saved in the code page it was read in") << 100 << "x" + Cyrillic;
    }
    void ChoosingAnotherCodePageReadsTheOpenTipAgain()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, file);
        ShowForm("windows-1252");
        // The same bytes read as windows-1252 give Latin letters, which shows that the setting
        // decides the decoding.
        QCOMPARE(m_editor->text(), QStringLiteral("Ïðèâåò ìèð\r\n"));
        m_editor->insertAt(QStringLiteral("x"), 0, 0);
        QVERIFY(m_editor->IsEdited());

        QTimer answering;
        int asked = 0;
        connect(&answering, &QTimer::timeout, m_form.get(), [&asked, answer] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                // The answer becomes the button's object name, e.g. 101 looks for "TaskButton101".
                if (auto *button = modal->findChild<QPushButton *>(QStringLiteral("TaskButton%1").arg(answer))) {
                    ++asked;
                    button->click();
                }
            }
        });
        // The save question is modal and comes up while keyClick below is still running, so only a
        // timer firing inside its event loop can answer it.
        answering.start(20);
        m_form->PageControl()->setCurrentWidget(m_form->findChild<QWidget *>("ATS_Setup"));
        auto *codePages = m_form->findChild<QComboBox *>("CB_CodePage");
        codePages->setFocus();
        // The stored setting is shown as the combo's choice; one step up selects the entry before
        // it.
        QCOMPARE(codePages->currentText(), QStringLiteral("windows-1252"));
        QTest::keyClick(codePages, Qt::Key_Up); // windows-1251
        answering.stop();
        m_form->PageControl()->setCurrentWidget(m_form->findChild<QWidget *>("ATS_Tips"));

        // The question came exactly once, for the single code page change.
        QCOMPARE(asked, 1);
        QCOMPARE(TestFiles::Read(m_tips + Tip), file);
        // The prefix is whatever comes before the first Cyrillic byte: empty for the NO row, "x"
        // for the YES row. The rest is read again as windows-1251.
        QCOMPARE(m_editor->text(), QString::fromLatin1(file.left(file.indexOf('\xCF'))) + "Привет мир\r\n");
        // Reading the tip again clears the edited state, so no further question is pending.
        QVERIFY(!m_editor->IsEdited());
        // The status line names the code page now in use once it has been applied.
        QTRY_VERIFY(m_form->StatusLine()->TipText().contains("windows-1251"));
        QCOMPARE(Found(QStringLiteral("мир")), 1);
        // Kept at once, in its own group of the settings file.
        QTRY_COMPARE(QSettings(m_store->fileName(), QSettings::IniFormat).value("TipText/CodePage").toString(),
                     QStringLiteral("windows-1251"));
    }

    void CancelKeepsTheEditedTipInTheCodePageItWasReadIn()
    {
        ShowForm("windows-1252");
        m_editor->insertAt(QStringLiteral("x"), 0, 0);
        QTimer answering;
        connect(&answering, &QTimer::timeout, m_form.get(), [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                QTest::keyClick(modal, Qt::Key_Escape);
        });
        answering.start(20);
        m_form->PageControl()->setCurrentWidget(m_form->findChild<QWidget *>("ATS_Setup"));
        auto *codePages = m_form->findChild<QComboBox *>("CB_CodePage");
        codePages->setFocus();
        QTest::keyClick(codePages, Qt::Key_Up); // windows-1251
        answering.stop();
        m_form->PageControl()->setCurrentWidget(m_form->findChild<QWidget *>("ATS_Tips"));

        // Cancel leaves the text as it was read in windows-1252, with the edit, and it stays
        // marked as edited.
        QCOMPARE(m_editor->text(), QStringLiteral("xÏðèâåò ìèð\r\n"));
        QVERIFY(m_editor->IsEdited());
        QMetaObject::invokeMethod(m_form->findChild<QAction *>("SaveChanges1"), "trigger");
        QCOMPARE(TestFiles::Read(m_tips + Tip), "x" + Cyrillic); // the bytes it was read from, and the edit
        // The choice stands for every other tip, and for this one once it is opened again.
        QCOMPARE(Found(QStringLiteral("мир")), 1);
    }

    void CtrlEnterCopiesATipThatIsNotOpenInTheCodePage()
    {
        // A second tip that is never opened; only the search reads it.
        QVERIFY(TestFiles::Write(m_tips + "Texts/Greetings/Poka.txt", "\xCF\xEE\xEA\xE0\r\n")); // "Пока"
        m_store->setValue("Minimize", 0);
        ShowForm("windows-1251");
        QCOMPARE(Found(QStringLiteral("пока")), 1);
        // Ctrl+Return on the field copies the best result. The tip is decoded with the chosen code
        // page even though it is not open in the editor.
        QTest::keyClick(m_form->SearchPanel()->Field(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Пока\r\n"));
    }

    void AutomaticFollowsTheInterfaceLanguage()
    {
        // A language file that names the Cyrillic character set, beside the program.
        QVERIFY(TestFiles::Write(m_dir.filePath("bin/SNV.Lng/Cyrillic.lng"), "MainForm.ChrSet.caption=204\r\n"));
        m_store->setValue("Language", "Cyrillic");
        // An empty code page is stored, which is the automatic choice; it then follows the
        // language file, as item 0 of the combo shows.
        ShowForm({});
        QCOMPARE(m_editor->text(), QStringLiteral("Привет мир\r\n"));
        QCOMPARE(m_form->findChild<QComboBox *>("CB_CodePage")->itemText(0),
                 QStringLiteral("Automatic (windows-1251)"));
        QCOMPARE(Found(QStringLiteral("мир")), 1);
    }
};

QTEST_MAIN(MainFormCodePageTest)
#include "MainFormCodePageTest.moc"
