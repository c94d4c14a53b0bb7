#pragma once

#include <QString>

#include <functional>
#include <memory>

// Our limits for one check.
struct RequestLimits
{
    int MaxRequests = 10;
    int TimeoutMs = 15000; // per request, from sending it to the last byte
    qint64 MaxAnswerBytes = 64 * 1024;
};

// The version file's transfer as the update check sees it. The transfer over the network lies in a module
// of its own (NetworkTransfer.h), loaded at the first check: a start then maps no network library.
class VersionFileTransfer
{
public:
    /// Takes the answer text of the last request: the response body, or "ERR: " and what went wrong.
    using AnswerSink = std::function<void(const QString &answer)>;
    using Maker = std::function<std::unique_ptr<VersionFileTransfer>(const RequestLimits &, AnswerSink)>;

    virtual ~VersionFileTransfer() = default;

    /// Starts the requests at `url`; ignored while requests are running.
    virtual void Start(const QString &url) = 0;
};

/// The transfer the network module makes; null when the module cannot be loaded.
std::unique_ptr<VersionFileTransfer> LoadNetworkTransfer(const RequestLimits &limits,
                                                         VersionFileTransfer::AnswerSink sink);

/// False only when the system's network information says it is disconnected; without a backend that can
/// tell, or without the network module, the check is attempted.
bool SystemReportsConnected();
