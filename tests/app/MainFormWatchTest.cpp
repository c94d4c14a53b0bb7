/*
 * Checks, in a real shown window, that the main form follows a tips archive changed by outside
 * shell commands: the tree gains and loses entries, the open tip is reloaded or flagged on the
 * changed bar, and a tips folder that vanishes and returns is disabled and then restored. Each
 * test starts from the three tips written by init, then builds the form through ShowForm, which
 * writes the settings the form is built with and fetches the tree, editor and bar by object name.
 * WaitForTheWatch must come before any outside change, since changes are only noticed once the
 * watch is watching or polling. Data rows set SNV_WATCH_POLL_MS to test polling, and init and
 * cleanup unset it so a row cannot leak it into the next test.
 */
#include "MainFormFixture.h"
#include "TestFiles.h"
#include "app/Settings.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/StatusLine.h"
#include "archive/ArchivePaths.h"
#include "archive/ArchiveWatch.h"
#include "archive/TipsTreeModel.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/TipChangedBar.h"
#include "viewer/widgets/TipEditor.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Generous: the machine running the tests may be loaded; the speed is measured by the benchmark.
constexpr int Wait = 8000;

// Another program changing the archive.
void RunScript(const QString &script, const QString &folder)
{
    // Relative paths in scripts resolve inside `folder`, the tips folder in every test; a script
    // that runs past 30 s or exits nonzero fails the calling test.
    QProcess shell;
    shell.setWorkingDirectory(folder);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.exitCode(), 0);
}

QByteArray NumberedLines(int count, const char *word)
{
    QByteArray text;
    for (int line = 0; line < count; ++line)
        text += QByteArray(word) + ' ' + QByteArray::number(line) + '\n';
    return text;
}

// Tells when some folders have each been listed since it was made, by whomever: the system reports a folder
// opened for reading and closed again.
class FolderListings final
{
public:
    // Nonblocking so AllListed can drain the queue without waiting; each folder's watch descriptor
    // goes into the pending set, and a failed add puts -1 there, which no event removes, so
    // AllListed then stays false.
    explicit FolderListings(const QStringList &folders) : m_watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString &folder : folders)
            m_pending << inotify_add_watch(m_watch, QFile::encodeName(folder).constData(),
                                           IN_CLOSE_NOWRITE | IN_ONLYDIR);
    }
    ~FolderListings() { ::close(m_watch); }
    // Copies are deleted because two copies would both close the same inotify descriptor.
    FolderListings(const FolderListings &) = delete;
    FolderListings &operator=(const FolderListings &) = delete;

    bool AllListed()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t size = 0;
        // Reads until nothing is queued (read fails with the nonblocking error); one read may hold
        // several events, each a fixed header followed by `len` name bytes, which is how `at`
        // steps to the next event.
        while ((size = ::read(m_watch, buffer, sizeof buffer)) > 0) {
            for (const char *at = buffer; at < buffer + size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                // A name is a file inside; without one the event is the folder's own.
                if (event->len == 0)
                    m_pending.remove(event->wd);
                at += sizeof(inotify_event) + event->len;
            }
        }
        // Events are consumed as they are read, but the set only shrinks, so once true this stays
        // true; it is false if inotify_init1 failed.
        return m_watch >= 0 && m_pending.isEmpty();
    }

private:
    // -1 when inotify_init1 failed.
    int m_watch = -1;
    // Watch descriptors of folders not yet seen opened and closed without writing.
    QSet<int> m_pending;
};

} // namespace

// The main window while other programs change the archive under it.
class MainFormWatchTest final : public QObject, MainFormFixture
{
    Q_OBJECT

    std::unique_ptr<TMainForm> m_form;
    // Children of m_form, fetched again by each ShowForm; they are only valid while m_form lives.
    QTreeView *m_tree = nullptr;
    TipEditor *m_editor = nullptr;
    TipChangedBar *m_bar = nullptr;

    // Shows the window with `openTip` (relative to the tips folder) opened, or nothing opened when empty.
    void ShowForm(const QString &openTip = {})
    {
        // Written and synced before NewForm builds the form; RememberTip is 1 only when a tip is
        // given, and LastTip is the full path under the tips folder.
        m_store->setValue("Local", 1);
        m_store->setValue("RememberTip", int(!openTip.isEmpty()));
        m_store->setValue("LastTip", m_tips + openTip);
        m_store->sync();
        m_form = NewForm();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_tree = m_form->findChild<QTreeView *>("TreeTips");
        m_editor = m_form->findChild<TipEditor *>("AMemo1");
        m_bar = m_form->findChild<TipChangedBar *>("TipChangedBar");
        QVERIFY(m_tree && m_editor && m_bar);
        // The editor only shows once the remembered tip is loaded, so later steps can rely on its
        // text.
        if (!openTip.isEmpty())
            QTRY_VERIFY(m_editor->isVisible());
    }

