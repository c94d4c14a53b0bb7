// Crashes on purpose after installing the crash handlers ("crash DUMP"), or prints the report a crash left
// ("report DUMP"), as the program does at its next start.
#include "app/CrashReport.h"

#include <QCoreApplication>
#include <QTextStream>

__attribute__((noinline)) void CrashOnPurpose(volatile int *target)
{
    *target = 42;
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    if (arguments.at(1) == QLatin1String("crash")) {
        InstallCrashHandlers(arguments.at(2));
        volatile int *nowhere = nullptr;
        CrashOnPurpose(nowhere);
        return 0;
    }
    QTextStream(stdout) << TakeCrashReport(arguments.at(2)) << Qt::endl;
    return 0;
}
