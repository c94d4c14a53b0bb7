// The window's presence without the main window: a plain window, a stand-in for the desktop's key service and,
// where a row needs one, a tray the desktop is said to have.
#include "app/widgets/WindowPresence.h"

#include "TestFiles.h"
#include "app/Settings.h"
#include "localization/MessageTable.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// Lets GlobalHotKey::State serve as a QTest data column and be read back by QFETCH, which need the
// type known to the meta-type system.
Q_DECLARE_METATYPE(GlobalHotKey::State)

namespace {

// Records each combination passed to Register and replies with whatever Answer holds at that
// moment, so a test sets the desktop's reply before calling ApplyHotKey. Release only counts its
// calls. Tests emit StateChanged and Activated on it directly to play a later desktop answer or a
// press of the key.
class FakeHotKey final : public GlobalHotKey
{
public:
    State Register(const HotKeyCombination &combination) override
    {
        Registered.append(combination);
        return Answer;
    }
    void Release() override { ++Releases; }

    // Registered by default, so tests that never set Answer see a key that was taken.
    State Answer = State::Registered;
    QList<HotKeyCombination> Registered;
    int Releases = 0;
};

// A window with its presence; `trayAvailable` stands for the desktop's tray and may change under it.
struct Presented
{
    // The raw pointer is kept before ownership of the key moves into WindowPresence, so tests can
    // still reach it. Any TrayAvailable in the given sources is replaced by a lambda that reads
    // the trayAvailable member on each call, so a test can give or take away the tray after
    // construction.
    explicit Presented(Settings &settings, WindowPresence::Sources sources = {})
    {
        auto key = std::make_unique<FakeHotKey>();
        hotKey = key.get();
        sources.TrayAvailable = [this] { return trayAvailable; };
        presence = new WindowPresence(window, settings, messages, std::move(key), std::move(sources));
    }

    // Returns false when the window never becomes active in time, so callers wrap it in QVERIFY.
    bool ShownInFront()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    MessageTable messages;
    QWidget window;
    WindowPresence *presence = nullptr;
    FakeHotKey *hotKey = nullptr;
    // A Presented starts with no tray until a test sets this.
    bool trayAvailable = false;
};

} // namespace

