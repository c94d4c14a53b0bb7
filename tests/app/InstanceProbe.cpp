// A stand-in for the program's entry in the single-instance tests: prints "admitted" and then every
// wake-up it receives (ending after one that carries "quit"), or "refused" after waking the running copy.
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    const QString executable = RunningExecutablePath(argv[0]);
    SingleInstance instance(executable);
    if (!instance.TryAdmit()) {
        QCoreApplication core(argc, argv);
        const bool woken = instance.WakeRunningCopy(QCoreApplication::arguments());
        QTextStream(stdout) << (woken ? "refused" : "refused, nobody answered") << Qt::endl;
        return 0;
    }
    QCoreApplication application(argc, argv);
    if (!instance.Listen(SilentClientLimitMs()))
        return 2;
    QTextStream out(stdout);
    out << "admitted" << Qt::endl;
    QObject::connect(&instance, &SingleInstance::WakeUp, &application, [&out](const QStringList &lines) {
        out << "woken:" << lines.join('|') << Qt::endl;
        if (lines.contains(QStringLiteral("quit")))
            QCoreApplication::quit(); // lets a test end this copy normally
    });
    return QCoreApplication::exec();
}
