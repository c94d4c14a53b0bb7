#include "app/SingleInstance.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Real processes: each probe is a copy of the program's entry logic.
class SingleInstanceTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_processes;

    QString ProbeIn(const QString &folderName)
    {
        const QString folder = m_dir.filePath(folderName);
        const QString target = folder + "/SNV";
        if (!QFile::exists(target)) {
            QDir().mkpath(folder);
            QFile::copy(QCoreApplication::applicationDirPath() + "/instance_probe", target);
        }
        return target;
    }

    QProcess *Start(const QString &program, const QStringList &arguments = {})
    {
        auto process = std::make_unique<QProcess>();
        process->setProgram(program);
        process->setArguments(arguments);
        process->start();
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    static QString ReadLine(QProcess *process)
    {
        if (!process->canReadLine() && !process->waitForReadyRead(10000))
            return QString();
        while (!process->canReadLine() && process->waitForReadyRead(2000)) {
        }
        return QString::fromUtf8(process->readLine()).trimmed();
    }

    // The second start's answer, once it has ended.
    static QString Outcome(QProcess *process)
    {
        if (!process->waitForFinished(10000))
            return QStringLiteral("still running");
        return QString::fromUtf8(process->readAllStandardOutput()).trimmed() +
               (process->exitCode() == 0 ? QString() : QStringLiteral(" (exit code)"));
    }

private slots:
    void cleanup()
    {
        for (auto &process : m_processes) {
            process->kill();
            process->waitForFinished(5000);
        }
        m_processes.clear();
    }

    void ForwardedCommandLineSeparatesArgumentsWithCarriageReturns()
    {
        QCOMPARE(ForwardedCommandLine({"/opt/SNV", "a", "b c"}), QByteArray("/opt/SNV\ra\rb c"));
        QCOMPARE(ForwardedCommandLine({"/opt/SNV"}), QByteArray("/opt/SNV"));
    }

    void KeysDependOnUserAndPath()
    {
        QCOMPARE(InstanceKey(1000, "/a/SNV"), InstanceKey(1000, "/a/SNV"));
        QVERIFY(InstanceKey(1000, "/a/SNV") != InstanceKey(1000, "/b/SNV"));
        QVERIFY(InstanceKey(1000, "/a/SNV") != InstanceKey(1001, "/a/SNV"));
    }

    void ASecondStartWakesTheFirstAndEnds()
    {
        const QString probe = ProbeIn("one");
        QProcess *first = Start(probe);
        QCOMPARE(ReadLine(first), QString("admitted"));

        QProcess *second = Start(probe, {"/tips/a.txt", "x y"});
        QCOMPARE(Outcome(second), QString("refused"));
        QCOMPARE(ReadLine(first), QString("woken:%1|/tips/a.txt|x y").arg(probe));

        QProcess *third = Start(probe);
        QCOMPARE(Outcome(third), QString("refused"));
        QCOMPARE(ReadLine(first), QString("woken:%1").arg(probe));
    }

    void CopiesInTwoFoldersBothRun()
    {
        QProcess *first = Start(ProbeIn("one"));
        QProcess *other = Start(ProbeIn("two"));
        QCOMPARE(ReadLine(first), QString("admitted"));
        QCOMPARE(ReadLine(other), QString("admitted"));
    }

    void AfterTheFirstEndsTheNextStartIsAdmitted_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("ended normally") << false;
        QTest::newRow("killed with SIGKILL") << true;
    }
    void AfterTheFirstEndsTheNextStartIsAdmitted()
    {
        QFETCH(bool, killed);
        const QString probe = ProbeIn("one");
        QProcess *first = Start(probe);
        QCOMPARE(ReadLine(first), QString("admitted"));
        if (killed)
            first->kill();
        else
            QCOMPARE(Outcome(Start(probe, {"quit"})), QString("refused"));
        QVERIFY(first->waitForFinished(5000));

        QProcess *next = Start(probe);
        QCOMPARE(ReadLine(next), QString("admitted"));
        QCOMPARE(Outcome(Start(probe)), QString("refused"));
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
