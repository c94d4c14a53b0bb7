/*
 * Puts a VersionFileRequest on its own QNetworkAccessManager behind the VersionFileTransfer
 * interface: Start is forwarded, and the request's Finished text goes to the sink.
 */
#include "update/NetworkTransfer.h"

#include "update/VersionFileRequest.h"

#include <QNetworkAccessManager>
#include <QNetworkInformation>

namespace {

class NetworkTransfer final : public VersionFileTransfer
{
public:
    NetworkTransfer(const RequestLimits &limits, AnswerSink sink) : m_request(m_network, limits)
    {
        // The request is also the context object, so the connection ends when the request is
        // destroyed.
        QObject::connect(&m_request, &VersionFileRequest::Finished, &m_request, std::move(sink));
    }

    void Start(const QString &url) override { m_request.Start(url); }

private:
    QNetworkAccessManager m_network; // before the request, which uses it until its end
    VersionFileRequest m_request;
};

} // namespace

std::unique_ptr<VersionFileTransfer> NewNetworkTransfer(const RequestLimits &limits,
                                                        VersionFileTransfer::AnswerSink sink)
{
    return std::make_unique<NetworkTransfer>(limits, std::move(sink));
}

bool NetworkInformationReportsConnected()
{
    // Static: the backend is loaded once per process. Without a backend, or with reachability
    // Unknown, the answer is true, so only a known disconnect stops a check.
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *information = loaded ? QNetworkInformation::instance() : nullptr;
    return !information || information->reachability() != QNetworkInformation::Reachability::Disconnected;
}
