// What the program costs while it waits in the tray: CPU time and wake-ups (voluntary context switches) over a
// period, read from /proc. Run by hand under an X server with a window manager and a tray host:
//   build/bench/app/bench_idle [seconds [tips]]
// The environment is passed on to the program, so a variable that changes how it watches the archive can be set
// for one run.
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

void WriteFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

// A home whose program starts in the tray without questions, with `tips` tips over 10 × 100 folders.
void PrepareHome(const QString &home, int tips)
{
    WriteFile(home + "/.config/Quillmarsh/Snipvault.conf",
              "[General]\nLanguage=English\nCheckUpdate=0\nLeft=10\nTop=10\nClose=1\nMinimized=1\n");
    const QString archive = home + "/.local/share/ZOR/SNV/SNV.Tips/";
    for (int i = 0; i < tips; ++i)
        WriteFile(archive + QStringLiteral("Language %1/Category %2/Tip %3.cpp").arg(i % 10).arg(i / 10 % 100).arg(i),
                  "int main() { return 0; }\n");
}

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
    PrepareHome(home.path(), tips);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    environment.insert("XDG_DATA_HOME", home.path() + "/.local/share");
    environment.insert("XDG_RUNTIME_DIR", home.path() + "/run");
    QDir().mkpath(home.path() + "/run");
    QFile::setPermissions(home.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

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
