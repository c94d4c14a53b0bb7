#pragma once

#include <QLocalSocket>
#include <QString>
#include <QTest>

/// Whether the copy of the program listening at `socket` runs its main loop, its start-up over: a client that
/// connects and says nothing is dropped there once SNV_INSTANCE_SILENCE_MS has passed (tests set it short in the
/// copy's environment). Its termination handlers are in place before it listens.
inline bool DropsASilentClient(const QString &socket, int timeoutMs = 20000)
{
    QLocalSocket silent;
    silent.connectToServer(socket);
    if (!silent.waitForConnected(5000))
        return false;
    return QTest::qWaitFor([&silent] { return silent.state() == QLocalSocket::UnconnectedState; }, timeoutMs);
}
