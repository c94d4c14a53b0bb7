// Times the archive scan against `find` on a generated archive of 100,000 tips, and the model fill; prints
// the resident memory with the tree loaded. Run by hand: bench_archive_tree [tips [profile]]
#include "archive/TipsTree.h"
#include "archive/TipsTreeModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

constexpr int Languages = 20;
constexpr int CategoriesPerLanguage = 50;

// Reads a line such as "VmRSS:   12345 kB": mid(6) trims to "12345 kB", and its first word gives
// 12345 kilobytes. It returns -1 when the file cannot be read or has no such line.
long ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

bool Generate(const QString &tipsFolder, int tips)
{
    // Rounded down and at least one a category, so any count below 1,000, even zero, still writes
    // 1,000 files. The extensions cycle by tip number, t % 5.
    const int perCategory = std::max(1, tips / (Languages * CategoriesPerLanguage));
    static const char *const extensions[] = {".pas", ".cpp", ".txt", ".sql", ".py"};
    for (int l = 0; l < Languages; ++l) {
        for (int c = 0; c < CategoriesPerLanguage; ++c) {
            const QString category = tipsFolder + QStringLiteral("Language %1/Category %2/").arg(l).arg(c);
            if (!QDir().mkpath(category))
                return false;
            for (int t = 0; t < perCategory; ++t) {
                QFile file(category + QStringLiteral("Some tip number %1").arg(t) + extensions[t % 5]);
                if (!file.open(QIODevice::WriteOnly))
                    return false;
                file.write("begin end;\n");
            }
        }
    }
    return true;
}

double Seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Unlike the other benchmarks, the count is not clamped; Generate's floor of one tip a
    // category still applies.
    const int tips = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString tipsFolder = dir.path() + QStringLiteral("/SNV.Tips/");
    std::printf("generating %d tips...\n", tips);
    if (!Generate(tipsFolder, tips)) {
        std::printf("could not generate the archive\n");
        return 1;
    }
    // Measured after generation but before any scan, as the reference for the loaded figure.
    const long baseline = ResidentKilobytes();
    // Profile mode runs 20 scans with no model and no find, and prints the process's user and
    // system CPU time per scan.
    if (argc > 2 && std::strcmp(argv[2], "profile") == 0) {
        // Scans only, for a profiler.
        rusage before{};
        rusage after{};
        getrusage(RUSAGE_SELF, &before);
        for (int i = 0; i < 20; ++i)
            ScanTipsFolder(tipsFolder);
        getrusage(RUSAGE_SELF, &after);
        const auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
        std::printf("per scan: user %.3f s, system %.3f s\n", (seconds(after.ru_utime) - seconds(before.ru_utime)) / 20,
                    (seconds(after.ru_stime) - seconds(before.ru_stime)) / 20);
        return 0;
    }

    // Interleaved, best of each: the machine is shared, and the best run is the one least disturbed.
    double find = 1e9;
    double scan = 1e9;
    double rebuild = 1e9;
    int scanned = 0;
    TipsTreeModel model;
    // Nine rounds run find, the scan and the scan with model fill in turn, and keep the fastest
    // time of each.
    for (int round = 0; round < 9; ++round) {
        find = std::min(find, Seconds([&] {
                            QProcess process;
                            // The output is discarded, so only find's walk of the folders is
                            // timed; waitForFinished(-1) waits without limit.
                            process.setStandardOutputFile(QProcess::nullDevice());
                            process.start(QStringLiteral("find"), {tipsFolder});
                            process.waitForFinished(-1);
                        }));
        scan = std::min(scan, Seconds([&] { scanned = ScanTipsFolder(tipsFolder).TipCount(); }));
        // The model keeps the last tree it was given, so the next reading includes a loaded tree.
        rebuild = std::min(rebuild, Seconds([&] { model.SetTree(ScanTipsFolder(tipsFolder)); }));
    }
    const long loaded = ResidentKilobytes();

    std::printf("tips scanned:          %d\n", scanned);
    std::printf("find:                  %.3f s\n", find);
    // The ratio of the best scan to the best find, e.g. 0.150 s against 0.100 s prints 1.50x.
    std::printf("scan:                  %.3f s (%.2fx find; budget 2x)\n", scan, scan / find);
    std::printf("scan + model:          %.3f s (budget 0.3 s)\n", rebuild);
    std::printf("resident with tree:    %.1f MB (%.1f MB before the first scan; budget 150 MB)\n", loaded / 1024.0,
                baseline / 1024.0);
    return 0;
}
