// Times how long a tip that another program creates in a 100,000-tip archive takes to reach the tree model
// (the watch's notice, the rescan of the folders it names and the model's reset; median of 20), watched and
// polled, and the CPU the idle watch uses. Run by hand on a quiet machine:
//   bench_archive_watch [tips [idle seconds]]
#include "archive/ArchiveWatch.h"
#include "archive/TipsTree.h"
#include "archive/TipsTreeModel.h"
#include "archive/TipsTreeRescan.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Languages = 20;
constexpr int CategoriesPerLanguage = 50;
constexpr int Rounds = 20;

bool Generate(const QString &tipsFolder, int tips)
{
    const int perCategory = std::max(1, tips / (Languages * CategoriesPerLanguage));
    for (int l = 0; l < Languages; ++l) {
        for (int c = 0; c < CategoriesPerLanguage; ++c) {
            const QString category = tipsFolder + QStringLiteral("Language %1/Category %2/").arg(l).arg(c);
            if (!QDir().mkpath(category))
                return false;
            for (int t = 0; t < perCategory; ++t) {
                QFile file(category + QStringLiteral("Some tip number %1.txt").arg(t));
                if (!file.open(QIODevice::WriteOnly))
                    return false;
                file.write("begin end;\n");
            }
        }
    }
    return true;
}

bool WaitForMode(ArchiveWatch &watch)
{
    QElapsedTimer timer;
    timer.start();
    while (watch.CurrentMode() != ArchiveWatch::Mode::Watching && watch.CurrentMode() != ArchiveWatch::Mode::Polling) {
        if (timer.elapsed() > 600000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// From a file created to the model holding it, as the window does it: rescan of the named folders, model reset.
double CreationToModel(const QString &tipsFolder, bool polling)
{
    TipsTreeModel model;
    model.SetTree(ScanTipsFolder(tipsFolder));
    ArchiveWatch watch;
    ArchiveWatch::Options options;
    options.ForcePolling = polling;
    watch.SetOptions(options);
    watch.Start(tipsFolder, false);
    if (!WaitForMode(watch))
        return -1;
    std::vector<double> latencies;
    QString expected;
    QObject::connect(&watch, &ArchiveWatch::TreeChanged, &watch, [&](const QStringList &changed) {
        model.SetTree(changed.isEmpty() ? ScanTipsFolder(tipsFolder) : RescanTipsFolders(model.Tree(), changed));
    });
    QElapsedTimer clock;
    for (int round = 0; round < Rounds; ++round) {
        expected = tipsFolder + QStringLiteral("Language %1/Category %2/New tip %3 %4.txt")
                                    .arg(round)
                                    .arg(round * 2)
                                    .arg(round)
                                    .arg(polling ? QStringLiteral("polled") : QStringLiteral("watched"));
        // At a random moment of the poll's cycle, as a user's change comes; else each would wait a whole cycle.
        QElapsedTimer phase;
        phase.start();
        const int offset = polling ? int(QRandomGenerator::global()->bounded(options.PollMs)) : 0;
        while (phase.elapsed() < offset)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        QFile file(expected);
        clock.start();
        if (!file.open(QIODevice::WriteOnly))
            return -1;
        file.close();
        while (!model.IndexOfPath(expected, Qt::CaseSensitive).isValid()) {
            if (clock.elapsed() > 60000)
                return -1;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        latencies.push_back(clock.nsecsElapsed() / 1e9);
    }
    return Median(latencies);
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// The share of one core that the idle watch takes over `seconds`.
double IdleCpuPercent(const QString &tipsFolder, bool polling, int seconds)
{
    ArchiveWatch watch;
    ArchiveWatch::Options options;
    options.ForcePolling = polling;
    watch.SetOptions(options);
    watch.Start(tipsFolder, false);
    if (!WaitForMode(watch))
        return -1;
    const double before = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return 100.0 * (CpuSeconds() - before) / (wall.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int tips = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 30;
    QTemporaryDir dir;
    const QString tipsFolder = dir.path() + QStringLiteral("/SNV.Tips/");
    std::printf("generating %d tips...\n", tips);
    if (!Generate(tipsFolder, tips)) {
        std::printf("could not generate the archive\n");
        return 1;
    }
    std::printf("created to model, watched: %.3f s median of %d (budget 1 s)\n", CreationToModel(tipsFolder, false),
                Rounds);
    std::printf("created to model, polled:  %.3f s median of %d (poll every 3 s)\n", CreationToModel(tipsFolder, true),
                Rounds);
    std::printf("idle CPU, watched:         %.3f %% of a core over %d s (budget ~0)\n",
                IdleCpuPercent(tipsFolder, false, idleSeconds), idleSeconds);
    std::printf("idle CPU, polled:          %.3f %% of a core over %d s (budget < 1 %%)\n",
                IdleCpuPercent(tipsFolder, true, idleSeconds), idleSeconds);
    return 0;
}
