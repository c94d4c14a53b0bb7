#pragma once

#include <QString>
#include <QStringList>

class QDateTime;
class QLocale;

/// The automatic check waits this long after the window is shown, counted in ticks while no question is up.
inline constexpr quint32 DefaultAutomaticCheckDelayMs = 25000;

// The main window's state of the update check.
struct UpdateCheckState
{
    bool StartupCheckPending = false; // the automatic check is still to be made or still running
    bool CheckInProgress = false;     // from starting a request until its answer is handled
    quint32 ElapsedTicks = 0;         // milliseconds counted while waiting for the automatic check
    quint32 CheckDelayMs = DefaultAutomaticCheckDelayMs;
    QStringList UpdateAnswer; // the lines of the answer, until it is handled
};

// Which of the program's dialogs are up; the main window knows.
struct OpenDialogs
{
    bool NameDialogVisible = false;
    bool LanguageWindowOpen = false;
    bool TaskDialogInUse = false; // a command is asking a question or showing an error
};

// What one tick of the one-second timer asks for.
struct UpdateTimerSteps
{
    bool StartCheck = false;   // start the automatic check now
    bool HandleAnswer = false; // show what the waiting answer tells
};

/// The default delay, or the value of SNV_UPDATE_DELAY_MS when it is a number of milliseconds (tests shorten
/// the wait).
quint32 AutomaticCheckDelayMs();

/// One tick of `intervalMs`: counts it towards the automatic check while one is pending, no check is running
/// and no question is up, and asks for the start once more than the state's delay is counted (again on every
/// later tick while no check could start). An answer may be handled only while no dialog of the program is up.
UpdateTimerSteps UpdateTimerTick(UpdateCheckState &state, const OpenDialogs &dialogs, quint32 intervalMs);

/// The clock of the status line: "05 Mar 2024, 14:07" (month abbreviated in `locale`, 24-hour time).
QString StatusClockText(const QDateTime &now, const QLocale &locale);
