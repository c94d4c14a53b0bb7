// The archive's history as the window's controller keeps it, without the main window: a save and an archive
// command each queue one commit named by what happened, only while the history is on in the local archive; a
// sync tells the status line and the tree what it did; the options outlive the program.
#include "app/widgets/HistoryController.h"

#include "GitInspect.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "app/Settings.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/StatusLine.h"
#include "archive/ArchiveCommands.h"
#include "archive/ArchivePaths.h"
#include "history/ArchiveHistory.h"
#include "history/ArchiveSync.h"
#include "history/GitHandles.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/TipEditor.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <optional>

// Lets an optional Command be a data column; an empty one stands for a drop on the tree.
Q_DECLARE_METATYPE(std::optional<Command>)

namespace {

// The placeholder text of the name field; used as the developer name, it must not become a
// commit's author.
const QString Hint = QStringLiteral("Write here your name or nickname.");

// Makes a bare repository, the remote of the sync test. bare stays null when the library is not
// loaded or init fails, and it is freed either way.
bool CreateBareRepository(const QString &path)
{
    const GitLibrary library;
    git_repository *bare = nullptr;
    const bool made = library.Loaded() && git_repository_init(&bare, QFile::encodeName(path).constData(), 1) == 0;
    git_repository_free(bare);
    return made;
}

// The controller over a tips folder "SNV.Tips/" in `folder`, its settings file beside it.
struct Harness
{
    // The widgets are children of Window, which deletes them. The controller reads the open tip
    // through a lambda, so a later change to OpenTip is seen at the next call.
    explicit Harness(const QString &folder, bool local = true)
        : Store(folder + QStringLiteral("/store.conf"), QSettings::IniFormat)
    {
        Paths.TipsFolder = folder + QStringLiteral("/SNV.Tips/");
        AppSettings.Local = local;
        AppSettings.Developer = QStringLiteral("Ann");
        Surfaces = new CommandSurfaces(Messages, &Window);
        Status = new TStatusLine(&Window);
        Editor = new TipEditor(Messages, &Window);
        Controller = new HistoryController(
            Paths, AppSettings, Store, Messages, Prompts, *Surfaces, *Status, *Editor, [this] { return OpenTip; },
            &Window);
    }

    /// The history switched on (or off) with `remote`, and everything it queued done.
    void Keep(bool keep, const QString &remote = {})
    {
        Controller->ApplyOptions(keep, remote);
        // ApplyOptions only queues the work; waiting lets the test see the history as it ends up.
        Controller->History().WaitForIdle();
    }

    // TipsFolder ends with a slash, so the relative path is appended as it is.
    QString Tip(const QString &relative) const { return Paths.TipsFolder + relative; }

    MessageTable Messages;
    Settings AppSettings;
    ArchivePaths Paths;
    QSettings Store;
    ScriptedPrompts Prompts;
    // Window is declared after the members the controller takes by reference, so it is destroyed
    // first and takes its children with it while those members still exist.
    QWidget Window;
    CommandSurfaces *Surfaces = nullptr;
    TStatusLine *Status = nullptr;
    TipEditor *Editor = nullptr;
    HistoryController *Controller = nullptr; // owned by Window
    QString OpenTip;
};

} // namespace

class HistoryControllerTest final : public QObject
{
    Q_OBJECT

