#pragma once

#include <QString>
#include <QUrl>

// Crash reports: a fatal signal dumps the raw stack (nothing else is safe inside a signal handler); the
// next start symbolises the dump and offers the report. Nothing leaves the machine without the user.

/// Installs the handlers of SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT, which write the stack to `dumpPath`
/// and then let the signal end the program as it would have.
void InstallCrashHandlers(const QString &dumpPath);

/// The report of a crash that left a dump at `dumpPath`, with its stack symbolised; empty when there is no
/// dump or it is not one of ours. The dump is removed once read, so a report is offered once.
QString TakeCrashReport(const QString &dumpPath);

/// The stack of the calling thread, symbolised, one frame a line; `skip` frames are left out at the top.
QString CurrentStackText(int skip = 0);

/// The report for an exception that escaped an event handler.
QString ExceptionReport(const QString &what, const QString &stack);

/// The "mailto:" address that opens the user's mail program with the report, the subject "SNV BUG report".
QUrl CrashReportMail(const QString &supportAddress, const QString &report);