class WindowPresenceTest final : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs the state FakeHotKey answers with text the report must contain; an empty text
    // means the report itself must be empty. With otherwise default Settings the rows expect the
    // key to be named Ctrl+Alt+D.
    void TheSetupPageIsToldWhatBecameOfTheKey_data()
    {
        QTest::addColumn<GlobalHotKey::State>("state");
        QTest::addColumn<QString>("said");

        QTest::newRow("registered: nothing to say") << GlobalHotKey::State::Registered << "";
        QTest::newRow("held by another program, with the key named")
            << GlobalHotKey::State::HeldByOther << "The hot key Ctrl+Alt+D is held by another program";
        QTest::newRow("no desktop service: the command to bind instead")
            << GlobalHotKey::State::Unsupported << "Bind the command SNV --show to a key";
        QTest::newRow("waiting for the desktop") << GlobalHotKey::State::Pending << "Waiting for the desktop";
        QTest::newRow("refused") << GlobalHotKey::State::Failed << "The desktop refused the hot key Ctrl+Alt+D";
    }

    // One ApplyHotKey asks the key once and emits exactly one report. ApplyTexts then emits the
    // same report again, and Registered still holding one entry proves the desktop was not asked
    // twice.
    void TheSetupPageIsToldWhatBecameOfTheKey()
    {
        QFETCH(GlobalHotKey::State, state);
        QFETCH(QString, said);
        Settings settings;
        settings.Shortcuts = true;
        Presented presented(settings);
        presented.hotKey->Answer = state;
        QSignalSpy reports(presented.presence, &WindowPresence::HotKeyReportChanged);
        presented.presence->ApplyHotKey(settings);
        QCOMPARE(reports.size(), 1);
        const QString report = reports.at(0).at(0).toString();
        // The failure message prints the report actually received.
        QVERIFY2(said.isEmpty() ? report.isEmpty() : report.contains(said), qPrintable(report));

        // Said again in another language, without asking the desktop again.
        presented.presence->ApplyTexts();
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports.at(1).at(0).toString(), report);
        QCOMPARE(presented.hotKey->Registered.size(), 1);
    }

    // Changing Close leaves the registration count at one. Changing ShortcutK registers again,
    // with the combination HotKeyFromSettings builds from ShortcutB and the new letter. Turning
    // Shortcuts off releases the key once.
    void OnlyAChangeOfTheKeysOwnSettingsRegistersItAgain()
    {
        Settings settings;
        settings.Shortcuts = true;
        Presented presented(settings);
        QSignalSpy reports(presented.presence, &WindowPresence::HotKeyReportChanged);
        presented.presence->ApplyHotKey(settings);
        settings.Close = !settings.Close; // another value of the page edited
        presented.presence->ApplyHotKey(settings);
        QCOMPARE(presented.hotKey->Registered.size(), 1);

        settings.ShortcutK = 'K';
        presented.presence->ApplyHotKey(settings);
        QCOMPARE(presented.hotKey->Registered.size(), 2);
        QCOMPARE(presented.hotKey->Registered.last(), HotKeyFromSettings(settings.ShortcutB, 'K'));

        // Off: the key goes back to the desktop and the page says nothing, whatever the desktop answers later.
        settings.Shortcuts = false;
        presented.presence->ApplyHotKey(settings);
        QCOMPARE(presented.hotKey->Releases, 1);
        // A desktop answer arriving after the release must leave the last report empty.
        emit presented.hotKey->StateChanged(GlobalHotKey::State::HeldByOther);
        QCOMPARE(reports.last().at(0).toString(), QString());
    }

    // The first reply is Pending. A later StateChanged to HeldByOther must replace the report, so
    // the page does not stay on the waiting text.
    void ALateAnswerOfTheDesktopReachesThePage()
    {
        Settings settings;
        settings.Shortcuts = true;
        Presented presented(settings);
        presented.hotKey->Answer = GlobalHotKey::State::Pending;
        QSignalSpy reports(presented.presence, &WindowPresence::HotKeyReportChanged);
        presented.presence->ApplyHotKey(settings);
        emit presented.hotKey->StateChanged(GlobalHotKey::State::HeldByOther);
        QVERIFY(reports.last().at(0).toString().contains("held by another program"));
    }

    // fromTray picks how the window is put away before the first press. trayAtTheEnd is the tray's
    // presence at the second press. backInTray is where that second press must leave the window.
    void TheKeySendsTheWindowBackWhereItFoundIt_data()
    {
        QTest::addColumn<bool>("fromTray");
        QTest::addColumn<bool>("trayAtTheEnd");
        QTest::addColumn<bool>("backInTray");

        QTest::newRow("from the tray, back to the tray") << true << true << true;
        QTest::newRow("from the tray, minimised when the desktop lost its tray meanwhile") << true << false << false;
        QTest::newRow("from the task bar, back to the task bar even with a tray") << false << true << false;
    }

    // The first Activated restores the window and emits Restoring and SearchWanted once each. The
    // second sends the window back to where it was found and emits no further SearchWanted.
    void TheKeySendsTheWindowBackWhereItFoundIt()
    {
        QFETCH(bool, fromTray);
        QFETCH(bool, trayAtTheEnd);
        QFETCH(bool, backInTray);
        Settings settings;
        Presented presented(settings);
        presented.trayAvailable = true;
        QVERIFY(presented.ShownInFront());
        if (fromTray) {
            presented.presence->HideToTray();
            QVERIFY(presented.presence->InTray());
            QVERIFY(!presented.window.isVisible());
        } else {
            presented.window.showMinimized();
            QTRY_VERIFY(presented.window.isMinimized());
        }

        QSignalSpy restoring(presented.presence, &WindowPresence::Restoring);
        QSignalSpy searches(presented.presence, &WindowPresence::SearchWanted);
        emit presented.hotKey->Activated();
        QTRY_VERIFY(presented.window.isVisible() && !presented.window.isMinimized());
        QVERIFY(!presented.presence->InTray());
        // The offscreen plug-in keeps its focus window through a hide, so the widgets are never told that the
        // window shown again is active; a desktop would tell them.
        if (!presented.window.isActiveWindow())
            QApplication::setActiveWindow(&presented.window);
        QVERIFY(presented.window.isActiveWindow());
        QCOMPARE(restoring.size(), 1);
        QCOMPARE(searches.size(), 1);
        QCOMPARE(searches.at(0).at(1).toBool(), false); // the query stays, selected

        // Tray availability is read at the second press. In the middle row the tray has gone
        // meanwhile, so the window is minimised instead of hidden.
        presented.trayAvailable = trayAtTheEnd;
        emit presented.hotKey->Activated();
        QCOMPARE(searches.size(), 1);
        if (backInTray) {
            QVERIFY(presented.presence->InTray());
            QVERIFY(!presented.window.isVisible());
        } else {
            QTRY_VERIFY(presented.window.isMinimized());
            QVERIFY(!presented.presence->InTray());
        }
    }

    void MinimisingGoesToTheTrayOnlyWithMinimizeToTrayBarAndATray_data()
    {
        QTest::addColumn<bool>("minimizeToTray");
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<bool>("inTray");

        QTest::newRow("on, with a tray: hidden in it") << true << true << true;
        QTest::newRow("on, no tray: stays minimised") << true << false << false;
        QTest::newRow("off: stays minimised") << false << true << false;
    }

    // Minimising hides the window in the tray only when the Minimize setting is on and a tray is
    // available. Otherwise it stays minimised and visible.
    void MinimisingGoesToTheTrayOnlyWithMinimizeToTrayBarAndATray()
    {
        QFETCH(bool, minimizeToTray);
        QFETCH(bool, trayAvailable);
        QFETCH(bool, inTray);
        Settings settings;
        settings.Minimize = minimizeToTray;
        Presented presented(settings);
        presented.trayAvailable = trayAvailable;
        QVERIFY(presented.ShownInFront());
        presented.window.showMinimized();
        if (inTray) {
            QTRY_VERIFY(presented.presence->InTray());
            QVERIFY(!presented.window.isVisible());
            // Once hidden in the tray, the window must no longer report itself minimised.
            QVERIFY(!presented.window.isMinimized());
        } else {
            // Nothing is queued for later: one round of the event loop shows the window stays where it is.
            QTRY_VERIFY(presented.window.isMinimized());
            QCoreApplication::processEvents();
            QVERIFY(presented.window.isVisible());
            QVERIFY(!presented.presence->InTray());
        }
    }

    // Here the presence is created only after the window is already minimised. It must still carry
    // the window on to the tray, which QTRY waits for because it happens later, not in the
    // constructor.
    void AWindowMinimisedBeforeItHadItsPresenceGoesOnToTheTray()
    {
        Settings settings;
        settings.Minimize = true;
        MessageTable messages;
        QWidget window;
        window.showMinimized();
        QTRY_VERIFY(window.isMinimized());
        WindowPresence::Sources sources;
        sources.TrayAvailable = [] { return true; };
        auto *presence =
            new WindowPresence(window, settings, messages, std::make_unique<FakeHotKey>(), std::move(sources));
        QTRY_VERIFY(presence->InTray());
        QVERIFY(!window.isVisible());
    }

    // Any show() of the window clears InTray at once. It is checked right after the call, with no
    // waiting.
    void AWindowShownFromTheTrayByAnyWayLeavesIt()
    {
        Settings settings;
        Presented presented(settings);
        presented.trayAvailable = true;
        QVERIFY(presented.ShownInFront());
        presented.presence->HideToTray();
        QVERIFY(presented.presence->InTray());
        presented.window.show(); // as an update notice brings it to the front
        QVERIFY(!presented.presence->InTray());
    }

    // The first argument is the program path. A stray file argument only brings the window back,
    // while --show and --search also ask once for the quick tip.
    void AWakeUpBringsTheWindowBackAndOnlyShowAndSearchStartTheQuickTip_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("searches");
        QTest::addColumn<QString>("text");

        QTest::newRow("another start with a file only wakes") << QStringList{"/opt/SNV", "ignored.txt"} << 0 << "";
        QTest::newRow("--search brings the query") << QStringList{"/opt/SNV", "--search", "quokka"} << 1 << "quokka";
        QTest::newRow("--show keeps the query") << QStringList{"/opt/SNV", "--show"} << 1 << "";
    }

    void AWakeUpBringsTheWindowBackAndOnlyShowAndSearchStartTheQuickTip()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, searches);
        Settings settings;
        Presented presented(settings);
        QVERIFY(presented.ShownInFront());
        presented.window.showMinimized();
        QTRY_VERIFY(presented.window.isMinimized());
        QSignalSpy restoring(presented.presence, &WindowPresence::Restoring);
        QSignalSpy wanted(presented.presence, &WindowPresence::SearchWanted);
        presented.presence->HandleCommandLine(arguments);
        QTRY_VERIFY(!presented.window.isMinimized());
        QVERIFY(presented.window.isVisible());
        QCOMPARE(restoring.size(), 1);
        QCOMPARE(wanted.size(), searches);
        // QTEST compares against the current row's text column, so only rows that expect a search
        // read it.
        if (searches)
            QTEST(wanted.at(0).at(0).toString(), "text");
    }

    // ShownTipText returns text only for the open path and nullopt for any other. Copying the open
    // tip therefore takes the shown text, while the stored tip is copied byte for byte from disk,
    // CRLF line ends included.
    void CtrlEnterCopiesWhatTheUserSeesAndSendsTheWindowBack()
    {
        QTemporaryDir dir;
        const QString open = dir.filePath("Open.txt");
        const QString stored = dir.filePath("Stored.txt");
        QVERIFY(TestFiles::Write(open, "as on disk\n"));
        QVERIFY(TestFiles::Write(stored, "stored\r\ntext\r\n"));
        Settings settings;
        WindowPresence::Sources sources;
        // The lambda captures open by reference, and open is declared before presented, so it
        // outlives the presence that calls the lambda.
        sources.ShownTipText = [&open](const QString &path) -> std::optional<QString> {
            return path == open ? std::optional<QString>("edited selection") : std::nullopt;
        };
        Presented presented(settings, std::move(sources));
        QVERIFY(presented.ShownInFront());

        presented.presence->CopySearchResult(open);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("edited selection"));
        QTRY_VERIFY(presented.window.isMinimized());

        // Brings the window back in front between copies, so each following minimise can be seen.
        presented.presence->ShowQuickTip({}, false);
        QTRY_VERIFY(presented.window.isActiveWindow());
        presented.presence->CopySearchResult(stored);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("stored\r\ntext\r\n"));
        QTRY_VERIFY(presented.window.isMinimized());

        // A result gone from the disk copies nothing, and the window stays for the user to see.
        presented.presence->ShowQuickTip({}, false);
        QTRY_VERIFY(presented.window.isActiveWindow());
        presented.presence->CopySearchResult(dir.filePath("Gone.txt"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("stored\r\ntext\r\n"));
        // Checked at once: the window must not have been minimised by a copy that failed.
        QVERIFY(!presented.window.isMinimized());
    }
};

// Uses the full application main, not the GUI-less one, because the test builds QWidget windows
// and uses the clipboard.
QTEST_MAIN(WindowPresenceTest)
#include "WindowPresenceTest.moc"
