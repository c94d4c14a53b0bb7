// The search field of the main window: typing shows ranked results in place of the tree, Enter opens a tip at its
// first hit, Esc gives the tree back, and a faulty regular expression says so under the field.
#include "MainFormFixture.h"
#include "TestFiles.h"
#include "app/Settings.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/StatusLine.h"
#include "archive/ArchivePaths.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/TipSearchPanel.h"
#include "viewer/widgets/TipSearchResults.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <Qsci/qsciscintilla.h>

namespace {

// Keys for ASCII; other text arrives as an input method commits it.
void Type(QLineEdit *field, const QString &text)
{
    // One character at or above 0x80 makes the whole text go by input method; e.g. "größe" does
    // because of ö.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        QTest::keyClicks(field, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

} // namespace

class MainFormSearchTest final : public QObject, MainFormFixture
{
    Q_OBJECT

    // F3 from the tree, then the query.
    static TipSearchPanel *Search(TMainForm &form, const QString &query)
    {
        // F3 opens the search from the tree, so the tree gets focus first.
        form.findChild<QTreeView *>("TreeTips")->setFocus();
        QTest::keyClick(&form, Qt::Key_F3);
        TipSearchPanel *panel = form.SearchPanel();
        // A null panel means the field did not get focus; callers fail on it with QVERIFY.
        if (!panel->Field()->hasFocus())
            return nullptr;
        Type(panel->Field(), query);
        return panel;
    }

private slots:
    void init()
    {
        ResetStore({{"Local", 1}, {"RememberTip", 0}});
        QDir(m_tips).removeRecursively();
        // "needle" occurs twice in List.cpp, with one of them capitalised, and once in Trim.cpp;
        // Words.py has letters of more than one byte and lies under a different language folder.
        QVERIFY(TestFiles::Write(m_tips + "C++/Strings/Trim.cpp", "// trim\nint needle = 1;\n"));
        QVERIFY(TestFiles::Write(m_tips + "C++/Files/List.cpp", "// list\r\nthe Needle and the needle\r\n"));
        QVERIFY(TestFiles::Write(m_tips + "Python/Text/Words.py", "# äöü\nx = 'ÄÖÜ Größe größe'\n"));
    }

    void TypingShowsRankedResultsInPlaceOfTheTreeAndEscGivesItBack()
    {
        // With CreateLOG set the search writes "SNV Search.log" on the desktop; an old log is
        // removed first so the check below sees only this run.
        m_store->setValue("CreateLOG", 1);
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        QVERIFY(QDir().mkpath(desktop));
        QFile::remove(desktop + "/SNV Search.log");
        auto form = ShownForm();
        QVERIFY(form);
        auto *tree = form->findChild<QTreeView *>("TreeTips");
        TipSearchPanel *panel = Search(*form, "needle");
        QVERIFY(panel);

        QListView *list = panel->ResultList();
        QTRY_VERIFY(form->StatusLine()->PanelText(0).startsWith("2 tips"));
        QVERIFY(list->isVisible());
        QVERIFY(!tree->isVisible());
        QCOMPARE(list->model()->rowCount(), 2);
        // More hits first; every row tells where the tip lies and shows its line with the hit.
        const QString first = list->model()->index(0, 0).data().toString();
        // The row shows the folder path, the hit count "(2)" and the hit's line, with the hit
        // wrapped in FONT tags.
        QVERIFY2(first.contains("C++ / Files / ") && first.contains("(2)") && first.contains("</FONT> the <FONT"),
                 qPrintable(first));
        QVERIFY(list->model()->index(1, 0).data().toString().contains("Trim"));
        QTRY_VERIFY(TestFiles::Read(desktop + "/SNV Search.log").contains("\"needle\""));

        // Escape clears the query, hides the results and gives the tree back its focus.
        QTest::keyClick(panel->Field(), Qt::Key_Escape);
        QVERIFY(panel->Field()->text().isEmpty());
        QVERIFY(tree->isVisible());
        QVERIFY(!list->isVisible());
        QVERIFY(tree->hasFocus());
        QVERIFY(form->StatusLine()->PanelText(0).contains("Tips"));
    }