    QModelIndex IndexOf(const QString &path) const
    {
        // Searches recursively from the first top row for one item whose PathRole equals `path`
        // exactly and case-sensitively; value(0) yields an invalid index when nothing matches, so
        // callers test presence with isValid().
        return m_tree->model()
            ->match(m_tree->model()->index(0, 0), TipsTreeModel::PathRole, path, 1,
                    Qt::MatchFixedString | Qt::MatchCaseSensitive | Qt::MatchRecursive | Qt::MatchWrap)
            .value(0);
    }

    // Empty when the tree has no current index.
    QString CurrentPath() const { return m_tree->currentIndex().data(TipsTreeModel::PathRole).toString(); }

    // Changes are noticed from the end of the watch's first look at the folder on.
    void WaitForTheWatch()
    {
        // With no name given, findChild returns the first ArchiveWatch under the form.
        auto *watch = m_form->findChild<ArchiveWatch *>();
        QVERIFY(watch);
        QTRY_VERIFY_WITH_TIMEOUT(watch->CurrentMode() == ArchiveWatch::Mode::Watching ||
                                     watch->CurrentMode() == ArchiveWatch::Mode::Polling,
                                 Wait);
    }

private slots:
    void init()
    {
        qunsetenv("SNV_WATCH_POLL_MS");
        // Starts each test from an empty data folder and a reset store; the three tips make one
        // language, C++, with two folders and 3 tips, the counts later status checks build on.
        QDir(m_dir.filePath("data")).removeRecursively();
        ResetStore();
        QVERIFY(TestFiles::Write(m_tips + "C++/Strings/Trim.cpp", NumberedLines(80, "trim")));
        QVERIFY(TestFiles::Write(m_tips + "C++/Strings/Split.cpp", "// split\n"));
        QVERIFY(TestFiles::Write(m_tips + "C++/Files/List.cpp", "// list\n"));
    }

    void cleanup()
    {
        // The form is destroyed before the next init deletes the folder it shows.
        m_form.reset();
        qunsetenv("SNV_WATCH_POLL_MS");
    }

    // The archive is read while the window is built; what changed meanwhile is in the tree the first show gives.
    void ChangesMadeWhileTheWindowIsBuiltAreInTheFirstTree()
    {
        TestFiles::AgeFolders(m_tips);
        m_store->setValue("Local", 1);
        m_store->sync();
        // Made before NewForm so no listing by the form's reader can be missed; the four folders
        // are the whole tree.
        FolderListings listings({m_tips, m_tips + "C++", m_tips + "C++/Strings", m_tips + "C++/Files"});
        m_form = NewForm();
        // The archive is read on a thread of its own; it is done once each of its folders has been listed.
        QTRY_VERIFY_WITH_TIMEOUT(listings.AllListed(), Wait);
        // The change lands after every folder was listed but before the window shows, and the
        // checks below require the first shown tree to contain it anyway.
        RunScript("echo x > 'C++/Strings/Join.cpp' && rm 'C++/Files/List.cpp' && mkdir -p Go/Basics && "
                  "echo y > Go/Basics/Hello.go",
                  m_tips);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_tree = m_form->findChild<QTreeView *>("TreeTips");
        QVERIFY(IndexOf(m_tips + "C++/Strings/Join.cpp").isValid());
        QVERIFY(IndexOf(m_tips + "Go/Basics/Hello.go").isValid());
        QVERIFY(!IndexOf(m_tips + "C++/Files/List.cpp").isValid());
    }

    void TheTreeFollowsOtherProgramsAndKeepsTheSelection_data()
    {
        QTest::addColumn<bool>("polling");
        QTest::newRow("watched") << false;
        QTest::newRow("polled") << true;
    }
    void TheTreeFollowsOtherProgramsAndKeepsTheSelection()
    {
        QFETCH(bool, polling);
        // Polling every 150 ms instead of system change notices.
        if (polling)
            qputenv("SNV_WATCH_POLL_MS", "150");
        ShowForm("C++/Files/List.cpp");
        QCOMPARE(CurrentPath(), m_tips + "C++/Files/List.cpp");
        WaitForTheWatch();

        // Each step waits for the tree to show the previous change, so the move is seen apart from
        // the creation.
        RunScript("echo x > 'C++/Strings/Join.cpp'", m_tips);
        QTRY_VERIFY_WITH_TIMEOUT(IndexOf(m_tips + "C++/Strings/Join.cpp").isValid(), Wait);
        RunScript("mv 'C++/Strings/Join.cpp' 'C++/Files/Concat.cpp'", m_tips);
        QTRY_VERIFY_WITH_TIMEOUT(IndexOf(m_tips + "C++/Files/Concat.cpp").isValid(), Wait);
        QVERIFY(!IndexOf(m_tips + "C++/Strings/Join.cpp").isValid());
        RunScript("rm 'C++/Strings/Split.cpp'", m_tips);
        QTRY_VERIFY_WITH_TIMEOUT(!IndexOf(m_tips + "C++/Strings/Split.cpp").isValid(), Wait);
        // After the create, the move and the removal the archive holds Trim, List and Concat, so 3
        // tips.
        QVERIFY2(m_form->StatusLine()->PanelText(0).contains("3 Tips"), qPrintable(m_form->StatusLine()->PanelText(0)));

        // The open tip stays selected and open through every rebuild, its text untouched.
        QCOMPARE(CurrentPath(), m_tips + "C++/Files/List.cpp");
        QVERIFY(m_editor->isVisible());
        QCOMPARE(m_editor->text(), QString("// list\n"));
        QVERIFY(m_bar->isHidden());
    }

