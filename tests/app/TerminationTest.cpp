// Asked to end by a signal, the program ends in order: the signal arrives in the event loop, and the real
// program leaves as Exit would, keeping its settings.
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

#include <csignal>

class TerminationTest final : public QObject
{
    Q_OBJECT

private slots:
    void ASignalArrivesInTheEventLoopInsteadOfEndingTheProcess()
    {
        TerminationSignals termination;
        QSignalSpy spy(&termination, &TerminationSignals::TerminationRequested);
        QCOMPARE(::kill(::getpid(), SIGHUP), 0);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), SIGHUP);
    }

    void TheProgramKeepsItsSettingsWhenTerminated()
    {
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Quillmarsh";
        QDir().mkpath(config);
        QFile settings(config + "/Snipvault.conf");
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nLanguage=English\nCheckUpdate=0\n");
        settings.close();

        const QString program = QFileInfo(QStringLiteral(SNV_BIN_DIR "/SNV")).canonicalFilePath();
        QProcess snv;
        snv.start(program);
        QVERIFY(snv.waitForStarted());
        const auto pid = pid_t(snv.processId()); // 0 once it ends: never a signal to 0
        // The program installs its handlers right after it starts listening for later starts.
        const QString socket =
            qEnvironmentVariable("XDG_RUNTIME_DIR") + "/snv-" + InstanceKey(::getuid(), program) + ".sock";
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 20000);
        QTest::qWait(200);

        QCOMPARE(::kill(pid, SIGTERM), 0);
        QVERIFY(snv.waitForFinished(20000));
        QCOMPARE(snv.exitStatus(), QProcess::NormalExit);
        QCOMPARE(snv.exitCode(), 0);
        QSettings kept(settings.fileName(), QSettings::IniFormat);
        QVERIFY2(kept.contains("Dock1/State"), "the destruction step saved the settings");
        QVERIFY2(!QFileInfo::exists(socket), "the instance was released");
    }
};

QTEST_GUILESS_MAIN(TerminationTest)
#include "TerminationTest.moc"