    // Set up once for the whole test, as in the program: libgit2 1.5 leaks a little at every shutdown.
    GitLibrary m_library;
    // A home of its own for the whole test; initTestCase points HOME and XDG_CONFIG_HOME at it.
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // libgit2 reads the home's configuration: none of the user's.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + "/config"));
    }

    void ASaveQueuesOneCommitNamedSaveOfTheTip()
    {
        QTemporaryDir folder;
        Harness h(folder.path());
        QVERIFY(TestFiles::Write(h.Tip("C++/Strings/Trim.cpp"), "trim\n"));
        h.Keep(true);
        const QStringList before = GitInspect::Messages(h.Paths.TipsFolder);
        // Switching the history on commits what is already in the folder, as one first commit.
        QCOMPARE(before.size(), 1); // everything already there

        QVERIFY(TestFiles::Write(h.Tip("C++/Strings/Trim.cpp"), "trimmed\n"));
        QVERIFY(TestFiles::Write(h.Tip("C++/Strings/Other.cpp"), "not saved by the program\n"));
        // Only the tip reported as saved is committed; the other changed file stays out of the
        // commit.
        h.Controller->TipSaved(h.Tip("C++/Strings/Trim.cpp"));
        h.Controller->History().WaitForIdle();
        // The messages come newest first, so the new commit stands before the earlier list.
        QCOMPARE(GitInspect::Messages(h.Paths.TipsFolder), QStringList{"Save C++/Strings/Trim.cpp"} + before);
        QCOMPARE(GitInspect::HeadFiles(h.Paths.TipsFolder).value("C++/Strings/Trim.cpp"), QByteArray("trimmed\n"));
        QVERIFY(!GitInspect::HeadFiles(h.Paths.TipsFolder).contains("C++/Strings/Other.cpp"));
        // The author comes from the developer name set in the harness.
        QVERIFY2(GitInspect::HeadAuthor(h.Paths.TipsFolder).startsWith("Ann <"),
                 qPrintable(GitInspect::HeadAuthor(h.Paths.TipsFolder)));
    }

    void TheHintInTheNameFieldIsNoAuthor()
    {
        QTemporaryDir folder;
        Harness h(folder.path());
        // With the hint as the name, the commit must still be made, under another author.
        h.AppSettings.Developer = Hint;
        QVERIFY(TestFiles::Write(h.Tip("C/S/Tip.txt"), "one\n"));
        h.Keep(true);
        QVERIFY(TestFiles::Write(h.Tip("C/S/Tip.txt"), "two\n"));
        h.Controller->TipSaved(h.Tip("C/S/Tip.txt"));
        h.Controller->History().WaitForIdle();
        QCOMPARE(GitInspect::Messages(h.Paths.TipsFolder).value(0), QStringLiteral("Save C/S/Tip.txt"));
        QVERIFY2(!GitInspect::HeadAuthor(h.Paths.TipsFolder).contains(Hint),
                 qPrintable(GitInspect::HeadAuthor(h.Paths.TipsFolder)));
    }

    void TheHistoryIsKeptOnlyWhenOnInTheLocalArchive_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("kept");
        QTest::newRow("on in the local archive") << true << true << true;
        QTest::newRow("on in a shared folder: its owner keeps its history") << true << false << false;
        QTest::newRow("off") << false << true << false;
    }

    void TheHistoryIsKeptOnlyWhenOnInTheLocalArchive()
    {
        QFETCH(bool, keep);
        QFETCH(bool, local);
        QFETCH(bool, kept);
        QTemporaryDir folder;
        Harness h(folder.path(), local);
        QVERIFY(TestFiles::Write(h.Tip("C/S/Tip.txt"), "one\n"));
        // The spy is made before Keep so that a report sent by switching the history on or off is
        // counted too.
        QSignalSpy reports(h.Controller, &HistoryController::HistoryReport);
        h.Keep(keep);
        h.Controller->TipSaved(h.Tip("C/S/Tip.txt"));
        h.Controller->History().WaitForIdle();
        QCOMPARE(h.Controller->History().IsEnabled(), kept);
        // Only kept history leaves a repository in the tips folder.
        QCOMPARE(QFileInfo::exists(h.Tip(".git")), kept);
        // Switched off, the setup page says nothing of the history any more.
        QCOMPARE(reports.count(), kept ? 0 : 1);
    }

    void AnArchiveCommandIsNamedByWhatItDid_data()
    {
        QTest::addColumn<std::optional<Command>>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("a new tip") << std::optional(Command::NewTip) << "New L/C/Tip.txt";
        // A new category is named like a new tip, because the result's open tip is the new file.
        QTest::newRow("a new category") << std::optional(Command::NewCategory) << "New L/C/Tip.txt";
        QTest::newRow("a tip from a file") << std::optional(Command::AddTipFromFile) << "Import L/C/Tip.txt";
        QTest::newRow("a rename") << std::optional(Command::Rename) << "Rename L/C/Tip.txt";
        QTest::newRow("a delete") << std::optional(Command::Delete) << "Delete L/C/Tip.txt";
        QTest::newRow("another command") << std::optional(Command::Save) << "Change L/C/Tip.txt";
        // With no command the change counts as a drop on the tree.
        QTest::newRow("a drop on the tree") << std::optional<Command>() << "Drop L/C/Tip.txt";
    }

    void AnArchiveCommandIsNamedByWhatItDid()
    {
        QFETCH(std::optional<Command>, command);
        QFETCH(QString, message);
        QTemporaryDir folder;
        Harness h(folder.path());
        QVERIFY(QDir().mkpath(h.Paths.TipsFolder));
        h.Keep(true);
        QVERIFY(TestFiles::Write(h.Tip("L/C/Tip.txt"), "new\n"));
        ArchiveSelection selection;
        selection.Level = 2;
        selection.TipFolder = h.Tip("L/C/");
        // Selection and result both point at the new tip, whose path relative to the tips folder
        // names the commit.
        selection.OpenTipPath = h.Tip("L/C/Tip.txt");
        ArchiveResult result;
        result.OpenTipPath = h.Tip("L/C/Tip.txt");
        h.Controller->ArchiveChanged(command, selection, result);
        h.Controller->History().WaitForIdle();
        QCOMPARE(GitInspect::Messages(h.Paths.TipsFolder).value(0), message);
    }

    void ASyncTellsWhatItDidAndWhetherTheArchiveChanged()
    {
        QTemporaryDir folder;
        const QString remote = folder.path() + "/remote.git";
        const QString other = folder.path() + "/other/SNV.Tips/";
        QVERIFY(TestFiles::Write(other + "Go/Io/Read.go", "from the other machine\n"));
        {
            // The other machine's tip goes to the remote first.
            QVERIFY(CreateBareRepository(remote));
            QString error;
            auto archive = GitArchive::OpenOrCreate(other, error);
            QVERIFY2(archive, qPrintable(error));
            // The cancel flag that is never set, so the other machine's sync runs to its end.
            const std::atomic_bool never = false;
            const SyncOutcome outcome = ArchiveSync(*archive, never, {}).Run(remote, "Bob", QDate(2026, 12, 16));
            QVERIFY2(outcome.Ok, qPrintable(outcome.Error));
        }
        // A subfolder of its own keeps this harness's store and tips folder apart from the other
        // machine's.
        Harness h(folder.path() + "/mine");
        QVERIFY(TestFiles::Write(h.Tip("C/S/Mine.txt"), "mine\n"));
        h.Keep(true, remote);
        // The spies are made after Keep, so they only count what the sync sends.
        QSignalSpy status(h.Controller, &HistoryController::StatusText);
        QSignalSpy changed(h.Controller, &HistoryController::SyncChangedFiles);

        h.Controller->SyncArchive();
        QTRY_VERIFY_WITH_TIMEOUT(status.count() > 0 && status.last().at(0) == "The archive is synced.", 20000);
        // The remote held a tip that was new here, so the tree is told exactly once.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(TestFiles::Read(h.Tip("Go/Io/Read.go")), QByteArray("from the other machine\n"));
        QVERIFY(h.Prompts.Errors().isEmpty());

        // Nothing new on the remote: the tree stays as it is.
        status.clear();
        h.Controller->SyncArchive();
        QTRY_VERIFY_WITH_TIMEOUT(status.count() > 0 && status.last().at(0) == "The archive is synced.", 20000);
        // The second sync brings nothing, so the count stays at 1.
        QCOMPARE(changed.count(), 1);
    }

    void ASyncAskedForWithoutItsSettingsSaysWhatIsMissing_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("remote");
        QTest::newRow("no address") << true << "";
        // Both rows expect the same error, which asks for the address.
        QTest::newRow("no history") << false << "/somewhere/remote.git";
    }

    void ASyncAskedForWithoutItsSettingsSaysWhatIsMissing()
    {
        QFETCH(bool, keep);
        QFETCH(QString, remote);
        QTemporaryDir folder;
        Harness h(folder.path());
        QVERIFY(QDir().mkpath(h.Paths.TipsFolder));
        h.Keep(keep, remote);
        h.Controller->SyncArchive();
        // The error is there right after the call, with no wait, because no sync was started.
        QCOMPARE(h.Prompts.Errors().size(), 1);
        QVERIFY2(h.Prompts.Errors().at(0).contains("Enter the address to sync with"),
                 qPrintable(h.Prompts.Errors().at(0)));
        // No sync ran, so the status line's sync panel stays hidden.
        QVERIFY(!h.Status->findChild<QWidget *>("P_Sync")->isVisible());
    }

    void TipHistoryIsOfferedForATextTipOnly()
    {
        QTemporaryDir folder;
        Harness h(folder.path());
        QMenu *menu = h.Surfaces->MainMenu();
        // Emitting aboutToShow lets the controller set the entries as opening the menu would: off
        // with no open tip, on once OpenTip is set.
        emit menu->aboutToShow();
        QVERIFY(!h.Controller->TipHistoryEntry()->isEnabled());
        h.OpenTip = h.Tip("C/S/Tip.txt");
        emit menu->aboutToShow();
        QVERIFY(h.Controller->TipHistoryEntry()->isEnabled());
        // Placed before Exit in the main menu, and in the editor's menu too.
        QVERIFY(menu->actions().contains(h.Controller->SyncEntry()));
        QVERIFY(h.Surfaces->EditorMenu()->findChild<QAction *>("MenuTipHistory1"));
    }

    void TheOptionsAreKeptForTheNextStart()
    {
        QTemporaryDir folder;
        {
            // The first harness is destroyed at the brace. A harness on the same folder then reads
            // both options back, even outside the local archive.
            Harness h(folder.path(), false);
            h.Keep(true, "/somewhere/remote.git");
        }
        Harness next(folder.path(), false);
        QCOMPARE(next.Controller->CurrentSettings().Keep, true);
        QCOMPARE(next.Controller->CurrentSettings().Remote, QStringLiteral("/somewhere/remote.git"));
    }
};

QTEST_MAIN(HistoryControllerTest)
#include "HistoryControllerTest.moc"
