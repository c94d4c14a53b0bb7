// The hits of a search in the open tip: which are marked, and how F3 and Shift+F3 step through them.
#include "viewer/widgets/TipSearchHits.h"

#include <QTest>
#include <Qsci/qsciscintilla.h>

namespace {

// The indicator MarkedParts reads; hits marked under any other number would not be seen.
constexpr int HitIndicator = 8;

// The marked parts of the editor's text, in order.
QStringList MarkedParts(QsciScintilla &editor)
{
    // Positions are byte offsets into the UTF-8 text, as Scintilla counts them once setUtf8 is on.
    const QByteArray text = editor.text().toUtf8();
    QStringList parts;
    long start = -1;
    // The loop runs one past the end and treats that position as unmarked, so a marked run that
    // reaches the last byte is still closed and returned. Adjacent marked bytes join into one
    // part.
    for (long position = 0; position <= long(text.size()); ++position) {
        const bool marked = position < long(text.size()) &&
                            editor.SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT, HitIndicator, position) != 0;
        if (marked && start < 0)
            start = position;
        if (!marked && start >= 0) {
            parts << QString::fromUtf8(text.mid(start, position - start));
            start = -1;
        }
    }
    return parts;
}

QPair<long, long> Selection(QsciScintilla &editor)
{
    // Byte positions, as in MarkedParts.
    return {long(editor.SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART)),
            long(editor.SendScintilla(QsciScintilla::SCI_GETSELECTIONEND))};
}

} // namespace

class TipSearchHitsTest final : public QObject
{
    Q_OBJECT

private slots:
    void EveryHitIsMarked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("options"); // 1 names only, 2 whole words, 4 regular expression
        QTest::addColumn<QStringList>("marked");
        // Each word of the query is searched on its own with case folded, across the CR LF too,
        // while a quoted phrase matches only whole.
        QTest::newRow("every word, case folded") << "Foo bar foo\r\nBAR"
                                                 << "foo bar" << 0 << QStringList{"Foo", "bar", "foo", "BAR"};
        QTest::newRow("a phrase as a whole") << "foo bar foo baz"
                                             << "\"foo bar\"" << 0 << QStringList{"foo bar"};
        QTest::newRow("whole words leave parts of words") << "foo food foo"
                                                          << "foo" << 2 << QStringList{"foo", "foo"};
        QTest::newRow("a regular expression") << "fao fbo"
                                              << "f.o" << 4 << QStringList{"fao", "fbo"};
        // Folding goes letter by letter: größe matches Größe and größe but not GRÖSSE, which
        // spells the sharp s as SS.
        QTest::newRow("letters of more than one byte") << "Ärger GRÖSSE Größe größe"
                                                       << "größe" << 0 << QStringList{"Größe", "größe"};
        QTest::newRow("names only marks nothing in the text") << "foo"
                                                              << "foo" << 1 << QStringList{};
        // An invalid expression must mark nothing rather than fail.
        QTest::newRow("a faulty expression marks nothing") << "f( foo"
                                                           << "f(" << 4 << QStringList{};
    }
    void EveryHitIsMarked()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(int, options);
        QFETCH(QStringList, marked);
        QsciScintilla editor;
        editor.setUtf8(true);
        editor.setText(text);
        TipSearchHits hits(editor);
        // The option bits map to the three flags in column order: 1, 2, 4.
        hits.Mark({query, {bool(options & 1), bool(options & 2), bool(options & 4)}, {}});
        QCOMPARE(MarkedParts(editor), marked);
        // Clear must remove every mark.
        hits.Clear();
        QCOMPARE(MarkedParts(editor), QStringList{});
    }

    void NextAndPreviousStepThroughTheHitsAndGoRoundOnlyWhenAsked()
    {
        QsciScintilla editor;
        editor.setUtf8(true);
        editor.setText("a foo b foo c foo");
        TipSearchHits hits(editor);
        hits.Mark({"foo", {}, {}});
        // From position 0, each SelectNext selects the next hit after the caret: 2 to 5, then 8 to
        // 11, then 14 to 17.
        editor.SendScintilla(QsciScintilla::SCI_GOTOPOS, 0);
        for (const QPair<long, long> &expected : {QPair<long, long>{2, 5}, {8, 11}, {14, 17}}) {
            QVERIFY(hits.SelectNext());
            QCOMPARE(Selection(editor), expected);
        }
        // Past the last hit, SelectNext without wrapping returns false and leaves the selection
        // where it was.
        QVERIFY(!hits.SelectNext());
        QCOMPARE(Selection(editor), (QPair<long, long>{14, 17}));
        QVERIFY(hits.SelectPrevious());
        QCOMPARE(Selection(editor), (QPair<long, long>{8, 11}));
        // With wrapping, from 8 to 11 the first step reaches 14 to 17 and the second goes round to
        // 2 to 5.
        QVERIFY(hits.SelectNext(true));
        QVERIFY(hits.SelectNext(true));
        QCOMPARE(Selection(editor), (QPair<long, long>{2, 5}));
        // At the first hit the same holds backwards: false without wrapping, the last hit with it.
        QVERIFY(!hits.SelectPrevious());
        QVERIFY(hits.SelectPrevious(true));
        QCOMPARE(Selection(editor), (QPair<long, long>{14, 17}));

        // Edited text is searched as it is now.
        editor.SendScintilla(QsciScintilla::SCI_GOTOPOS, 0);
        // The caret stays at 0 after the insert, and SelectNext finds the new hit at 0 to 3, which
        // did not exist when Mark ran.
        editor.insert("foo ");
        QVERIFY(hits.SelectNext());
        QCOMPARE(Selection(editor), (QPair<long, long>{0, 3}));
    }
};

QTEST_MAIN(TipSearchHitsTest)
#include "TipSearchHitsTest.moc"
