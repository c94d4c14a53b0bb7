/*
 * Reaches the network module through two exported entry points. Each is resolved once on first use
 * and kept in a function-local static, so later calls do no lookup.
 */
#include "update/VersionFileTransfer.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

// The module lies beside the executable; it is loaded at the first call and kept.
QLibrary &NetworkModule()
{
    static QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/snv_update_network"));
    return module;
}

} // namespace

std::unique_ptr<VersionFileTransfer> LoadNetworkTransfer(const RequestLimits &limits,
                                                         VersionFileTransfer::AnswerSink sink)
{
    using MakeFunction = VersionFileTransfer *(*)(const RequestLimits *, const VersionFileTransfer::AnswerSink *);
    static const auto make = reinterpret_cast<MakeFunction>(NetworkModule().resolve("SnvNewVersionFileTransfer"));
    // A missing module or a missing symbol gives a null transfer, never a call through a null
    // pointer.
    return std::unique_ptr<VersionFileTransfer>(make ? make(&limits, &sink) : nullptr);
}

bool SystemReportsConnected()
{
    static const auto reportsConnected =
        reinterpret_cast<bool (*)()>(NetworkModule().resolve("SnvSystemReportsConnected"));
    // Without the symbol, the probe counts as connected.
    return !reportsConnected || reportsConnected();
}
