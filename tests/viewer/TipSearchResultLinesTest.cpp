/*
 * Checks how one tip search result is laid out in a row of a given width. FitTipSearchResult
 * splits a result into place, name, hit count, line number and the text before, at and after the
 * hit. ElideMiddle and ElideStart shorten a text around a mark. Every check passes the counting
 * Width below in place of font metrics, so each expected string can be worked out by hand.
 */
#include "viewer/TipSearchResultLines.h"

#include <QTest>

namespace {

// One unit a UTF-16 unit, two in bold: widths that a test can count.
int Width(QStringView text, bool bold)
{
    // A surrogate pair counts as two units here, which the surrogate row of the elision data
    // relies on.
    return int(text.size()) * (bold ? 2 : 1);
}

TipSearchResult Found(const QString &language, const QString &category, const QString &fileName, int hits,
                      const QString &line = QString(), int hit = 0, int length = 0)
{
    TipSearchResult result;
    result.Folder = "/t/" + language + '/' + category + '/';
    result.Language = language;
    result.Category = category;
    result.FileName = fileName;
    result.Hits = hits;
    if (!line.isNull()) {
        result.Line = 41;
        result.LineText = line;
        result.LineTextHit = hit;
        result.Length = length;
    }
    return result;
}

} // namespace

class TipSearchResultLinesTest final : public QObject
{
    Q_OBJECT

private slots:
    void RowsFitTheirWidth_data()
    {
        QTest::addColumn<TipSearchResult>("result");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("parts"); // place, name, hits, line number, before, hit, after

        // The hit starts at offset 36, past four leading spaces, and spans the ten units of
        // "lookbehind". In the wide row those spaces do not reach Before.
        const TipSearchResult deep = Found("JavaScript", "Regular expressions", "lookbehind.js", 3,
                                           "    const re = /(?<=\\$)\\d+/; // the lookbehind here", 36, 10);
        QTest::newRow("a wide row shows every part whole")
            << deep << 200 << QStringList{"JavaScript / Regular expressions / ", "lookbehind", " (3)", "42: ",
                                          "const re = /(?<=\\$)\\d+/; // the ",  "lookbehind", " here"};
        // 40 units: name 20 and hits 4 leave 16 for the place.
        QTest::newRow("a narrow row leaves out the middle of the place; name and hits stay whole")
            << deep << 40
            << QStringList{
                   "JavaScri…ions / ", "lookbehind", " (3)", "42: ", "…$)\\d+/; // the ", "lookbehind", " here"};
        // At width 24 the bold name (10 × 2 = 20) and " (3)" (4) take the whole width, so nothing
        // is left for the place.
        QTest::newRow("too narrow for any place: the place goes, name and hits stay")
            << deep << 24 << QStringList{"", "lookbehind", " (3)", "42: ", "", "lookbehind", " here"};
        // Without a line the name is still split at its hit, but line number, Before, Hit and
        // After stay empty.
        QTest::newRow("a name hit alone has no second line")
            << Found("C", "Sockets", "socket.h", 1) << 100
            << QStringList{"C / Sockets / ", "socket", " (1)", "", "", "", ""};
    }
    void RowsFitTheirWidth()
    {
        QFETCH(TipSearchResult, result);
        QFETCH(int, width);
        QFETCH(QStringList, parts);
        const TipSearchResultLines lines = FitTipSearchResult(result, width, Width);
        const QStringList actual{lines.Place,  lines.Name, lines.Hits, lines.LineNumber,
                                 lines.Before, lines.Hit,  lines.After};
        QCOMPARE(actual, parts);
        // The first line must fit the width unless the place was dropped, as in the width-24 row
        // where name and hits alone fill it.
        QVERIFY(Width(lines.Place, false) + Width(lines.Name, true) + Width(lines.Hits, false) <= width ||
                lines.Place.isEmpty());
    }

    void Elision_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("start");
        QTest::newRow("a text that fits stays whole") << "abcdef" << 6 << "abcdef"
                                                      << "abcdef";
        // For six units at width 5, the middle form keeps two units on each side of the one-unit
        // mark, and the start form keeps the last four.
        QTest::newRow("one unit short") << "abcdef" << 5 << "ab…ef"
                                        << "…cdef";
        // A width of one leaves only the mark; zero leaves nothing, not even the mark.
        QTest::newRow("room for the mark alone") << "abcdef" << 1 << "…"
                                                 << "…";
        QTest::newRow("no room at all") << "abcdef" << 0 << ""
                                        << "";
        QTest::newRow("nothing to shorten") << "" << 0 << ""
                                            << "";
        // The text is 7 units. At width 5 the middle form keeps a, the pair and d (1 + 2 + 1 + 1),
        // and the start form keeps c, the pair and d, so no lone surrogate remains.
        QTest::newRow("a pair of surrogates is never cut in half") << "a\U0001F600bc\U0001F600d" << 5 << "a\U0001F600…d"
                                                                   << "…c\U0001F600d";
    }
    void Elision()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, middle);
        QFETCH(QString, start);
        QCOMPARE(ElideMiddle(text, width, Width), middle);
        QCOMPARE(ElideStart(text, width, Width), start);
    }
};

QTEST_GUILESS_MAIN(TipSearchResultLinesTest)
#include "TipSearchResultLinesTest.moc"
