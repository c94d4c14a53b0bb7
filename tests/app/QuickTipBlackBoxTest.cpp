// The real program under Xvfb, openbox and trayer reached from anywhere: the global hot key (Ctrl+Alt+D, the
// stored default) and SNV --show / --search bring it from the tray with the search field taking the keys; the key
// again and Ctrl+Enter on a result send it back; a combination another client holds is shown on the setup page.
// What the search field received is read from the search log the program keeps on the desktop.
#include "RealProgramTest.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {

const QByteArray ProgramClass = "SNV";
const QByteArray HotKeyOn = "Shortcuts=1\nShortcutK=68\nShortcutB=3\nCreateLOG=1\n";

} // namespace

class QuickTipBlackBoxTest final : public RealProgramTest
{
    Q_OBJECT

public:
    QuickTipBlackBoxTest() : RealProgramTest(QStringLiteral(SNV_BIN_DIR "/SNV"), {XSession::Tray::Trayer, {"xclip"}}) {}

private:
    QString m_log;

    quint32 MainWindow() const { return m_program.MainWindow(); }
    quint32 Icon() const { return m_session.TrayIcon(ProgramClass); }
    QByteArray Log() const
    {
        QFile log(m_log);
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
    bool Searched(const QByteArray &query) const
    {
        return QTest::qWaitFor([&] { return Log().contains("\"" + query + "\""); }, 15000);
    }
    bool InFront() const
    {
        return QTest::qWaitFor(
            [this] {
                const quint32 window = MainWindow();
                return window != 0 && m_session.Xdotool({"getactivewindow"}).toUInt() == window;
            },
            15000);
    }
    bool InTray() const
    {
        return QTest::qWaitFor([this] { return MainWindow() == 0 && Icon() != 0; }, 15000);
    }
    void Type(const QString &text) const { m_session.Xdotool({"type", "--delay", "60", text}); }

    bool StartInTray(const QByteArray &settings = HotKeyOn)
    {
        if (!RealProgram::WriteSettings(settings) || !m_program.Start() || !m_program.WaitForActiveMainWindow())
            return false;
        return m_session.SendCloseRequest(MainWindow()) && InTray();
    }

    // What the main window shows of its setup page, the status line (with its clock) left out.
    QImage SetupPagePicture() const
    {
        QRect area = m_session.Geometry(MainWindow());
        area.setHeight(area.height() - 40);
        const QImage tipsList = m_session.Grab(area);
        m_session.Keys({"ctrl+Tab"}); // from TIPS LIST to SETUP
        // The page is there once the picture has left the tips list and two looks in a row agree.
        QImage last;
        QImage now;
        const bool settled = QTest::qWaitFor(
            [&] {
                last = std::exchange(now, m_session.Grab(area));
                return !now.isNull() && now != tipsList && now == last;
            },
            10000);
        return settled ? now : QImage();
    }

    void PrepareTestCase() override
    {
        const QString desktop = qEnvironmentVariable("HOME") + "/Desktop";
        QVERIFY(QDir().mkpath(desktop));
        m_log = desktop + "/SNV Search.log";
        QVERIFY(TestFiles::Write(m_tips + "Lang/Cat/unique.txt", "quokka line one\nline two\n"));
    }

private slots:
    void init() { QFile::remove(m_log); }

    void TheKeyBringsTheWindowFromTheTrayWithTheSearchFieldTakingKeysAndSendsItBack()
    {
        QVERIFY(StartInTray());
        m_session.Keys({"ctrl+alt+d"});
        QVERIFY(InFront());
        Type("first");
        QVERIFY(Searched("first"));

        m_session.Keys({"ctrl+alt+d"});
        QVERIFY2(InTray(), "the key again did not send the window back to the tray");

        // Back again, the previous query is selected: typing replaces it.
        m_session.Keys({"ctrl+alt+d"});
        QVERIFY(InFront());
        Type("second");
        QVERIFY(Searched("second"));
        QVERIFY(!Log().contains("firstsecond"));
    }

    void TheKeyWorksWithNumLockAndCapsLockOn()
    {
        QVERIFY(StartInTray());
        m_session.Keys({"Num_Lock", "Caps_Lock"});
        m_session.Keys({"ctrl+alt+d"});
        const bool front = InFront();
        m_session.Keys({"Num_Lock", "Caps_Lock"});
        QVERIFY2(front, "Ctrl+Alt+D with Num Lock and Caps Lock on did not bring the window");
    }

    void AMinimisedWindowGoesBackToTheTaskBarNotTheTray()
    {
        QVERIFY(RealProgram::WriteSettings(HotKeyOn + "Minimize=0\n"));
        QVERIFY(m_program.Start());
        QVERIFY(m_program.WaitForActiveMainWindow());
        const quint32 window = MainWindow();
        m_session.Xdotool({"windowminimize", QString::number(window)});
        QTRY_VERIFY_WITH_TIMEOUT(m_session.IsIconic(window), 15000);
        m_session.Keys({"ctrl+alt+d"});
        QVERIFY(InFront());
        m_session.Keys({"ctrl+alt+d"});
        QTRY_VERIFY_WITH_TIMEOUT(m_session.IsIconic(window), 15000);
        QCOMPARE(Icon(), 0u);
    }

    void CtrlEnterOnAResultCopiesTheTipAndHidesTheWindow()
    {
        QVERIFY(StartInTray());
        m_session.Keys({"ctrl+alt+d"});
        QVERIFY(InFront());
        Type("quokka");
        QVERIFY(Searched("quokka"));
        m_session.Keys({"ctrl+Return"});
        QVERIFY2(InTray(), "Ctrl+Enter did not send the window back");

        QCOMPARE(Clipboard(), QByteArray("quokka line one\nline two\n"));
    }

    void ShowAndSearchFromASecondStartReachTheRunningCopy()
    {
        QVERIFY(StartInTray(HotKeyOn + "Shortcuts=0\n"));
        const auto secondStart = [this](const QStringList &arguments) {
            QProcess second;
            second.setProcessEnvironment(m_session.Environment());
            second.start(QStringLiteral(SNV_BIN_DIR "/SNV"), arguments);
            return second.waitForFinished(15000) && second.exitCode() == 0;
        };
        QVERIFY(secondStart({"--show"}));
        QVERIFY(InFront());
        Type("shown");
        QVERIFY(Searched("shown"));

        QVERIFY(m_session.SendCloseRequest(MainWindow()));
        QVERIFY(InTray());
        QVERIFY(secondStart({"--search", "quokka"}));
        QVERIFY(InFront());
        QVERIFY(Searched("quokka"));
    }

    void ACombinationAnotherClientHoldsIsReportedOnTheSetupPage()
    {
        QProcess grabber;
        grabber.setProcessEnvironment(m_session.Environment());
        grabber.start(QStringLiteral(SNV_BIN_DIR "/../tests/key_grabber"), {"d"});
        QVERIFY(grabber.waitForReadyRead(10000));
        QCOMPARE(grabber.readLine().trimmed(), QByteArray("grabbed"));

        QVERIFY(RealProgram::WriteSettings(HotKeyOn));
        QVERIFY(m_program.Start());
        QVERIFY(m_program.WaitForActiveMainWindow());
        const QImage held = SetupPagePicture();
        QVERIFY(!held.isNull());
        // The key stays with the client that took it first.
        QVERIFY(m_session.SendCloseRequest(MainWindow()));
        QVERIFY(InTray());
        m_session.Keys({"ctrl+alt+d"});
        QVERIFY2(grabber.waitForReadyRead(10000), "the key did not reach the client holding it");
        QCOMPARE(grabber.readLine().trimmed(), QByteArray("pressed"));
        QCOMPARE(MainWindow(), 0u);
        m_program.End();

        grabber.closeWriteChannel();
        QVERIFY(grabber.waitForFinished(10000));
        QVERIFY(m_program.Start());
        QVERIFY(m_program.WaitForActiveMainWindow());
        const QImage free = SetupPagePicture();
        QVERIFY(!free.isNull());
        QCOMPARE(free.size(), held.size());
        QVERIFY2(free != held, "the setup page looks the same whether the key is held by another client or not");
    }
};

QTEST_MAIN(QuickTipBlackBoxTest)
#include "QuickTipBlackBoxTest.moc"
