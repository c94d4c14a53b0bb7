/*
 * Qt Test cases that drive the main window, TMainForm, and check what a user would see or what
 * lands on disk: first start, the autostart entry, language, window geometry, pages, closing and
 * the tray, the status line, drag and drop, and the tips tree across archive commands. Each test
 * writes its keys into the fixture's store and syncs it before building a form with NewForm, so
 * the form reads those values as it is made. A form made frame first gets its widgets in a later
 * step, and several tests check that input, callbacks and minimising before that step still reach
 * them. Modal windows are answered by timers polling QApplication::activeModalWidget, because the
 * test's own call stays blocked in the modal loop until they close.
 */
#include "MainFormFixture.h"
#include "TestFiles.h"
#include "app/Autostart.h"
#include "app/Settings.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/StatusLine.h"
#include "app/widgets/WindowPresence.h"
#include "archive/ArchivePaths.h"
#include "archive/TipsTreeModel.h"
#include "localization/MessageTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <Qsci/qsciscintilla.h>

#include <limits>

// The main window on a private settings file and data folder.
// The tree as its nodes in order: level and name.
static QStringList Nodes(const TipsTree &tree)
{
    // Walks the flat node array in index order, so two trees compare equal only with the same
    // names at the same levels in the same sequence; a node at level 1 named Strings gives "1
    // Strings".
    QStringList nodes;
    for (int node = 0; node < tree.Size(); ++node)
        nodes << QString::number(tree.Level(node)) + u' ' + tree.Name(node).toString();
    return nodes;
}

// QObject comes first among the bases, as moc requires for a Q_OBJECT class; the fixture is a
// private base and supplies the store, paths, scratch folder and form factories.
class MainFormTest final : public QObject, MainFormFixture
{
    Q_OBJECT

