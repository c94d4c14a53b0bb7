#include "update/VersionFileRequest.h"

#include "update/RedirectRule.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

Q_LOGGING_CATEGORY(lcUpdate, "snv.update")

namespace {

// The program has always sent this whole text as the value, so the server's logs know it by it.
const QByteArray UserAgentValue = QByteArrayLiteral("User-Agent: NULL");

const QString ErrorPrefix = QStringLiteral("ERR: ");

} // namespace

VersionFileRequest::VersionFileRequest(QNetworkAccessManager &network, RequestLimits limits, QObject *parent)
    : QObject(parent), m_network(network), m_limits(limits)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (m_reply) {
            m_timedOut = true;
            m_reply->abort();
        }
    });
}

VersionFileRequest::~VersionFileRequest()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void VersionFileRequest::Start(const QString &url)
{
    if (IsRunning())
        return;
    m_url = url;
    m_requestCount = 0;
    SendRequest();
}

void VersionFileRequest::SendRequest()
{
    ++m_requestCount;
    m_timedOut = false;
    m_tooLarge = false;

    QNetworkRequest request(QUrl(m_url, QUrl::TolerantMode));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("User-Agent", UserAgentValue);

    QNetworkReply *reply = m_network.get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        if (received > m_limits.MaxAnswerBytes || total > m_limits.MaxAnswerBytes) {
            m_tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { OnReplyFinished(reply); });
    m_timeout.start(m_limits.TimeoutMs);
}

void VersionFileRequest::OnReplyFinished(QNetworkReply *reply)
{
    m_timeout.stop();
    reply->deleteLater();
    m_reply = nullptr;

    const QString answer = AnswerText(*reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray location = reply->rawHeader("Location");
    // The raw header rather than Qt's redirect target: Qt sets that only for 301, 302, 303, 307 and 308, and to
    // the location as written, a relative one unresolved; RedirectTarget resolves the location of any 3xx against
    // the address asked and refuses one that is not http or https.
    const QString next = status >= 300 && status < 400 && !location.isEmpty()
                             ? RedirectTarget(m_url, QString::fromUtf8(location).trimmed())
                             : QString();
    if (!next.isEmpty() && m_requestCount < m_limits.MaxRequests) {
        m_url = next;
        SendRequest();
        return;
    }
    if (answer.startsWith(ErrorPrefix))
        qCInfo(lcUpdate) << "update check of" << m_url << "failed:" << answer;
    emit Finished(answer);
}

QString VersionFileRequest::AnswerText(QNetworkReply &reply) const
{
    if (m_timedOut)
        return ErrorPrefix + QStringLiteral("no answer within %1 ms").arg(m_limits.TimeoutMs);
    const QString tooLarge = ErrorPrefix + QStringLiteral("answer larger than %1 bytes").arg(m_limits.MaxAnswerBytes);
    if (m_tooLarge)
        return tooLarge;
    // A redirect is an answer without the version: it counts as an error when it is the last one.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300) {
        const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return ErrorPrefix + QStringLiteral("HTTP %1 %2").arg(status).arg(reason).trimmed();
    }
    if (reply.error() != QNetworkReply::NoError)
        return ErrorPrefix + reply.errorString();
    const QByteArray body = reply.readAll();
    if (body.size() > m_limits.MaxAnswerBytes)
        return tooLarge;
    const QString text = QString::fromUtf8(body);
    return text.isEmpty() ? ErrorPrefix + QStringLiteral("(Null)") : text;
}
