// The real program under Xvfb with the archive's history switched on or left off: a tip saved with Ctrl+S is
// one commit when it is on, and no repository appears when it is off; Tip History shows the saved versions.
#include "GitInspect.h"
#include "RealProgramTest.h"
#include "TestFiles.h"
#include "history/GitHandles.h"

#include <QDir>
#include <QFile>
#include <QTest>

class HistoryBlackBoxTest final : public RealProgramTest
{
    Q_OBJECT

public:
    HistoryBlackBoxTest() : RealProgramTest(QStringLiteral(SNV_BIN_DIR "/SNV")) {}

private:
    GitLibrary m_library;

    // An archive of one tip, `path` below the tips folder.
    bool FreshArchive(const QString &path, const QByteArray &text)
    {
        QDir(m_tips).removeRecursively();
        return TestFiles::Write(m_tips + path, text);
    }

    // An empty bare repository in the data folder, standing for the remote machine.
    static QString BareRemote(const QString &name)
    {
        const QString remote = qEnvironmentVariable("XDG_DATA_HOME") + "/" + name;
        QDir(remote).removeRecursively();
        git_repository *bare = nullptr;
        if (git_repository_init(&bare, QFile::encodeName(remote).constData(), 1) != 0)
            return {};
        git_repository_free(bare);
        return remote;
    }

