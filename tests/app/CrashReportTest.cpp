/*
 * Tests the crash report path from the crash to the mail built from its report. The first two
 * tests run the crash_probe helper beside the test binary twice. The first run crashes and leaves
 * a dump, and the second turns that dump into a report on standard output; the crash needs a
 * process of its own because it ends that process. The other tests call TakeCrashReport directly,
 * pass an exception thrown from an event handler through TApplication's reporter, and read back
 * the query of CrashReportMail.
 */
#include "app/CrashReport.h"

#include "app/widgets/Application.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <stdexcept>

namespace {

// Throws from its event handler, as a faulty command would.
class Thrower final : public QObject
{
public:
    // Only QEvent::User throws; every other event goes to QObject, so the object stays usable for
    // anything else.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("the tip list is gone");
        return QObject::event(event);
    }
};

} // namespace

// All tests share one temporary directory, and each uses a file name of its own in it so that one
// test's dump never meets another's.
class CrashReportTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void ACrashLeavesAReportThatNamesTheCrashingFunction()
    {
        const QString probe = QCoreApplication::applicationDirPath() + "/crash_probe";
        const QString dump = m_dir.filePath("crash.dump");
        QProcess crash;
        crash.start(probe, {"crash", dump});
        QVERIFY(crash.waitForFinished(20000));
        // CrashExit shows that the installed handlers let the signal still end the process after
        // writing the dump.
        QCOMPARE(crash.exitStatus(), QProcess::CrashExit);
        QVERIFY(QFile::exists(dump));

        QProcess next;
        next.start(probe, {"report", dump});
        QVERIFY(next.waitForFinished(20000));
        const QString report = QString::fromUtf8(next.readAllStandardOutput());
        QVERIFY2(report.contains("SIGSEGV"), qPrintable(report));
        QVERIFY2(report.contains("CrashOnPurpose"), qPrintable(report));
        // The report starts at the faulting function: the handler's own frame must not appear.
        QVERIFY2(!report.contains("FatalSignalHandler"), qPrintable(report));
        // Taking a report deletes the dump, so the next start offers nothing.
        QVERIFY2(!QFile::exists(dump), "a report is offered once");
    }

    void ADumpOfAnotherBuildIsNotSymbolised()
    {
        const QString probe = QCoreApplication::applicationDirPath() + "/crash_probe";
        const QString dump = m_dir.filePath("other.dump");
        QProcess crash;
        crash.start(probe, {"crash", dump});
        QVERIFY(crash.waitForFinished(20000));
        QFile file(dump);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // XOR with a non-zero mask always changes the byte, so the stamp can never match by chance
        // while the rest of the dump stays intact.
        bytes[32] = char(bytes[32] ^ 0x55); // the build stamp follows the magic, signal, count and range
        // readAll left the position at the end; the same-length write then overwrites the file in
        // place.
        file.seek(0);
        file.write(bytes);
        file.close();

        QProcess next;
        next.start(probe, {"report", dump});
        QVERIFY(next.waitForFinished(20000));
        const QString report = QString::fromUtf8(next.readAllStandardOutput());
        QVERIFY2(!report.contains("CrashOnPurpose"), qPrintable(report));
        QVERIFY2(report.contains("another build"), qPrintable(report));
    }

    void NoDumpOrAForeignFileGivesNoReport()
    {
        // A missing file and 200 bytes not laid out as a dump both give an empty report rather
        // than an error.
        QCOMPARE(TakeCrashReport(m_dir.filePath("none")), QString());
        const QString foreign = m_dir.filePath("foreign.dump");
        QFile file(foreign);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(200, 'x'));
        file.close();
        QCOMPARE(TakeCrashReport(foreign), QString());
    }

    void AnEscapedExceptionReachesTheReporter()
    {
        // The cast only succeeds because main builds a TApplication, not a plain core application.
        auto *application = qobject_cast<TApplication *>(QCoreApplication::instance());
        QVERIFY(application);
        QString received;
        application->SetExceptionReporter([&received](const QString &report) { received = report; });
        Thrower thrower;
        QEvent event(QEvent::User);
        // sendEvent delivers synchronously, so the report has to be there as soon as it returns.
        QCoreApplication::sendEvent(&thrower, &event);
        QVERIFY2(received.contains("Exception: the tip list is gone"), qPrintable(received));
        QVERIFY(received.contains("#"));
    }

    void TheMailCarriesSubjectBodyAndReport()
    {
        // The report holds '&' and '#', which would cut the query or start a fragment unless
        // encoded; the checks below decode them fully.
        const QUrl mail = CrashReportMail("support@example.org", "stack & more #1");
        QCOMPARE(mail.scheme(), QString("mailto"));
        QCOMPARE(mail.path(), QString("support@example.org"));
        const QUrlQuery query(mail);
        QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), QString("SNV BUG report"));
        const QString body = query.queryItemValue("body", QUrl::FullyDecoded);
        QVERIFY(body.startsWith("Many thanks for sending this bug report file to ZOR-Quillmarsh."));
        QVERIFY(body.endsWith("stack & more #1"));
    }
};

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    CrashReportTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "CrashReportTest.moc"
