/*
 * Exercises TipSearch end to end over a temporary tips tree laid out as language, category and
 * file, which initTestCase builds once for most slots to share. Start returns a number for each
 * search. The ResultsFound and Finished signals carry that number, and Collect gathers them so a
 * test can check which search spoke and how it ended. Further slots check the pieces around the
 * search: HitLineAt turning a UTF-8 byte hit into a UTF-16 line and column, the format of
 * SearchLogLine, and how TipSearchLog writes its file.
 */
#include "viewer/TipSearch.h"

#include "TestFiles.h"
#include "archive/FileNames.h"
#include "viewer/TipSearchLog.h"
#include "viewer/TipSearchText.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Everything one search delivered.
struct Collected
{
    // Takes numbers from both signals, so a test can count whether a replaced or cancelled search
    // still spoke.
    QList<int> Searches; // the number each signal carried
    QList<TipSearchResult> Results;
    int Finished = 0;
    // Holds the summary of the last Finished signal received.
    TipSearchSummary Summary;

    // The names are sorted, so rows compare sets of files whatever order the batches arrived in.
    QStringList FileNames() const
    {
        QStringList names;
        for (const TipSearchResult &result : Results)
            names.append(result.FileName);
        names.sort();
        return names;
    }
};

void Collect(TipSearch &search, Collected &collected)
{
    // The search is the context object of both connections, so they are dropped when that
    // TipSearch is destroyed. They are made before Start so that no early batch is missed.
    QObject::connect(&search, &TipSearch::ResultsFound, &search,
                     [&collected](int number, const QList<TipSearchResult> &results) {
                         collected.Searches.append(number);
                         collected.Results.append(results);
                     });
    QObject::connect(&search, &TipSearch::Finished, &search, [&collected](int number, const TipSearchSummary &summary) {
        collected.Searches.append(number);
        ++collected.Finished;
        collected.Summary = summary;
    });
}

// Builds file contents in a named encoding. Wide.txt prepends its byte order mark by hand.
QByteArray Encoded(const char *codec, const QString &text)
{
    QStringEncoder encoder(codec);
    return encoder.encode(text);
}

} // namespace

class TipSearchTest final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_tips;

    // Runs one search to its end and returns what it delivered. On the 20-second timeout it only
    // warns, so the caller's check of Finished is what fails.
    Collected Search(const QString &query, const TipSearchOptions &options = {}, const TipSearchScope &scope = {})
    {
        TipSearch search;
        Collected collected;
        Collect(search, collected);
        search.Start(m_tips, {query, options, scope, "windows-1251"}); // the archive's code page, as the user set it
        if (!QTest::qWaitFor([&collected]() { return collected.Finished > 0; }, 20000))
            qWarning("the search did not finish");
        return collected;
    }