    // Opens Tip History from the main menu (it ends with Tip History..., Sync Archive and Exit), presses `keys` in
    // its list of versions and gives the text of the version then shown, as Ctrl+A, Ctrl+C copy it from its view.
    QString VersionShown(const QStringList &keys)
    {
        m_session.Keys({"F10"});
        if (!QTest::qWaitFor([this] { return !m_program.OtherWindows().isEmpty(); }, 10000))
            return QStringLiteral("(no main menu)");
        m_session.Keys({"Up", "Up", "Up", "Return"});
        quint32 window = 0;
        const auto opened = [this, &window] {
            const QList<quint32> windows = m_program.OtherWindows();
            window = windows.size() == 1 ? windows.first() : 0;
            return window != 0 && m_session.Geometry(window).width() > 600;
        };
        if (!QTest::qWaitFor(opened, 10000))
            return QStringLiteral("(no history window)");
        const QString text = CopiedText(keys + QStringList{"Tab", "ctrl+a", "ctrl+c"});
        // The view keeps Escape for itself; the window is closed as the window manager closes it.
        if (!m_session.SendCloseRequest(window) ||
            !QTest::qWaitFor([this] { return m_program.OtherWindows().isEmpty(); }, 10000))
            return QStringLiteral("(the history window stays)");
        return text;
    }

private slots:
    void SavingATipWithCtrlSIsOneCommitOnlyWithTheOptionOn_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("the history switched on records the save") << true;
        QTest::newRow("left off, as by default, no repository appears") << false;
    }

    void SavingATipWithCtrlSIsOneCommitOnlyWithTheOptionOn()
    {
        QFETCH(bool, keep);
        QVERIFY(FreshArchive("Lang/Cat/tip.txt", "hello\n"));
        QVERIFY(RealProgram::WriteSettings({}, keep ? "[History]\nKeep=1\n" : ""));
        QVERIFY(m_program.Start() && m_program.WaitForActiveMainWindow());

        m_session.Keys({"Right", "Down", "Right", "Down"}); // the tip opens in the editor
        m_session.Keys({"F6", "a", "b", "ctrl+s"});
        QTRY_COMPARE_WITH_TIMEOUT(TestFiles::Read(m_tips + "Lang/Cat/tip.txt"), QByteArray("abhello\n"), 10000);
        if (!keep) {
            m_program.End();
            QVERIFY(!QFileInfo::exists(m_tips + ".git"));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(GitInspect::Messages(m_tips),
                                  QStringList({"Save Lang/Cat/tip.txt", "Start the history of the archive"}), 10000);
        QCOMPARE(GitInspect::HeadFiles(m_tips).value("Lang/Cat/tip.txt"), QByteArray("abhello\n"));
    }

    void SyncArchiveFromTheMainMenuSendsTheHistoryToTheRemote()
    {
        QVERIFY(FreshArchive("Go/Io/Read.go", "package io\n"));
        const QString remote = BareRemote("remote.git");
        QVERIFY(!remote.isEmpty());
        QVERIFY(RealProgram::WriteSettings({}, "[History]\nKeep=1\nRemote=" + QFile::encodeName(remote) + "\n"));
        QVERIFY(m_program.Start() && m_program.WaitForActiveMainWindow());

        m_session.Keys({"F10"}); // the main menu ends with Tip History..., Sync Archive and Exit
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.OtherWindows().isEmpty(), 10000);
        m_session.Keys({"Up", "Up", "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(GitInspect::HeadFiles(remote).value("Go/Io/Read.go"), QByteArray("package io\n"),
                                  15000);
    }

    void ASyncTheUserStartedThatCannotReachTheRemoteSaysWhyInABox()
    {
        QVERIFY(FreshArchive("Go/Io/Read.go", "package io\n"));
        QVERIFY(RealProgram::WriteSettings({}, "[History]\nKeep=1\nRemote=~/nowhere.git\n"));
        QVERIFY(m_program.Start() && m_program.WaitForActiveMainWindow());
        m_session.Keys({"F10"});
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.OtherWindows().isEmpty(), 10000);
        const QRect menu = m_session.Geometry(m_program.OtherWindows().first());
        m_session.Keys({"Up", "Up", "Return"});
        // The error box, where the status line alone used to tell.
        const auto box = [this, menu] {
            const QList<quint32> windows = m_program.OtherWindows();
            return windows.size() == 1 && m_session.Geometry(windows.first()) != menu;
        };
        QTRY_VERIFY_WITH_TIMEOUT(box(), 15000);
        m_session.Keys({"Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(m_program.OtherWindows().isEmpty(), 10000);
        QVERIFY(!QFileInfo::exists(QDir::homePath() + "/nowhere.git"));
    }

    void WithSyncAtExitTheLastSaveReachesTheRemoteWhenTheProgramEnds()
    {
        QVERIFY(FreshArchive("Lang/Cat/tip.txt", "hello\n"));
        const QString remote = BareRemote("remote-at-exit.git");
        QVERIFY(!remote.isEmpty());
        QVERIFY(RealProgram::WriteSettings({}, "[History]\nKeep=1\nSyncAtExit=1\nRemote=" + QFile::encodeName(remote) +
                                                   "\n"));
        QVERIFY(m_program.Start() && m_program.WaitForActiveMainWindow());
        m_session.Keys({"Right", "Down", "Right", "Down", "F6", "x", "ctrl+s"});
        QTRY_COMPARE_WITH_TIMEOUT(TestFiles::Read(m_tips + "Lang/Cat/tip.txt"), QByteArray("xhello\n"), 10000);
        m_program.End();
        QCOMPARE(GitInspect::HeadFiles(remote).value("Lang/Cat/tip.txt"), QByteArray("xhello\n"));
    }

    void TipHistoryOpensFromTheMainMenuWithTheSavedVersions()
    {
        const QString original = "std::string Trim(std::string s)\n{\n    return s;\n}\n";
        QVERIFY(FreshArchive("C++/Strings/Trim.cpp", original.toUtf8()));
        QVERIFY(RealProgram::WriteSettings("Developer=Ann", "[History]\nKeep=1\n"));
        QVERIFY(m_program.Start() && m_program.WaitForActiveMainWindow());
        m_session.Keys(
            {"Right", "Down", "Right", "Down", "F6", "ctrl+End", "slash", "slash", "space", "o", "k", "ctrl+s"});
        QTRY_VERIFY_WITH_TIMEOUT(GitInspect::Messages(m_tips).size() == 2, 10000);
        const QString saved = QString::fromUtf8(TestFiles::Read(m_tips + "C++/Strings/Trim.cpp"));
        QVERIFY2(saved.startsWith(original) && saved.contains("// ok"), qPrintable(saved));

        // The list of versions, newest first, has the keys; the version chosen is shown in the view after it.
        // The window opens on the newest, the save; the one below it is the archive's first.
        QCOMPARE(VersionShown({}), saved);
        QCOMPARE(VersionShown({"Down"}), original);
        QCOMPARE(VersionShown({"End"}), original);
    }
};

QTEST_MAIN(HistoryBlackBoxTest)
#include "HistoryBlackBoxTest.moc"
