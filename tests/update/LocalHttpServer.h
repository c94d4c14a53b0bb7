#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>

// A small HTTP server on 127.0.0.1 for the update tests. Each path answers with the raw response given for
// it (unknown paths answer 404); a path whose response is empty never answers. Every request is recorded.
class LocalHttpServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocalHttpServer)

public:
    LocalHttpServer();

    /// "127.0.0.1:<port>"
    QString Host() const;

    /// A complete response with the given status line, extra header lines and body; the connection closes after it.
    static QByteArray Response(int status, const QByteArray &reason, const QByteArray &body,
                               const QByteArray &headers = QByteArray());

    static QByteArray Redirect(const QByteArray &location, const QByteArray &reason = "Found");

    QHash<QByteArray, QByteArray> Routes;
    QByteArrayList Paths;      // the paths requested, in order
    QByteArrayList UserAgents; // the User-Agent value of each request
    int Connections = 0;

private:
    void Serve(QTcpSocket *socket);

    QTcpServer m_server;
};
