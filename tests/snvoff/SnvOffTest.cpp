/*
 * Checks the sweep that ends processes by the file name of their executable. A table test feeds
 * link texts to ExecutableFileName and compares the result with MainProgramName. A live test
 * starts copies of the sleeper helper under the exact name and under near misses, runs the sweep
 * as a program of its own, and reads each child's ending signal to tell whether the sweep killed
 * it. The name is built from this test's process id, so only this run's children are meant to
 * carry it.
 */
#include "snvoff/ProcessSweep.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

namespace {

// Helper programs are looked up in the folder of the running test binary, so they must be built
// next to it.
QString TestProgram(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

// A sleeping child started from a copy of the sleeper at `path`.
std::unique_ptr<QProcess> StartCopy(const QString &path)
{
    // A second child at the same path reuses the copy already there; copying the sleeper under the
    // wanted name is what gives the child that executable file name.
    if (!QFile::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!QFile::copy(TestProgram("snvoff_sleeper"), path))
            return nullptr;
    }
    auto process = std::make_unique<QProcess>();
    process->start(path, {});
    if (!process->waitForStarted())
        return nullptr;
    return process;
}

int RunSweep(const QString &name)
{
    QProcess sweep;
    sweep.start(TestProgram("snvoff_under_test"), {name});
    // Returns -1 when the sweep runs longer than 30 seconds or crashes, and -2 when it prints
    // anything, so the sweep must stay silent for its exit code to come back.
    if (!sweep.waitForFinished(30000) || sweep.exitStatus() != QProcess::NormalExit)
        return -1;
    if (!sweep.readAllStandardOutput().isEmpty() || !sweep.readAllStandardError().isEmpty())
        return -2;
    return sweep.exitCode();
}

// The signal that ended a child: SIGKILL when the sweep ended it. Survivors are ended here with SIGTERM, so
// that a child the sweep signalled by mistake still shows SIGKILL.
int EndingSignal(QProcess &child)
{
    if (child.state() != QProcess::NotRunning)
        child.terminate();
    // waitForFinished also returns false for a child that was already gone, so only a child still
    // running after 10 seconds gives -1; a crash exit returns its exit code, a normal exit 0.
    if (!child.waitForFinished(10000) && child.state() != QProcess::NotRunning)
        return -1;
    return child.exitStatus() == QProcess::CrashExit ? child.exitCode() : 0;
}

} // namespace

class SnvOffTest final : public QObject
{
    Q_OBJECT

    // A name that no process outside this test run carries.
    const QString m_name = QStringLiteral("SNVt%1").arg(QCoreApplication::applicationPid());

private slots:
    void FileNameOfTheExecutableLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("ended");
        QTest::newRow("the program itself") << "/opt/snipvault/SNV" << true;
        QTest::newRow("a program whose file was replaced since it started") << "/opt/snipvault/SNV (deleted)" << true;
        QTest::newRow("a further character after the name") << "/opt/snipvault/SNVx" << false;
        QTest::newRow("a further character before the name") << "/opt/snipvault/xSNV" << false;
        QTest::newRow("other letter case") << "/opt/snipvault/snv" << false;
        QTest::newRow("the Windows file name") << "/opt/snipvault/SNV.exe" << false;
        QTest::newRow("a program in a folder named SNV") << "/opt/SNV/SnvOff" << false;
        QTest::newRow("a blank after the name") << "/opt/snipvault/SNV " << false;
    }

    void FileNameOfTheExecutableLink()
    {
        QFETCH(QString, link);
        QFETCH(bool, ended);
        const std::string bytes = link.toStdString();
        QCOMPARE(ExecutableFileName(bytes) == MainProgramName, ended);
    }

    void EndsEveryExactMatchAndNothingElse()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString exact = dir.filePath("a/" + m_name);
        std::vector<std::unique_ptr<QProcess>> ended;
        ended.push_back(StartCopy(exact));
        ended.push_back(StartCopy(exact));
        ended.push_back(StartCopy(dir.filePath("b/" + m_name)));
        QVERIFY(QFile::remove(dir.filePath("b/" + m_name))); // its link now ends in " (deleted)"

        std::vector<std::unique_ptr<QProcess>> spared;
        for (const QString &path : {m_name + "x", "x" + m_name, m_name.toLower(), m_name + ".exe", m_name + "/child"})
            spared.push_back(StartCopy(dir.filePath("c/" + path)));

        for (const auto &child : ended)
            QVERIFY(child);
        for (const auto &child : spared)
            QVERIFY(child);

        QCOMPARE(RunSweep(m_name), 0);

        for (const auto &child : ended)
            QCOMPARE(EndingSignal(*child), int(SIGKILL));
        for (const auto &child : spared)
            QVERIFY2(EndingSignal(*child) == SIGTERM, qPrintable(child->program()));
    }

    void NothingToEndStillEndsWithZero() { QCOMPARE(RunSweep(m_name), 0); }
};

QTEST_GUILESS_MAIN(SnvOffTest)
#include "SnvOffTest.moc"