    // Answers the modal windows the first start opens (the language choice) as soon as they appear.
    static void CloseModalWindowsSoon(QObject *context)
    {
        // Parented to the context, so it dies with the form; until then it fires every 50 ms and
        // closes every modal that turns up, not only the first.
        auto *timer = new QTimer(context);
        QObject::connect(timer, &QTimer::timeout, context, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        timer->start(50);
    }

    // Needs the widgets made: a frame-first form has no PageControl yet, and the result assumes a
    // current page exists.
    static QString PageName(const TMainForm &form) { return form.PageControl()->currentWidget()->objectName(); }

    // Looks pages up by object name, so a test keeps working if the tab order changes; -1 means no
    // page of that name.
    static int PageIndex(const TMainForm &form, const QString &name)
    {
        for (int i = 0; i < form.PageControl()->count(); ++i) {
            if (form.PageControl()->widget(i)->objectName() == name)
                return i;
        }
        return -1;
    }

private slots:
    // Qt Test runs init before every test function and every data row, so no test starts from a
    // store another one changed.
    void init()
    {
        ResetStore(); // English: only the first-start test starts without a language
    }

    void FirstStartWritesTheSettingsAndShowsTheTipsPage()
    {
        // Without a Language key the form treats the start as the first one; sync puts the removal
        // on disk before the form reads the store.
        m_store->remove("Language");
        m_store->sync();
        auto form = NewForm();
        QVERIFY(form->IsFirstStart());
        // The first start fills in English itself, before anything is shown.
        QCOMPARE(m_store->value("Language").toString(), QString("English"));
        QCOMPARE(PageName(*form), QString("ATS_Tips"));
        // Armed before show, since the language choice that the first show opens is modal and
        // would otherwise keep qWaitForWindowExposed waiting.
        CloseModalWindowsSoon(form.get());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // m_settings is the object the form writes its options into, so it reflects what the first
        // show switched on.
        QVERIFY2(m_settings.Minimize && m_settings.AutoStart && m_settings.Minimized,
                 "the first show switches on the tray and autostart options");
    }

    void TheAutostartEntryIsRepairedAtEveryStart_data()
    {
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<bool>("present");
        // An entry left by the program run from another folder: the file exists, yet its Exec and
        // Path name a place that is not this program.
        const QByteArray moved("[Desktop Entry]\nExec=\"/old/place/SNV\" auto\nPath=/old/place/\n");
        QTest::newRow("a deleted entry comes back") << true << QByteArray() << true;
        QTest::newRow("the entry of a moved program starts this one") << true << moved << true;
        QTest::newRow("with autostart off the entry goes") << false << moved << false;
    }
    void TheAutostartEntryIsRepairedAtEveryStart()
    {
        QFETCH(bool, autoStart);
        QFETCH(QByteArray, existing);
        QFETCH(bool, present);
        // The path follows the XDG autostart layout, an autostart folder under XDG_CONFIG_HOME.
        const QString entry = AutostartEntryPath(qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/");
        // Every row starts with no entry, then writes the old one only when the row gives one.
        QFile::remove(entry);
        if (!existing.isEmpty())
            QVERIFY(TestFiles::Write(entry, existing));
        // Options are stored as 0 or 1, the same form the other tests use for every boolean key.
        m_store->setValue("AutoStart", int(autoStart));
        m_store->sync();
        // Only constructing the form is needed: the entry is repaired at construction, with no
        // show.
        NewForm();
        QCOMPARE(QFile::exists(entry), present);
        // The executable that runs is this test, whatever name the paths were computed from.
        if (present)
            QVERIFY2(AutostartEntryPointsAt(QString::fromUtf8(TestFiles::Read(entry)),
                                            QCoreApplication::applicationFilePath(), m_paths.ProgramFolder),
                     TestFiles::Read(entry).constData());
    }

    void AStoredLanguageWithoutItsFileStaysChosen()
    {
        // Puts the program in bin and the data, with its language folder, under the scratch
        // folder.
        m_paths = ComputeStartupPaths(m_dir.filePath("bin/SNV"), m_dir.filePath("data") + "/");
        // A language file that exists but is not the stored one, so a fallback to any file present
        // would show its TIPPS caption.
        QVERIFY(TestFiles::Write(m_paths.LanguageFolder + "Deutsch.lng", "MainForm.ATS_Tips.caption=TIPPS\n"));
        // A stored language that has no file in the language folder.
        m_store->setValue("Language", "Klingon");
        m_store->sync();
        {
            auto form = NewForm();
            QVERIFY(!form->IsFirstStart());
            // Read while the form exists; the English caption shows that no other language file
            // was taken in place of the missing one.
            const QString tab = form->PageControl()->tabText(PageIndex(*form, "ATS_Tips"));
            QVERIFY2(tab.contains("TIPS LIST"), qPrintable(tab));
        }
        QFile::remove(m_paths.LanguageFolder + "Deutsch.lng");
        // Read after the inner scope destroyed the form, so saving at exit also kept the stored
        // name instead of writing the language actually shown.
        QCOMPARE(m_store->value("Language").toString(), QString("Klingon"));
    }

    // The texts the widgets look up as they are made come in the stored language, and those it leaves out go to
    // the log of missing translations: both used to stay English, unlogged, because the language came later.
    void TheWidgetsAreMadeInTheStoredLanguage()
    {
        m_paths = ComputeStartupPaths(m_dir.filePath("bin/SNV"), m_dir.filePath("data") + "/");
        QVERIFY(
            TestFiles::Write(m_paths.LanguageFolder + "Testish.lng", "msg[001]=Testish\nmsg[233]=KEEP A HISTORY\n"));
        m_store->setValue("Language", "Testish");
        m_store->sync();
        const QString log = m_dir.filePath("data/Missing Translations.log");
        // The table that logs misses into this file; it is passed to the form directly, so the log
        // path is known here.
        MessageTable messages(log);
        {
            // Made in place rather than through NewForm so this message table is the one the
            // widgets use; the inner scope ends it before the log is read.
            TMainForm form(m_paths, m_settings, *m_store, messages, {"SNV"}, TMainForm::Creation::Whole);
            auto *keepHistory = form.findChild<QAbstractButton *>("CB_History");
            QVERIFY(keepHistory);
            // The checkbox caption comes from the stored language file, so the language was in
            // force when the widget was made.
            QCOMPARE(keepHistory->text(), QString("KEEP A HISTORY"));
        }
        // Split into lines so each logged text can be counted; the missing label must be written
        // exactly once however many times it is looked up.
        const QByteArrayList logged = TestFiles::Read(log).split('\n');
        QVERIFY2(logged.contains("Sync with (URL or folder):"), TestFiles::Read(log).constData());
        QCOMPARE(logged.count("Sync with (URL or folder):"), 1);
        // A menu caption is a component text, which component lines translate: not a missing message.
        QVERIFY2(!logged.contains("Search Tips"), TestFiles::Read(log).constData());
        // The language file is deleted once the form and its checks are done.
        QFile::remove(m_paths.LanguageFolder + "Testish.lng");
    }

    // Without an update host there is nobody to ask: the notice says so instead of blaming the connection.
    void DoCheckNowWithoutAnUpdateHostSaysNoSourceIsConfigured()
    {
        // ShownForm may give null, hence the check before any use.
        auto form = ShownForm();
        QVERIFY(form);
        auto *link = form->findChild<QLabel *>("L_Check");
        QVERIFY(link);
        QString instruction;
        QString content;
        // Lives on this stack frame; it keeps polling while the key click below sits in the
        // notice's modal loop.
        QTimer answer;
        connect(&answer, &QTimer::timeout, form.get(), [&instruction, &content] {
            QWidget *modal = QApplication::activeModalWidget();
            // Modals without a TaskInstruction label are left alone; the lambda waits for the task
            // notice.
            auto *shown = modal ? modal->findChild<QLabel *>("TaskInstruction") : nullptr;
            if (!shown)
                return;
            instruction = shown->text();
            // The notice's body is read too, so the test can check which cause it names.
            content = modal->findChild<QLabel *>("TaskContent")->text();
            modal->close();
        });
        answer.start(20);
        QTest::keyClick(link, Qt::Key_Space);
        // Up to ten seconds, since the notice may come only after the check work has run.
        QTRY_VERIFY_WITH_TIMEOUT(!instruction.isEmpty(), 10000);
        QCOMPARE(instruction, QString("No update source is configured"));
        QVERIFY2(content.contains("MakerHost") && !content.contains("Internet"), qPrintable(content));
        // The link must end up enabled again once the notice is closed.
        QTRY_VERIFY(link->isEnabled());
    }

    // Each row once overflowed, asked for gigabytes of window or saved a blank tips page again at exit.
    void DamagedGeometryGivesAWindowOnTheScreen_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        // The extremes of int: with Width and Height at the greatest value, a right edge computed
        // as Left + Width leaves the int range for any Left above zero.
        const int least = std::numeric_limits<int>::min();
        const int most = std::numeric_limits<int>::max();
        QTest::newRow("a top beyond the screen with the least height") << QVariantMap{{"Top", 5000}, {"Height", least}};
        QTest::newRow("the least width with a tree 1 wide") << QVariantMap{{"Width", least}, {"TreeWidth", 1}};
        QTest::newRow("the greatest width and height") << QVariantMap{{"Width", most}, {"Height", most}};
        QTest::newRow("the greatest tree width") << QVariantMap{{"TreeWidth", most}};
        QTest::newRow("the least position") << QVariantMap{{"Left", least}, {"Top", least}};
    }
    void DamagedGeometryGivesAWindowOnTheScreen()
    {
        QFETCH(QVariantMap, stored);
        // Writes only the row's keys; every other geometry key keeps what the store was reset to.
        for (auto value = stored.cbegin(); value != stored.cend(); ++value)
            m_store->setValue(value.key(), value.value());
        m_store->sync();
        {
            auto form = NewForm();
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            const QRect screen = form->screen()->availableGeometry();
            // The frame, decorations included, must lie in the available area; QTRY because the
            // window system may still move or resize it after exposure.
            QTRY_VERIFY2(screen.contains(form->frameGeometry()), qPrintable(QDebug::toString(form->frameGeometry())));
            // The splitter's first size is the tree panel and the second the edit panel, and
            // neither may fall under its minimum.
            const QList<int> panels = form->findChild<QSplitter *>("Splites1")->sizes();
            // value returns 0 for a missing entry, so a splitter with fewer than two panels fails
            // the check too.
            QVERIFY2(panels.value(0) >= MinimumTreeWidth && panels.value(1) >= MinimumEditWidth,
                     qPrintable(QDebug::toString(panels)));
        }
        // Checked after the form is gone, so these are the values saved at exit, which must fit
        // the primary screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(m_store->value("Width").toInt() <= screen.width());
        QVERIFY(m_store->value("Height").toInt() <= screen.height());
        // The saved tree width must leave room for the edit panel: with a stored Width of 800 it
        // may be at most 800 minus MinimumEditWidth.
        const int treeWidth = m_store->value("TreeWidth").toInt();
        QVERIFY2(treeWidth >= MinimumTreeWidth && treeWidth <= m_store->value("Width").toInt() - MinimumEditWidth,
                 qPrintable(QString::number(treeWidth)));
    }

    void AtItsSmallestTheWindowShowsEveryToolButtonAndTheWholeEditPanel()
    {
        auto form = NewForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // QTRY on the size, since the window system may apply the resize later.
        form->resize(form->minimumSize());
        QTRY_COMPARE(form->size(), form->minimumSize());
        // The window has three toolbars, numbered from 1 here.
        for (int number = 1; number <= 3; ++number) {
            QToolBar *bar = form->Surfaces()->ToolBar(number);
            for (QAction *action : bar->actions()) {
                if (action->isSeparator())
                    continue;
                // A button hidden behind the toolbar's overflow extension is not visible, or not
                // inside the bar's rect, so both cases fail.
                const QWidget *button = bar->widgetForAction(action);
                QVERIFY2(button && button->isVisible() && bar->rect().contains(button->geometry()),
                         qPrintable(action->objectName()));
            }
        }
        // The editor's scroll bars lie at the panel's right and bottom edges.
        const auto *memo = form->findChild<QWidget *>("PanelMemo");
        // The panel's rect in window coordinates, for comparing with the window's own rect.
        const QRect inWindow(memo->mapTo(form.get(), QPoint(0, 0)), memo->size());
        QVERIFY2(form->rect().contains(inWindow), qPrintable(QDebug::toString(inWindow)));
    }

    void PageSwitching()
    {
        auto form = NewForm();
        QTabWidget *pages = form->PageControl();
        // Setup is made current first so the later check shows where the About page leaves the
        // selection.
        pages->setCurrentIndex(PageIndex(*form, "ATS_Setup"));
        QCOMPARE(PageName(*form), QString("ATS_Setup"));
        QString opened;
        // Closes the About window after 100 ms, since setCurrentIndex below does not return while
        // it is open.
        QTimer::singleShot(100, form.get(), [&opened] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                modal->close();
            }
        });
        // Choosing About opens a modal AboutForm and then puts the selection back on the page that
        // was current before.
        pages->setCurrentIndex(PageIndex(*form, "ATS_About"));
        QCOMPARE(opened, QString("AboutForm"));
        QCOMPARE(PageName(*form), QString("ATS_Setup"));
        pages->setCurrentIndex(PageIndex(*form, "ATS_Help"));
        // The Menu tab does not become the current page; Help, chosen just before, stays current.
        pages->setCurrentIndex(PageIndex(*form, "ATS_Menu"));
        QCOMPARE(PageName(*form), QString("ATS_Help"));
    }

    void TheMenuButtonDropsTheMainMenuWithoutSwitchingPages()
    {
        auto form = NewForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QMenu *menu = form->Surfaces()->MainMenu();
        // Counts the menu's aboutToShow signals to prove the button opened this menu.
        QSignalSpy shown(menu, &QMenu::aboutToShow);
        auto *button = form->findChild<QPushButton *>("B_Menu");
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // Checked as soon as the click returns, so the menu must open without a blocking loop of
        // its own.
        QCOMPARE(shown.count(), 1);
        QCOMPARE(PageName(*form), QString("ATS_Tips"));
        // Closes the popup so it does not stay open after the test.
        menu->hide();
    }

    void AFrameFirstStartShowsTheWindowBeforeItsWidgets()
    {
        // One tip, which the status line then counts as "1 Tip".
        TestFiles::Write(m_tips + "C++/Strings/Join.cpp", "x");
        auto form = NewForm({"SNV"}, TMainForm::Creation::FrameFirst);
        QVERIFY(!form->IsCreated());
        QVERIFY(!form->PageControl());
        // The frame already has its title while it has no widgets.
        QCOMPARE(form->windowTitle(), QString("Snipvault"));
        QStringList steps;
        // Captures the form by reference; when it runs it records whether the widgets were made by
        // then.
        form->WhenCreated([&steps, &form] { steps << (form->IsCreated() ? "made" : "too early"); });
        // A second callback, to check that queued callbacks run in the order they were registered.
        form->WhenCreated([&steps] { steps << "second"; });
        // Counts FirstFrameShown, which must be emitted exactly once.
        QSignalSpy firstFrame(form.get(), &TMainForm::FirstFrameShown);

        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The callbacks only run once the window has been shown, and after the widgets are made.
        QTRY_COMPARE(steps, (QStringList{"made", "second"}));
        QTRY_COMPARE(firstFrame.count(), 1);
        // What a whole start shows: the tips page with the archive read, on a window that keeps its place.
        QCOMPARE(PageName(*form), QString("ATS_Tips"));
        QVERIFY(form->PageControl()->isVisible());
        // QTRY because the archive is read after the widgets are made; the first panel reports the
        // tip count.
        QTRY_VERIFY2(form->StatusLine()->PanelText(0).contains("1 Tip"), qPrintable(form->StatusLine()->PanelText(0)));
        // Registered after creation, so it must still run, directly or queued, rather than wait
        // for a creation that has already happened.
        form->WhenCreated([&steps] { steps << "later"; });
        QTRY_COMPARE(steps.size(), 3);
    }

    // A form made frame first, shown, painted and active, whose widgets are not made yet: the window system's
    // events come before the step that makes them.
    std::unique_ptr<TMainForm> FrameShownAndActive()
    {
        auto form = NewForm({"SNV"}, TMainForm::Creation::FrameFirst);
        form->show();
        form->activateWindow();
        // At most five rounds, and without user input, so nothing from the keyboard or mouse is
        // delivered to the bare frame here.
        for (int round = 0; round < 5 && !form->isActiveWindow(); ++round)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Null when the window did not become active or the widgets were already made, so callers
        // fail at QVERIFY(form) rather than test the wrong state.
        return form->isActiveWindow() && !form->IsCreated() ? std::move(form) : nullptr;
    }

    void AKeyTypedBeforeTheWidgetsReachesThem()
    {
        // Two languages, so the tree has a second top-level row the key can move the selection to.
        TestFiles::Write(m_tips + "C++/Strings/Join.cpp", "x");
        TestFiles::Write(m_tips + "Go/Basics/Hello.go", "x");
        auto form = FrameShownAndActive();
        QVERIFY(form);
        // Through the window, as the window system delivers it: the tree, focused as at any start, takes it.
        QTest::keyClick(form->windowHandle(), Qt::Key_Down);
        // Checked at once after the click: delivering the key made the widgets before the tree
        // handled it.
        QVERIFY(form->IsCreated());
        const QModelIndex current = form->findChild<QTreeView *>("TreeTips")->currentIndex();
        // Go/ becoming current shows the tree handled the key rather than the key being lost while
        // the widgets were missing.
        QCOMPARE(current.data(TipsTreeModel::PathRole).toString(), m_tips + "Go/");
    }

    void AClickBeforeTheWidgetsReachesThem()
    {
        // Where the Menu button lies in a window of the same settings.
        QPoint menuButton;
        {
            // A whole form made with the same store gives the button's place, since the
            // frame-first form has no button to ask yet.
            auto whole = NewForm();
            whole->show();
            QVERIFY(QTest::qWaitForWindowExposed(whole.get()));
            const auto *button = whole->findChild<QPushButton *>("B_Menu");
            // Mapped into window coordinates, the same frame the click on the window handle uses.
            menuButton = button->mapTo(whole.get(), button->rect().center());
        }
        auto form = FrameShownAndActive();
        QVERIFY(form);
        // The click goes to the QWindow, the way the window system delivers it, at a point with no
        // widget under it yet.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, menuButton);
        QVERIFY(form->IsCreated());
        // QTRY since the main menu may open after the click returns.
        QTRY_VERIFY(form->Surfaces()->MainMenu()->isVisible());
        form->Surfaces()->MainMenu()->hide();
    }

    void ClosingFollowsTheCloseSetting_data()
    {
        QTest::addColumn<bool>("closeToTray");
        QTest::addColumn<bool>("beforeTheWidgets");
        QTest::newRow("Close on hides the window and keeps running") << true << false;
        QTest::newRow("Close off ends the program") << false << false;
        QTest::newRow("Close on, before the widgets are made") << true << true;
        QTest::newRow("Close off, before the widgets are made") << false << true;
    }
    void ClosingFollowsTheCloseSetting()
    {
        QFETCH(bool, closeToTray);
        QFETCH(bool, beforeTheWidgets);
        // Close is stored as 0 or 1 to choose between hiding and ending.
        m_store->setValue("Close", int(closeToTray));
        m_store->sync();
        auto form = NewForm({"SNV"}, beforeTheWidgets ? TMainForm::Creation::FrameFirst : TMainForm::Creation::Whole);
        form->show();
        // Rows made frame first do not wait for exposure, so close can come before the widgets
        // exist.
        if (!beforeTheWidgets)
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // close returns false when the close event was ignored, which is what hiding instead of
        // ending looks like from here.
        QCOMPARE(form->close(), !closeToTray);
        if (closeToTray)
            QVERIFY(form->isMinimized() || !form->isVisible());
        else
            QVERIFY(m_store->contains("TreeWidth"));
    }

    void ExitEndsTheProgramEvenWithCloseOn()
    {
        // Close to tray is on, so only Exit itself makes the window go away.
        m_store->setValue("Close", 1);
        m_store->sync();
        auto form = NewForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Triggering the toolbar action runs the command synchronously, so the window is hidden as
        // soon as this returns.
        form->Surfaces()->ToolButton(Command::Exit)->trigger();
        QVERIFY(!form->isVisible());
    }

    void TheWakeUpRestoresAMinimisedWindow()
    {
        auto form = NewForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Help is made current so the wake-up can be seen to switch back to the tips page.
        form->PageControl()->setCurrentIndex(PageIndex(*form, "ATS_Help"));
        form->showMinimized();
        QTRY_VERIFY(form->isMinimized());
        // A second start passes its command line; the file argument is ignored and only the
        // wake-up counts.
        form->Presence()->HandleCommandLine({"/opt/SNV", "ignored.txt"});
        QTRY_VERIFY(!form->isMinimized());
        QVERIFY(form->isVisible());
        QCOMPARE(PageName(*form), QString("ATS_Tips"));
    }

    void AWindowMinimisedBeforeItsWidgetsGetsThemForTheTray_data()
    {
        QTest::addColumn<int>("minimizeToTray");
        QTest::newRow("Minimize to Tray Bar on: made at once") << 1;
        QTest::newRow("off: nothing to do until it is shown") << 0;
    }

    void AWindowMinimisedBeforeItsWidgetsGetsThemForTheTray()
    {
        QFETCH(int, minimizeToTray);
        // With Minimize on, minimising means going to the tray, and the widgets are made right
        // then.
        m_store->setValue("Minimize", minimizeToTray);
        m_store->sync();
        auto form = NewForm({"SNV"}, TMainForm::Creation::FrameFirst);
        form->showMinimized();
        QTRY_VERIFY(form->isMinimized());
        // Lets any queued creation step run before the check.
        QCoreApplication::processEvents();
        QCOMPARE(form->IsCreated(), minimizeToTray == 1);
        if (form->IsCreated())
            QVERIFY(form->Presence());
    }

    void AutoStartWithStartMinimizedDoesNotShowTheWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<bool>("shown");
        // The first row spells the argument AUTO, so it is recognised in upper case too.
        QTest::newRow("auto with Start minimized stays hidden") << QStringList{"SNV", "AUTO"} << true << false;
        QTest::newRow("auto without Start minimized shows") << QStringList{"SNV", "auto"} << false << true;
        // Any argument other than auto makes the window show, even with Start minimized on.
        QTest::newRow("another argument shows") << QStringList{"SNV", "tip.txt"} << true << true;
    }
    void AutoStartWithStartMinimizedDoesNotShowTheWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, minimized);
        QFETCH(bool, shown);
        m_store->setValue("Minimized", int(minimized));
        m_store->sync();
        // Asked without showing the form: the decision comes from the arguments and the stored
        // options alone.
        QCOMPARE(NewForm(arguments)->ShowAtStart(), shown);
    }

    void ShowToolBarHidesAllThreeBars()
    {
        auto form = NewForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QAction *entry = form->Surfaces()->MenuEntry(Command::ShowToolBar);
        // The toolbars start shown, so the entry starts checked.
        QVERIFY(entry->isChecked());
        // The one entry switches all three toolbars at once.
        entry->trigger();
        for (int bar = 1; bar <= 3; ++bar)
            QVERIFY(!form->Surfaces()->ToolBar(bar)->isVisible());
        QVERIFY(!entry->isChecked());
    }

    void TheWelcomeEntryHidesAndShowsThePanel()
    {
        auto form = NewForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The panel is found by object name; the menu entry mirrors its visibility.
        auto *welcome = form->findChild<QWidget *>("Welcome");
        QAction *entry = form->Surfaces()->MenuEntry(Command::ShowWelcome);
        QVERIFY(welcome->isVisible() && entry->isChecked());
        entry->trigger();
        QVERIFY(!entry->isChecked());
        QVERIFY(!welcome->isVisible());
        entry->trigger();
        QVERIFY(entry->isChecked());
        QVERIFY(welcome->isVisible());
        // The panel's own link only ever hides it.
        form->findChild<QPushButton *>("L_Welcome")->click();
        QVERIFY(!entry->isChecked());
        QVERIFY(!welcome->isVisible());
    }

    void TheStatusLineShowsTheLongPartOfAHint()
    {
        auto form = NewForm();
        // A hint with a short and a long part split by '|'; only "Writes the tip to disk" reaches
        // panel 1.
        QStatusTipEvent tip("Save|Writes the tip to disk");
        QApplication::sendEvent(form.get(), &tip);
        QCOMPARE(form->StatusLine()->PanelText(1), QString("Writes the tip to disk"));
    }

    void StatusPanelWidthsFollowTheResolution()
    {
        // A plain function, checked without a window: for the same 1000 width, at 120 the first
        // panel is 50 wider and the second 100 narrower than at 96.
        QCOMPARE(TStatusLine::PanelWidths(1000, 96), std::make_pair(250, 600));
        QCOMPARE(TStatusLine::PanelWidths(1000, 120), std::make_pair(300, 500));
    }

    void ASetupChangeIsInTheSettingsFileAtOnce()
    {
        auto form = NewForm();
        auto *hotKey = form->findChild<QAbstractButton *>("CB_HotKey");
        QVERIFY(hotKey);
        // The hot key option starts unchecked, so a single click turns it on.
        QVERIFY(!hotKey->isChecked());
        hotKey->click();
        // What another process reads now, with the window still open: a kill from here on keeps the change.
        const QSettings file(m_dir.filePath("store.conf"), QSettings::IniFormat);
        // The hot key checkbox is saved under the key Shortcuts.
        QCOMPARE(file.value("Shortcuts").toInt(), 1);
    }

    void ATipOpensInTheEditorAndFilesDroppedOnTheWindowJoinItsCategory()
    {
        const QString category = m_dir.filePath("data/ZOR/SNV/SNV.Tips/C++/Strings/");
        const QString otherCategory = m_dir.filePath("data/ZOR/SNV/SNV.Tips/C++/Files/");
        // Written with CRLF line ends in one category, with a second category made as another drop
        // target.
        QVERIFY(TestFiles::Write(category + "Trim.cpp", "// trim\r\nint x = 1;\r\n"));
        QVERIFY(TestFiles::Write(otherCategory + "List.cpp", "// list\n"));
        // A file outside the archive; dropping it copies it in.
        const QString outside = m_dir.filePath("outside/Split.cpp");
        QVERIFY(TestFiles::Write(outside, "int y = 2;\n"));
        // Local, RememberTip and LastTip together make the form reopen Trim.cpp at start.
        m_store->setValue("Local", 1);
        m_store->setValue("RememberTip", 1);
        m_store->setValue("LastTip", category + "Trim.cpp");
        m_store->sync();
        auto form = NewForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        auto *editor = form->findChild<QWidget *>("AMemo1");
        QVERIFY(editor);
        QTRY_VERIFY2(editor->isVisible(), "the remembered tip is opened again");
        auto *tree = form->findChild<QTreeView *>("TreeTips");
        // The UserRole + 2 data of a tree row holds its full path, compared with the file written
        // above.
        QCOMPARE(tree->currentIndex().data(Qt::UserRole + 2).toString(), category + "Trim.cpp");

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(outside)});
        // The application delivers a drop to the widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Sent to the window itself; the window must accept the entry for the drop that follows to
        // reach it.
        QApplication::sendEvent(form.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        // The dropped file joins the category of the current tip, Strings, with its bytes
        // unchanged.
        QTRY_VERIFY(QFile::exists(category + "Split.cpp"));
        QCOMPARE(TestFiles::Read(category + "Split.cpp"), QByteArray("int y = 2;\n"));
        // The new tip becomes the current row.
        QTRY_COMPARE(tree->currentIndex().data(Qt::UserRole + 2).toString(), category + "Split.cpp");

        // Dropped on a row of the tree, files join the category under the mouse.
        const QModelIndexList rows =
            tree->model()->match(tree->model()->index(0, 0), Qt::UserRole + 2, otherCategory, 1, Qt::MatchRecursive);
        QCOMPARE(rows.size(), 1);
        const QPoint onRow = tree->visualRect(rows.first()).center();
        QDragEnterEvent treeEnter(onRow, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Events for a tree go to its viewport, where the item view handles drags.
        QApplication::sendEvent(tree->viewport(), &treeEnter);
        QVERIFY(treeEnter.isAccepted());
        QDropEvent treeDrop(onRow, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &treeDrop);
        // The copy lands in the category under the drop point, not in the current tip's.
        QTRY_VERIFY(QFile::exists(otherCategory + "Split.cpp"));
    }

    void ShowingTheWindowAgainReopensTheTipOpenedLastInThisSession()
    {
        const QString category = m_dir.filePath("data/ZOR/SNV/SNV.Tips/C++/Strings/");
        QVERIFY(TestFiles::Write(category + "Trim.cpp", "// trim\n"));
        QVERIFY(TestFiles::Write(category + "Split.cpp", "// split\n"));
        m_store->setValue("Local", 1);
        m_store->setValue("RememberTip", 1);
        m_store->setValue("LastTip", category + "Trim.cpp");
        m_store->sync();
        auto form = ShownForm();
        QVERIFY(form);
        auto *tree = form->findChild<QTreeView *>("TreeTips");
        auto *editor = form->findChild<QsciScintilla *>("AMemo1");
        QVERIFY(tree && editor);
        // The remembered tip is loaded at start; QTRY since opening may run after the show.
        QTRY_COMPARE(editor->text(), QStringLiteral("// trim\n"));

        // Split opened, then the language selected: the editor hides.
        const auto rowOf = [tree](const QString &path) {
            // Exact, case-sensitive matching on the full path, so Trim.cpp cannot match a path
            // that only resembles it.
            return tree->model()
                ->match(tree->model()->index(0, 0), Qt::UserRole + 2, path, 1,
                        Qt::MatchFixedString | Qt::MatchCaseSensitive | Qt::MatchRecursive)
                .value(0);
        };
        tree->setFocus();
        tree->setCurrentIndex(rowOf(category + "Split.cpp"));
        QTRY_COMPARE(editor->text(), QStringLiteral("// split\n"));
        // Row (0, 0) is a language row, and choosing it hides the editor.
        tree->setCurrentIndex(tree->model()->index(0, 0));
        QTRY_VERIFY(!editor->isVisible());

        // Hiding and showing within the session reopens Split.cpp, the tip opened last, not the
        // LastTip the store held at start.
        form->hide();
        form->show();
        QTRY_COMPARE(tree->currentIndex().data(Qt::UserRole + 2).toString(), category + "Split.cpp");
        QTRY_COMPARE(editor->text(), QStringLiteral("// split\n"));
    }

    void TheTreeKeepsItsExpandedFoldersAcrossArchiveCommands()
    {
        const QString tips = m_dir.filePath("data/ZOR/SNV/SNV.Tips/");
        QVERIFY(TestFiles::Write(tips + "C++/Strings/Trim.cpp", "// trim\n"));
        QVERIFY(TestFiles::Write(tips + "C++/Files/List.cpp", "// list\n"));
        QVERIFY(TestFiles::Write(tips + "Python/Lists/Sort.py", "# sort\n"));
        QVERIFY(TestFiles::Write(tips + "Python/Dicts/Keys.py", "# keys\n"));
        // Zero-padded to three digits, Tip000 to Tip119, so character order and number order
        // agree.
        for (int tip = 0; tip < 120; ++tip)
            QVERIFY(TestFiles::Write(tips + QString("C++/Big/Tip%1.cpp").arg(tip, 3, 10, QChar('0')), "// big\n"));
        m_store->setValue("Local", 1);
        m_store->sync();
        auto form = NewForm();
        // Written after the form exists; the new tip command takes its content from the templates
        // folder.
        QVERIFY(TestFiles::Write(m_paths.TemplatesFolder + "Template.cpp", "// new\n"));
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto *tree = form->findChild<QTreeView *>("TreeTips");
        QVERIFY(tree);
        const auto indexOf = [tree](const QString &path) {
            // MatchWrap together with MatchRecursive searches the whole tree from the first row;
            // exact matching keeps C++/ from matching C++/Strings/.
            return tree->model()
                ->match(tree->model()->index(0, 0), TipsTreeModel::PathRole, path, 1,
                        Qt::MatchFixedString | Qt::MatchCaseSensitive | Qt::MatchRecursive | Qt::MatchWrap)
                .value(0);
        };
        const auto expanded = [&](const QString &path) { return tree->isExpanded(indexOf(path)); };
        const auto currentPath = [tree] { return tree->currentIndex().data(TipsTreeModel::PathRole).toString(); };
        // The user selects an entry and runs a command; the dialogs it opens are answered with `name` or yes.
        const auto run = [&](const QString &selected, Command command, const QString &name,
                             const QString &topRow = {}) {
            // Lives for one command only and stops when the lambda returns.
            QTimer answer;
            connect(&answer, &QTimer::timeout, form.get(), [name] {
                QWidget *modal = QApplication::activeModalWidget();
                // A name dialog gets `name` typed into E_To and is accepted; any other modal with
                // a TaskButton100 button gets that button clicked.
                if (modal && modal->objectName() == "DialogForm") {
                    modal->findChild<QLineEdit *>("E_To")->setText(name);
                    modal->findChild<QPushButton *>("B_Ok")->click();
                } else if (auto *yes = modal ? modal->findChild<QPushButton *>("TaskButton100") : nullptr) {
                    yes->click();
                }
            });
            answer.start(20);
            // A closed dialog leaves the window inactive here; the selection follows the keys only with focus.
            form->activateWindow();
            // QVERIFY inside a lambda only returns from the lambda, so a failure here is recorded
            // but the test goes on.
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            tree->setFocus();
            QTRY_VERIFY(tree->hasFocus());
            tree->setCurrentIndex(indexOf(selected));
            QCOMPARE(tree->currentIndex().data(TipsTreeModel::PathRole).toString(), selected);
            if (!topRow.isEmpty())
                tree->scrollTo(indexOf(topRow), QAbstractItemView::PositionAtTop);
            form->Surfaces()->ToolButton(command)->trigger();
            // A command reads again only the folders it changed: the tree must be what a full scan gives.
            QCOMPARE(Nodes(static_cast<const TipsTreeModel *>(tree->model())->Tree()), Nodes(ScanTipsFolder(tips)));
        };
        tree->expand(indexOf(tips + "C++/"));
        tree->expand(indexOf(tips + "C++/Strings/"));
        tree->expand(indexOf(tips + "Python/"));
        tree->expand(indexOf(tips + "Python/Lists/"));

        // A new tip made while a tip is selected goes into that tip's category and becomes
        // current.
        run(tips + "C++/Files/List.cpp", Command::NewTip, "Fresh");
        QCOMPARE(currentPath(), tips + "C++/Files/Fresh.cpp");
        QVERIFY(expanded(tips + "C++/Strings/") && expanded(tips + "Python/Lists/"));

        // A renamed language keeps its expanded categories under the new name.
        run(tips + "Python/", Command::Rename, "Py");
        QCOMPARE(currentPath(), tips + "Py/");
        QVERIFY(expanded(tips + "C++/Strings/") && expanded(tips + "Py/Lists/"));
        QVERIFY2(!expanded(tips + "Py/Dicts/"), "a collapsed category stays collapsed");

        // An empty name: the delete only asks yes or no, which the timer answers.
        run(tips + "C++/Strings/Trim.cpp", Command::Delete, {});
        QVERIFY(!QFile::exists(tips + "C++/Strings/Trim.cpp"));
        // After the delete the deleted tip's category becomes current.
        QCOMPARE(currentPath(), tips + "C++/Strings/");
        QVERIFY(expanded(tips + "C++/Strings/") && expanded(tips + "Py/Lists/"));
        // Files opened when Fresh.cpp became current in it and stays open.
        QVERIFY(expanded(tips + "C++/Files/"));

        // The rows shown stay put while the top one exists, even when a row above it goes.
        tree->expand(indexOf(tips + "C++/Big/"));
        // Tip010 lies above the top row Tip030, and in character order Tip0355 falls between
        // Tip035 and Tip036, beneath it: one row leaves above the top while one appears below.
        run(tips + "C++/Big/Tip010.cpp", Command::Rename, "Tip0355", tips + "C++/Big/Tip030.cpp");
        QCOMPARE(currentPath(), tips + "C++/Big/Tip0355.cpp");
        QCOMPARE(tree->indexAt(QPoint(1, 1)).data(TipsTreeModel::PathRole).toString(), tips + "C++/Big/Tip030.cpp");

        // The other commands, each checked against a full scan as it runs.
        run(tips + "C++/", Command::NewCategory, "Maps");
        run(tips + "C++/Maps/", Command::NewTip, "Find");
        run(tips + "C++/Maps/", Command::Rename, "Hash Maps");
        run(tips + "Py/Dicts/Keys.py", Command::Rename, "Values");
        // Run with a category selected, yet the new language Go is made at the top of the tree.
        run(tips + "Py/Dicts/", Command::NewLanguage, "Go");
        run(tips + "Go/", Command::NewCategory, "Errors");
        // A new category becomes the current row.
        QCOMPARE(currentPath(), tips + "Go/Errors/");
        run(tips + "Go/Errors/", Command::Delete, {});
        // QFileInfo::exists also answers for folders, so the deleted category folder is checked
        // directly.
        QVERIFY(!QFileInfo::exists(tips + "Go/Errors/"));
    }

    void TheTimerSleepsWhileHiddenWithNothingToCount_data()
    {
        // CheckUpdate 1 keeps an automatic update check counting down while hidden; 0 leaves the
        // hidden window nothing to count.
        QTest::addColumn<int>("checkUpdate");
        QTest::addColumn<bool>("ticking");
        QTest::newRow("no update check: the timer stops") << 0 << false;
        QTest::newRow("the automatic check still counts down") << 1 << true;
    }
    void TheTimerSleepsWhileHiddenWithNothingToCount()
    {
        QFETCH(int, checkUpdate);
        QFETCH(bool, ticking);
        m_store->setValue("CheckUpdate", checkUpdate);
        m_store->sync();
        auto form = NewForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto *timer = form->findChild<QTimer *>("Timer1");
        // The timer runs while the window is shown, whatever the setting.
        QVERIFY(timer && timer->isActive());
        form->hide();
        // The window's own handler runs first on a tick: once the spy has seen one, the hidden window has decided.
        // A shorter interval only brings that tick sooner; the count of the check goes by its own interval.
        QSignalSpy ticks(timer, &QTimer::timeout);
        timer->setInterval(20);
        QVERIFY(ticks.wait(5000));
        QCOMPARE(timer->isActive(), ticking);
        form->show();
        // Showing the window again restarts a stopped timer.
        QVERIFY(timer->isActive());
    }

    void EveryCommandHasANamedIconAndCaption()
    {
        auto form = NewForm();
        // Every command in the table is looked up on the toolbar, the main menu and the editor
        // menu.
        for (const CommandInfo &info : CommandTable) {
            for (QAction *action : {form->Surfaces()->ToolButton(info.Id), form->Surfaces()->MenuEntry(info.Id),
                                    form->Surfaces()->EditorEntry(info.Id)}) {
                // A command absent from one surface gives null there and is skipped; only existing
                // actions must be complete.
                if (!action)
                    continue;
                // The caption from the table names the failing command in the message.
                QVERIFY2(!action->icon().isNull(), info.Caption);
                QVERIFY2(!action->text().isEmpty(), info.Caption);
                QVERIFY2(!action->objectName().isEmpty(), info.Caption);
            }
        }
    }
};

// QTEST_MAIN makes the QApplication the widgets need and runs every private slot as a test; the
// moc include follows because the Q_OBJECT class is declared in this file.
QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
