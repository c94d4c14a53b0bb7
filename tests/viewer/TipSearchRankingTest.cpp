/*
 * Tests TipSearchRanking, which merges batches of search results into one list in rank order and
 * reports each insertion as runs of rows through a before and an after callback. Watcher replays
 * those runs into its own copy of the rows, so every check covers both the ranking and what a view
 * following the runs would show. Small tables pin down the order and the number of runs. Large
 * random inputs are checked against a plain sort with TipSearchRankLess, and RowOf is checked for
 * exact matches.
 */
#include "viewer/TipSearchRanking.h"

#include <QTest>

#include <algorithm>
#include <random>

namespace {

// A path such as L/C/b becomes folder /t/L/C/ and file name b.
TipSearchResult Result(const QString &path, int hits, bool nameHit = false)
{
    TipSearchResult result;
    const qsizetype slash = path.lastIndexOf(u'/');
    result.Folder = "/t/" + path.left(slash + 1);
    result.FileName = path.mid(slash + 1);
    result.Hits = hits;
    result.NameHit = nameHit;
    return result;
}

QString Describe(const TipSearchResult &result)
{
    // Relies on Path() beginning with the three characters /t/ that Result puts in front, so L/C/z
    // reads back as L/C/z.
    return (result.NameHit ? "name " : "") + QString::number(result.Hits) + ' ' + result.Path().mid(3);
}

QStringList Rows(const TipSearchRanking &ranking)
{
    QStringList rows;
    for (int row = 0; row < ranking.Size(); ++row)
        rows << Describe(ranking.At(row));
    return rows;
}

// What a view learns of the insertions: the rows it is told of, applied one run after another to its own copy,
// must give the ranking's rows.
struct Watcher
{
    QStringList Seen;
    int Runs = 0;
    const TipSearchRanking *Ranking = nullptr;
    // The range announced by Before and not yet applied; -1 between runs.
    int PendingFirst = -1;
    int PendingLast = -1;

    TipSearchRanking::BeforeRun Before()
    {
        return [this](int first, int last) {
            QVERIFY(PendingFirst < 0); // runs do not nest
            // first may equal Seen.size(), which appends at the end.
            QVERIFY(first >= 0 && first <= Seen.size() && last >= first);
            PendingFirst = first;
            PendingLast = last;
        };
    }
    TipSearchRanking::AfterRun After()
    {
        return [this] {
            QVERIFY(PendingFirst >= 0);
            // Inserts the rows in order, reading each from the ranking, which already holds them
            // when After is called.
            for (int row = PendingFirst; row <= PendingLast; ++row)
                Seen.insert(row, Describe(Ranking->At(row)));
            PendingFirst = -1;
            ++Runs;
        };
    }
};

} // namespace

class TipSearchRankingTest final : public QObject
{
    Q_OBJECT

private slots:
    void BatchesMergeIntoRankOrder_data()
    {
        QTest::addColumn<QList<QList<TipSearchResult>>>("batches");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("runs");

        // The first batch is sorted into one run. x with 900 hits falls between z, a name hit, and
        // a, so the second batch adds one more run: 2 in all.
        QTest::newRow("a name hit ranks above any number of hits; then more hits first, then by path")
            << QList<QList<TipSearchResult>>{{Result("L/C/b", 3), Result("L/C/a", 3), Result("L/C/z", 1, true)},
                                             {Result("L/C/x", 900)}}
            << QStringList{"name 1 L/C/z", "900 L/C/x", "3 L/C/a", "3 L/C/b"} << 2;
        QTest::newRow("a batch in any order is sorted first")
            << QList<QList<TipSearchResult>>{{Result("L/C/c", 1), Result("L/C/a", 3), Result("L/C/b", 2)}}
            << QStringList{"3 L/C/a", "2 L/C/b", "1 L/C/c"} << 1;
        QTest::newRow("a batch that ranks below everything is one run at the end")
            << QList<QList<TipSearchResult>>{{Result("L/C/a", 5), Result("L/C/b", 5)},
                                             {Result("L/C/c", 1), Result("L/C/d", 1)}}
            << QStringList{"5 L/C/a", "5 L/C/b", "1 L/C/c", "1 L/C/d"} << 2;
        QTest::newRow("a batch that ranks above everything is one run at the top")
            << QList<QList<TipSearchResult>>{{Result("L/C/c", 1), Result("L/C/d", 1)},
                                             {Result("L/C/a", 5), Result("L/C/b", 5)}}
            << QStringList{"5 L/C/a", "5 L/C/b", "1 L/C/c", "1 L/C/d"} << 2;
        // b and d go in first as one run. Then a goes at the top, c between b and d, and e at the
        // end: three separate runs, four in all.
        QTest::newRow("results falling between the rows there go in as runs of their own")
            << QList<QList<TipSearchResult>>{{Result("L/C/b", 4), Result("L/C/d", 2)},
                                             {Result("L/C/a", 5), Result("L/C/c", 3), Result("L/C/e", 1)}}
            << QStringList{"5 L/C/a", "4 L/C/b", "3 L/C/c", "2 L/C/d", "1 L/C/e"} << 4;
        // A blank sorts before a slash, so the folder L/C x/ ranks before L/C/.
        QTest::newRow("equal hits go by the whole path: folder first, then the name")
            << QList<QList<TipSearchResult>>{{Result("L/C x/a", 1)}, {Result("L/C/z", 1)}, {Result("L/B/m", 1)}}
            << QStringList{"1 L/B/m", "1 L/C x/a", "1 L/C/z"} << 3;
        // The empty batch announces no run, so the count stays at 1.
        QTest::newRow("an empty batch changes nothing")
            << QList<QList<TipSearchResult>>{{Result("L/C/a", 1)}, {}} << QStringList{"1 L/C/a"} << 1;
    }
    void BatchesMergeIntoRankOrder()
    {
        QFETCH(QList<QList<TipSearchResult>>, batches);
        QFETCH(QStringList, rows);
        QFETCH(int, runs);
        TipSearchRanking ranking;
        Watcher watcher;
        watcher.Ranking = &ranking;
        for (const QList<TipSearchResult> &batch : batches)
            ranking.Insert(batch, watcher.Before(), watcher.After());
        QCOMPARE(Rows(ranking), rows);
        QCOMPARE(watcher.Seen, rows);
        QCOMPARE(watcher.Runs, runs);
        QCOMPARE(ranking.Size(), rows.size());
    }