    void TheOpenUneditedTipIsReloadedWhereTheUserWas()
    {
        ShowForm("C++/Strings/Trim.cpp");
        // Cursor and scroll are set within Trim.cpp's 80 lines so the reload can be checked to
        // keep both.
        m_editor->setCursorPosition(40, 3);
        m_editor->setFirstVisibleLine(30);
        WaitForTheWatch();

        // Without the g flag sed replaces only the first "trim" on each line, so the first line
        // becomes "TRIM 0".
        RunScript("sed -i 's/trim/TRIM/' 'C++/Strings/Trim.cpp'", m_tips);
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->text().startsWith("TRIM 0\n"), Wait);
        int line = -1;
        int column = -1;
        m_editor->getCursorPosition(&line, &column);
        QCOMPARE(line, 40);
        QCOMPARE(column, 3);
        QCOMPARE(m_editor->firstVisibleLine(), 30);
        QVERIFY(!m_editor->IsEdited());
        QVERIFY(m_bar->isHidden());
    }

    void AnEditedTipShowsTheBarAndLosesNothing()
    {
        ShowForm("C++/Strings/Trim.cpp");
        m_editor->setCursorPosition(0, 0);
        // Editing before the outside change makes the tip edited, which the outside change must
        // not overwrite.
        m_editor->insert("// mine\n");
        QVERIFY(m_editor->IsEdited());
        WaitForTheWatch();

        RunScript("echo theirs > 'C++/Strings/Trim.cpp'", m_tips);
        QTRY_VERIFY_WITH_TIMEOUT(m_bar->isVisible(), Wait);
        QCOMPARE(m_bar->CurrentState(), TipChangedBar::State::Changed);
        // The editor still holds the user's text over the old file while the disk holds the other
        // program's version.
        QVERIFY(m_editor->text().startsWith("// mine\ntrim 0\n"));
        QVERIFY(m_editor->IsEdited());
        QCOMPARE(TestFiles::Read(m_tips + "C++/Strings/Trim.cpp"), QByteArray("theirs\n"));
        // The bar never takes the keys from the editor.
        QVERIFY(!QApplication::activeModalWidget());

        // Compare shows both versions.
        m_bar->findChild<QPushButton *>("B_Compare")->click();
        auto *compare = m_form->findChild<QDialog *>("TipCompareWindow");
        QVERIFY(compare && compare->isVisible());
        const QList<QPlainTextEdit *> views = compare->findChildren<QPlainTextEdit *>();
        // The first view shows the file on disk, the second the editor's text.
        QCOMPARE(views.size(), 2);
        QCOMPARE(views.at(0)->toPlainText(), QString("theirs\n"));
        QVERIFY(views.at(1)->toPlainText().startsWith("// mine\n"));
        compare->close();

        // Keep mine: the text stays; another change later shows the bar again.
        m_bar->findChild<QPushButton *>("B_KeepMine")->click();
        QVERIFY(m_bar->isHidden());
        QVERIFY(m_editor->text().startsWith("// mine\n"));
        RunScript("echo theirs again > 'C++/Strings/Trim.cpp'", m_tips);
        QTRY_VERIFY_WITH_TIMEOUT(m_bar->isVisible(), Wait);

        // Reload takes the other program's version.
        m_bar->findChild<QPushButton *>("B_Reload")->click();
        QCOMPARE(m_editor->text(), QString("theirs again\n"));
        QVERIFY(m_bar->isHidden());
    }

    void TheProgramsOwnSaveShowsNoBar()
    {
        ShowForm("C++/Strings/Trim.cpp");
        WaitForTheWatch();
        m_editor->setCursorPosition(0, 0);
        m_editor->insert("// saved here\n");
        // Saves through the editor's keyboard shortcut, so the file change comes from the program
        // itself.
        QTest::keyClick(m_editor, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(TestFiles::Read(m_tips + "C++/Strings/Trim.cpp").startsWith("// saved here\n"));
        m_editor->insert("// typed after\n");
        // A change made after the save reaches the tree later than the save's own change notice: once it is
        // there, that notice has been looked at.
        RunScript("echo marker > 'C++/Files/Marker.cpp'", m_tips);
        QTRY_VERIFY_WITH_TIMEOUT(IndexOf(m_tips + "C++/Files/Marker.cpp").isValid(), Wait);
        QVERIFY(m_bar->isHidden());
        // The text typed after the save is still there, so the save's own change notice neither
        // reloaded the tip nor raised the bar.
        QVERIFY(m_editor->text().startsWith("// typed after\n// saved here\n"));
    }

    void AnOpenTipDeletedElsewhereKeepsItsTextAndIsSavedBack()
    {
        ShowForm("C++/Strings/Split.cpp");
        // The appended text leaves the tip edited in memory when its whole folder is removed.
        m_editor->append("// more\n");
        WaitForTheWatch();
        RunScript("rm -r 'C++/Strings'", m_tips);
        QTRY_VERIFY_WITH_TIMEOUT(m_bar->isVisible(), Wait);
        QCOMPARE(m_bar->CurrentState(), TipChangedBar::State::Vanished);
        QTRY_VERIFY_WITH_TIMEOUT(!IndexOf(m_tips + "C++/Strings/Split.cpp").isValid(), Wait);
        QVERIFY(m_editor->isVisible());
        QCOMPARE(m_editor->text(), QString("// split\n// more\n"));

        // A command on the gone tip is refused with a message, not half done.
        QTimer answer;
        QString message;
        connect(&answer, &QTimer::timeout, m_form.get(), [&message] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                for (const QLabel *label : modal->findChildren<QLabel *>())
                    message += label->text() + '\n';
                if (auto *ok = modal->findChild<QPushButton *>("TaskButton100"))
                    ok->click();
                else
                    modal->close();
            }
        });
        answer.start(20);
        QMetaObject::invokeMethod(m_form->findChild<QAction *>("DeleteTips1"), "trigger");
        answer.stop();
        QVERIFY2(message.contains("can't find this entry!"), qPrintable(message));

        // Saving again writes the editor's text back to the old path, recreating the removed
        // folder, as the read after it shows.
        m_bar->findChild<QPushButton *>("B_SaveAgain")->click();
        QCOMPARE(TestFiles::Read(m_tips + "C++/Strings/Split.cpp"), QByteArray("// split\n// more\n"));
        QTRY_VERIFY_WITH_TIMEOUT(m_bar->isHidden(), Wait);
        QTRY_VERIFY_WITH_TIMEOUT(IndexOf(m_tips + "C++/Strings/Split.cpp").isValid(), Wait);
    }

    void AVanishedTipsFolderIsShownUnavailableAndComesBack_data()
    {
        QTest::addColumn<bool>("polling");
        QTest::addColumn<bool>("changedWhileAway");
        QTest::newRow("watched, back with a new tip") << false << true;
        QTest::newRow("polled, back with a new tip") << true << true;
        QTest::newRow("watched, back as it went") << false << false;
        QTest::newRow("polled, back as it went") << true << false;
    }
    void AVanishedTipsFolderIsShownUnavailableAndComesBack()
    {
        QFETCH(bool, polling);
        QFETCH(bool, changedWhileAway);
        if (polling)
            qputenv("SNV_WATCH_POLL_MS", "150");
        ShowForm();
        WaitForTheWatch();
        // Moves the tips folder to a sibling path so it disappears from where the form reads it.
        const QString away = m_dir.filePath("data/ZOR/SNV/Away");
        QVERIFY(QDir().rename(m_tips, away));
        QTRY_VERIFY_WITH_TIMEOUT(!m_tree->isEnabled(), Wait);
        const QString status = m_form->StatusLine()->PanelText(0);
        QVERIFY2(status.contains("The tips folder is not available: No such file or directory"), qPrintable(status));

        if (changedWhileAway)
            QVERIFY(TestFiles::Write(away + "/Go/Basics/Hello.go", "package main\n"));
        QVERIFY(QDir().rename(away, m_tips));
        QTRY_VERIFY_WITH_TIMEOUT(m_tree->isEnabled(), Wait);
        QCOMPARE(IndexOf(m_tips + "Go/Basics/Hello.go").isValid(), changedWhileAway);
        const QString counts = changedWhileAway ? "2 Languages - 4 Tips" : "1 Language - 3 Tips";
        QVERIFY2(m_form->StatusLine()->PanelText(0).contains(counts), qPrintable(m_form->StatusLine()->PanelText(0)));
    }
};

QTEST_MAIN(MainFormWatchTest)
#include "MainFormWatchTest.moc"
