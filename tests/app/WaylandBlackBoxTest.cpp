// The real program on a headless Wayland compositor (weston), no X server anywhere: it starts with the Wayland
// plug-in, maps its main window and, on a first start, the language window, and ends in order on a terminate
// signal. What it maps is read from the client side of the Wayland protocol (WAYLAND_DEBUG=client).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

#include <csignal>

class WaylandBlackBoxTest final : public QObject
{
    Q_OBJECT

    QProcess m_compositor;
    QString m_socket = QStringLiteral("snv-test-wayland");

    QString Runtime() const { return qEnvironmentVariable("XDG_RUNTIME_DIR"); }

    // What the program said besides the protocol trace, which is all a failure needs to show.
    static QString WithoutProtocol(const QByteArray &output)
    {
        QStringList said;
        for (const QString &line : QString::fromUtf8(output).split('\n'))
            if (!line.startsWith('[') && !line.trimmed().isEmpty())
                said << line;
        return said.join('\n').right(4000);
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("weston").isEmpty())
            QSKIP("weston is not installed (scripts/install-deps)");
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so"))
            QSKIP("the Qt Wayland platform plug-in (qt6-wayland) is not installed");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        m_compositor.setProcessEnvironment(environment);
        m_compositor.setProcessChannelMode(QProcess::MergedChannels);
        m_compositor.start("weston", {"--backend=headless-backend.so", "--socket=" + m_socket, "--idle-time=0",
                                      "--width=1280", "--height=1024"});
        if (!m_compositor.waitForStarted(10000))
            QSKIP("weston does not start on this machine");
        const QString socket = Runtime() + "/" + m_socket;
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(socket) || m_compositor.state() != QProcess::Running; },
                             15000) ||
            m_compositor.state() != QProcess::Running)
            QSKIP(qPrintable("the headless compositor did not come up: " + m_compositor.readAll()));
    }

    void cleanupTestCase()
    {
        m_compositor.terminate();
        if (!m_compositor.waitForFinished(10000))
            m_compositor.kill();
    }

    void AFirstStartMapsTheMainAndLanguageWindowsAndEndsInOrder()
    {
        QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Quillmarsh/Snipvault.conf");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.insert("QT_QPA_PLATFORM", "wayland");
        environment.insert("WAYLAND_DISPLAY", m_socket);
        environment.insert("WAYLAND_DEBUG", "client");
        // Shared-memory buffers only: no client buffer integration is named "none", so EGL and Mesa's renderer
        // are never loaded. Mesa's renderer leaks a little when it is unloaded at exit, in a stack the leak
        // checker of the sanitiser build cannot name, and the window draws into shared memory either way.
        environment.insert("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
        QProcess snv;
        snv.setProcessEnvironment(environment);
        snv.start(QStringLiteral(SNV_BIN_DIR "/SNV"));
        QVERIFY(snv.waitForStarted());
        const auto pid = pid_t(snv.processId()); // 0 once it ends: never a signal to 0

        // Two top-level surfaces with content: the main window and the language window of a first start.
        QByteArray protocol;
        const QRegularExpression toplevel(QStringLiteral("get_toplevel\\(new id xdg_toplevel@"));
        const bool mapped = QTest::qWaitFor(
            [&] {
                protocol += snv.readAllStandardError();
                return QString::fromUtf8(protocol).count(toplevel) >= 2 || snv.state() != QProcess::Running;
            },
            30000);
        QVERIFY2(mapped && snv.state() == QProcess::Running, protocol.right(4000).constData());
        QVERIFY(protocol.contains("set_title(\"Snipvault\")"));
        QVERIFY2(!protocol.contains("xcb"), "the program reached for X11");

        QCOMPARE(::kill(pid, SIGTERM), 0);
        QVERIFY(snv.waitForFinished(20000));
        protocol += snv.readAllStandardError();
        QVERIFY2(snv.exitStatus() == QProcess::NormalExit && snv.exitCode() == 0,
                 qPrintable(QStringLiteral("exit %1: %2").arg(snv.exitCode()).arg(WithoutProtocol(protocol))));
        QCOMPARE(m_compositor.state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(WaylandBlackBoxTest)
#include "WaylandBlackBoxTest.moc"