    // Many batches across many blocks, as a search of a large archive delivers them: every row where a full sort
    // puts it, and a view that follows the runs sees the same list.
    void ManyBatchesAgreeWithAFullSort_data()
    {
        QTest::addColumn<int>("results");
        QTest::addColumn<int>("batchSize");
        QTest::newRow("small batches, blocks split many times") << 6000 << 37;
        QTest::newRow("one batch larger than several blocks") << 3000 << 3000;
        QTest::newRow("batches as the engine sends them") << 20000 << 256;
    }
    void ManyBatchesAgreeWithAFullSort()
    {
        QFETCH(int, results);
        QFETCH(int, batchSize);
        // A fixed seed gives the same data on every run.
        std::mt19937 random(7);
        QList<TipSearchResult> all;
        for (int i = 0; i < results; ++i) {
            // Few distinct counts of hits, so that most comparisons fall to the path.
            all << Result(QString("L%1/C%2/t%3").arg(random() % 7).arg(random() % 13).arg(i), int(random() % 5) + 1,
                          random() % 50 == 0);
        }
        std::shuffle(all.begin(), all.end(), random);
        TipSearchRanking ranking;
        Watcher watcher;
        watcher.Ranking = &ranking;
        // mid clips the last batch to what remains.
        for (int start = 0; start < results; start += batchSize)
            ranking.Insert(all.mid(start, batchSize), watcher.Before(), watcher.After());

        QList<TipSearchResult> sorted = all;
        std::sort(sorted.begin(), sorted.end(), TipSearchRankLess);
        QStringList expected;
        for (const TipSearchResult &result : std::as_const(sorted))
            expected << Describe(result);
        QCOMPARE(Rows(ranking), expected);
        QCOMPARE(watcher.Seen, expected);
        // RowOf must find the first, a middle and the last row where the sort put them.
        for (int row : {0, results / 3, results - 1})
            QCOMPARE(ranking.RowOf(sorted[row]), row);
    }

    // RowOf gives -1 on an empty ranking and for a path never inserted, and nothing is found after
    // Clear.
    void RowOfFindsOnlyTheSameResult()
    {
        TipSearchRanking ranking;
        QCOMPARE(ranking.RowOf(Result("L/C/a", 1)), -1);
        // Insert is called here without callbacks.
        ranking.Insert({Result("L/C/a", 2), Result("L/C/b", 1), Result("L/D/a", 1)});
        QCOMPARE(ranking.RowOf(Result("L/C/b", 1)), 1);
        QCOMPARE(ranking.RowOf(Result("L/D/a", 1)), 2);
        QCOMPARE(ranking.RowOf(Result("L/C/c", 1)), -1);
        QCOMPARE(ranking.RowOf(Result("L/C/b", 7)), -1); // the same path with another rank is not this search's
        ranking.Clear();
        QCOMPARE(ranking.Size(), 0);
        QCOMPARE(ranking.RowOf(Result("L/C/a", 2)), -1);
    }
};

QTEST_GUILESS_MAIN(TipSearchRankingTest)
#include "TipSearchRankingTest.moc"
