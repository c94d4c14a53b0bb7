/*
 * Checks the one-copy rule by running real processes. ProbeIn copies the instance_probe program
 * built beside the test into a named subfolder as SNV, and Start launches it with chosen arguments
 * and environment. A probe that becomes the running copy prints "admitted", a later start prints
 * "refused" and ends, and the running copy prints a woken line with the forwarded program path and
 * arguments joined by |. Every process a test function starts is kept in m_processes and killed in
 * cleanup afterwards, so no copy outlives its function. Other checks cover folder privacy, where
 * the lock lies and its folder's mode, and the wake-up messages on the local socket.
 */
#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <linux/sockios.h>
#include <memory>

namespace {

// The bytes written to `socket` that the other end has not read yet; none once it is closed.
int UnreadBytes(const QLocalSocket &socket)
{
    int unread = 0;
    const qintptr descriptor = socket.socketDescriptor();
    // ioctl with SIOCOUTQ fills unread with the bytes still queued on this side. A failed call or
    // a socket without a descriptor counts as zero, so a wait on this value ends rather than
    // hangs.
    return descriptor >= 0 && ::ioctl(int(descriptor), SIOCOUTQ, &unread) == 0 ? unread : 0;
}

} // namespace

// Real processes: each probe is a copy of the program's entry logic.
class SingleInstanceTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // unique_ptr keeps each QProcess at a fixed address, so the raw pointers Start returns stay
    // valid while the vector grows.
    std::vector<std::unique_ptr<QProcess>> m_processes;

    QString ProbeIn(const QString &folderName)
    {
        const QString folder = m_dir.filePath(folderName);
        const QString target = folder + "/SNV";
        // The copy is made once per folder, so later starts in the same folder share one program
        // path and one instance, while different folders such as one and two give different paths.
        if (!QFile::exists(target)) {
            QDir().mkpath(folder);
            QFile::copy(QCoreApplication::applicationDirPath() + "/instance_probe", target);
        }
        return target;
    }

    QProcess *Start(const QString &program, const QStringList &arguments = {},
                    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProgram(program);
        process->setArguments(arguments);
        // The process is stored whether or not it started, and a failed start shows later as an
        // empty ReadLine.
        process->start();
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    // A fresh folder of the test's own, made with `mode`.
    QString Folder(const QString &name, int mode)
    {
        const QString path = m_dir.filePath(name);
        // Removing first replaces whatever an earlier test or row left at that name. chmod follows
        // mkpath so the mode is exact whatever the umask, sticky bit included.
        QDir(path).removeRecursively();
        if (!QDir().mkpath(path) || ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) != 0)
            qFatal("cannot make %s", qPrintable(path));
        return path;
    }

    static QStringList Entries(const QString &folder)
    {
        // Hidden entries count too, so a lock whose name starts with a dot is not missed.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    static int Mode(const QString &path)
    {
        struct stat info = {};
        // lstat does not follow a symbolic link, and the mask keeps permission, setuid, setgid and
        // sticky bits; -1 means lstat failed.
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    }

    static QString ReadLine(QProcess *process)
    {
        // The first data may take up to ten seconds. After that the loop waits in two-second steps
        // for the rest of the line, and if none comes, readLine returns whatever partial text
        // arrived.
        if (!process->canReadLine() && !process->waitForReadyRead(10000))
            return QString();
        while (!process->canReadLine() && process->waitForReadyRead(2000)) {
        }
        return QString::fromUtf8(process->readLine()).trimmed();
    }

    // The second start's answer, once it has ended.
    static QString Outcome(QProcess *process)
    {
        // A process still running after ten seconds is reported as such, and a nonzero exit code
        // is appended to the output so a comparison with "refused" fails on it.
        if (!process->waitForFinished(10000))
            return QStringLiteral("still running");
        return QString::fromUtf8(process->readAllStandardOutput()).trimmed() +
               (process->exitCode() == 0 ? QString() : QStringLiteral(" (exit code)"));
    }

private slots:
    void cleanup()
    {
        // Each process is killed and waited for, so no copy left from one test function admits or
        // refuses the next one's starts.
        for (auto &process : m_processes) {
            process->kill();
            process->waitForFinished(5000);
        }
        m_processes.clear();
    }

    void PrivateFolders_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("otherOwner");
        QTest::addColumn<bool>("isPrivate");
        // kind is an octal mode or one of link, file and missing. otherOwner asks about a uid one
        // above the real one, so the folder is not that user's.
        QTest::newRow("a folder of ours with mode 0700 is private") << "0700" << false << true;
        QTest::newRow("a folder the group may enter is not") << "0750" << false << false;
        QTest::newRow("a folder everybody may write is not") << "1777" << false << false;
        QTest::newRow("another user's folder is not") << "0700" << true << false;
        QTest::newRow("a symbolic link to a private folder is not") << "link" << false << false;
        QTest::newRow("a file is not") << "file" << false << false;
        QTest::newRow("a missing folder is not") << "missing" << false << false;
    }
    void PrivateFolders()
    {
        QFETCH(QString, kind);
        QFETCH(bool, otherOwner);
        QFETCH(bool, isPrivate);
        const QString path = m_dir.filePath("candidate");
        // Both removals run because the previous row may have left a file, a link or a folder at
        // this name.
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (kind == "link") {
            // The link's target is itself a fresh 0700 folder, so only being a link can make the
            // answer false.
            QVERIFY(QFile::link(Folder("target", 0700), path));
        } else if (kind == "file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file gets owner-only permissions, so only its not being a folder can make the
            // answer false.
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        } else if (kind != "missing") {
            // The kind is read as octal, so 1777 gives the sticky bit with full rights for
            // everybody.
            Folder("candidate", kind.toInt(nullptr, 8));
        }
        QCOMPARE(IsPrivateFolder(path, ::getuid() + (otherOwner ? 1 : 0)), isPrivate);
    }

    // Without XDG_RUNTIME_DIR the lock and the socket once went to a predictable name in the shared /tmp,
    // where any user could plant a lock first. They now stay in a folder of the user's own.
    void TheLockNeverLiesInASharedFolder_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::newRow("XDG_RUNTIME_DIR unset") << "";
        QTest::newRow("XDG_RUNTIME_DIR open to everybody") << "open-runtime";
    }
    void TheLockNeverLiesInASharedFolder()
    {
        QFETCH(QString, runtime);
        // TMPDIR points at a folder with mode 01777, as shared temporary folders have.
        const QString shared = Folder("shared-tmp", 01777);
        // Qt's own fallback for a missing runtime folder, taken by another user in advance.
        Folder("shared-tmp/runtime-" + qEnvironmentVariable("USER", "root"), 0777);
        const QString cache = Folder("cache", 0755);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", shared);
        environment.insert("XDG_CACHE_HOME", cache);
        // XDG_CACHE_HOME is then the only private place offered, since XDG_RUNTIME_DIR is either
        // removed or set to a folder everybody may write.
        environment.remove("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty())
            environment.insert("XDG_RUNTIME_DIR", Folder(runtime, 0777));

        const QString probe = ProbeIn("one");
        QProcess *first = Start(probe, {}, environment);
        QCOMPARE(ReadLine(first), QString("admitted"));
        // The second start, with argument again, is refused, and its command line reaches the
        // first.
        QCOMPARE(Outcome(Start(probe, {"again"}, environment)), QString("refused"));
        QCOMPARE(ReadLine(first), QString("woken:%1|again").arg(probe));

        const QString own = cache + "/Snipvault";
        // The instance folder under the cache is owner-only and holds one lock. The shared folder
        // holds only the folder made in advance, and the open runtime folder stays empty, so
        // nothing was written to either.
        QCOMPARE(Mode(own), 0700);
        QVERIFY2(Entries(own).filter(".lock").size() == 1, qPrintable(Entries(own).join(' ')));
        QCOMPARE(Entries(shared), QStringList{"runtime-" + qEnvironmentVariable("USER", "root")});
        if (!runtime.isEmpty())
            QCOMPARE(Entries(m_dir.filePath(runtime)), QStringList());
    }

    void AnOwnInstanceFolderOthersMayEnterIsClosed()
    {
        const QString cache = Folder("cache", 0755);
        // A Snipvault folder already open with mode 0777 is narrowed to 0700 by the first start
        // rather than used open or refused.
        const QString own = Folder("cache/Snipvault", 0777);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CACHE_HOME", cache);
        environment.remove("XDG_RUNTIME_DIR");
        QCOMPARE(ReadLine(Start(ProbeIn("one"), {}, environment)), QString("admitted"));
        QCOMPARE(Mode(own), 0700);
    }

    // Without a private place every copy runs, and says why on stderr, rather than one copy being kept from
    // starting by files another user controls.
    void WithoutAPrivateFolderEveryCopyRuns_data()
    {
        QTest::addColumn<bool>("foreignFolder");
        QTest::newRow("no cache folder can be made") << false;
        QTest::newRow("the instance folder belongs to another user") << true;
    }
    void WithoutAPrivateFolderEveryCopyRuns()
    {
        QFETCH(bool, foreignFolder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_RUNTIME_DIR");
        if (foreignFolder) {
            // chown to another user needs root, so this row is skipped for other users.
            if (::getuid() != 0)
                QSKIP("giving a folder to another user needs root");
            const QString cache = Folder("cache", 0755);
            const QString own = Folder("cache/Snipvault", 0700);
            // The instance folder goes to another uid and gid while the probes run as root.
            QCOMPARE(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
            environment.insert("XDG_CACHE_HOME", cache);
        } else {
            environment.remove("XDG_CACHE_HOME");
            // With XDG_CACHE_HOME removed and HOME set to a device file, no cache folder can be
            // made below it.
            environment.insert("HOME", "/dev/null");
        }
        const QString probe = ProbeIn("one");
        QProcess *first = Start(probe, {}, environment);
        QProcess *second = Start(probe, {}, environment);
        QCOMPARE(ReadLine(first), QString("admitted"));
        QCOMPARE(ReadLine(second), QString("admitted"));
        QString warning;
        // stderr is read repeatedly and appended until the phrase appears, since it may arrive in
        // pieces.
        QTRY_VERIFY2(
            (warning += QString::fromUtf8(first->readAllStandardError())).contains("without the one-copy rule"),
            qPrintable(warning));
    }

    void ForwardedCommandLineSeparatesArgumentsWithCarriageReturns()
    {
        // The program path comes first and carriage returns separate the arguments, so a blank
        // inside an argument survives; a lone path gives just the path.
        QCOMPARE(ForwardedCommandLine({"/opt/SNV", "a", "b c"}), QByteArray("/opt/SNV\ra\rb c"));
        QCOMPARE(ForwardedCommandLine({"/opt/SNV"}), QByteArray("/opt/SNV"));
    }

    void KeysDependOnUserAndPath()
    {
        // Same user and path give the same key; changing either gives a different one.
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
        // Forwarded arguments, one with a blank among them, arrive in order after the probe path.
        QCOMPARE(ReadLine(first), QString("woken:%1|/tips/a.txt|x y").arg(probe));

        // A start with no arguments shows the running copy still answers after its first wake-up,
        // printing the bare path.
        QProcess *third = Start(probe);
        QCOMPARE(Outcome(third), QString("refused"));
        QCOMPARE(ReadLine(first), QString("woken:%1").arg(probe));
    }

    void OnlyAWholeMessageWakesTheRunningCopy_data()
    {
        QTest::addColumn<QList<QByteArray>>("parts");
        QTest::addColumn<QString>("woken");
        QTest::addColumn<bool>("droppedAtOnce");
        // Four header bytes followed by the seven-byte body a\rb\rc d; left(6) cuts after the
        // header and the first two body bytes.
        const QByteArray message = QByteArray::fromHex("00000007") + "a\rb\rc d";
        QTest::newRow("in two parts") << QList<QByteArray>{message.left(6), message.mid(6)} << "woken:a|b|c d" << false;
        QTest::newRow("cut short") << QList<QByteArray>{message.left(6)} << QString() << false;
        // A four-byte header alone, with a value too large for a wake-up; the running copy must
        // close the connection without waiting for more.
        QTest::newRow("larger than a wake-up can be")
            << QList<QByteArray>{QByteArray::fromHex("7fffffff")} << QString() << true;
    }
    void OnlyAWholeMessageWakesTheRunningCopy()
    {
        QFETCH(QList<QByteArray>, parts);
        QFETCH(QString, woken);
        QFETCH(bool, droppedAtOnce);
        const QString probe = ProbeIn("one");
        QProcess *first = Start(probe);
        QCOMPARE(ReadLine(first), QString("admitted"));

        QLocalSocket socket;
        // The client connects straight to the server name SingleInstance computes for the same
        // program path the probe runs from.
        socket.connectToServer(SingleInstance(probe).ServerName());
        QVERIFY(socket.waitForConnected(5000));
        for (const QByteArray &part : parts) {
            socket.write(part);
            QVERIFY(socket.waitForBytesWritten(5000));
            // Each part is read on its own: the next is sent once the running copy has taken this one.
            QTRY_COMPARE(UnreadBytes(socket), 0);
        }
        if (droppedAtOnce)
            QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        // Had these bytes woken the running copy, its next line would say so before the next start's.
        if (woken.isEmpty()) {
            // A cut-short message is abandoned from this side by disconnecting.
            socket.disconnectFromServer();
        } else {
            // A whole message is answered with the single byte 0x06 before the woken line is read.
            QTRY_COMPARE(socket.peek(1), QByteArray("\x06"));
            QCOMPARE(ReadLine(first), woken);
        }
        // Whatever came before, the next start is answered.
        QCOMPARE(Outcome(Start(probe)), QString("refused"));
        // The next woken line belongs to this start, so the bytes sent before woke nothing unless
        // a woken line was expected.
        QCOMPARE(ReadLine(first), QString("woken:%1").arg(probe));
    }

    void AClientThatNeverFinishesItsMessageIsDropped_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("connects and sends nothing") << QByteArray();
        QTest::newRow("sends half a message and stalls") << QByteArray::fromHex("00000007") + "a\rb";
    }
    void AClientThatNeverFinishesItsMessageIsDropped()
    {
        QFETCH(QByteArray, sent);
        const QString probe = ProbeIn("one");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With SNV_INSTANCE_SILENCE_MS set to 300, the running copy must drop the stalled client
        // within the ten-second wait below.
        environment.insert("SNV_INSTANCE_SILENCE_MS", "300");
        QProcess *first = Start(probe, {}, environment);
        QCOMPARE(ReadLine(first), QString("admitted"));

        QLocalSocket socket;
        socket.connectToServer(SingleInstance(probe).ServerName());
        QVERIFY(socket.waitForConnected(5000));
        if (!sent.isEmpty()) {
            socket.write(sent);
            QVERIFY(socket.waitForBytesWritten(5000));
        }
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 10000);
        QCOMPARE(socket.bytesAvailable(), 0); // no acknowledgement: nobody was woken
        // No woken line was printed for the dropped client.
        QVERIFY(!first->canReadLine());

        // After dropping a client, the running copy still answers the next start.
        QCOMPARE(Outcome(Start(probe, {"next"})), QString("refused"));
        QCOMPARE(ReadLine(first), QString("woken:%1|next").arg(probe));
    }

    void CopiesInTwoFoldersBothRun()
    {
        // Two folders give two program paths and so two instances, and both are admitted.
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
        // The first ends either by SIGKILL, with no chance to clean up, or by a forwarded quit
        // argument.
        if (killed)
            first->kill();
        else
            QCOMPARE(Outcome(Start(probe, {"quit"})), QString("refused"));
        QVERIFY(first->waitForFinished(5000));

        // Whatever an ended or killed copy left behind must not block the next start, which then
        // refuses a further start itself.
        QProcess *next = Start(probe);
        QCOMPARE(ReadLine(next), QString("admitted"));
        QCOMPARE(Outcome(Start(probe)), QString("refused"));
    }
};

// QTEST_GUILESS_MAIN runs with a QCoreApplication, which is enough for QProcess and QLocalSocket.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
