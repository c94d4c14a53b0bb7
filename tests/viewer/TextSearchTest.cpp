/*
 * Checks the text search functions. FindText finds one match forward or backward from a position,
 * and FindTextWrapping starts over at the other end of the text. FindAllMatches lists every match,
 * and IsMatch tests a selection against the search text. PlaceOffSelection moves a window off a
 * selection, and two conversions map between UTF-16 and UTF-8 offsets. Each data-driven test pairs
 * a _data slot that builds named rows with a slot that fetches one row and compares. Search
 * options come from the text column in Find and from an initializer list elsewhere.
 */
#include "viewer/TextSearch.h"

#include <QTest>

class TextSearchTest final : public QObject
{
    Q_OBJECT

private slots:
    void Find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("from");
        // The words are looked for with contains, so one cell such as "back word" can set two
        // options at once.
        QTest::addColumn<QString>("options"); // "case", "word", "back"
        QTest::addColumn<int>("start");       // -1: not found
        QTest::newRow("forward from the start") << "one two one"
                                                << "one" << 0 << "" << 0;
        // From 1, the match at 0 is passed over, and the next "one" starts at 8.
        QTest::newRow("forward skips what lies before from") << "one two one"
                                                             << "one" << 1 << "" << 8;
        QTest::newRow("case is ignored by default") << "Hello"
                                                    << "hELLo" << 0 << "" << 0;
        QTest::newRow("case ignored for accented letters") << "déjà vu"
                                                           << "DÉJÀ" << 0 << "" << 0;
        // From 1, the match at 0 is skipped, so the uppercase search finds "Жук" at 4.
        QTest::newRow("case ignored for Cyrillic") << "жук Жук"
                                                   << "ЖУК" << 1 << "" << 4;
        QTest::newRow("match case refuses other case") << "Жук жук"
                                                       << "жук" << 0 << "case" << 4;
        QTest::newRow("match case with nothing left") << "abc"
                                                      << "ABC" << 0 << "case" << -1;
        // The first "cat" lies before from, and the one in "concat" is inside a word, which leaves
        // the last one at 11.
        QTest::newRow("whole word skips part of a word") << "cat concat cat"
                                                         << "cat" << 1 << "word" << 11;
        QTest::newRow("whole word: accented letters are letters") << "écat cat"
                                                                  << "cat" << 0 << "word" << 5;
        QTest::newRow("whole word: underscore joins words") << "my_var var"
                                                            << "var" << 0 << "word" << 7;
        // Matches start at 0, 3 and 6. The one at 6 ends at 8, past from 7, so 3 is found.
        QTest::newRow("backward finds the last one before from") << "ab ab ab"
                                                                 << "ab" << 7 << "back" << 3;
        QTest::newRow("backward: a match may end at from") << "ab ab"
                                                           << "ab" << 5 << "back" << 3;
        // Of the "ab" at 1, 4 and 8, only the one at 4 stands alone as a word.
        QTest::newRow("backward with whole word") << "xab ab xab"
                                                  << "ab" << 10 << "back word" << 4;
        QTest::newRow("backward finds nothing before the start") << "ab"
                                                                 << "ab" << 1 << "back" << -1;
        QTest::newRow("empty search text finds nothing") << "abc"
                                                         << "" << 0 << "" << -1;
        QTest::newRow("longer than the text") << "ab"
                                              << "abc" << 0 << "" << -1;
    }
    void Find()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(int, from);
        QFETCH(QString, options);
        QFETCH(int, start);
        SearchOptions search;
        search.MatchCase = options.contains("case");
        search.WholeWord = options.contains("word");
        search.Backward = options.contains("back");
        const TextMatch match = FindText(text, what, from, search);
        QCOMPARE(match.Start, qsizetype(start));
        // Length is compared only when something was found, and every row expects a hit to be
        // exactly as long as the search text.
        if (match.Found())
            QCOMPARE(match.Length, what.size());
    }

    void FindWrapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<int>("start"); // -1: not found
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("a match ahead needs no wrap") << "ab ab" << 1 << false << 3 << false;
        // Going forward from 4, the match at 3 has already begun, so nothing lies ahead and the
        // search starts over at 0.
        QTest::newRow("past the last match: the first") << "ab ab" << 4 << false << 0 << true;
        QTest::newRow("at the very end: the first") << "ab ab" << 5 << false << 0 << true;
        // Going backward from 1, the match at 0 would end at 2, past from, so the search wraps to
        // the last match at 3.
        QTest::newRow("backward before the first match: the last") << "ab ab" << 1 << true << 3 << true;
        QTest::newRow("backward from the start: the last") << "ab ab" << 0 << true << 3 << true;
        QTest::newRow("backward, a match behind needs no wrap") << "ab ab" << 5 << true << 3 << false;
        QTest::newRow("nothing anywhere is no wrap") << "xyz" << 2 << false << -1 << false;
    }
    void FindWrapping()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(bool, backward);
        QFETCH(int, start);
        QFETCH(bool, wrapped);
        // With case ignored, "AB" finds the lowercase "ab" of each row, and only the direction
        // comes from the row.
        const WrappingMatch found = FindTextWrapping(text, u"AB", from, {false, false, backward});
        QCOMPARE(found.Match.Start, qsizetype(start));
        QCOMPARE(found.Wrapped, wrapped);
    }

    void PlaceOffSelection_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("selection");
        QTest::addColumn<QPoint>("place");
        // The screen is 1000 x 800 at the origin; the gap is 10.
        QTest::newRow("a window that covers nothing stays")
            << QRect(100, 100, 300, 200) << QRect(500, 500, 50, 20) << QPoint(100, 100);
        // The selection's bottom is 5 + 20 = 25, and the gap of 10 puts the window's top at 35.
        QTest::newRow("a match at the top: below it") << QRect(0, 0, 300, 200) << QRect(20, 5, 50, 20) << QPoint(0, 35);
        // Below the selection would run off the screen, so the window goes above it: 760 - 10 -
        // 200 = 550.
        QTest::newRow("a match at the bottom: above it")
            << QRect(100, 600, 300, 200) << QRect(150, 760, 50, 20) << QPoint(100, 550);
        // Above needs 480 - 10 - 200 = 270, a move of 30. Below needs 500 + 10 = 510, a move of
        // 210, so above wins.
        QTest::newRow("the nearer of above and below")
            << QRect(100, 300, 300, 200) << QRect(150, 480, 50, 20) << QPoint(100, 270);
        // Moved below to y 35, the window is also pulled left to 1000 - 300 = 700 so it lies
        // wholly on the screen.
        QTest::newRow("a window partly off the screen comes onto it when it moves")
            << QRect(900, 0, 300, 200) << QRect(950, 5, 50, 20) << QPoint(700, 35);
        // Neither above nor below is free, so the window goes to the right of the selection: 50 +
        // 100 + 10 = 160.
        QTest::newRow("a selection as tall as the screen: beside it")
            << QRect(0, 0, 300, 200) << QRect(50, 0, 100, 800) << QPoint(160, 0);
        QTest::newRow("no room anywhere: it stays")
            << QRect(10, 10, 300, 200) << QRect(0, 0, 1000, 800) << QPoint(10, 10);
    }
    void PlaceOffSelection()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, selection);
        QFETCH(QPoint, place);
        QCOMPARE(::PlaceOffSelection(window, selection, QRect(0, 0, 1000, 800), 10), place);
    }

    void AllMatchesDoNotOverlap()
    {
        // "aaaa" holds two matches, not three, because the next search starts where the last match
        // ended.
        const QList<TextMatch> matches = FindAllMatches(u"aaaa Ä ä", u"aa", {});
        QCOMPARE(matches, (QList<TextMatch>{{0, 2}, {2, 2}}));
        // With case ignored, "ä" matches "Ä" too, and matching case leaves only one.
        QCOMPARE(FindAllMatches(u"Ä ä", u"ä", {}).size(), 2);
        QCOMPARE(FindAllMatches(u"Ä ä", u"ä", {true, false, false}).size(), 1);
    }

    void SelectionMatch()
    {
        // The same letters in another case match only while case is ignored. An empty search never
        // matches, not even an empty selection.
        QVERIFY(IsMatch(u"ÉTÉ", u"été", {}));
        QVERIFY(!IsMatch(u"ÉTÉ", u"été", {true, false, false}));
        QVERIFY(!IsMatch(u"", u"", {}));
    }

    void Offsets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("byte");
        QTest::newRow("ASCII") << "abc" << 2 << 2;
        // "é" takes two UTF-8 bytes, so index 1 is at byte 2.
        QTest::newRow("two-byte letter") << "é!" << 1 << 2;
        QTest::newRow("three-byte sign") << "€x" << 1 << 3;
        // The four-byte UTF-8 sequence is two UTF-16 units, so index 2 (the "z") sits at byte 4.
        QTest::newRow("surrogate pair is four bytes") << QString::fromUtf8("\xF0\x9F\x98\x80z") << 2 << 4;
        // An index at the end of the text maps to the byte length: 1 + 2 = 3.
        QTest::newRow("end of text") << "aé" << 2 << 3;
    }
    void Offsets()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(int, byte);
        // Each row is checked both ways. The UTF-16 index maps to a byte offset in the UTF-8
        // encoding, and that byte offset maps back to the same index.
        QCOMPARE(Utf8Offset(text, index), qsizetype(byte));
        QCOMPARE(Utf16Offset(text.toUtf8(), byte), qsizetype(index));
    }
};

QTEST_GUILESS_MAIN(TextSearchTest)
#include "TextSearchTest.moc"
