// Times the tip search against ripgrep (`rg`) on the same folder, warm cache, and prints the time to the first
// results and the peak resident memory. Run by hand (see bench/README.md):
//   bench_search generate FOLDER [TIPS]          writes FOLDER/SNV.Tips/ (20 languages x 50 categories)
//   bench_search search FOLDER [-n -w -r] QUERY  one search, as the program runs it: prints its figures
//   bench_search compare FOLDER [ROUNDS]         the standard queries, each against rg, in alternating rounds
#include "archive/TipText.h"
#include "archive/TipsTree.h"
#include "viewer/TipSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int Languages = 20;
constexpr int CategoriesPerLanguage = 50;

long PeakResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Code-like text: common words everywhere, "mutex" and "lock" in about a third of the tips each, "quetzal" in
// about one tip in 5,000; every tenth tip has UTF-8 comments, every hundredth is windows-1252, one in 200
// UTF-16.
QByteArray TipText(std::mt19937 &random, int number)
{
    static const char *const common[] = {"return", "value", "index",  "buffer", "count", "result", "string",
                                         "begin",  "end",   "if",     "else",   "for",   "while",  "const",
                                         "static", "void",  "int",    "char",   "list",  "item",   "next",
                                         "data",   "size",  "length", "offset", "file",  "read",   "write"};
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    QByteArray text;
    text.reserve(4800);
    int line = 0;
    while (text.size() < 4400) {
        text += QByteArray(2 * (line % 4), ' ');
        const int words = 4 + pick(8);
        for (int w = 0; w < words; ++w) {
            text += common[pick(int(std::size(common)))];
            text += pick(5) == 0 ? "(" : " ";
        }
        if (pick(40) == 0)
            text += "mutex ";
        if (pick(40) == 0)
            text += "lock ";
        if (number % 5000 == 17 && line == 30)
            text += "Quetzal ";
        text += ";\n";
        ++line;
    }
    if (number % 10 == 3)
        text += QStringLiteral("// Größe der Tabelle, размер таблицы\n").toUtf8();
    if (number % 100 == 7)
        return QStringEncoder("windows-1252").encode(QString::fromUtf8(text) + QStringLiteral("// café\n"));
    if (number % 200 == 11)
        return QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE).encode(QString::fromUtf8(text));
    return text;
}

int Generate(const QString &folder, int tips)
{
    const QString tipsFolder = folder + QStringLiteral("/SNV.Tips/");
    const int perCategory = std::max(1, tips / (Languages * CategoriesPerLanguage));
    static const char *const extensions[] = {".pas", ".cpp", ".txt", ".sql", ".py"};
    std::mt19937 random(20240501);
    int number = 0;
    for (int l = 0; l < Languages; ++l) {
        for (int c = 0; c < CategoriesPerLanguage; ++c) {
            const QString category = tipsFolder + QStringLiteral("Language %1/Category %2/").arg(l).arg(c);
            if (!QDir().mkpath(category))
                return 1;
            for (int t = 0; t < perCategory; ++t, ++number) {
                QFile file(category + QStringLiteral("Tip %1").arg(t) + QLatin1String(extensions[t % 5]));
                if (!file.open(QIODevice::WriteOnly) || file.write(TipText(random, number)) < 0)
                    return 1;
            }
        }
    }
    std::printf("%d tips in %s\n", number, qPrintable(tipsFolder));
    return 0;
}

// One search as the window runs it: every result is kept, as a result list would keep it.
int SearchOnce(const QString &folder, const QStringList &arguments)
{
    TipSearchRequest request;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("-n"))
            request.Options.NamesOnly = true;
        else if (argument == QLatin1String("-w"))
            request.Options.WholeWords = true;
        else if (argument == QLatin1String("-r"))
            request.Options.RegularExpression = true;
        else
            request.Query = argument;
    }
    TipSearch search;
    QList<TipSearchResult> results;
    QElapsedTimer clock;
    qint64 first = -1;
    QObject::connect(&search, &TipSearch::ResultsFound, &search, [&](int, const QList<TipSearchResult> &batch) {
        if (first < 0)
            first = clock.elapsed();
        results.append(batch);
    });
    QObject::connect(&search, &TipSearch::Finished, &search, [&](int, const TipSearchSummary &summary) {
        if (!summary.Error.isEmpty())
            std::printf("error: %s\n", qPrintable(summary.Error));
        std::printf("tips %d  first %lld ms  all %lld ms  peak resident %.1f MB\n", summary.Tips,
                    static_cast<long long>(first), static_cast<long long>(summary.Milliseconds),
                    PeakResidentKilobytes() / 1024.0);
        QCoreApplication::exit(0);
    });
    clock.start();
    search.Start(folder + QStringLiteral("/SNV.Tips/"), request);
    return QCoreApplication::exec();
}

double RunSeconds(const QString &program, const QStringList &arguments)
{
    QElapsedTimer timer;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    timer.start();
    process.start(program, arguments);
    process.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e9;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each query against rg in alternating runs, so both see the same load; medians and their ratio.
int Compare(const QString &folder, int rounds)
{
    struct Case
    {
        const char *Name;
        QStringList Ours;
        QStringList Rg;
    };
    const QString tips = folder + QStringLiteral("/SNV.Tips");
    const QList<Case> cases = {
        {"rare word", {"quetzal"}, {"-F", "-i", "-l", "quetzal", tips}},
        {"common word", {"return"}, {"-F", "-i", "-l", "return", tips}},
        {"two words", {"mutex lock"}, {"-F", "-i", "-l", "-e", "mutex", "-e", "lock", tips}},
        {"regex", {"-r", "mut[a-z]+\\s+lock"}, {"-i", "-l", "mut[a-z]+\\s+lock", tips}},
    };
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("%-12s %10s %10s %7s\n", "query", "search s", "rg s", "ratio");
    for (const Case &c : cases) {
        std::vector<double> ours;
        std::vector<double> rg;
        RunSeconds(self, QStringList{"search", folder} + c.Ours); // warm the cache
        for (int i = 0; i < rounds; ++i) {
            ours.push_back(RunSeconds(self, QStringList{"search", folder} + c.Ours));
            rg.push_back(RunSeconds(QStringLiteral("rg"), c.Rg));
        }
        std::printf("%-12s %10.3f %10.3f %7.2f\n", c.Name, Median(ours), Median(rg), Median(ours) / Median(rg));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const QString mode = arguments.value(0);
    const QString folder = arguments.value(1);
    if (mode == QLatin1String("generate") && !folder.isEmpty())
        return Generate(folder, arguments.size() > 2 ? arguments[2].toInt() : 100000);
    if (mode == QLatin1String("search") && arguments.size() > 2)
        return SearchOnce(folder, arguments.mid(2));
    if (mode == QLatin1String("compare") && !folder.isEmpty())
        return Compare(folder, arguments.size() > 2 ? arguments[2].toInt() : 5);
    std::printf("bench_search generate FOLDER [TIPS] | search FOLDER [-n -w -r] QUERY | compare FOLDER [ROUNDS]\n");
    return 2;
}
