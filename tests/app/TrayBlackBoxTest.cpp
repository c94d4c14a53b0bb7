// The real program under Xvfb and openbox with trayer as the notification area, used as a user does: closing
// hides it to the tray, the icon and each entry of its menu act, a start by the autostart entry goes straight to
// the tray, and without a tray closing minimises.
#include "RealProgramTest.h"

#include <QTest>

namespace {

const QByteArray ProgramClass = "SNV";

} // namespace

class TrayBlackBoxTest final : public RealProgramTest
{
    Q_OBJECT

public:
    TrayBlackBoxTest() : RealProgramTest(QStringLiteral(SNV_BIN_DIR "/SNV"), {XSession::Tray::Trayer, {}}) {}

private:
    quint32 MainWindow() const { return m_program.MainWindow(); }
    quint32 Icon() const { return m_session.TrayIcon(ProgramClass); }

    quint32 AboutWindow() const
    {
        for (quint32 window : m_program.OtherWindows()) {
            if (m_session.Geometry(window).height() > 250)
                return window;
        }
        return 0;
    }

    // What the window shows once it has stopped changing (the about window slides its pages in).
    QImage SettledPicture(quint32 window) const
    {
        QImage last;
        QImage now = m_session.Grab(m_session.Geometry(window));
        const bool settled = QTest::qWaitFor(
            [&] {
                last = now;
                now = m_session.Grab(m_session.Geometry(window));
                return !now.isNull() && now == last;
            },
            10000);
        return settled ? now : QImage();
    }

    bool StartShown() { return m_program.Start() && m_program.WaitForActiveMainWindow(); }

    bool CloseToTheTray()
    {
        if (!m_session.SendCloseRequest(MainWindow()))
            return false;
        return QTest::qWaitFor([this] { return MainWindow() == 0 && Icon() != 0; }, 15000);
    }

    // Right-clicks the icon; true once its menu is up.
    bool OpenTrayMenu()
    {
        const qsizetype before = m_program.OtherWindows().size();
        // Right after the window went to the tray, a slow program (a sanitiser build under load) may not yet take
        // the icon's clicks: a click that opened nothing is repeated.
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_session.Click(Icon(), QPoint(8, 8), 3);
            if (QTest::qWaitFor([this, before] { return m_program.OtherWindows().size() > before; }, 8000))
                return true;
        }
        return false;
    }

private slots:
    void init() { QVERIFY(RealProgram::WriteSettings()); }

    void CloseHidesToTheTrayAndALeftClickOnTheIconRestores()
    {
        QVERIFY(StartShown());
        QVERIFY(CloseToTheTray());
        QCOMPARE(m_program.Process().state(), QProcess::Running);

        m_session.Click(Icon(), QPoint(8, 8));
        QTRY_VERIFY_WITH_TIMEOUT(MainWindow() != 0, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(Icon(), 0u, 10000);
    }

    void MinimizingHidesToTheTrayWhenMinimizeToTrayIsOn()
    {
        QVERIFY(RealProgram::WriteSettings("Minimize=1\n"));
        QVERIFY(StartShown());
        m_session.Xdotool({"windowminimize", QString::number(MainWindow())});
        QTRY_VERIFY_WITH_TIMEOUT(MainWindow() == 0 && Icon() != 0, 15000);
        m_session.Click(Icon(), QPoint(8, 8));
        QTRY_VERIFY_WITH_TIMEOUT(MainWindow() != 0, 15000);
    }

    void ASecondStartRestoresTheWindowFromTheTray()
    {
        QVERIFY(StartShown());
        QVERIFY(CloseToTheTray());

        QProcess second;
        second.setProcessEnvironment(m_session.Environment());
        second.start(QStringLiteral(SNV_BIN_DIR "/SNV"));
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(MainWindow() != 0, 15000);
    }

    void ShowFromTheTrayMenuRestores()
    {
        QVERIFY(StartShown());
        QVERIFY(CloseToTheTray());
        QVERIFY(OpenTrayMenu());
        m_session.Keys({"Down", "Return"}); // "Show SNV" is the first entry
        QTRY_VERIFY_WITH_TIMEOUT(MainWindow() != 0, 15000);
    }

    void AboutAndDonateOpenTheAboutWindowOnTheirPagesAndOnlyExitIsOfferedMeanwhile()
    {
        QVERIFY(StartShown());
        QVERIFY(CloseToTheTray());

        // Show, separator, About, Donate: the keys walk over the separator.
        QVERIFY(OpenTrayMenu());
        m_session.Keys({"Down", "Down", "Down", "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(AboutWindow() != 0, 15000);
        const QImage donation = SettledPicture(AboutWindow());
        QVERIFY(!donation.isNull());
        m_session.Keys({"Escape"});
        QTRY_COMPARE_WITH_TIMEOUT(AboutWindow(), 0u, 10000);

        QVERIFY(OpenTrayMenu());
        m_session.Keys({"Down", "Down", "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(AboutWindow() != 0, 15000);
        const QImage about = SettledPicture(AboutWindow());
        QVERIFY(!about.isNull());
        QVERIFY2(about != donation, "ABOUT... and Donate... show the same page");

        // With the about window up, the first key in the menu reaches Exit: the other entries are disabled.
        QVERIFY(OpenTrayMenu());
        m_session.Keys({"Down", "Return"});
        QVERIFY(m_program.Process().waitForFinished(15000));
        QCOMPARE(m_program.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program.Process().exitCode(), 0);
        QCOMPARE(Icon(), 0u);
    }

    void ExitFromTheTrayMenuEndsTheProgram()
    {
        QVERIFY(StartShown());
        QVERIFY(CloseToTheTray());
        QVERIFY(OpenTrayMenu());
        m_session.Keys({"Up", "Return"}); // Exit is the last entry
        QVERIFY(m_program.Process().waitForFinished(15000));
        QCOMPARE(m_program.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(Icon(), 0u);
    }

    void AnAutostartWithStartMinimizedShowsOnlyTheIconUntilItIsClicked()
    {
        QVERIFY(RealProgram::WriteSettings("AutoStart=1\nMinimized=1\n"));
        QVERIFY(m_program.Start({QStringLiteral("auto")}));
        QTRY_VERIFY_WITH_TIMEOUT(Icon() != 0, 30000);
        QCOMPARE(MainWindow(), 0u);

        m_session.Click(Icon(), QPoint(8, 8));
        QTRY_VERIFY_WITH_TIMEOUT(MainWindow() != 0, 15000);
    }

    void ExitFromTheMainMenuEndsTheProgram()
    {
        QVERIFY(StartShown());
        // The Menu button lies at the top-left corner of the window; Exit is the menu's last entry.
        m_session.Click(MainWindow(), QPoint(30, 14));
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.OtherWindows().isEmpty(), 10000);
        m_session.Keys({"Up", "Return"});
        QVERIFY(m_program.Process().waitForFinished(15000));
        QCOMPARE(m_program.Process().exitStatus(), QProcess::NormalExit);
    }

    // Last: it ends the tray host.
    void WithoutATrayClosingMinimises()
    {
        m_session.StopTray();
        QVERIFY(StartShown());
        const quint32 window = MainWindow();
        QVERIFY(m_session.SendCloseRequest(window));
        QTRY_VERIFY_WITH_TIMEOUT(m_session.IsIconic(window), 15000);
        QCOMPARE(m_program.Process().state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TrayBlackBoxTest)
#include "TrayBlackBoxTest.moc"
