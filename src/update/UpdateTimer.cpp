/*
 * Holds the timer logic of the update check. Each tick adds milliseconds to the state while the
 * automatic check waits, and reports whether to start it or to handle a waiting answer; the caller
 * acts on the steps.
 */
#include "update/UpdateTimer.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <limits>

quint32 AutomaticCheckDelayMs()
{
    bool ok = false;
    const int delay = qEnvironmentVariableIntValue("SNV_UPDATE_DELAY_MS", &ok);
    // A negative or non-numeric value falls back to the default. A value of 0 starts the check on
    // the first counted tick, because the count must exceed the delay.
    return ok && delay >= 0 ? quint32(delay) : DefaultAutomaticCheckDelayMs;
}

UpdateTimerSteps UpdateTimerTick(UpdateCheckState &state, const OpenDialogs &dialogs, quint32 intervalMs)
{
    UpdateTimerSteps steps;
    if (state.StartupCheckPending && !state.CheckInProgress && !dialogs.TaskDialogInUse) {
        // Saturating: a computer that stays offline for weeks must not wrap the count back to a new wait.
        state.ElapsedTicks += std::min(intervalMs, std::numeric_limits<quint32>::max() - state.ElapsedTicks);
        // The count must be strictly greater than the delay: with 25000 ms and 1000 ms ticks, the
        // start comes on the 26th counted tick.
        steps.StartCheck = state.ElapsedTicks > state.CheckDelayMs;
    }
    steps.HandleAnswer = !state.UpdateAnswer.isEmpty() && !dialogs.NameDialogVisible && !dialogs.LanguageWindowOpen &&
                         !dialogs.TaskDialogInUse;
    return steps;
}

QString StatusClockText(const QDateTime &now, const QLocale &locale)
{
    return locale.toString(now, QStringLiteral("dd MMM yyyy, HH:mm"));
}
