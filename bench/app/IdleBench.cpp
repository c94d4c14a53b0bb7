// What the program costs while it waits in the tray: CPU time and wake-ups (voluntary context switches) over a
// period, read from /proc. Run by hand under an X server with a window manager and a tray host:
//   build/bench/app/bench_idle [seconds [tips]]
// The environment is passed on to the program, so a variable that changes how it watches the archive can be set
// for one run.
#include "ProgramHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct Usage
{
    double CpuSeconds = 0;
    long long WakeUps = 0;
};

Usage ReadUsage(qint64 pid)
{
    Usage usage;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // Fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        const double tick = double(::sysconf(_SC_CLK_TCK));
        usage.CpuSeconds = (fields.value(11).toLongLong() + fields.value(12).toLongLong()) / tick;
    }
    // Every thread's voluntary switches: each is the process going to sleep, that is, one wake-up later.
    for (const QString &task :
         QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(QStringLiteral("/proc/%1/task/%2/status").arg(pid).arg(task));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                usage.WakeUps += line.mid(24).trimmed().toLongLong();
    }
    return usage;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int tips = argc > 2 ? std::max(0, std::atoi(argv[2])) : 100000;

    QTemporaryDir home;
    std::printf("preparing %d tips...\n", tips);
    // Started in the tray: closing goes there, and a start with "auto" stays there.
    PrepareProgramHome(home.path(), tips, 100, "Close=1\nMinimized=1\n");
    const QProcessEnvironment environment = ProgramEnvironment(home.path());

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SNV_BIN_DIR "/SNV"), {QStringLiteral("auto")});
    if (!program.waitForStarted())
        return 1;
    QThread::sleep(10); // the start, the scan and the first paint are over by then
    const Usage before = ReadUsage(program.processId());
    QThread::sleep(unsigned(seconds));
    const Usage after = ReadUsage(program.processId());
    program.kill();
    program.waitForFinished();

    const double cpu = after.CpuSeconds - before.CpuSeconds;
    std::printf("idle in the tray, %d tips, %d s: CPU %.2f s (%.3f %% of a core), %.1f wake-ups a second\n", tips,
                seconds, cpu, 100.0 * cpu / seconds, double(after.WakeUps - before.WakeUps) / seconds);
    return 0;
}
