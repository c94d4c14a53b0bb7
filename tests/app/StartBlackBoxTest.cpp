// The real program started on damaged or unusual settings: it runs, ends in order on a terminate signal, and
// leaves behind exactly what it should (settings kept or brought into range, no folder made on a missing
// share, the autostart entry repaired).
#include "RunningCopy.h"
#include "app/Autostart.h"
#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <climits>
#include <csignal>
#include <functional>

namespace {

const QString ConfigFolder()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Quillmarsh";
}

QString SettingsFile()
{
    return ConfigFolder() + "/Snipvault.conf";
}

void WriteSettings(const QByteArray &values)
{
    QDir().mkpath(ConfigFolder());
    QFile settings(SettingsFile());
    QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write("[General]\nCheckUpdate=0\nShowWelcome=0\n" + values);
}

QString Program()
{
    return QFileInfo(QStringLiteral(SNV_BIN_DIR "/SNV")).canonicalFilePath();
}

// Starts the program in `workingFolder`, waits until its main loop runs (its start-up is done by then) and ends
// it with a terminate signal, as a session's logout would. `whileRunning` looks at the running process.
void StartAndEnd(const QString &workingFolder, const std::function<void(qint64)> &whileRunning = {})
{
    QProcess snv;
    snv.setWorkingDirectory(workingFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SNV_INSTANCE_SILENCE_MS", "50");
    snv.setProcessEnvironment(environment);
    snv.start(Program());
    QVERIFY(snv.waitForStarted());
    // Taken now: once the program has ended QProcess says 0, and a signal to 0 would end the whole test run.
    const auto pid = pid_t(snv.processId());
    const QString socket = PrivateInstanceFolder() + "/snv-" + InstanceKey(::getuid(), Program()) + ".sock";
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket) || snv.state() != QProcess::Running, 20000);
    QCOMPARE(snv.state(), QProcess::Running);
    QVERIFY(DropsASilentClient(socket));
    if (whileRunning)
        whileRunning(pid);
    QCOMPARE(::kill(pid, SIGTERM), 0);
    QVERIFY(snv.waitForFinished(20000));
    QCOMPARE(snv.exitStatus(), QProcess::NormalExit);
    QCOMPARE(snv.exitCode(), 0);
}

} // namespace

class StartBlackBoxTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;

