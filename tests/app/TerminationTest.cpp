// Asked to end by a signal, the program ends in order: the signal arrives in the event loop, and the real
// program leaves as Exit would, keeping its settings.
#include "TestFiles.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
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
        // The program installs its handlers before it listens for later starts.
        const QString socket =
            qEnvironmentVariable("XDG_RUNTIME_DIR") + "/snv-" + InstanceKey(::getuid(), program) + ".sock";
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 20000);

        QCOMPARE(::kill(pid, SIGTERM), 0);
        QVERIFY(snv.waitForFinished(20000));
        QCOMPARE(snv.exitStatus(), QProcess::NormalExit);
        QCOMPARE(snv.exitCode(), 0);
        QSettings kept(settings.fileName(), QSettings::IniFormat);
        QVERIFY2(kept.contains("Dock1/State"), "the destruction step saved the settings");
        QVERIFY2(!QFileInfo::exists(socket), "the instance was released");
    }

    // A later start may find the program, and a session may ask it to end, as soon as its socket exists. strace
    // holds the program in the call that makes the socket, so the request comes at exactly that moment.
    void ARequestThatComesAsSoonAsTheSocketExistsEndsTheProgramInOrder()
    {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            QSKIP("strace is not installed (scripts/install-deps)");
        const QString program = QFileInfo(QStringLiteral(SNV_BIN_DIR "/SNV")).canonicalFilePath();
        const QString socket =
            qEnvironmentVariable("XDG_RUNTIME_DIR") + "/snv-" + InstanceKey(::getuid(), program) + ".sock";
        QFile::remove(socket);
        QProcess traced;
        traced.setProcessChannelMode(QProcess::ForwardedChannels);
        // The leak check of a sanitiser build stops the process with ptrace, which it cannot do under strace.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        traced.setProcessEnvironment(environment);
        traced.start(strace, {QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                              QStringLiteral("-e"), QStringLiteral("trace=bind"), QStringLiteral("-e"),
                              QStringLiteral("inject=bind:delay_exit=2000000"), program});
        QVERIFY(traced.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket) || traced.state() != QProcess::Running, 20000);
        QCOMPARE(traced.state(), QProcess::Running);
        // strace's only child is the program.
        const QString children =
            QString::fromLatin1(TestFiles::Read(QStringLiteral("/proc/%1/task/%1/children").arg(traced.processId())));
        const auto pid = pid_t(children.trimmed().toInt());
        QVERIFY2(pid > 0, qPrintable(children));

        QCOMPARE(::kill(pid, SIGTERM), 0);
        QVERIFY(traced.waitForFinished(30000));
        QVERIFY2(traced.exitStatus() == QProcess::NormalExit && traced.exitCode() == 0,
                 "the program was ended by the signal instead of ending in order");
        QVERIFY2(!QFileInfo::exists(socket), "the instance was released");
    }
};

QTEST_GUILESS_MAIN(TerminationTest)
#include "TerminationTest.moc"
