// The search behind the search panel, without the main window: F3 and Shift+F3 walk the hits of the open tip and
// on through the results, a result opens at its hit only when its tip did open, the scope follows the selection,
// and the options outlive the program.
#include "app/widgets/SearchController.h"

#include "TestFiles.h"
#include "app/Settings.h"
#include "archive/ArchivePaths.h"
#include "localization/MessageTable.h"
#include "viewer/TipSearch.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Where the editor's selection lies: line, column in bytes, and the text.
struct Selection
{
    // -1 matches the initial values SelectionOf hands to getSelection.
    int Line = -1;
    int Column = -1;
    QString Text;

    // The defaulted comparison checks line, column and text, so a hit found at the right line but
    // the wrong column still fails.
    bool operator==(const Selection &) const = default;
};

// Only the selection's start and its text are kept; the end line and index are read and dropped.
Selection SelectionOf(TipEditor &editor)
{
    int lineFrom = -1, indexFrom = -1, lineTo = -1, indexTo = -1;
    editor.getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    return {lineFrom, indexFrom, editor.selectedText()};
}

} // namespace

namespace QTest {
// Lets QCOMPARE print a Selection on failure. QTest frees the returned string with delete[], hence
// qstrdup.
template <> char *toString(const Selection &selection)
{
    return qstrdup(qPrintable(
        QStringLiteral("line %1 column %2 \"%3\"").arg(selection.Line).arg(selection.Column).arg(selection.Text)));
}
} // namespace QTest

class SearchControllerTest final : public QObject
{
    Q_OBJECT

    // The panel and the editor in one window, as the main window holds them; a chosen result opens in the editor
    // unless the test keeps the tip open.
    struct Harness
    {
        // Members are built in declaration order, so Messages exists before the panel and editor
        // take it. Store is an INI file inside the folder, so a second Harness on the same folder
        // reads what the first one wrote. Panel and Editor are reparented to Window by the layout,
        // and Window deletes them. Controller is declared after Window, so it is destroyed first,
        // while the widgets it refers to still exist.
        explicit Harness(const QString &folder)
            : Store(folder + QStringLiteral("/store.conf"), QSettings::IniFormat), Panel(new TipSearchPanel(Messages)),
              Editor(new TipEditor(Messages))
        {
            // Set before SetTipsFolder and before the controller is built, both of which read it.
            Paths.TipsFolder = folder + QStringLiteral("/SNV.Tips/");
            auto *layout = new QVBoxLayout(&Window);
            layout->addWidget(Panel);
            layout->addWidget(Editor);
            Panel->SetTipsFolder(Paths.TipsFolder);
            // The lambdas capture this and read Selected and OpenTip at each call, so a test can
            // change them after construction. A Harness must therefore stay where it was made and
            // never be copied or moved.
            Controller = std::make_unique<SearchController>(
                *Panel, *Editor, AppSettings, Store, Messages, Paths, [this] { return Selected; },
                [this] { return OpenTip; });
            // Putting the actions on the window gives F3 and Shift+F3 to whichever child has
            // focus, as the editor tests rely on.
            Window.addAction(Controller->ForwardKey());
            Window.addAction(Controller->BackKey());
            // The panel is the connection's context, so the handler goes with it. OpenTip changes
            // only when the editor did load the result. KeepOpenTip stands for a tip that must
            // stay open, which leaves OpenTip unchanged.
            QObject::connect(Controller.get(), &SearchController::ResultChosen, Panel,
                             [this](const TipSearchResult &result) {
                                 if (KeepOpenTip || !Editor->LoadTip(result.Path()))
                                     return;
                                 OpenTip = result.Path();
                             });
        }

        // Key clicks need an active window; this returns false if activation does not come within
        // QTest's default wait.
        bool Show()
        {
            Window.resize(500, 400);
            Window.show();
            Window.activateWindow();
            return QTest::qWaitForWindowActive(&Window);
        }

        /// The query typed and the results there; the best one opened by Enter.
        bool SearchAndOpen(const QString &query, int results)
        {
            // The wait returns false if the row count never equals results, for instance when a
            // search finds more tips than expected.
            Panel->Field()->setFocus();
            Panel->Field()->setText(query);
            if (!QTest::qWaitFor([&] { return Panel->ResultList()->model()->rowCount() == results; }))
                return false;
            QTest::keyClick(Panel->Field(), Qt::Key_Return);
            return true;
        }

