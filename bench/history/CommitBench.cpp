// The commit of one saved tip in an archive of many tips: the time the history thread needs after a save.
// Usage: bench_history_commit FOLDER [TIPS] [ROUNDS]
// FOLDER is made (or reused) with TIPS tips (default 100,000: 20 languages x 50 categories x 100 tips) and a
// first commit of all of them; then ROUNDS times (default 20) one tip is changed and committed, and the median
// and the slowest commit are printed. Budget: under 0.2 s for one changed tip at 100,000 tips.
#include "history/GitArchive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

QString TipPath(int number)
{
    return QStringLiteral("Lang%1/Cat%2/Tip%3.cpp").arg(number / 5000).arg(number / 100 % 50).arg(number % 100);
}

bool Write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_history_commit FOLDER [TIPS] [ROUNDS]\n");
        return 2;
    }
    const QString folder = QDir(QFile::decodeName(argv[1])).absolutePath() + u'/';
    const int tips = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 20;
    const GitLibrary library;

    QString error;
    const bool fresh = !QDir(folder).exists(QStringLiteral(".git"));
    if (fresh) {
        for (int i = 0; i < tips; ++i) {
            if (!Write(folder + TipPath(i), QByteArray("// tip ") + QByteArray::number(i) + "\nint main() {}\n"))
                return std::fprintf(stderr, "cannot write the archive\n"), 1;
        }
    }
    auto archive = GitArchive::OpenOrCreate(folder, error);
    if (!archive)
        return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
    QElapsedTimer timer;
    if (fresh) {
        timer.start();
        if (!archive->Commit({QStringLiteral("first"), {}, {}, true}, error))
            return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
        std::printf("first commit of %d tips: %.2f s\n", tips, timer.nsecsElapsed() / 1e9);
    }

    QList<double> times;
    for (int round = 0; round < rounds; ++round) {
        const QString tip = TipPath((round * 7919) % tips);
        Write(folder + tip, QByteArray("// changed in round ") + QByteArray::number(round) + '\n');
        timer.start();
        if (!archive->Commit({QStringLiteral("Save ") + tip, {tip}, {}, false}, error))
            return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
        times.append(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    std::printf("one changed tip of %d, %d rounds: median %.3f s, slowest %.3f s (budget 0.2 s)\n", tips, rounds,
                times.at(times.size() / 2), times.last());
    return 0;
}
