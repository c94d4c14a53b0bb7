// The module the update check loads on first use (VersionFileTransfer.cpp): the only part of the program that
// links the network library.
#include "update/NetworkTransfer.h"

#include <QtGlobal>

extern "C" {

Q_DECL_EXPORT VersionFileTransfer *SnvNewVersionFileTransfer(const RequestLimits *limits,
                                                             const VersionFileTransfer::AnswerSink *sink)
{
    return NewNetworkTransfer(*limits, *sink).release();
}

Q_DECL_EXPORT bool SnvSystemReportsConnected()
{
    return NetworkInformationReportsConnected();
}
}
