/*
 * An application object whose notify catches any exception an event handler throws. It builds a
 * report with ExceptionReport and CurrentStackText and passes it to the reporter set by
 * SetExceptionReporter, while the event loop keeps running.
 */
#include "app/widgets/Application.h"

#include "app/CrashReport.h"

#include <exception>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

void TApplication::SetExceptionReporter(std::function<void(const QString &)> reporter)
{
    m_reporter = std::move(reporter);
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    QString what;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        what = QString::fromLocal8Bit(error.what());
    } catch (...) {
        what = QStringLiteral("unknown exception");
    }
    // A second exception while the report is on screen would stack dialogs without end.
    if (m_reporter && !m_reporting) {
        m_reporting = true;
        m_reporter(ExceptionReport(what, CurrentStackText(1)));
        m_reporting = false;
    }
    // Reports the event as unhandled after an exception; an exception without a reporter is
    // swallowed silently.
    return false;
}