    void ASearchThatFindsNothingSaysSoAndDropsTheCountBefore()
    {
        auto form = ShownForm();
        QVERIFY(form);
        TipSearchPanel *panel = Search(*form, "needle");
        QVERIFY(panel);
        QTRY_VERIFY(form->StatusLine()->PanelText(0).startsWith("2 tips - "));
        auto *list = qobject_cast<TipSearchResultList *>(panel->ResultList());
        QVERIFY(list);
        QCOMPARE(list->EmptyText(), QString());

        // At once, before the new search has looked at a tip, the count of the one before is gone.
        QTest::keyClicks(panel->Field(), "zz");
        // Checked without waiting: the text must be set in the same call that took the keys,
        // before any search has run.
        QCOMPARE(form->StatusLine()->PanelText(0), QString("Searching..."));
        QCOMPARE(list->EmptyText(), QString("Searching..."));
        QTRY_VERIFY(form->StatusLine()->PanelText(0).startsWith("0 tips - "));
        QCOMPARE(list->EmptyText(), QString("No tips found"));
        QCOMPARE(list->model()->rowCount(), 0);
    }

    void TheKeysMoveBetweenTheFieldAndTheList()
    {
        auto form = ShownForm();
        QVERIFY(form);
        TipSearchPanel *panel = Search(*form, "needle");
        QVERIFY(panel);
        QTRY_VERIFY(form->StatusLine()->PanelText(0).startsWith("2 tips"));
        QListView *list = panel->ResultList();
        // Down from the field enters the list at row 0. Up from row 0 goes back to the field: Down
        // to 1, Up to 0, Up out of the list.
        QTest::keyClick(panel->Field(), Qt::Key_Down);
        QVERIFY(list->hasFocus());
        QCOMPARE(list->currentIndex().row(), 0);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Up);
        QVERIFY(panel->Field()->hasFocus());
        auto *options = panel->findChild<QMenu *>("SearchOptionsMenu");
        // Alt+Down opens the options menu instead of moving into the list.
        QTest::keyClick(panel->Field(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(options->isVisible());
        options->close();
        panel->Field()->setFocus();
        // Field Down gives row 0, then Down gives row 1, which is Trim.cpp because List.cpp ranks
        // first.
        QTest::keyClick(panel->Field(), Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(OpenTipOf(*form).endsWith("/Trim.cpp"));
        QCOMPARE(form->findChild<QsciScintilla *>("AMemo1")->selectedText(), QString("needle"));
    }

    void ALogThatCannotBeWrittenIsToldOnceInTheStatusLine()
    {
        m_store->setValue("CreateLOG", 1);
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        QDir(desktop).removeRecursively();
        // A file where the desktop folder should be makes writing the log fail.
        QVERIFY(TestFiles::Write(desktop, "a file where the folder should be"));
        auto form = ShownForm();
        QVERIFY(form);
        TipSearchPanel *panel = Search(*form, "needle");
        QVERIFY(panel);
        QTRY_VERIFY(form->StatusLine()->PanelText(0).startsWith("2 tips"));
        QVERIFY2(form->StatusLine()->PanelText(1).startsWith("Can't write the search log: "),
                 qPrintable(form->StatusLine()->PanelText(1)));
        // Cleared by hand; after a second search the panel must stay empty, so the failure is
        // reported only once.
        form->StatusLine()->SetPanelText(1, QString());
        panel->Field()->setText("trim");
        QTRY_VERIFY(form->StatusLine()->PanelText(0).startsWith("1 tip - "));
        QCOMPARE(form->StatusLine()->PanelText(1), QString());
        // Removes the file so later tests can create the desktop folder again.
        QVERIFY(QFile::remove(desktop));
    }

    void EnterOpensTheTipWithItsFirstHitSelected_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("selected");
        QTest::newRow("the best result, its first hit in any case") << "needle"
                                                                    << "List.cpp"
                                                                    << "Needle";
        // Bytes of more than one byte come before the hit on its line, so the selection must be
        // placed by characters, not bytes. The first hit in any case is "Größe".
        QTest::newRow("after other letters of more than one byte") << "größe"
                                                                   << "Words.py"
                                                                   << "Größe";
        // Words.py matches only by its file name; its text has no "words", so nothing is selected.
        QTest::newRow("a hit in the name only selects nothing") << "words"
                                                                << "Words.py"
                                                                << "";
    }
    void EnterOpensTheTipWithItsFirstHitSelected()
    {
        QFETCH(QString, query);
        QFETCH(QString, tip);
        QFETCH(QString, selected);
        auto form = ShownForm();
        QVERIFY(form);
        TipSearchPanel *panel = Search(*form, query);
        QVERIFY(panel);
        // Enter before the first result opens the best one once the search is done.
        QTest::keyClick(panel->Field(), Qt::Key_Return);
        auto *editor = form->findChild<QsciScintilla *>("AMemo1");
        QTRY_VERIFY(editor->isVisible());
        QVERIFY(OpenTipOf(*form).endsWith("/" + tip));
        QCOMPARE(editor->selectedText(), selected);
        QVERIFY(editor->hasFocus());
    }

    void AHitFarDownIsShownInTheMiddleOfTheView()
    {
        QByteArray text;
        for (int line = 0; line < 600; ++line)
            text += line == 400 ? "the haystack's needle\n" : "hay\n";
        QVERIFY(TestFiles::Write(m_tips + "C++/Strings/Long.txt", text));
        auto form = ShownForm();
        QVERIFY(form);
        TipSearchPanel *panel = Search(*form, "haystack");
        QVERIFY(panel);
        QTest::keyClick(panel->Field(), Qt::Key_Return);
        auto *editor = form->findChild<QsciScintilla *>("AMemo1");
        QTRY_COMPARE(editor->selectedText(), QString("haystack"));
        const long first = editor->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
        const long onScreen = editor->SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
        QVERIFY2(400 > first + onScreen / 4 && 400 < first + onScreen * 3 / 4,
                 qPrintable(QString("line 400 of %1 to %2").arg(first).arg(first + onScreen)));
    }

    void F3InTheEditorGoesToTheNextHitThenToTheNextResult()
    {
        auto form = ShownForm();
        QVERIFY(form);
        TipSearchPanel *panel = Search(*form, "needle");
        QVERIFY(panel);
        QTRY_COMPARE(panel->ResultList()->model()->rowCount(), 2);
        QTest::keyClick(panel->Field(), Qt::Key_Return);
        auto *editor = form->findChild<QsciScintilla *>("AMemo1");
        QTRY_VERIFY(editor->hasFocus());
        // One F3 press with the given modifiers; it passes only if the tip, the cursor line, the
        // selected text and the focus all match, and indicator 8 is set at the selection start.
        const auto step = [&](Qt::KeyboardModifiers modifiers, const char *tip, long line, const char *selected) {
            QTest::keyClick(editor, Qt::Key_F3, modifiers);
            int from = 0;
            int index = 0;
            editor->getCursorPosition(&from, &index);
            return OpenTipOf(*form).endsWith(tip) && from == line && editor->selectedText() == selected &&
                   editor->hasFocus() &&
                   editor->SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT, 8,
                                         editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART)) != 0;
        };
        QVERIFY(OpenTipOf(*form).endsWith("List.cpp"));
        QVERIFY2(step(Qt::NoModifier, "/List.cpp", 1, "needle"), "the second hit of the tip");
        QVERIFY2(step(Qt::NoModifier, "/Trim.cpp", 1, "needle"), "the next result at its first hit");
        // Shift+F3 goes back to List.cpp at its hit "Needle".
        QVERIFY2(step(Qt::ShiftModifier, "/List.cpp", 1, "Needle"), "back to the result before");
    }

