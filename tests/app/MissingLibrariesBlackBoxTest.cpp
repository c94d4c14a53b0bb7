// The real program under Xvfb with a library it opens late pointed at a missing file, as on a system where the
// package's dependency was removed: without libgit2 the history stays off and saving works; without Vectorscan
// the search finds the tips through RE2. Neither ends the program.
#include "RealProgramTest.h"
#include "TestFiles.h"

#include <QDir>
#include <QTest>

class MissingLibrariesBlackBoxTest final : public RealProgramTest
{
    Q_OBJECT

public:
    MissingLibrariesBlackBoxTest() : RealProgramTest(QStringLiteral(SNV_BIN_DIR "/SNV")) {}

private:
    static QProcessEnvironment Missing(const char *variable)
    {
        QProcessEnvironment environment;
        environment.insert(QString::fromLatin1(variable), QStringLiteral("/nonexistent/snv-test/missing.so"));
        return environment;
    }

    // Ends the program as a desktop session does; true when it ended by itself with status 0.
    bool EndsInOrder()
    {
        QProcess &process = m_program.Process();
        if (process.state() != QProcess::Running)
            return false;
        m_program.End();
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    void PrepareTestCase() override { QVERIFY(TestFiles::Write(m_tips + "Lang/Cat/tip.txt", "quokka\n")); }

private slots:
    void WithoutLibgit2TheHistoryIsOffAndATipIsSaved()
    {
        QVERIFY(RealProgram::WriteSettings({}, "[History]\nKeep=1\n"));
        QVERIFY(m_program.Start({}, Missing("SNV_LIBGIT2_FILE")));
        QVERIFY(m_program.WaitForActiveMainWindow());

        m_session.Keys({"Right", "Down", "Right", "Down"}); // the tip opens in the editor
        m_session.Keys({"F6", "a", "b", "ctrl+s"});
        QTRY_COMPARE_WITH_TIMEOUT(TestFiles::Read(m_tips + "Lang/Cat/tip.txt"), QByteArray("abquokka\n"), 10000);
        QVERIFY(EndsInOrder());
        QVERIFY(!QFileInfo::exists(m_tips + ".git"));
    }

    void WithoutVectorscanTheSearchFindsTheTip()
    {
        // The search log on the desktop says what each search found.
        const QString desktop = qEnvironmentVariable("HOME") + "/Desktop";
        QVERIFY(QDir().mkpath(desktop));
        const QString log = desktop + "/SNV Search.log";
        QFile::remove(log);
        QVERIFY(RealProgram::WriteSettings("CreateLOG=1\n"));
        QVERIFY(m_program.Start({"--search", "QUOKKA"}, Missing("SNV_VECTORSCAN_FILE")));
        QTRY_VERIFY_WITH_TIMEOUT(TestFiles::Read(log).contains("\"QUOKKA\"  -  1 tips"), 20000);
        QVERIFY(EndsInOrder());
    }
};

QTEST_MAIN(MissingLibrariesBlackBoxTest)
#include "MissingLibrariesBlackBoxTest.moc"
