#pragma once

#include "update/UpdateTimer.h"
#include "update/VersionFileTransfer.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class MessageTable;
class Prompts;

// What the update check is given at start-up.
struct UpdateCheckSetup
{
    QString UpdateHost; // empty: no update server known, every check ends in the error answer
    QString OwnVersion; // the program's four-part version, "1.6.0.2"
    RequestLimits Limits;
    VersionFileTransfer::Maker MakeTransfer = LoadNetworkTransfer; // called at the first request
};

// The update check of the main window: starts the request, keeps the answer until the timer may show it, and
// shows the notice through the prompts. The main window forwards its one-second timer, tells which dialogs
// are up, and follows the signals (the "Do Check Now!" link, the setting CheckUpdate).
class UpdateCheck final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateCheck)

public:
    using ConnectedQuery = std::function<bool()>;

    /// An empty `isConnected` stands for SystemReportsConnected.
    UpdateCheck(const MessageTable &messages, UpdateCheckSetup setup,
                ConnectedQuery isConnected = SystemReportsConnected, QObject *parent = nullptr);

    const UpdateCheckState &State() const { return m_state; }

    /// At start-up, when the setting CheckUpdate is on: the automatic check is to be made.
    void SetStartupCheckPending(bool pending) { m_state.StartupCheckPending = pending; }

    /// The main window was shown: the automatic check waits its 25 seconds from now.
    void RestartIdleCount() { m_state.ElapsedTicks = 0; }

    /// Starts a check unless one is running or the computer is disconnected; false when nothing started.
    bool StartUpdateCheck();

    /// "Do Check Now!": whatever the answer, it will be shown (a pending automatic check becomes manual). Does
    /// nothing while a check runs.
    void CheckNow();

    /// Whether ticks still have work here: the automatic check counting down, a check under way or an answer
    /// waiting for its notice. A hidden window stops its timer otherwise, so that it wakes nobody while idle.
    bool NeedsTicks() const
    {
        return m_state.StartupCheckPending || m_state.CheckInProgress || !m_state.UpdateAnswer.isEmpty();
    }

    /// One tick of the main window's one-second timer (Timer1).
    void Tick(const OpenDialogs &dialogs, Prompts &prompts, quint32 intervalMs = 1000);

    /// Takes an answer text as the request hands it back; its lines wait in the state until the timer shows it.
    void AcceptAnswer(const QString &answer);

signals:
    /// "Do Check Now!" is disabled while a check runs.
    void CheckLinkEnabledChanged(bool enabled);

    /// A notice is about to be shown: the main window comes to the front first.
    void NoticeAboutToShow();

    /// The user answered the box "Disable the updates check at startup": the new value of CheckUpdate.
    void CheckUpdateChosen(bool checkUpdate);

private:
    void HandleAnswer(Prompts &prompts);

    const MessageTable &m_messages;
    UpdateCheckSetup m_setup;
    ConnectedQuery m_isConnected;
    std::unique_ptr<VersionFileTransfer> m_transfer; // made at the first request
    UpdateCheckState m_state;
    bool m_showingNotice = false;
};
