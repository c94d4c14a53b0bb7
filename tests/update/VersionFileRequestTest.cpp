/*
 * Drives VersionFileRequest against one or two LocalHttpServer instances on this machine and
 * checks the single string it hands back through Finished. It also checks the paths, User-Agent
 * lines and connections each server recorded. Fetch builds a fresh request on the shared
 * QNetworkAccessManager and starts it with an http URL made from the server's Host and a path. It
 * then waits up to ten seconds for exactly one Finished. Each test fills the server's Routes map
 * before fetching, because the server answers each requested path from that map.
 */
#include "update/VersionFileRequest.h"

#include "LocalHttpServer.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTest>

namespace {

using Routes = QHash<QByteArray, QByteArray>;

// The path every fetch asks for unless a test names another; relative redirect targets below
// resolve against its folder, /version/.
const QByteArray VersionPath = "/version/SNV.txt";

} // namespace

class VersionFileRequestTest final : public QObject
{
    Q_OBJECT

    QNetworkAccessManager m_network;

    // Runs one check against `server` from `path` and gives the answer handed back.
    QString Fetch(LocalHttpServer &server, const QByteArray &path = VersionPath, RequestLimits limits = {})
    {
        // A new request for each call, so no redirect count or timer carries over from one row to
        // the next; limits left out take RequestLimits' own defaults.
        VersionFileRequest request(m_network, limits);
        // The spy is attached before Start, so a Finished emitted at any point after Start is
        // counted.
        QSignalSpy finished(&request, &VersionFileRequest::Finished);
        request.Start(QStringLiteral("http://") + server.Host() + QString::fromLatin1(path));
        // A missing or repeated Finished becomes a fixed text that no expected answer equals, so
        // the caller's QCOMPARE fails and shows a readable value instead of reading an empty spy.
        if (!finished.wait(10000) || finished.size() != 1)
            return QStringLiteral("(no answer)");
        // The first argument of the first emission is the answer text.
        return finished.first().first().toString();
    }

private slots:
    // Each row gives the raw response for each path, the expected answer and the paths the server
    // must see, in order; error answers begin with ERR:.
    void AnswerAndRedirects_data()
    {
        QTest::addColumn<Routes>("routes");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArrayList>("paths");

        // A 200 whose body has two lines: the whole body, CR LF and all, is the expected answer,
        // not only the version line.
        const QByteArray version = LocalHttpServer::Response(200, "OK", "1.6.1.0\r\nnotes\r\n");
        QTest::newRow("a version answer is the whole body") << Routes{{VersionPath, version}} << "1.6.1.0\r\nnotes\r\n"
                                                            << QByteArrayList{VersionPath};
        QTest::newRow("an absolute http redirect is followed as it is")
            << Routes{{VersionPath, LocalHttpServer::Redirect("http://{host}/elsewhere/v.txt")},
                      {"/elsewhere/v.txt", version}}
            << "1.6.1.0\r\nnotes\r\n"
            << QByteArrayList{VersionPath, "/elsewhere/v.txt"};
        QTest::newRow("a target from the root goes to the host")
            << Routes{{VersionPath, LocalHttpServer::Redirect("/old/SNV.txt")}, {"/old/SNV.txt", version}}
            << "1.6.1.0\r\nnotes\r\n"
            << QByteArrayList{VersionPath, "/old/SNV.txt"};
        QTest::newRow("a ./ target goes to the version folder")
            << Routes{{VersionPath, LocalHttpServer::Redirect("./x.txt")}, {"/version/x.txt", version}}
            << "1.6.1.0\r\nnotes\r\n"
            << QByteArrayList{VersionPath, "/version/x.txt"};
        QTest::newRow("a bare target goes to the version folder")
            << Routes{{VersionPath, LocalHttpServer::Redirect("x.txt")}, {"/version/x.txt", version}}
            << "1.6.1.0\r\nnotes\r\n"
            << QByteArrayList{VersionPath, "/version/x.txt"};
        QTest::newRow("a ../ target goes up from the version folder")
            << Routes{{VersionPath, LocalHttpServer::Redirect("../x.txt")}, {"/x.txt", version}}
            << "1.6.1.0\r\nnotes\r\n"
            << QByteArrayList{VersionPath, "/x.txt"};
        QTest::newRow("a //host target keeps the scheme")
            << Routes{{VersionPath, LocalHttpServer::Redirect("//{host}/elsewhere/v.txt")},
                      {"/elsewhere/v.txt", version}}
            << "1.6.1.0\r\nnotes\r\n"
            << QByteArrayList{VersionPath, "/elsewhere/v.txt"};
        QTest::newRow("an upper-case HTTP: target is followed")
            << Routes{{VersionPath, LocalHttpServer::Redirect("HTTP://{host}/elsewhere/v.txt")},
                      {"/elsewhere/v.txt", version}}
            << "1.6.1.0\r\nnotes\r\n"
            << QByteArrayList{VersionPath, "/elsewhere/v.txt"};
        // A query-only target keeps the current path and swaps in the query, so the second request
        // is the version path followed by ?mirror=2.
        QTest::newRow("a ?query target asks for the version file with the query")
            << Routes{{VersionPath, LocalHttpServer::Redirect("?mirror=2")}, {VersionPath + "?mirror=2", version}}
            << "1.6.1.0\r\nnotes\r\n"
            << QByteArrayList{VersionPath, VersionPath + "?mirror=2"};
        // Only http targets are followed, in any letter case as the row above shows; here the 302
        // itself becomes the answer, given as ERR: HTTP with its status code and reason.
        QTest::newRow("a target of another scheme is not followed: the redirect is the last answer")
            << Routes{{VersionPath, LocalHttpServer::Redirect("file:///etc/passwd")}} << "ERR: HTTP 302 Found"
            << QByteArrayList{VersionPath};
        QTest::newRow("an error status is an error answer")
            << Routes{{VersionPath, LocalHttpServer::Response(404, "Not Found", "1.9.9.9")}}
            << "ERR: HTTP 404 Not Found" << QByteArrayList{VersionPath};
        // A 302 with a body but no target: the body is not taken as a version, and the status line
        // is the answer.
        QTest::newRow("a redirect without a target is the last answer")
            << Routes{{VersionPath, LocalHttpServer::Response(302, "Found", "1.9.9.9")}} << "ERR: HTTP 302 Found"
            << QByteArrayList{VersionPath};
        QTest::newRow("an empty body is the error (Null)")
            << Routes{{VersionPath, LocalHttpServer::Response(200, "OK", "")}} << "ERR: (Null)"
            << QByteArrayList{VersionPath};
        // The 8 bytes of version and newline plus 65536 bytes of x make 65544 bytes, just past the
        // limit the error text names.
        QTest::newRow("an answer over 64 KiB is an error")
            << Routes{{VersionPath, LocalHttpServer::Response(200, "OK", "1.9.9.9\n" + QByteArray(64 * 1024, 'x'))}}
            << "ERR: answer larger than 65536 bytes" << QByteArrayList{VersionPath};
        // Exactly 65536 bytes is accepted, so the limit is inclusive.
        QTest::newRow("an answer of exactly 64 KiB is taken")
            << Routes{{VersionPath, LocalHttpServer::Response(200, "OK", QByteArray(64 * 1024, '7'))}}
            << QString(64 * 1024, '7') << QByteArrayList{VersionPath};
    }

