// The real program under Xvfb with trayer as the notification area: closing hides it to the tray, a second
// start brings it back, and Exit from the main menu ends it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <xcb/xcb.h>

namespace {

QString Run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
            int timeoutMs = 10000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

// The tray exists for clients once a tray program owns the screen's tray selection, which can be some time
// after its window appears.
bool TraySelectionOwned(const QByteArray &display)
{
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    bool owned = false;
    if (!xcb_connection_has_error(connection)) {
        const xcb_atom_t selection = Atom(connection, "_NET_SYSTEM_TRAY_S0");
        xcb_get_selection_owner_reply_t *reply =
            xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
        owned = reply && reply->owner != XCB_NONE;
        free(reply);
    }
    xcb_disconnect(connection);
    return owned;
}

// What a window manager sends when the user closes a window.
bool SendCloseRequest(const QByteArray &display, xcb_window_t window)
{
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Waiting for the server's answer matters: a busy server that sees the connection close before it has read
    // the request drops the request.
    xcb_generic_error_t *error =
        xcb_request_check(connection, xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                             reinterpret_cast<const char *>(&message)));
    const bool sent = error == nullptr;
    free(error);
    xcb_disconnect(connection);
    return sent;
}

} // namespace

class TrayBlackBoxTest final : public QObject
{
    Q_OBJECT

    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    QByteArray m_display;
    QProcess m_server;
    QProcess m_tray;
    QProcess m_program;

    QString VisibleMainWindow()
    {
        return Run(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^Snipvault$"}, m_environment)
            .section('\n', 0, 0);
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("trayer").isEmpty() ||
            QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("Xvfb, trayer and xdotool are installed by scripts/install-deps");
        // Xvfb picks a free display and writes its number once it accepts clients, so neither another server
        // nor the leftovers of a killed one can be mistaken for ours. Without -noreset it would reset whenever
        // its last client leaves, refusing connections meanwhile; the probes below come and go all the time.
        m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"});
        QTRY_VERIFY_WITH_TIMEOUT(m_server.canReadLine(), 10000);
        m_display = ":" + m_server.readLine().trimmed();
        m_environment.insert("DISPLAY", QString::fromLatin1(m_display));
        m_environment.insert("QT_QPA_PLATFORM", "xcb");
        m_tray.setProcessEnvironment(m_environment);
        m_tray.start("trayer", {"--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "120"});
        QVERIFY(m_tray.waitForStarted());
        // The program asks for a tray once it starts: trayer must have claimed the tray by then.
        QTRY_VERIFY_WITH_TIMEOUT(TraySelectionOwned(m_display), 20000);

        // Settings that skip the first-start questions and keep closing to the tray on.
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Quillmarsh";
        QDir().mkpath(config);
        QFile settings(config + "/Snipvault.conf");
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nLanguage=English\nClose=1\nCheckUpdate=0\nLeft=10\nTop=10\n");
    }

    void cleanupTestCase()
    {
        // Ended politely, so that the server removes its socket and lock file.
        for (QProcess *process : {&m_program, &m_tray, &m_server}) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

    void CloseHidesToTheTrayAndASecondStartRestores()
    {
        const QString program = QStringLiteral(SNV_BIN_DIR "/SNV");
        m_program.setProcessEnvironment(m_environment);
        m_program.start(program);
        QVERIFY(m_program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!VisibleMainWindow().isEmpty(), 20000);
        const QString window = VisibleMainWindow();
        QTest::qWait(1500); // the window finishes its start before it is closed

        QVERIFY(SendCloseRequest(m_display, window.toUInt()));
        QTRY_VERIFY_WITH_TIMEOUT(VisibleMainWindow().isEmpty(), 15000);
        QCOMPARE(m_program.state(), QProcess::Running);

        QProcess second;
        second.setProcessEnvironment(m_environment);
        second.start(program);
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!VisibleMainWindow().isEmpty(), 10000);
    }

    void ExitFromTheMainMenuEndsTheProgram()
    {
        QVERIFY(m_program.state() == QProcess::Running);
        const QString window = VisibleMainWindow();
        QVERIFY(!window.isEmpty());
        // The Menu button lies at the top-left corner of the window; Exit is the menu's last entry.
        Run("xdotool", {"mousemove", "--window", window, "30", "14", "click", "1"}, m_environment);
        QTest::qWait(800);
        Run("xdotool", {"key", "Up", "Return"}, m_environment);
        QVERIFY(m_program.waitForFinished(15000));
        QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    }
};

QTEST_GUILESS_MAIN(TrayBlackBoxTest)
#include "TrayBlackBoxTest.moc"