private slots:
    // Each file in the shared tree picks out one case that the rows below check.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_tips = m_dir.path() + QStringLiteral("/SNV.Tips/");
        const QString strings = m_tips + QStringLiteral("C++/Strings/");
        const QString numbers = m_tips + QStringLiteral("C++/Numbers/");
        const QString basics = m_tips + QStringLiteral("Python/Basics/");
        QVERIFY(TestFiles::Write(strings + QStringLiteral("Greeting.txt"),
                                 QStringLiteral("Grüße aus Köln\r\nsecond line with needle here\n").toUtf8()));
        // FF FE is the UTF-16LE byte order mark placed ahead of the encoded text.
        QVERIFY(TestFiles::Write(strings + QStringLiteral("Wide.txt"),
                                 QByteArray("\xFF\xFE") + Encoded("UTF-16LE", QStringLiteral("Straße ÄRGER\n"))));
        // Written with no mark, this tip relies on the code page passed in Search to be found by
        // its Cyrillic words.
        QVERIFY(TestFiles::Write(strings + QStringLiteral("Cyrillic.txt"),
                                 Encoded("windows-1251", QStringLiteral("Привет мир\nЯблоко"))));
        // Name words and text words are kept apart, so the rows can tell a name hit from a text
        // hit. The .jpg and .gif hold a word that no row finds in their text.
        QVERIFY(TestFiles::Write(strings + QStringLiteral("needle in name.txt"), "nothing here"));
        QVERIFY(TestFiles::Write(strings + QStringLiteral("Photo needle.jpg"), "imageword"));
        QVERIFY(TestFiles::Write(strings + QStringLiteral("Picture.gif"), "imageword"));
        // The explicit size 12 keeps the two leading NUL bytes, which a plain C string would end
        // at.
        QVERIFY(TestFiles::Write(strings + QStringLiteral("Blob.bin"), QByteArray("\0\0binaryword", 12)));
        // The editor opens both as text, NUL bytes and all; the second in the archive's code page.
        QVERIFY(TestFiles::Write(strings + QStringLiteral("Record.dat"),
                                 QByteArray(9000, '\0') + "late recordword\n" + QByteArray(3, '\0')));
        // The NUL and other raw bytes follow the windows-1251 word, which the rows still expect to
        // be found in the code page.
        QVERIFY(TestFiles::Write(strings + QStringLiteral("Key.cfg"),
                                 Encoded("windows-1251", QStringLiteral("ключ")) + QByteArray("\0=\x01", 3)));
        // A hidden file inside a normal category, as opposed to the hidden folder below, whose tip
        // is never found.
        QVERIFY(TestFiles::Write(strings + QStringLiteral(".hidden tip.txt"), "hiddenword"));
        QByteArray big(5 << 20, 'x');
        for (qsizetype i = 80; i < big.size(); i += 81)
            big[i] = '\n';
        QVERIFY(TestFiles::Write(strings + QStringLiteral("Big.txt"), big + "\nfinal bigword"));
        // İ (U+0130) and the Kelvin sign (U+212A) test case folding beyond ASCII.
        QVERIFY(TestFiles::Write(numbers + QStringLiteral("Count.pas"),
                                 QStringLiteral("İstanbul wording word\r\n\u212Aelvin-sign").toUtf8()));
        QVERIFY(TestFiles::Write(basics + QStringLiteral("Loop.py"), "for needle in haystack: # Kelvin\n"));
        // Both this tip under a hidden folder and the loose file directly under a language hold
        // "needle", yet no row expects either.
        QVERIFY(TestFiles::Write(m_tips + QStringLiteral(".Hidden/Cat/Secret.txt"), "needle hiddenword"));
        QVERIFY(TestFiles::Write(m_tips + QStringLiteral("C++/Loose.txt"), "needle"));
        // A byte that is not valid UTF-8 cannot travel in a QString path, so this file is made
        // through POSIX open with the encoded folder name and raw bytes.
        const QByteArray raw = EncodeFileName(numbers) + "Raw\xFF.txt";
        const int file = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(file >= 0);
        QCOMPARE(::write(file, "rawbytesword", 12), 12);
        ::close(file);
    }

    void cleanupTestCase()
    {
        // Qt's own removal cannot name a file whose name is not UTF-8.
        ::unlink((EncodeFileName(m_tips) + "C++/Numbers/Raw\xFF.txt").constData());
    }

    void FindsTheTipsThatHoldEveryTerm_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("options"); // n: names only, w: whole words, r: regular expression
        QTest::addColumn<QString>("scope");   // language[/category]
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        // Each row searches the shared tree and lists the file names expected, sorted as FileNames
        // sorts them.
        QTest::newRow("UTF-8 text, umlaut in other case") << "KÖLN"
                                                          << ""
                                                          << "" << QStringList{"Greeting.txt"};
        QTest::newRow("capital sharp s folds to ß") << "grüẞe"
                                                    << ""
                                                    << "" << QStringList{"Greeting.txt"};
        // Folding maps one character to one: the capital sharp s matches ß, but "ss" does not.
        QTest::newRow("ss is no ß, as Qt folds") << "grüsse"
                                                 << ""
                                                 << "" << none;
        QTest::newRow("UTF-16 tip found by its words") << "straße ärger"
                                                       << ""
                                                       << "" << QStringList{"Wide.txt"};
        QTest::newRow("windows-1251 tip, я finds Я") << "яблоко"
                                                     << ""
                                                     << "" << QStringList{"Cyrillic.txt"};
        QTest::newRow("windows-1251 tip, small letters") << "мир"
                                                         << ""
                                                         << "" << QStringList{"Cyrillic.txt"};
        QTest::newRow("windows-1251 tip, capital letters") << "ПРИВЕТ"
                                                           << ""
                                                           << "" << QStringList{"Cyrillic.txt"};
        QTest::newRow("İ finds İ") << "İSTANBUL"
                                   << ""
                                   << "" << QStringList{"Count.pas"};
        // Plain i does not match İ, so the dotted capital is found only by itself.
        QTest::newRow("i does not find İ") << "istanbul"
                                           << ""
                                           << "" << none;
        QTest::newRow("k finds the Kelvin sign") << "kelvin-sign"
                                                 << ""
                                                 << "" << QStringList{"Count.pas"};
        // The Kelvin sign folds to k, so it also finds "Kelvin" in the ASCII text of Loop.py.
        QTest::newRow("the Kelvin sign finds k in ASCII text") << "\u212Aelvin"
                                                               << ""
                                                               << "" << QStringList{"Count.pas", "Loop.py"};
        // Greeting.txt and Loop.py match by text, the other two by name. Loose.txt and Secret.txt
        // are left out because of where they lie.
        QTest::newRow("word in name or text")
            << "needle"
            << ""
            << "" << QStringList{"Greeting.txt", "Loop.py", "Photo needle.jpg", "needle in name.txt"};
        QTest::newRow("phrase") << "\"needle here\""
                                << ""
                                << "" << QStringList{"Greeting.txt"};
        QTest::newRow("phrase in the wrong order") << "\"here needle\""
                                                   << ""
                                                   << "" << none;
        QTest::newRow("every word, in any order") << "here second"
                                                  << ""
                                                  << "" << QStringList{"Greeting.txt"};
        // A query's terms may be met by name and text together: "name" is in the file name,
        // "nothing" in the text.
        QTest::newRow("one word in the name, one in the text") << "nothing name"
                                                               << ""
                                                               << "" << QStringList{"needle in name.txt"};
        QTest::newRow("a missing word fails the tip") << "needle zebra"
                                                      << ""
                                                      << "" << none;
        // Only Count.pas holds "word" standing alone; imageword, rawbytesword and the rest hold it
        // only inside longer words.
        QTest::newRow("whole word") << "word"
                                    << "w"
                                    << "" << QStringList{"Count.pas"};
        QTest::newRow("part of a word is no whole word") << "wordin"
                                                         << "w"
                                                         << "" << none;
        QTest::newRow("whole Cyrillic word") << "МИР"
                                             << "w"
                                             << "" << QStringList{"Cyrillic.txt"};
        QTest::newRow("part of a Cyrillic word") << "ми"
                                                 << "w"
                                                 << "" << none;
        QTest::newRow("names only") << "needle"
                                    << "n"
                                    << "" << QStringList{"Photo needle.jpg", "needle in name.txt"};
        // Image text is not read, though the same files match by name in other rows.
        QTest::newRow("image text is not searched") << "imageword"
                                                    << ""
                                                    << "" << none;
        QTest::newRow("image found by name") << "picture"
                                             << ""
                                             << "" << QStringList{"Picture.gif"};
        QTest::newRow("a tip with NUL bytes is searched as text") << "binaryword"
                                                                  << ""
                                                                  << "" << QStringList{"Blob.bin"};
        // 9000 NUL bytes run past the first 8 KiB, so the search must go on after such a stretch.
        QTest::newRow("words after 8 KiB of NUL bytes") << "recordword"
                                                        << ""
                                                        << "" << QStringList{"Record.dat"};
        QTest::newRow("windows-1251 text beside a NUL byte") << "КЛЮЧ"
                                                             << ""
                                                             << "" << QStringList{"Key.cfg"};
        QTest::newRow("binary found by name") << "blob"
                                              << ""
                                              << "" << QStringList{"Blob.bin"};
        QTest::newRow("hidden tip, not hidden folder") << "hiddenword"
                                                       << ""
                                                       << "" << QStringList{".hidden tip.txt"};
        QTest::newRow("end of a 5 MB tip") << "BIGWORD"
                                           << ""
                                           << "" << QStringList{"Big.txt"};
        // The expected name is whatever DecodeFileName makes of the raw byte, so the row does not
        // fix its spelling.
        QTest::newRow("name with bytes that are not UTF-8") << "rawbytesword"
                                                            << ""
                                                            << "" << QStringList{DecodeFileName("Raw\xFF.txt")};
        QTest::newRow("regular expression") << "n[e]+dle\\s+h"
                                            << "r"
                                            << "" << QStringList{"Greeting.txt"};
        // With case folding, (ß|SS) matches the ß of Straße in the UTF-16 tip.
        QTest::newRow("regular expression folds case") << "STRA(ß|SS)E"
                                                       << "r"
                                                       << "" << QStringList{"Wide.txt"};
        // "final" starts the last line of Big.txt, not the file, so ^ has to match after each line
        // break.
        QTest::newRow("^ anchors at every line") << "^final"
                                                 << "r"
                                                 << "" << QStringList{"Big.txt"};
        QTest::newRow("regular expression, whole words") << "w[a-z]+d"
                                                         << "rw"
                                                         << "" << QStringList{"Count.pas"};
        QTest::newRow("empty query") << ""
                                     << ""
                                     << "" << none;
        // Spaces plus a phrase holding only a space leave no term, and no term finds nothing
        // rather than everything.
        QTest::newRow("blank query") << "  \" \" "
                                     << ""
                                     << "" << none;
        // Scopes are split at '/' into language and category; a missing part comes back empty from
        // QStringList::value.
        QTest::newRow("scope: a language") << "needle"
                                           << ""
                                           << "Python" << QStringList{"Loop.py"};
        QTest::newRow("scope: a category")
            << "needle"
            << ""
            << "C++/Strings" << QStringList{"Greeting.txt", "Photo needle.jpg", "needle in name.txt"};
        // No "needle" lies in C++/Numbers; Loose.txt sits beside the categories, not in one.
        QTest::newRow("scope: a category elsewhere") << "needle"
                                                     << ""
                                                     << "C++/Numbers" << none;
    }

    void FindsTheTipsThatHoldEveryTerm()
    {
        QFETCH(QString, query);
        QFETCH(QString, options);
        QFETCH(QString, scope);
        QFETCH(QStringList, expected);
        TipSearchOptions chosen;
        chosen.NamesOnly = options.contains(u'n');
        chosen.WholeWords = options.contains(u'w');
        chosen.RegularExpression = options.contains(u'r');
        // An empty scope splits into one empty string, giving an empty language and category, and
        // the rows expect the whole tree to be searched.
        const QStringList where = scope.split(u'/');
        const Collected collected = Search(query, chosen, {where.value(0), where.value(1)});
        QCOMPARE(collected.Finished, 1);
        QCOMPARE(collected.Summary.Error, QString());
        QCOMPARE(collected.FileNames(), expected);
        // The summary must count the same tips the batches delivered.
        QCOMPARE(collected.Summary.Tips, expected.size());
    }

    // The 130 words are zero-padded, so none is part of another. Dropping the 65th or the last
    // must fail a tip, which shows every term of a long query is checked.
    void EveryWordOfALongQueryCounts()
    {
        QStringList words;
        for (int i = 1; i <= 130; ++i)
            words.append(QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0')));
        QTemporaryDir dir;
        const QString category = dir.path() + QStringLiteral("/SNV.Tips/Many/Words/");
        const auto without = [&words](const QString &word) {
            QStringList rest = words;
            rest.removeOne(word);
            return rest;
        };
        QVERIFY(TestFiles::Write(category + QStringLiteral("All.txt"), words.join(u' ').toUtf8()));
        QVERIFY(TestFiles::Write(category + QStringLiteral("No65.txt"),
                                 without(QStringLiteral("w065")).join(u' ').toUtf8()));
        QVERIFY(TestFiles::Write(category + QStringLiteral("No130.txt"),
                                 without(QStringLiteral("w130")).join(u' ').toUtf8()));
        TipSearch search;
        Collected collected;
        Collect(search, collected);
        // The request names no code page here; these files are UTF-8.
        search.Start(dir.path() + QStringLiteral("/SNV.Tips/"), {words.join(u' '), {}, {}});
        QTRY_COMPARE_WITH_TIMEOUT(collected.Finished, 1, 20000);
        QCOMPARE(collected.Summary.Error, QString());
        QCOMPARE(collected.FileNames(), QStringList{QStringLiteral("All.txt")});
    }

    void FaultyRegularExpressionIsAnError()
    {
        TipSearchOptions options;
        options.RegularExpression = true;
        // An unclosed group does not compile. The search still finishes, with the pattern error in
        // its summary and no results.
        const Collected collected = Search(QStringLiteral("(needle"), options);
        QCOMPARE(collected.Finished, 1);
        QVERIFY(collected.Results.isEmpty());
        // The message text comes from the regular expression engine, so only its telling part is
        // checked.
        QVERIFY2(collected.Summary.Error.contains(QLatin1String("missing )")), qPrintable(collected.Summary.Error));
    }

    void ResultTellsTheFirstHitsLine()
    {
        // The case differs from the text on purpose. Each term hits once, giving Hits 2.
        const Collected greeting = Search(QStringLiteral("NEEDLE second"));
        QCOMPARE(greeting.Results.size(), 1);
        const TipSearchResult &result = greeting.Results[0];
        QCOMPARE(result.Language, QStringLiteral("C++"));
        QCOMPARE(result.Category, QStringLiteral("Strings"));
        QCOMPARE(result.Name(), QStringLiteral("Greeting"));
        QCOMPARE(result.Path(), m_tips + QStringLiteral("C++/Strings/Greeting.txt"));
        QCOMPARE(result.Hits, 2);
        QVERIFY(!result.NameHit);
        // Line is zero-based, so 1 is the line after the CRLF.
        QCOMPARE(result.Line, 1);
        QCOMPARE(result.Column, 0); // "second" comes before "needle"
        // Length is that of the earliest hit, "second", not of the whole query.
        QCOMPARE(result.Length, 6);
        QCOMPARE(result.LineText, QStringLiteral("second line with needle here"));

        const Collected cyrillic = Search(QStringLiteral("мир"));
        QCOMPARE(cyrillic.Results.size(), 1);
        QCOMPARE(cyrillic.Results[0].Line, 0);
        // Column 7 counts the six letters of the first word and a space, in UTF-16 units.
        QCOMPARE(cyrillic.Results[0].Column, 7);
        // LineTextHit is an offset into LineText, which need not equal Column when the shown line
        // is cut.
        QCOMPARE(cyrillic.Results[0].LineText.mid(cyrillic.Results[0].LineTextHit, 3), QStringLiteral("мир"));

        const Collected big = Search(QStringLiteral("bigword"));
        QCOMPARE(big.Results.size(), 1);
        QCOMPARE(big.Results[0].Line, int((5 << 20) / 81) + 1);
        QCOMPARE(big.Results[0].LineText, QStringLiteral("final bigword"));

        const Collected name = Search(QStringLiteral("picture"));
        QCOMPARE(name.Results.size(), 1);
        QVERIFY(name.Results[0].NameHit);
        // A result found by its name alone has no line, marked by -1.
        QCOMPARE(name.Results[0].Line, -1);
    }

    void NameHitsRankFirstThenMoreHits()
    {
        // Three texts with one, three and two hits of the same word, and a fourth tip that holds
        // it only in its name.
        QVERIFY(TestFiles::Write(m_tips + QStringLiteral("Rank/Cat/One.txt"), "rankword"));
        QVERIFY(TestFiles::Write(m_tips + QStringLiteral("Rank/Cat/Three.txt"), "rankword rankword rankword"));
        QVERIFY(TestFiles::Write(m_tips + QStringLiteral("Rank/Cat/rankword.txt"), "nothing"));
        QVERIFY(TestFiles::Write(m_tips + QStringLiteral("Rank/Cat/Two.txt"), "rankword\nrankword"));
        Collected collected = Search(QStringLiteral("rankword"));
        // Batches arrive in no set order, so the results are sorted by TipSearchRankLess before
        // the order is checked.
        std::sort(collected.Results.begin(), collected.Results.end(), TipSearchRankLess);
        QStringList order;
        for (const TipSearchResult &result : std::as_const(collected.Results))
            order.append(result.Name());
        // The name hit ranks above every text hit, and the rest fall in order of their hit counts.
        QCOMPARE(order, (QStringList{"rankword", "Three", "Two", "One"}));
        // Removing the folder leaves the shared tree as initTestCase built it for later slots.
        QVERIFY(QDir(m_tips + QStringLiteral("Rank")).removeRecursively());
    }

    void TipsThatLookAlikeShowTheirExtensions()
    {
        // In Entry three files share the base name main, so the two found ones are named with
        // extensions. main.py is alone in Other and shows as plain main.
        QVERIFY(TestFiles::Write(m_tips + QStringLiteral("Alike/Entry/main.go"), "alikeword"));
        QVERIFY(TestFiles::Write(m_tips + QStringLiteral("Alike/Entry/main.rs"), "alikeword"));
        QVERIFY(TestFiles::Write(m_tips + QStringLiteral("Alike/Entry/main.h"), "not found here"));
        QVERIFY(TestFiles::Write(m_tips + QStringLiteral("Alike/Other/main.py"), "alikeword"));
        Collected collected = Search(QStringLiteral("alikeword"));
        std::sort(collected.Results.begin(), collected.Results.end(), TipSearchRankLess);
        QStringList names;
        for (const TipSearchResult &result : std::as_const(collected.Results))
            names.append(result.Name());
        // main.h is not found, yet it is what main.go and main.rs look like in the tree.
        QCOMPARE(names, (QStringList{"main.go", "main.rs", "main"}));
        QVERIFY(QDir(m_tips + QStringLiteral("Alike")).removeRecursively());
    }

    void SecondSearchReplacesTheFirst()
    {
        TipSearch search;
        Collected collected;
        Collect(search, collected);
        // Each search gets its own number, so a signal from an earlier one can be told apart.
        const int first = search.Start(m_tips, {QStringLiteral("needle"), {}, {}});
        search.WaitForWorkers(); // the first search's results and its end are now on their way
        // Starting again replaces the first search, whose queued results and end must not reach
        // the slots.
        const int second = search.Start(m_tips, {QStringLiteral("hiddenword"), {}, {}});
        QVERIFY(first != second);
        QVERIFY(QTest::qWaitFor([&collected]() { return collected.Finished > 0; }, 20000));
        // Once the workers stop, processEvents delivers whatever is still queued, so a late signal
        // from the first search would show in Searches.
        search.WaitForWorkers();
        QCoreApplication::processEvents();
        // No signal carried the first number, though that search's work was done before the second
        // began.
        QCOMPARE(collected.Searches.count(first), 0);
        QCOMPARE(collected.FileNames(), QStringList{".hidden tip.txt"});
        QCOMPARE(collected.Finished, 1);
        QCOMPARE(collected.Summary.Tips, 1);
    }

    void CancelledSearchSaysNothingMore()
    {
        TipSearch search;
        Collected collected;
        Collect(search, collected);
        const int cancelled = search.Start(m_tips, {QStringLiteral("needle"), {}, {}});
        QVERIFY(search.IsRunning());
        // IsRunning turns false as soon as Cancel returns, before any worker has been waited for.
        search.Cancel();
        QVERIFY(!search.IsRunning());
        search.WaitForWorkers();
        // Whatever the cancelled search had sent is delivered before the end of a later one.
        const int later = search.Start(m_tips, {QStringLiteral("hiddenword"), {}, {}});
        QVERIFY(QTest::qWaitFor([&collected]() { return collected.Finished > 0; }, 20000));
        // Nothing carrying the cancelled number arrived, while the later search did speak.
        QCOMPARE(collected.Searches.count(cancelled), 0);
        QVERIFY(collected.Searches.count(later) > 0);
    }

    void HitLineOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start"); // UTF-16 offsets into text
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR LF is one break") << "ab\r\nxy Foo z" << 7 << 3 << 1 << 3 << "xy Foo z";
        QTest::newRow("a lone CR breaks a line") << "a\rb\rFoo" << 4 << 3 << 2 << 0 << "Foo";
        QTest::newRow("columns count UTF-16") << "\u00e9\U0001F600 Foo" << 4 << 3 << 0 << 4 << "\u00e9\U0001F600 Foo";
        // The line is cut to 40 units before the hit and 77 after it, so TextHit is 40.
        QTest::newRow("a long line is cut around the hit")
            << QString(200, u'a') + "Foo" + QString(200, u'b') << 200 << 3 << 0 << 200
            << QString(40, u'a') + "Foo" + QString(77, u'b');
    }

    void HitLineOfText()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, shown);
        // HitLineAt takes UTF-8 bytes, so each row's UTF-16 start and length become byte counts
        // here. In the third row, é and the surrogate pair take 2 + 4 bytes, so start 4 becomes
        // byte 7.
        const QByteArray utf8 = text.toUtf8();
        const qsizetype byteStart = text.left(start).toUtf8().size();
        const qsizetype byteLength = text.mid(start, length).toUtf8().size();
        // The braced pair is a pointer and a byte count into the UTF-8 text.
        const HitLine hit = HitLineAt({utf8.constData(), size_t(utf8.size())}, byteStart, byteLength);
        QCOMPARE(hit.Line, line);
        QCOMPARE(hit.Column, column);
        // Length comes back in UTF-16 units, like the row's value, even though bytes went in.
        QCOMPARE(hit.Length, length);
        QCOMPARE(hit.Text, shown);
        // TextHit must point at the hit within the possibly cut Text.
        QCOMPARE(hit.Text.mid(hit.TextHit, length), text.mid(start, length));
    }

    void LogLineTellsTheSearch()
    {
        // The options are set as whole words, then names only, yet the line lists them in its own
        // order. The scope follows "in".
        TipSearchRequest request{QStringLiteral("foo \"a b\""), {}, {QStringLiteral("C++"), QStringLiteral("Strings")}};
        request.Options.WholeWords = true;
        request.Options.NamesOnly = true;
        const QDateTime when(QDate(2024, 5, 1), QTime(14, 3, 22));
        QCOMPARE(SearchLogLine(when, request, 12, 345),
                 QStringLiteral("2024-05-01 14:03:22  \"foo \"a b\"\"  names only, whole words, in C++/Strings  "
                                "12 tips  345 ms"));
        // With no options and no scope, the middle field is a single "-".
        QCOMPARE(SearchLogLine(when, {QStringLiteral("x"), {}, {}}, 0, 7),
                 QStringLiteral("2024-05-01 14:03:22  \"x\"  -  0 tips  7 ms"));
    }

    void LogLineKeepsPercentMarksOfTheQueryAndScope()
    {
        const TipSearchRequest request{
            QStringLiteral("%1 %2 %3 100%"), {}, {QStringLiteral("%4"), QStringLiteral("%5")}};
        const QDateTime when(QDate(2024, 5, 1), QTime(14, 3, 22));
        // Percent marks and %1 to %5 in the query and the scope stay exactly as typed.
        QCOMPARE(SearchLogLine(when, request, 12, 345),
                 QStringLiteral("2024-05-01 14:03:22  \"%1 %2 %3 100%\"  in %4/%5  12 tips  345 ms"));
    }

    void LogIsReadableByItsOwnerOnly()
    {
        QTemporaryDir folder;
        TipSearchLog log(folder.path());
        QCOMPARE(log.Append({QStringLiteral("new"), {}, {}}, 1, 10), QString());
        // The user flags mirror the owner's for the user running the test, so they are masked out
        // before the owner-only check.
        QCOMPARE(QFileInfo(log.FilePath()).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);

        // Opening the file to group and other readers shows that the next Append narrows it back.
        QVERIFY(QFile::setPermissions(log.FilePath(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        QCOMPARE(log.Append({QStringLiteral("older log"), {}, {}}, 1, 10), QString());
        QCOMPARE(QFileInfo(log.FilePath()).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        // The second Append added a line rather than replacing the file.
        QCOMPARE(TestFiles::Read(log.FilePath()).count('\n'), 2);
    }

    void LogAppendsAndTellsAFailureOnce()
    {
        QTemporaryDir folder;
        TipSearchLog log(folder.path());
        QCOMPARE(log.Append({QStringLiteral("one"), {}, {}}, 1, 10), QString());
        QCOMPARE(log.Append({QStringLiteral("two"), {}, {}}, 2, 20), QString());
        const QList<QByteArray> lines = TestFiles::Read(log.FilePath()).split('\n');
        // Two lines, each ending in "\n", split into three parts, the last one empty.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].endsWith("\"one\"  -  1 tips  10 ms"));
        QVERIFY(lines[1].endsWith("\"two\"  -  2 tips  20 ms"));

        // Append returns an error text, empty on success; here the folder does not exist.
        TipSearchLog missing(folder.path() + QStringLiteral("/no such folder"));
        QVERIFY(!missing.Append({QStringLiteral("x"), {}, {}}, 0, 1).isEmpty());
        // A failure is reported only once; the same failure again returns an empty text.
        QCOMPARE(missing.Append({QStringLiteral("x"), {}, {}}, 0, 1), QString());
    }

    void LogLiesOnTheDesktop()
    {
        // A default-made log sits in the user's desktop folder under a fixed file name.
        QCOMPARE(TipSearchLog().FilePath(),
                 QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QStringLiteral("/SNV Search.log"));
    }
};

QTEST_GUILESS_MAIN(TipSearchTest)
#include "TipSearchTest.moc"