        MessageTable Messages;
        Settings AppSettings;
        ArchivePaths Paths;
        QSettings Store;
        QWidget Window;
        TipSearchPanel *Panel = nullptr;
        TipEditor *Editor = nullptr;
        std::unique_ptr<SearchController> Controller;
        QString Selected;
        QString OpenTip;
        bool KeepOpenTip = false;
    };

private slots:
    void initTestCase() { qRegisterMetaType<TipSearchResult>(); }

    // Worked through: Most has hits at (0,0), (1,0) and (2,0), and Less has "x needle" at (0,2)
    // and "yy needle" at (1,3). F3 from (2,0) opens Less, which is the second ResultChosen. F3
    // from Less's last hit, with no result after it, wraps to (0,2) without opening anything.
    // Shift+F3 from (0,2) reopens Most, which is the third ResultChosen.
    void F3WalksTheHitsOfTheTipAndOnThroughTheResults()
    {
        QTemporaryDir folder;
        const QString tips = folder.path() + QStringLiteral("/SNV.Tips/");
        // More hits rank first: "Most" is the first result, "Less" the second.
        QVERIFY(TestFiles::Write(tips + "C/S/Most.txt", "needle 1\nneedle 2\nneedle 3\n"));
        QVERIFY(TestFiles::Write(tips + "C/S/Less.txt", "x needle\nyy needle\n"));
        Harness h(folder.path());
        QVERIFY(h.Show());
        QSignalSpy chosen(h.Controller.get(), &SearchController::ResultChosen);

        // The spy is attached before Enter, because the result may be chosen only after the key
        // click returns.
        QVERIFY(h.SearchAndOpen(QStringLiteral("needle"), 2));
        QTRY_COMPARE(chosen.count(), 1);
        QCOMPARE(h.OpenTip, tips + "C/S/Most.txt");
        QTRY_VERIFY(h.Editor->hasFocus());
        QCOMPARE(SelectionOf(*h.Editor), (Selection{0, 0, "needle"}));

        const auto press = [&h](Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(h.Editor, Qt::Key_F3, modifiers);
            return SelectionOf(*h.Editor);
        };
        QCOMPARE(press(Qt::NoModifier), (Selection{1, 0, "needle"}));
        QCOMPARE(press(Qt::NoModifier), (Selection{2, 0, "needle"}));
        QCOMPARE(press(Qt::ShiftModifier), (Selection{1, 0, "needle"}));
        QCOMPARE(press(Qt::NoModifier), (Selection{2, 0, "needle"}));
        // Past the tip's last hit: the next result opens at its hit.
        QCOMPARE(press(Qt::NoModifier), (Selection{0, 2, "needle"}));
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(h.OpenTip, tips + "C/S/Less.txt");
        QCOMPARE(press(Qt::NoModifier), (Selection{1, 3, "needle"}));
        // After the last result the tip's hits go round.
        QCOMPARE(press(Qt::NoModifier), (Selection{0, 2, "needle"}));
        QCOMPARE(chosen.count(), 2);
        // Before the tip's first hit: the result before opens.
        press(Qt::ShiftModifier);
        QCOMPARE(chosen.count(), 3);
        QCOMPARE(h.OpenTip, tips + "C/S/Most.txt");
    }

