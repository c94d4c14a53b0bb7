// The Debian package of this build, made by CPack into a temporary folder: lintian, when installed, finds no
// error in it, and it carries the licence, the changelog and the compressed man page where Debian wants them.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// The test cases share one package that initTestCase builds once; m_out holds it and is deleted
// with the test object, so no package is left behind after the run.
class PackageTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_out;
    QString m_package;

    // Runs a tool with stdout and stderr merged and waits up to four minutes. On a timeout or
    // crash it returns the output after a "(did not finish) " prefix and leaves *exitCode alone,
    // so the caller's starting value stands. Only a normal exit writes the exit code.
    static QString Run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
    {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(program, arguments);
        if (!tool.waitForFinished(240000) || tool.exitStatus() != QProcess::NormalExit)
            return QStringLiteral("(did not finish) ") + QString::fromLocal8Bit(tool.readAll());
        if (exitCode)
            *exitCode = tool.exitCode();
        return QString::fromLocal8Bit(tool.readAll());
    }

private slots:
    void initTestCase()
    {
        // Starting at -1 means a timeout or crash, which never sets the code, still fails the
        // check below.
        int exitCode = -1;
        const QString said =
            Run(QStringLiteral(SNV_CPACK_COMMAND),
                {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                 QStringLiteral(SNV_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), m_out.path()},
                &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(said));
        // CPack must write exactly one snipvault_*.deb here; with none, or with more than one, the
        // test cannot tell which package to check.
        const QStringList packages = QDir(m_out.path()).entryList({QStringLiteral("snipvault_*.deb")}, QDir::Files);
        QCOMPARE(packages.size(), 1);
        m_package = m_out.filePath(packages.first());
    }

    void ThePackageHoldsTheLicenceTheChangelogAndTheManPage()
    {
        const QStringList files =
            Run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_package}).split(QLatin1Char('\n'));
        for (const QString &path : {QStringLiteral("./usr/share/doc/snipvault/copyright"),
                                    QStringLiteral("./usr/share/doc/snipvault/changelog.gz"),
                                    QStringLiteral("./usr/share/man/man1/SNV.1.gz")}) {
            // A listed path counts only when the line ends in a blank followed by that full path.
            // A longer path that merely ends in the same text therefore does not count.
            const bool held = std::any_of(files.cbegin(), files.cend(), [&path](const QString &line) {
                return line.endsWith(QLatin1Char(' ') + path);
            });
            QVERIFY2(held, qPrintable(path));
        }
    }

    void LintianFindsNoError()
    {
        const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
        // A missing lintian skips the test instead of failing it, so machines without it still
        // pass the other tests.
        if (lintian.isEmpty())
            QSKIP("lintian is not installed (scripts/install-deps)");
        const QString said = Run(lintian, {QStringLiteral("--no-tag-display-limit"), m_package});
        // MultilineOption lets ^ match at the start of every line, so any line of lintian's output
        // that begins with "E: " fails the test. Other lines do not.
        static const QRegularExpression error(QStringLiteral("^E: "), QRegularExpression::MultilineOption);
        QVERIFY2(!error.match(said).hasMatch(), qPrintable(said));
        // The exit code is not asked for here, so lintian's own exit status has no effect. A
        // timeout is caught by Run's prefix.
        QVERIFY2(!said.startsWith(QLatin1String("(did not finish)")), qPrintable(said));
    }
};

QTEST_GUILESS_MAIN(PackageTest)
#include "PackageTest.moc"