    void AnswerAndRedirects()
    {
        QFETCH(Routes, routes);
        QFETCH(QString, answer);
        QFETCH(QByteArrayList, paths);
        LocalHttpServer server;
        // Each route is copied with {host} replaced by the live server's host, because the data
        // rows were made before any server existed.
        for (auto it = routes.cbegin(); it != routes.cend(); ++it)
            server.Routes.insert(it.key(), QByteArray(it.value()).replace("{host}", server.Host().toLatin1()));

        QCOMPARE(Fetch(server), answer);
        // Paths lists requests in the order received, so this also proves that no request followed
        // the expected ones.
        QCOMPARE(server.Paths, paths);
        // Every request, the first and each redirect, must carry the same User-Agent header line.
        for (const QByteArray &userAgent : std::as_const(server.UserAgents))
            QCOMPARE(userAgent, QByteArray("User-Agent: NULL"));
    }

    void AChainOfTwelveRedirectsStopsAfterTenRequests()
    {
        LocalHttpServer server;
        // Hops 1 to 12 each redirect to the next one, with reason text Hop n, so the final answer
        // shows which hop was the last one asked.
        for (int hop = 1; hop <= 12; ++hop) {
            const QByteArray next = "/hop/" + QByteArray::number(hop + 1);
            server.Routes.insert("/hop/" + QByteArray::number(hop),
                                 LocalHttpServer::Redirect(next, "Hop " + QByteArray::number(hop)));
        }
        // Ten requests are made, /hop/1 through /hop/10; the redirect of the tenth is not
        // followed, so its 302 Hop 10 becomes the answer.
        QCOMPARE(Fetch(server, "/hop/1"), QString("ERR: HTTP 302 Hop 10"));
        QCOMPARE(server.Paths.size(), 10);
        QCOMPARE(server.Paths.last(), QByteArray("/hop/10"));
    }

    void AServerThatNeverAnswersTimesOut()
    {
        LocalHttpServer server;
        // The empty route stands for a server that takes the request but never answers, as the
        // test's name says.
        server.Routes.insert(VersionPath, QByteArray());
        RequestLimits limits;
        limits.TimeoutMs = 200;
        // The configured timeout appears in the error text, and the single recorded path shows
        // that there was no retry.
        QCOMPARE(Fetch(server, VersionPath, limits), QString("ERR: no answer within 200 ms"));
        QCOMPARE(server.Paths.size(), 1);
    }

    void AnHttpsRedirectIsAbsolute()
    {
        LocalHttpServer plain;
        LocalHttpServer secure; // no TLS: a request that reaches it only shows up as a connection
        plain.Routes.insert(VersionPath, LocalHttpServer::Redirect("https://" + secure.Host().toLatin1() + "/v.txt"));
        RequestLimits limits;
        limits.TimeoutMs = 500;

        // Only the ERR: prefix is checked, as the exact text depends on a TLS handshake with a
        // server that speaks no TLS.
        QVERIFY(Fetch(plain, VersionPath, limits).startsWith("ERR: "));
        // The https target was never asked of the first server as a path, so the redirect was
        // taken as absolute.
        QCOMPARE(plain.Paths, QByteArrayList{VersionPath});
        // Without TLS support no connection to the second server need be made, so the count is
        // checked only when the platform offers TLS.
        if (QSslSocket::supportsSsl())
            QCOMPARE(secure.Connections, 1);
    }
};

QTEST_GUILESS_MAIN(VersionFileRequestTest)
#include "VersionFileRequestTest.moc"