    // With no search shown, Shift+F3 emits nothing and keeps focus in the editor. F3 asks for the
    // tips page and moves focus into the field.
    void F3OutsideTheEditorGoesToTheSearchField()
    {
        QTemporaryDir folder;
        Harness h(folder.path());
        QVERIFY(h.Show());
        QSignalSpy page(h.Controller.get(), &SearchController::TipsPageWanted);
        h.Editor->setFocus();
        // No search shown: F3 in the editor starts one; Shift+F3 does nothing.
        QTest::keyClick(h.Editor, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(page.count(), 0);
        QVERIFY(h.Editor->hasFocus());
        QTest::keyClick(h.Editor, Qt::Key_F3);
        QCOMPARE(page.count(), 1);
        QTRY_VERIFY(h.Panel->Field()->hasFocus());
    }

    // The tip is loaded by hand and kept open. ResultChosen is still emitted, but the controller
    // must neither focus the editor nor select a hit in the wrong tip.
    void AResultWhoseTipDidNotOpenIsNotSelectedIn()
    {
        QTemporaryDir folder;
        const QString tips = folder.path() + QStringLiteral("/SNV.Tips/");
        QVERIFY(TestFiles::Write(tips + "C/S/Found.txt", "one needle\n"));
        QVERIFY(TestFiles::Write(tips + "C/S/Edited.txt", "kept edits\n"));
        Harness h(folder.path());
        QVERIFY(h.Show());
        QVERIFY(h.Editor->LoadTip(tips + "C/S/Edited.txt"));
        h.OpenTip = tips + "C/S/Edited.txt";
        h.KeepOpenTip = true;
        QSignalSpy chosen(h.Controller.get(), &SearchController::ResultChosen);

        QVERIFY(h.SearchAndOpen(QStringLiteral("needle"), 1));
        QTRY_COMPARE(chosen.count(), 1);
        QVERIFY(!h.Editor->hasFocus());
        QCOMPARE(SelectionOf(*h.Editor).Text, QString());
    }

    // The window is never shown. "Searching..." is emitted within setText, which is why it is
    // compared without waiting, while the count follows later. ActiveChanged is emitted within
    // setText and within clear, which is why both are checked at once. value(0) yields an empty
    // entry instead of failing an index check.
    void TheStatusLineHearsOfTheSearchAndTheTreeComesBack()
    {
        QTemporaryDir folder;
        QVERIFY(TestFiles::Write(folder.path() + "/SNV.Tips/C/S/One.txt", "needle\n"));
        Harness h(folder.path());
        QSignalSpy counts(h.Controller.get(), &SearchController::CountChanged);
        QSignalSpy active(h.Controller.get(), &SearchController::ActiveChanged);

        h.Panel->Field()->setText(QStringLiteral("needle"));
        QCOMPARE(counts.value(0).value(0).toString(), QStringLiteral("Searching..."));
        QTRY_COMPARE(counts.count(), 2);
        QVERIFY2(counts.at(1).at(0).toString().startsWith("1 tip - "), qPrintable(counts.at(1).at(0).toString()));
        QCOMPARE(active.value(0), QVariantList{true});
        h.Panel->Field()->clear();
        QCOMPARE(active.value(1), QVariantList{false});
    }

    // The root is "/a/SNV.Tips/". A tip path gives its language and category, and a folder path
    // gives whatever levels it names. The root, an empty path and a path under another root all
    // give an empty scope.
    void TheScopeFollowsTheSelection_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("category");
        QTest::newRow("a selected tip narrows to its category") << "/a/SNV.Tips/C++/Strings/Trim.cpp"
                                                                << "C++"
                                                                << "Strings";
        QTest::newRow("a selected category narrows to itself") << "/a/SNV.Tips/C++/Strings/"
                                                               << "C++"
                                                               << "Strings";
        QTest::newRow("a selected language narrows to itself") << "/a/SNV.Tips/C++/"
                                                               << "C++"
                                                               << "";
        QTest::newRow("the archive itself is no scope") << "/a/SNV.Tips/"
                                                        << ""
                                                        << "";
        QTest::newRow("nothing selected is no scope") << ""
                                                      << ""
                                                      << "";
        QTest::newRow("a path outside the archive is no scope") << "/b/SNV.Tips/C++/Strings/"
                                                                << ""
                                                                << "";
    }

    void TheScopeFollowsTheSelection()
    {
        QFETCH(QString, path);
        QFETCH(QString, language);
        QFETCH(QString, category);
        QCOMPARE(SearchController::ScopeOfPath(QStringLiteral("/a/SNV.Tips/"), path),
                 (TipSearchScope{language, category}));
    }

    // The inner block destroys the first Harness and its QSettings, which writes store.conf before
    // the next Harness reads it. Only WholeWords was toggled, so NamesOnly must keep its default.
    void TheOptionsAreKeptForTheNextStart()
    {
        QTemporaryDir folder;
        {
            Harness h(folder.path());
            QCOMPARE(h.Panel->Options().WholeWords, false);
            auto *wholeWords = h.Panel->findChild<QAction *>(QStringLiteral("SearchWholeWords1"));
            QVERIFY(wholeWords);
            wholeWords->setChecked(true);
        }
        Harness next(folder.path());
        QCOMPARE(next.Panel->Options().WholeWords, true);
        QCOMPARE(next.Panel->Options().NamesOnly, false);
    }
};

// The panel and editor are widgets, so the test needs a full application.
QTEST_MAIN(SearchControllerTest)
#include "SearchControllerTest.moc"
