// This build installed into a temporary prefix: the program folder holds the program with the data it
// shipped, bin/ links into it, the menu entry, metadata and man page pass their validators, and the program
// started through the link finds its language file, skins and templates in the program folder.
#include "InstalledPrefix.h"
#include "RunningCopy.h"
#include "app/Autostart.h"
#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

#include <climits>
#include <csignal>

namespace {

struct ToolRun
{
    bool Ran = false;
    int ExitCode = -1;
    QString Output;
    QString Errors;
};

ToolRun RunTool(const QString &program, const QStringList &arguments,
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    ToolRun run;
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return run;
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(found, arguments);
    run.Ran = tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit;
    run.ExitCode = tool.exitCode();
    run.Output = QString::fromUtf8(tool.readAllStandardOutput());
    run.Errors = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// Every file below `folder`, by relative path, with a digest of its bytes.
QMap<QString, QByteArray> FilesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QByteArray digest;
        if (file.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        files.insert(QDir(folder).relativeFilePath(path), digest);
    }
    return files;
}

QString LinkText(const QString &path)
{
    char target[PATH_MAX] = {};
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target - 1);
    return length < 0 ? QString() : QFile::decodeName(QByteArray(target, int(length)));
}

QString Canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

class InstallTreeTest final : public QObject
{
    Q_OBJECT

    InstalledPrefix m_prefix;

private slots:
    void initTestCase()
    {
        const QString failure = m_prefix.Install();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void TheProgramFolderHoldsWhatTheSourcesShip_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("every language file and flag") << QStringLiteral("SNV.Lng");
        QTest::newRow("every skin picture") << QStringLiteral("SNV.Skins");
        QTest::newRow("every template") << QStringLiteral("templates");
    }

    void TheProgramFolderHoldsWhatTheSourcesShip()
    {
        QFETCH(QString, folder);
        const auto shipped = FilesBelow(QStringLiteral(SNV_SOURCE_DIR "/data/") + folder);
        QVERIFY(!shipped.isEmpty());
        QCOMPARE(FilesBelow(m_prefix.ProgramFolder() + folder), shipped);
    }

    void TheUpdateChecksNetworkModuleLiesBesideTheProgram()
    {
        // The program looks for it there at its first update check.
        QVERIFY(QFileInfo(m_prefix.ProgramFolder() + QStringLiteral("snv_update_network.so")).isFile());
    }

