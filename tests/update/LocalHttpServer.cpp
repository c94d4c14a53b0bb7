/*
 * Implements the test HTTP server: each accepted socket collects bytes until the header block
 * ends, then the request path and User-Agent are recorded, and the route's response is written
 * before the connection is closed.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer()
{
    // Listening without a port lets the system choose a free one on loopback, which Host then
    // reports.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++Connections;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LocalHttpServer::Host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort());
}

QByteArray LocalHttpServer::Response(int status, const QByteArray &reason, const QByteArray &body,
                                     const QByteArray &headers)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n" + headers +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray LocalHttpServer::Redirect(const QByteArray &location, const QByteArray &reason)
{
    return Response(302, reason, QByteArray(), "Location: " + location + "\r\n");
}

void LocalHttpServer::Serve(QTcpSocket *socket)
{
    // Data arriving in several reads is joined in a socket property, so a request split across
    // packets is served once its blank line has come.
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    const qsizetype headerEnd = request.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    const QByteArrayList lines = request.left(headerEnd).split('\n');
    // The request line is split on blanks, so for "GET /a HTTP/1.1" the path is "/a"; trimmed()
    // removes the carriage return the split on '\n' leaves behind.
    const QByteArrayList requestLine = lines.value(0).trimmed().split(' ');
    const QByteArray path = requestLine.value(1);
    QByteArray userAgent;
    for (const QByteArray &line : lines) {
        if (line.toLower().startsWith("user-agent:"))
            userAgent = line.mid(line.indexOf(':') + 1).trimmed();
    }
    Paths.append(path);
    UserAgents.append(userAgent);

    const QByteArray response = Routes.value(path, Response(404, "Not Found", "missing"));
    if (response.isEmpty())
        return;
    socket->write(response);
    socket->disconnectFromHost();
}
