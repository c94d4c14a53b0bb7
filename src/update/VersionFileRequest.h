#pragma once

#include "update/VersionFileTransfer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches the version file: GET with our User-Agent, redirects followed by our own rule up to the request
// limit, and the answer text of the last request handed back. The network manager's own asynchrony takes
// the place of a worker thread: the transfer never blocks the window's thread, and the answer arrives on it.
class VersionFileRequest final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VersionFileRequest)

public:
    explicit VersionFileRequest(QNetworkAccessManager &network, RequestLimits limits = {}, QObject *parent = nullptr);
    ~VersionFileRequest() override;

    /// Starts the requests at `url`; ignored while requests are running.
    void Start(const QString &url);

    bool IsRunning() const { return !m_reply.isNull(); }

signals:
    /// The answer text of the last request: the response body, or "ERR: " followed by what went wrong
    /// ("ERR: (Null)" for an empty body). Never empty.
    void Finished(const QString &answer);

private:
    void SendRequest();
    void OnReplyFinished(QNetworkReply *reply);
    QString AnswerText(QNetworkReply &reply) const;

    QNetworkAccessManager &m_network;
    RequestLimits m_limits;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timeout;
    QString m_url;
    int m_requestCount = 0;
    bool m_timedOut = false;
    bool m_tooLarge = false;
};