    void TheCommandsAreRelativeLinksToThePrograms_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("the main program") << QStringLiteral("SNV");
        QTest::newRow("the companion program") << QStringLiteral("SnvOff");
    }

    void TheCommandsAreRelativeLinksToThePrograms()
    {
        QFETCH(QString, program);
        const QString link = m_prefix.File(QStringLiteral("bin/") + program);
        const QString target = LinkText(link);
        QVERIFY2(!target.isEmpty() && !target.startsWith(QLatin1Char('/')), qPrintable(link + " -> " + target));
        const QFileInfo real(m_prefix.ProgramFolder() + program);
        QVERIFY(real.isFile() && !real.isSymLink() && real.isExecutable());
        QCOMPARE(Canonical(link), real.canonicalFilePath());
    }

    void TheIconIsThereAtEverySizeTheThemeLooksFor_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(size))) << size;
    }

    void TheIconIsThereAtEverySizeTheThemeLooksFor()
    {
        QFETCH(int, size);
        QImageReader picture(m_prefix.File(QStringLiteral("share/icons/hicolor/%1x%1/apps/snipvault.png").arg(size)));
        QCOMPARE(picture.format(), QByteArray("png"));
        QCOMPARE(picture.size(), QSize(size, size));
    }

    void TheScalableIconIsThere()
    {
        QFile drawing(m_prefix.File(QStringLiteral("share/icons/hicolor/scalable/apps/snipvault.svg")));
        QVERIFY(drawing.open(QIODevice::ReadOnly));
        QVERIFY(drawing.readAll().contains("<svg"));
    }

    void TheMenuEntryIsValidAndStartsTheCommand()
    {
        const QString entry = m_prefix.File(QStringLiteral("share/applications/snipvault.desktop"));
        const ToolRun validation = RunTool(QStringLiteral("desktop-file-validate"), {entry});
        QVERIFY2(validation.Ran, "desktop-file-validate is missing: run scripts/install-deps");
        // Hints (two main categories, as asked for) are not faults.
        const QString said = validation.Output + validation.Errors;
        QVERIFY2(validation.ExitCode == 0 && !said.contains(QLatin1String("error:")) &&
                     !said.contains(QLatin1String("warning:")),
                 qPrintable(said));
        const QSettings values(entry, QSettings::IniFormat);
        const QString exec = values.value(QStringLiteral("Desktop Entry/Exec")).toString();
        QVERIFY2(QFileInfo(m_prefix.File(QStringLiteral("bin/") + exec.section(QLatin1Char(' '), 0, 0))).isExecutable(),
                 qPrintable(exec));
        QCOMPARE(values.value(QStringLiteral("Desktop Entry/Icon")).toString(), QStringLiteral("snipvault"));
    }

    void TheMetadataIsValidAndNamesTheMenuEntry()
    {
        const QString metainfo =
            m_prefix.File(QStringLiteral("share/metainfo/io.github.snipvault.Snipvault.metainfo.xml"));
        const ToolRun validation =
            RunTool(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
        QVERIFY2(validation.Ran, "appstreamcli is missing: run scripts/install-deps");
        QVERIFY2(validation.ExitCode == 0, qPrintable(validation.Output + validation.Errors));
        QFile file(metainfo);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("<launchable type=\"desktop-id\">snipvault.desktop</launchable>"));
        QVERIFY(text.contains("<release version=\"1.0.0\""));
        QVERIFY(text.contains("<project_license>GPL-3.0-or-later</project_license>"));
    }

    void TheManPageRendersWithoutWarnings()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        const ToolRun man = RunTool(QStringLiteral("man"),
                                    {QStringLiteral("--warnings"), QStringLiteral("-l"),
                                     m_prefix.File(QStringLiteral("share/man/man1/SNV.1.gz"))},
                                    environment);
        QVERIFY2(man.Ran, "man is missing: run scripts/install-deps");
        QVERIFY2(man.ExitCode == 0 && man.Errors.isEmpty(), qPrintable(man.Errors));
        for (const QString &part :
             {QStringLiteral("SNV, SnvOff - Snipvault"), QStringLiteral("auto"), QStringLiteral("--search"),
              QStringLiteral("--version"), QStringLiteral("SnvOff"), QStringLiteral("Quillmarsh/Snipvault.conf"),
              QStringLiteral("2 when an"), QStringLiteral("General Public License")})
            QVERIFY2(man.Output.contains(part), qPrintable(part));
    }

    void TheManPageAndTheChangelogAreCompressedWithoutANameOrTime_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("the man page") << QStringLiteral("share/man/man1/SNV.1.gz");
        QTest::newRow("the changelog") << QStringLiteral("share/doc/snipvault/changelog.gz");
    }
    void TheManPageAndTheChangelogAreCompressedWithoutANameOrTime()
    {
        QFETCH(QString, file);
        QFile compressed(m_prefix.File(file));
        QVERIFY2(compressed.open(QIODevice::ReadOnly), qPrintable(file));
        const QByteArray header = compressed.read(10);
        QCOMPARE(header.left(3), QByteArray("\x1f\x8b\x08"));
        QCOMPARE(header.at(3) & 0x08, 0);                // no file name
        QCOMPARE(header.mid(4, 4), QByteArray(4, '\0')); // no time
        QVERIFY(!QFileInfo::exists(m_prefix.File(file.chopped(3))));
    }

    void TheLicenceIsThere()
    {
        QFile copyright(m_prefix.File(QStringLiteral("share/doc/snipvault/copyright")));
        QVERIFY(copyright.open(QIODevice::ReadOnly));
        const QByteArray text = copyright.readAll();
        QVERIFY(text.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
        QVERIFY(text.contains("\nLicense: GPL-3.0-or-later\n"));
        QVERIFY(text.contains("/usr/share/common-licenses/GPL-3"));
        QFile licence(QStringLiteral(SNV_SOURCE_DIR "/LICENSE"));
        QVERIFY(licence.open(QIODevice::ReadOnly));
        QVERIFY(
            licence.readAll().contains("GNU GENERAL PUBLIC LICENSE\n                       Version 3, 29 June 2007"));
    }

    // The start a desktop makes through bin/SNV: the program folder is the link's target folder, so the
    // language file is read (a missing one is logged), the templates are copied from it into the data folder,
    // no folder is made beside the link, and the autostart entry starts the real executable there.
    void TheProgramStartedThroughTheLinkFindsItsData()
    {
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QDir().mkpath(config + QStringLiteral("/Quillmarsh"));
        QFile settings(config + QStringLiteral("/Quillmarsh/Snipvault.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("[General]\nLanguage=English\nCheckUpdate=0\nShowWelcome=0\nAutoStart=1\n");
        settings.close();

        const QString program = m_prefix.ProgramFolder() + QStringLiteral("SNV");
        QProcess snv;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A language file that cannot be read is said at debug level; every warning counts as well, while the
        // notes a start gives at info level (how the archive is watched) are no fault.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("snv.*.info=false;snv.localization.debug=true"));
        environment.insert(QStringLiteral("SNV_INSTANCE_SILENCE_MS"), QStringLiteral("50"));
        snv.setProcessEnvironment(environment);
        snv.start(m_prefix.File(QStringLiteral("bin/SNV")), {});
        QVERIFY(snv.waitForStarted());
        // Taken now: once the process has ended its id reads 0, and kill(0) would end this whole test run.
        const auto pid = pid_t(snv.processId());
        QVERIFY(pid > 0);
        const QString socket =
            PrivateInstanceFolder() + "/snv-" + InstanceKey(::getuid(), Canonical(program)) + ".sock";
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket) || snv.state() != QProcess::Running, 30000);
        QCOMPARE(snv.state(), QProcess::Running);
        QVERIFY(DropsASilentClient(socket));
        QVERIFY2(snv.state() == QProcess::Running, snv.readAllStandardError().constData());
        QCOMPARE(::kill(pid, SIGTERM), 0);
        QVERIFY(snv.waitForFinished(20000));
        QCOMPARE(snv.exitCode(), 0);
        const QByteArray errors = snv.readAllStandardError();
        QVERIFY2(errors.isEmpty(), errors.constData());

        const QString copied = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/ZOR/SNV/SNV.Templates");
        QCOMPARE(FilesBelow(copied), FilesBelow(QStringLiteral(SNV_SOURCE_DIR "/data/templates")));
        for (const QString &beside : {QStringLiteral("bin/SNV.Lng"), QStringLiteral("bin/SNV.Skins")})
            QVERIFY2(!QFileInfo::exists(m_prefix.File(beside)), qPrintable(beside));

        QFile entry(AutostartEntryPath(config + QStringLiteral("/autostart/")));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(entry.readAll());
        QVERIFY2(AutostartEntryPointsAt(text, Canonical(program), Canonical(m_prefix.ProgramFolder()) + "/"),
                 qPrintable(text));
        // Once the package is removed, the desktop skips the entry instead of starting a missing file.
        QVERIFY2(text.contains("\nTryExec=" + Canonical(program) + "\n"), qPrintable(text));
        const ToolRun validation = RunTool(QStringLiteral("desktop-file-validate"), {entry.fileName()});
        QVERIFY2(validation.Ran && validation.ExitCode == 0, qPrintable(validation.Output + validation.Errors));
    }
};

QTEST_GUILESS_MAIN(InstallTreeTest)
#include "InstallTreeTest.moc"
