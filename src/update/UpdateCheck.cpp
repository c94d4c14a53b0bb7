#include "update/UpdateCheck.h"

#include "dialogs/Prompts.h"
#include "update/UpdateNotices.h"
#include "update/UpdateServer.h"

#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcUpdateCheck, "snv.update")

UpdateCheck::UpdateCheck(const MessageTable &messages, UpdateCheckSetup setup, ConnectedQuery isConnected,
                         QObject *parent)
    : QObject(parent), m_messages(messages), m_setup(std::move(setup)), m_isConnected(std::move(isConnected))
{
    // An empty query would throw at the first check; it means the system's answer.
    if (!m_isConnected)
        m_isConnected = SystemReportsConnected;
    m_state.CheckDelayMs = AutomaticCheckDelayMs();
}

bool UpdateCheck::StartUpdateCheck()
{
    if (m_state.CheckInProgress || m_showingNotice)
        return false;
    // Without a host no request is made: the check ends at once in an error answer.
    const bool hostKnown = !m_setup.UpdateHost.isEmpty();
    if (hostKnown && !m_isConnected())
        return false;
    m_state.CheckInProgress = true;
    emit CheckLinkEnabledChanged(false);
    if (hostKnown && !m_transfer && m_setup.MakeTransfer)
        m_transfer = m_setup.MakeTransfer(m_setup.Limits, [this](const QString &answer) { AcceptAnswer(answer); });
    if (!hostKnown)
        AcceptAnswer(QStringLiteral("ERR: no update host is set"));
    else if (!m_transfer)
        AcceptAnswer(QStringLiteral("ERR: the network module cannot be loaded"));
    else
        m_transfer->Start(VersionFileUrl(m_setup.UpdateHost));
    return true;
}

void UpdateCheck::CheckNow()
{
    // A running check stays what it is: an automatic one keeps quiet unless there is an update.
    if (m_state.CheckInProgress || m_showingNotice)
        return;
    m_state.StartupCheckPending = false;
    StartUpdateCheck();
}

void UpdateCheck::AcceptAnswer(const QString &answer)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    m_state.UpdateAnswer = answer.split(lineBreak);
}

void UpdateCheck::Tick(const OpenDialogs &dialogs, Prompts &prompts, quint32 intervalMs)
{
    // The notice's own event loop goes on ticking; the timer stands still for the check until it is closed.
    if (m_showingNotice)
        return;
    const UpdateTimerSteps steps = UpdateTimerTick(m_state, dialogs, intervalMs);
    if (steps.StartCheck)
        StartUpdateCheck();
    if (steps.HandleAnswer)
        HandleAnswer(prompts);
    else if (!m_state.UpdateAnswer.isEmpty())
        qCDebug(lcUpdateCheck) << "the answer waits until no dialog of the program is up";
}

void UpdateCheck::HandleAnswer(Prompts &prompts)
{
    m_state.CheckInProgress = false;
    const std::optional<TaskDialogRequest> notice =
        AnswerNotice(m_messages, m_state.UpdateAnswer.constFirst(), m_state.StartupCheckPending, m_setup.OwnVersion,
                     m_setup.UpdateHost);
    if (notice) {
        m_showingNotice = true;
        emit NoticeAboutToShow();
        const TaskDialogResult result = prompts.ShowTaskDialog(*notice);
        m_showingNotice = false;
        if (!notice->VerificationText.isEmpty())
            emit CheckUpdateChosen(!result.VerificationTicked);
    }
    m_state.UpdateAnswer.clear();
    m_state.StartupCheckPending = false;
    emit CheckLinkEnabledChanged(true);
}
