// The real program's automatic update check under Xvfb and openbox, against an update server on 127.0.0.1:
// once its delay is over (shortened here) it asks for the version file, and it tells of the newer version once the
// language window of the first start is closed, never over it. Without an update host "Do Check Now!" asks
// nobody.
#include "RealProgramTest.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

class UpdateBlackBoxTest final : public RealProgramTest
{
    Q_OBJECT

public:
    UpdateBlackBoxTest() : RealProgramTest(QStringLiteral(SNV_BIN_DIR "/SNV")) {}

private:
    QTcpServer m_server;
    QByteArrayList m_requests; // the request lines received

    // A notice carries the program's title, as the main window does, but is a small window.
    bool NoticeShown() const
    {
        const QString found = m_session.Xdotool({"search", "--onlyvisible", "--name", "^Snipvault$"});
        for (const QString &line : found.split(u'\n', Qt::SkipEmptyParts)) {
            const QRect geometry = m_session.Geometry(line.toUInt());
            if (!geometry.isEmpty() && geometry.width() < 640)
                return true;
        }
        return false;
    }

    void Answer(QTcpSocket *socket)
    {
        if (!socket->canReadLine())
            return;
        m_requests << socket->readLine().trimmed();
        socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 10\r\n\r\n99.0.0.0\r\n");
        socket->disconnectFromHost();
    }

    void PrepareTestCase() override
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

private slots:
    void TheAutomaticCheckAsksTheServerAndTellsOfTheUpdateOnceTheLanguageIsChosen()
    {
        // No language yet: the first start, whose language window comes up at once and stays up.
        const QByteArray hostGroup =
            "[Update]\nMakerHost=127.0.0.1:" + QByteArray::number(m_server.serverPort()) + "\n";
        QVERIFY(RealProgram::WriteSettings("Language=\nCheckUpdate=1\n", hostGroup));
        // The check starts at the first tick instead of after 25 seconds; the program logs each tick that keeps
        // an answer back.
        QProcessEnvironment environment;
        environment.insert("SNV_UPDATE_DELAY_MS", "0");
        environment.insert("QT_LOGGING_RULES", "snv.update.debug=true");
        QVERIFY(m_program.Start({}, environment));
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.OtherWindows().isEmpty(), 30000);

        QTRY_VERIFY_WITH_TIMEOUT(!m_requests.isEmpty(), 30000);
        QVERIFY2(m_requests.first().startsWith("GET /version/SNV.txt "), m_requests.first().constData());
        // The answer is kept while the language window is up; the one-second timer would show it at once.
        QTRY_VERIFY_WITH_TIMEOUT(m_program.ErrorOutput().contains("the answer waits until no dialog"), 15000);
        QVERIFY(!NoticeShown());
        QCOMPARE(m_program.Process().state(), QProcess::Running);

        m_session.Keys({"Return"}); // OK in the language window
        QTRY_VERIFY_WITH_TIMEOUT(NoticeShown(), 15000);
        m_session.Keys({"Return"}); // OK in the notice
        QTRY_VERIFY_WITH_TIMEOUT(!NoticeShown(), 10000);
        QCOMPARE(m_requests.size(), 1);
        QVERIFY(m_program.MainWindow() != 0);
    }

    // "Do Check Now!" on the setup page of a copy with no update host: a notice comes up at once (it says that
    // no update source is configured, the window test reads it) and nobody is asked.
    void DoCheckNowWithoutAnUpdateHostAsksNobodyAndSaysSo()
    {
        QVERIFY(RealProgram::WriteSettings());
        QVERIFY(m_program.Start());
        QVERIFY(m_program.WaitForActiveMainWindow());
        m_requests.clear();
        // From TIPS LIST to SETUP, and Alt+U to the code page of tips; from there along the page's controls to the
        // link: the developer, local path, the history and its address.
        m_session.Keys({"ctrl+Tab", "alt+u"});
        for (int stop = 0; stop < 5; ++stop)
            m_session.Keys({"Tab"});
        m_session.Keys({"space"});
        QTRY_VERIFY_WITH_TIMEOUT(NoticeShown(), 15000);
        m_session.Keys({"Return"});
        QTRY_VERIFY_WITH_TIMEOUT(!NoticeShown(), 10000);
        QVERIFY(m_requests.isEmpty());
        QCOMPARE(m_program.Process().state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(UpdateBlackBoxTest)
#include "UpdateBlackBoxTest.moc"
