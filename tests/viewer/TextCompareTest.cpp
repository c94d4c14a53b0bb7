/*
 * Checks DifferingLines, which compares two lists of lines and returns one LineRange. First is
 * where the texts start to differ, and EndA and EndB are where the differing block ends in each
 * text. Each data row gives two texts and the expected range, and differingLines compares all
 * three fields of the result.
 */
#include "viewer/TextCompare.h"

#include <QTest>

// Lets LineRange be stored in a data column and read back through QFETCH.
Q_DECLARE_METATYPE(LineRange)

class TextCompareTest final : public QObject
{
    Q_OBJECT

private slots:
    void differingLines_data();
    void differingLines();
};

void TextCompareTest::differingLines_data()
{
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<LineRange>("expected");
    const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // "a b c" against "a x c": one common line at the start and one at the end leave the block
    // from 1 up to 2 in both texts.
    QTest::newRow("one line changed in the middle")
        << abc << QStringList{QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("c")} << LineRange{1, 2, 2};
    QTest::newRow("equal texts differ nowhere, at their end") << abc << abc << LineRange{3, 3, 3};
    QTest::newRow("a line added at the end")
        << QStringList{QStringLiteral("a")} << QStringList{QStringLiteral("a"), QStringLiteral("b")}
        << LineRange{1, 1, 2};
    QTest::newRow("a line removed at the start")
        << abc << QStringList{QStringLiteral("b"), QStringLiteral("c")} << LineRange{0, 1, 0};
    // "a a" to "a": the common end must not count the line the common start took.
    QTest::newRow("a repeated line removed keeps the block inside both texts")
        << QStringList{QStringLiteral("a"), QStringLiteral("a")} << QStringList{QStringLiteral("a")}
        << LineRange{1, 2, 1};
    // Nothing is shared, so the block spans all 3 lines of a and the single line of b.
    QTest::newRow("everything replaced") << abc << QStringList{QStringLiteral("x")} << LineRange{0, 3, 1};
    QTest::newRow("both empty") << QStringList{} << QStringList{} << LineRange{0, 0, 0};
}

void TextCompareTest::differingLines()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(LineRange, expected);
    const LineRange got = DifferingLines(a, b);
    QCOMPARE(got.First, expected.First);
    QCOMPARE(got.EndA, expected.EndA);
    QCOMPARE(got.EndB, expected.EndB);
}

QTEST_GUILESS_MAIN(TextCompareTest)
#include "TextCompareTest.moc"