private slots:
    void init() { QFile::remove(SettingsFile()); }

    void AStoredLanguageWithoutItsFileIsKept()
    {
        WriteSettings("Language=Klingon\n");
        StartAndEnd(m_work.path());
        QCOMPARE(QSettings(SettingsFile(), QSettings::IniFormat).value("Language").toString(), QString("Klingon"));
    }

    // The check box's click sound is a module loaded on the first click, and libgit2 is opened when the history
    // first needs it: a start without history maps no audio library and no Git library.
    void AStartLoadsNoAudioStackAndNoGit()
    {
        WriteSettings("Language=English\n");
        QByteArray maps;
        StartAndEnd(m_work.path(), [&maps](qint64 pid) {
            QFile file(QStringLiteral("/proc/%1/maps").arg(pid));
            if (file.open(QIODevice::ReadOnly))
                maps = file.readAll();
        });
        QVERIFY(maps.contains("libQt6Widgets"));
        QVERIFY2(!maps.contains("libQt6Multimedia") && !maps.contains("libpulse"), maps.constData());
        QVERIFY2(!maps.contains("libgit2") && !maps.contains("libssh2"), maps.constData());
        QVERIFY(QFileInfo::exists(QStringLiteral(SNV_BIN_DIR "/snv_click_sound.so")));
    }

    void AMissingShareIsNeverCreated_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("a remote path that is not mounted") << m_work.path() + "/share/notes/";
        QTest::newRow("an empty remote path") << QString();
    }

    void AMissingShareIsNeverCreated()
    {
        QFETCH(QString, path);
        QDir(m_work.path()).removeRecursively();
        QDir().mkpath(m_work.path());
        WriteSettings("Language=English\nLocal=0\nPath=" + path.toUtf8() + "\n");
        StartAndEnd(m_work.path());
        QCOMPARE(QDir(m_work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        const QString local = qEnvironmentVariable("XDG_DATA_HOME") + "/ZOR/SNV/SNV.Templates";
        QVERIFY2(!QDir(local).isEmpty(), "the templates are installed into the local data folder");
    }

    void DamagedGeometryIsBroughtIntoRange_data()
    {
        QTest::addColumn<QByteArray>("values");
        QTest::newRow("the greatest size") << QByteArray("Width=2147483647\nHeight=2147483647\n");
        QTest::newRow("the least height far down") << QByteArray("Top=5000\nHeight=-2147483648\n");
        QTest::newRow("the least width with a tree") << QByteArray("Width=-2147483648\nTreeWidth=1\n");
        QTest::newRow("the greatest tree width") << QByteArray("TreeWidth=2147483647\n");
    }

    void DamagedGeometryIsBroughtIntoRange()
    {
        QFETCH(QByteArray, values);
        WriteSettings("Language=English\n" + values);
        StartAndEnd(m_work.path());
        QSettings kept(SettingsFile(), QSettings::IniFormat);
        const int width = kept.value("Width").toInt();
        const int height = kept.value("Height").toInt();
        const int tree = kept.value("TreeWidth").toInt();
        QVERIFY2(width > 0 && width <= 8192 && height > 0 && height <= 8192,
                 qPrintable(QString("%1 x %2").arg(width).arg(height)));
        QVERIFY2(tree > 0 && tree < width, qPrintable(QString("tree %1 of %2").arg(tree).arg(width)));
    }

    void TheAutostartEntryIsRepairedAtEveryStart_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::newRow("a deleted entry") << QByteArray();
        QTest::newRow("an entry of a moved program")
            << QByteArray("[Desktop Entry]\nType=Application\nName=Snipvault\nExec=\"/old/place/SNV\" auto\n"
                          "Path=/old/place/\n");
        // Without TryExec the desktop starts a missing file at every login once the program is removed.
        QTest::newRow("an entry without TryExec") << QByteArray(
            "[Desktop Entry]\nType=Application\nName=Snipvault\n"
            "Exec=\"" +
            QFile::encodeName(Program()) + "\" auto\nPath=" + QFile::encodeName(QFileInfo(Program()).path()) + "/\n");
    }

    void TheAutostartEntryIsRepairedAtEveryStart()
    {
        QFETCH(QByteArray, existing);
        const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/";
        const QString entry = AutostartEntryPath(folder);
        QFile::remove(entry);
        if (!existing.isEmpty()) {
            QDir().mkpath(folder);
            QFile file(entry);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(existing);
        }
        WriteSettings("Language=English\nAutoStart=1\n");
        StartAndEnd(m_work.path());
        QFile written(entry);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        QVERIFY2(AutostartEntryPointsAt(text, Program(), QFileInfo(Program()).path() + "/"), qPrintable(text));
    }

    // A local client that connects and never sends would otherwise hold a connection of the running copy for
    // as long as it likes; it is dropped after a settable time, and the copy still ends in order.
    void ASilentLocalClientIsDropped()
    {
        WriteSettings("Language=English\n");
        QProcess snv;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("SNV_INSTANCE_SILENCE_MS", "300");
        snv.setProcessEnvironment(environment);
        snv.start(Program());
        QVERIFY(snv.waitForStarted());
        const auto pid = pid_t(snv.processId());
        const QString socket = PrivateInstanceFolder() + "/snv-" + InstanceKey(::getuid(), Program()) + ".sock";
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket) || snv.state() != QProcess::Running, 20000);

        QLocalSocket silent;
        silent.connectToServer(socket);
        QVERIFY(silent.waitForConnected(5000));
        QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, 10000);
        QCOMPARE(snv.state(), QProcess::Running);

        QCOMPARE(::kill(pid, SIGTERM), 0);
        QVERIFY(snv.waitForFinished(20000));
        QCOMPARE(snv.exitStatus(), QProcess::NormalExit);
        QCOMPARE(snv.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(StartBlackBoxTest)
#include "StartBlackBoxTest.moc"