    void TheScopeIsTheSelectedLanguage()
    {
        auto form = ShownForm();
        QVERIFY(form);
        auto *tree = form->findChild<QTreeView *>("TreeTips");
        // The tree starts on the C++ folder, whose path is kept in UserRole + 2.
        QCOMPARE(tree->currentIndex().data(Qt::UserRole + 2).toString(), m_tips + "C++/");
        auto *inSelection = form->findChild<QAction *>("SearchInSelection1");
        inSelection->setChecked(true);
        // "größe" occurs only under Python, so limited to the selected C++ folder it finds
        // nothing.
        QVERIFY(Search(*form, "größe"));
        QTRY_VERIFY(form->StatusLine()->PanelText(0).startsWith("0 tips"));
        inSelection->setChecked(false);
        QTRY_VERIFY(form->StatusLine()->PanelText(0).startsWith("1 tip - "));

        // Opening a result moves the tree's selection, not the scope of the search going on.
        QTest::keyClick(form->SearchPanel()->Field(), Qt::Key_Return);
        QTRY_VERIFY(OpenTipOf(*form).endsWith("/Words.py"));
        inSelection->setChecked(true);
        QTRY_VERIFY(form->StatusLine()->PanelText(0).startsWith("0 tips"));
    }

    void AFileDroppedWhileResultsAreShownIsFoundAtOnce()
    {
        const QString outside = m_dir.filePath("outside/Haystack.cpp");
        QVERIFY(TestFiles::Write(outside, "// a needle in it\n"));
        auto form = ShownForm();
        QVERIFY(form);
        TipSearchPanel *panel = Search(*form, "needle");
        QVERIFY(panel);
        // Opening List.cpp puts the tree in C++/Files, which is where the dropped file is copied
        // to.
        QTest::keyClick(panel->Field(), Qt::Key_Return);
        QTRY_VERIFY(OpenTipOf(*form).endsWith("/List.cpp"));

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(outside)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        // The drop is sent only if the drag enter was accepted, as a real drag needs.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QTRY_VERIFY(QFile::exists(m_tips + "C++/Files/Haystack.cpp"));
        // The running search takes in the new tip at once, without retyping, and the results stay
        // in place of the tree.
        QTRY_VERIFY(form->StatusLine()->PanelText(0).startsWith("3 tips"));
        QCOMPARE(panel->ResultList()->model()->rowCount(), 3);
        QVERIFY(!form->findChild<QTreeView *>("TreeTips")->isVisible());
    }

