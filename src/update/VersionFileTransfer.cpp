#include "update/VersionFileTransfer.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

// The module lies beside the executable; it is looked for once, at the first call.
template <typename Function> Function FromModule(const char *name)
{
    static QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/snv_update_network"));
    return reinterpret_cast<Function>(module.resolve(name));
}

} // namespace

std::unique_ptr<VersionFileTransfer> LoadNetworkTransfer(const RequestLimits &limits,
                                                         VersionFileTransfer::AnswerSink sink)
{
    using MakeFunction = VersionFileTransfer *(*)(const RequestLimits *, const VersionFileTransfer::AnswerSink *);
    static const auto make = FromModule<MakeFunction>("SnvNewVersionFileTransfer");
    return std::unique_ptr<VersionFileTransfer>(make ? make(&limits, &sink) : nullptr);
}

bool SystemReportsConnected()
{
    static const auto reportsConnected = FromModule<bool (*)()>("SnvSystemReportsConnected");
    return !reportsConnected || reportsConnected();
}
