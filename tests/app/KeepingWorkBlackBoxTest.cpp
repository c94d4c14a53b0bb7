// The real program under Xvfb and openbox keeps what the user did: whatever leaves an edited tip (another tip
// chosen in the tree, New Tip, the window closed) asks first, and Cancel, Escape or the question's close box keep
// the tip open with its edits and the tree on it; a choice made in the window is in the settings file at once, so
// that a kill keeps it.
#include "RealProgramTest.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

class KeepingWorkBlackBoxTest final : public RealProgramTest
{
    Q_OBJECT

public:
    KeepingWorkBlackBoxTest() : RealProgramTest(QStringLiteral(SNV_BIN_DIR "/SNV")) {}

private:
    bool StartShown() { return m_program.Start() && m_program.WaitForActiveMainWindow(); }

    // The first tip of the first category, opened from the tree, gets an "x" at its start.
    void EditFirstTip() { m_session.Keys({"Right", "Down", "Right", "Down", "F6", "x"}); }

    // The save question once it is up (a dialog of the program's with its title); 0 when none came.
    quint32 WaitForQuestion() const
    {
        quint32 found = 0;
        const bool came = QTest::qWaitFor(
            [&] {
                for (const quint32 window : m_program.OtherWindows()) {
                    if (m_session.Xdotool({"getwindowname", QString::number(window)}) == "Snipvault")
                        found = window;
                }
                return found != 0;
            },
            10000);
        return came ? found : 0;
    }

private slots:
    void init()
    {
        QVERIFY(RealProgram::WriteSettings("Close=0")); // closing the window ends the program
        QDir(m_tips).removeRecursively();
        QVERIFY(QDir().mkpath(m_tips + "Lang/CatA"));
        for (const char *name : {"one.txt", "two.txt"}) {
            QFile tip(m_tips + "Lang/CatA/" + name);
            QVERIFY(tip.open(QIODevice::WriteOnly));
            tip.write(QByteArray(name).left(3) + "\n");
        }
    }

    void CancelKeepsTheEditedTipOpen_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("another tip chosen, Escape") << "other tip"
                                                    << "Escape";
        QTest::newRow("another tip chosen, the close box") << "other tip"
                                                           << "close box";
        QTest::newRow("a new tip made, Escape") << "new tip"
                                                << "Escape";
        QTest::newRow("the window closed, Escape") << "close"
                                                   << "Escape";
        QTest::newRow("the window closed, the close box") << "close"
                                                          << "close box";
    }
    void CancelKeepsTheEditedTipOpen()
    {
        QFETCH(QString, leaving);
        QFETCH(QString, cancel);
        QVERIFY(StartShown());
        EditFirstTip();
        if (leaving == "other tip") {
            m_session.Keys({"ctrl+shift+t", "Down"});
        } else if (leaving == "new tip") {
            m_session.Keys({"ctrl+shift+t", "ctrl+n"}); // asks before the name, so that Cancel makes nothing
        } else {
            m_session.SendCloseRequest(m_program.MainWindow());
        }
        const quint32 question = WaitForQuestion();
        QVERIFY2(question != 0, "no save question");
        if (cancel == "close box")
            m_session.SendCloseRequest(question);
        else
            m_session.Keys({"Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(m_program.OtherWindows().isEmpty(), 10000);
        QCOMPARE(m_program.Process().state(), QProcess::Running);
        QCOMPARE(QDir(m_tips + "Lang/CatA").entryList(QDir::Files), (QStringList{"one.txt", "two.txt"}));

        // The tree is back on the edited tip: moving down from it leaves it again, and this time YES saves the
        // edits into it.
        if (leaving == "close")
            m_session.Keys({"ctrl+shift+t"}); // from the editor to the tree
        m_session.Keys({"Down"});
        QVERIFY2(WaitForQuestion() != 0, "no save question the second time");
        m_session.Keys({"Return"});
        QTRY_COMPARE_WITH_TIMEOUT(TestFiles::Read(m_tips + "Lang/CatA/one.txt"), QByteArray("xone\n"), 10000);
        QCOMPARE(TestFiles::Read(m_tips + "Lang/CatA/two.txt"), QByteArray("two\n"));
    }

    void ASetupChoiceSurvivesAKill()
    {
        QVERIFY(StartShown());
        // Ctrl+Tab shows the setup page, whose first field is the skin: Down chooses the next one.
        m_session.Keys({"ctrl+Tab", "Tab", "Down"});
        const auto storedSkin = [] {
            const QSettings store(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Quillmarsh/Snipvault.conf",
                                  QSettings::IniFormat);
            return store.value("Skins", -1).toInt();
        };
        QTRY_COMPARE_WITH_TIMEOUT(storedSkin(), 1, 10000);
        m_program.Process().kill();
        QVERIFY(m_program.Process().waitForFinished());
        QCOMPARE(storedSkin(), 1);
    }
};

QTEST_GUILESS_MAIN(KeepingWorkBlackBoxTest)
#include "KeepingWorkBlackBoxTest.moc"
