// The tip search where Vectorscan cannot be loaded (the loader is pointed at a missing file): every tip is
// matched through RE2, with the same results, hits and first hits as with Vectorscan.
#include "TestFiles.h"
#include "viewer/TipSearch.h"
#include "viewer/TipSearchMatcher.h"
#include "viewer/VectorscanLoader.h"

#include <QTemporaryDir>
#include <QTest>

class SearchWithoutVectorscanTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // Points the loader at a file under the temporary directory that does not exist. The load must
    // then fail, and the error must name that path, so every later test in this class runs without
    // Vectorscan.
    void initTestCase()
    {
        // Read at the first search, which comes after this.
        qputenv("SNV_VECTORSCAN_FILE", QFile::encodeName(m_dir.filePath("missing/libhs.so.5")));
        QString error;
        QVERIFY(!VectorscanLoaded(&error));
        QVERIFY2(error.contains("missing/libhs.so.5"), qPrintable(error));
    }

    void AsciiTextIsMatchedWithoutIt_data()
    {
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("found"); // how many of the first terms
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("firstStart");

        // "mutex" starts at byte 9 of "lock the mutex", right after "lock the ".
        QTest::newRow("a word in another case")
            << QStringList{"MUTEX"} << false << QByteArray("lock the mutex\n") << 1 << 1 << 9;
        // "aa" is counted at bytes 0, 2 and 5, and not again at 1 or 3, which gives 3 hits.
        QTest::newRow("every occurrence counts, overlapping ones once")
            << QStringList{"aa"} << false << QByteArray("aaaa aa") << 1 << 3 << 0;
        // FirstStart is 0, where "mutex" starts, even though "lock" is the first term.
        QTest::newRow("two words, the earlier hit first")
            << QStringList{"lock", "mutex"} << false << QByteArray("mutex then lock") << 2 << 2 << 0;
        QTest::newRow("a missing word is not found")
            << QStringList{"lock", "zebra"} << false << QByteArray("lock") << 1 << 1 << 0;
        // The "word" inside "wording" at byte 0 is skipped; the whole word starts at byte 8.
        QTest::newRow("whole words skip parts of words")
            << QStringList{"word"} << true << QByteArray("wording word") << 1 << 1 << 8;
        // The Kelvin sign folds to ASCII k when case is ignored, so plain ASCII text still
        // matches.
        QTest::newRow("the Kelvin sign finds k in ASCII text")
            << QStringList{"\u212Aelvin"} << false << QByteArray("kelvin") << 1 << 1 << 0;
    }
    void AsciiTextIsMatchedWithoutIt()
    {
        QFETCH(QStringList, terms);
        QFETCH(bool, wholeWords);
        QFETCH(QByteArray, text);
        TipSearchOptions options;
        options.WholeWords = wholeWords;
        const TipSearchMatcher matcher(terms, options);
        QVERIFY(matcher.IsValid());
        // Every row's text must be ASCII for this test to cover matching ASCII text.
        QVERIFY(IsAsciiText(text.toStdString()));
        const TermHits hits = matcher.Find(text.toStdString(), true);
        QFETCH(int, found);
        // The row's count becomes the set of the first `found` terms. For "a missing word" that is
        // only index 0, "lock".
        QVERIFY(hits.Found == TermSet::FirstTerms(size_t(found)));
        QTEST(hits.Hits, "hits");
        QTEST(int(hits.FirstStart), "firstStart");
    }

    void EveryWordOfALongQueryIsLookedFor()
    {
        QStringList terms;
        for (int i = 1; i <= 130; ++i)
            terms.append(QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0')));
        const TipSearchMatcher matcher(terms, {});
        QVERIFY(matcher.AllTerms() == TermSet::FirstTerms(130));
        QStringList held = terms;
        // w065 is the 65th term, so its index in the found set is 64.
        held.removeOne(QStringLiteral("w065"));
        const TermHits hits = matcher.Find(held.join(u' ').toStdString(), true);
        QVERIFY(!hits.Found.Has(64));
        QVERIFY(hits.Found.Has(63) && hits.Found.Has(65) && hits.Found.Has(129));
        QVERIFY(!(hits.Found == matcher.AllTerms()));
        QVERIFY(matcher.Find(terms.join(u' ').toStdString(), true).Found == matcher.AllTerms());
    }

    void ASearchOfTheArchiveFindsItsTips()
    {
        const QString tips = m_dir.filePath("SNV.Tips") + "/";
        QVERIFY(TestFiles::Write(tips + "C++/Threads/Lock.cpp", "std::lock_guard<std::mutex> guard(mutex);\n"));
        QVERIFY(TestFiles::Write(tips + "C++/Threads/Sleep.cpp", "std::this_thread::sleep_for(1s);\n"));
        QVERIFY(TestFiles::Write(tips + "Go/Sync/Mutex.go", "var mu sync.Mutex\n"));
        TipSearch search;
        QList<TipSearchResult> results;
        int finished = 0;
        connect(&search, &TipSearch::ResultsFound, this,
                [&results](int, const QList<TipSearchResult> &found) { results.append(found); });
        connect(&search, &TipSearch::Finished, this, [&finished](int, const TipSearchSummary &) { ++finished; });
        search.Start(tips, {QStringLiteral("mutex"), {}, {}});
        // This waits up to 20 seconds and runs the event loop meanwhile, so the connected lambdas
        // can be called.
        QTRY_COMPARE_WITH_TIMEOUT(finished, 1, 20000);
        search.WaitForWorkers();
        QStringList names;
        for (const TipSearchResult &result : std::as_const(results))
            names.append(result.FileName + ":" + QString::number(result.Hits));
        // Results may arrive in several ResultsFound batches, and sorting makes the check
        // independent of their order. Sleep.cpp holds no "mutex" and must not appear.
        names.sort();
        QCOMPARE(names, (QStringList{"Lock.cpp:2", "Mutex.go:2"}));
    }
};

// Runs without a GUI application.
QTEST_GUILESS_MAIN(SearchWithoutVectorscanTest)
#include "SearchWithoutVectorscanTest.moc"
