#pragma once

#include "update/VersionFileTransfer.h"

// The network side of the update check, built into the module the check loads on first use and linked
// directly by the tests.

/// A transfer through VersionFileRequest on a network manager of its own.
std::unique_ptr<VersionFileTransfer> NewNetworkTransfer(const RequestLimits &limits,
                                                        VersionFileTransfer::AnswerSink sink);

/// What QNetworkInformation says: false only when it knows the computer is disconnected.
bool NetworkInformationReportsConnected();