    void ASavedTipIsShownAsSaved()
    {
        auto form = ShownForm();
        QVERIFY(form);
        TipSearchPanel *panel = Search(*form, "needle");
        QVERIFY(panel);
        QTRY_VERIFY(form->StatusLine()->PanelText(0).startsWith("2 tips"));
        QTest::keyClick(panel->Field(), Qt::Key_Return);
        auto *editor = form->findChild<QsciScintilla *>("AMemo1");
        QTRY_VERIFY(editor->hasFocus());
        // The typed x replaces the selected first hit "Needle".
        QTest::keyClicks(editor, "x"); // in place of the selected hit
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(TestFiles::Read(m_tips + "C++/Files/List.cpp"), QByteArray("// list\r\nthe x and the needle\r\n"));
        QTRY_VERIFY(form->StatusLine()->PanelText(0).startsWith("2 tips"));
        QListView *list = panel->ResultList();
        // After the save the row is rebuilt from the new text, which has one hit left.
        QTRY_VERIFY(list->model()->index(0, 0).data().toString().contains("List</B> <FONT color=\"#804040\">(1)"));
        QCOMPARE(list->currentIndex().row(), 0);
        // The list still knows where the user is: F3 goes on to the next result.
        QTest::keyClick(editor, Qt::Key_F3);
        QTest::keyClick(editor, Qt::Key_F3);
        QVERIFY(OpenTipOf(*form).endsWith("/Trim.cpp"));
    }

    void ABadRegularExpressionIsShownUnderTheFieldAndTheOptionsAreKept()
    {
        {
            auto form = ShownForm();
            QVERIFY(form);
            form->findChild<QAction *>("SearchRegularExpression1")->setChecked(true);
            // An unbalanced parenthesis is not a valid regular expression.
            TipSearchPanel *panel = Search(*form, "ne(dle");
            QVERIFY(panel);
            QTRY_VERIFY(panel->ErrorLabel()->isVisible());
            QVERIFY(!panel->ErrorLabel()->text().isEmpty());
            QCOMPARE(panel->ResultList()->model()->rowCount(), 0);

            // Mended, the query finds again and the error goes.
            panel->Field()->setText("ne+dle");
            QTRY_VERIFY(form->StatusLine()->PanelText(0).startsWith("2 tips"));
            QVERIFY(!panel->ErrorLabel()->isVisible());
        }
        // Only the regular-expression option was switched on, and the store holds exactly that one
        // flag.
        QCOMPARE(LoadSearchSettings(*m_store), (SearchSettings{false, false, true, false}));
        auto form = ShownForm();
        QVERIFY(form);
        // A new window takes the option back from the store.
        QVERIFY(form->findChild<QAction *>("SearchRegularExpression1")->isChecked());
    }
};

QTEST_MAIN(MainFormSearchTest)
#include "MainFormSearchTest.moc"
