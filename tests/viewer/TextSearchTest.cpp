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
        QTest::addColumn<QString>("options"); // "case", "word", "back"
        QTest::addColumn<int>("start");       // -1: not found
        QTest::newRow("forward from the start") << "one two one"
                                                << "one" << 0 << "" << 0;
        QTest::newRow("forward skips what lies before from") << "one two one"
                                                             << "one" << 1 << "" << 8;
        QTest::newRow("case is ignored by default") << "Hello"
                                                    << "hELLo" << 0 << "" << 0;
        QTest::newRow("case ignored for accented letters") << "déjà vu"
                                                           << "DÉJÀ" << 0 << "" << 0;
        QTest::newRow("case ignored for Cyrillic") << "жук Жук"
                                                   << "ЖУК" << 1 << "" << 4;
        QTest::newRow("match case refuses other case") << "Жук жук"
                                                       << "жук" << 0 << "case" << 4;
        QTest::newRow("match case with nothing left") << "abc"
                                                      << "ABC" << 0 << "case" << -1;
        QTest::newRow("whole word skips part of a word") << "cat concat cat"
                                                         << "cat" << 1 << "word" << 11;
        QTest::newRow("whole word: accented letters are letters") << "écat cat"
                                                                  << "cat" << 0 << "word" << 5;
        QTest::newRow("whole word: underscore joins words") << "my_var var"
                                                            << "var" << 0 << "word" << 7;
        QTest::newRow("backward finds the last one before from") << "ab ab ab"
                                                                 << "ab" << 7 << "back" << 3;
        QTest::newRow("backward: a match may end at from") << "ab ab"
                                                           << "ab" << 5 << "back" << 3;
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
        if (match.Found())
            QCOMPARE(match.Length, what.size());
    }

    void AllMatchesDoNotOverlap()
    {
        const QList<TextMatch> matches = FindAllMatches(u"aaaa Ä ä", u"aa", {});
        QCOMPARE(matches, (QList<TextMatch>{{0, 2}, {2, 2}}));
        QCOMPARE(FindAllMatches(u"Ä ä", u"ä", {}).size(), 2);
        QCOMPARE(FindAllMatches(u"Ä ä", u"ä", {true, false, false}).size(), 1);
    }

    void SelectionMatch()
    {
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
        QTest::newRow("two-byte letter") << "é!" << 1 << 2;
        QTest::newRow("three-byte sign") << "€x" << 1 << 3;
        QTest::newRow("surrogate pair is four bytes") << QString::fromUtf8("\xF0\x9F\x98\x80z") << 2 << 4;
        QTest::newRow("end of text") << "aé" << 2 << 3;
    }
    void Offsets()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(int, byte);
        QCOMPARE(Utf8Offset(text, index), qsizetype(byte));
        QCOMPARE(Utf16Offset(text.toUtf8(), byte), qsizetype(index));
    }
};

QTEST_GUILESS_MAIN(TextSearchTest)
#include "TextSearchTest.moc"
