/*
 * Checks LayoutSplites, which turns a bar's alignment, client rectangle, bevel flag, arrow place
 * and arrow-background flag into the rectangles to paint: the pattern, the arrow picture, the band
 * behind the arrow and, with a bevel, a highlight and a shadow frame. The arrow picture measures 5
 * × 24 on side bars and 24 × 5 on top and bottom bars, as the expected rectangles show.
 */
#include "controls/SplitesLayout.h"

#include <QTest>

class SplitesLayoutTest final : public QObject
{
    Q_OBJECT

private slots:
    void PlacesTheArrows_data();
    void PlacesTheArrows();
    void Bevel();
};

void SplitesLayoutTest::PlacesTheArrows_data()
{
    QTest::addColumn<TSplitesAlign>("align");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<TArrowPlace>("place");
    QTest::addColumn<QRect>("arrow");
    QTest::addColumn<QRect>("band");

    const QRect none;
    // Down the bar the arrow starts at (400 − 24) / 2 = 188; across it the arrow spans from x 1 to
    // the bar's right edge, while the band keeps the full 6-pixel width.
    QTest::newRow("the program's 6-pixel left bar: centred arrows one pixel right")
        << TSplitesAlign::alLeft << QRect(0, 0, 6, 400) << TArrowPlace::apCenter << QRect(1, 188, 5, 24)
        << QRect(0, 188, 6, 24);
    QTest::newRow("a right bar with the arrows at its top")
        << TSplitesAlign::alRight << QRect(0, 0, 10, 100) << TArrowPlace::apLeftOrTop << QRect(2, 0, 5, 24)
        << QRect(0, 0, 10, 24);
    QTest::newRow("a left bar with the arrows at its bottom")
        << TSplitesAlign::alLeft << QRect(0, 0, 10, 100) << TArrowPlace::apRightOrBottom << QRect(2, 76, 5, 24)
        << QRect(0, 76, 10, 24);
    // (101 − 24) / 2 = 38.5 drops to 38, and (10 − 5) / 2 = 2.5 drops to 2.
    QTest::newRow("a top bar, centred, odd remainders dropped")
        << TSplitesAlign::alTop << QRect(0, 0, 101, 10) << TArrowPlace::apCenter << QRect(38, 2, 24, 5)
        << QRect(38, 0, 24, 10);
    QTest::newRow("a bottom bar with the arrows at its right end")
        << TSplitesAlign::alBottom << QRect(0, 0, 100, 10) << TArrowPlace::apRightOrBottom << QRect(76, 2, 24, 5)
        << QRect(76, 0, 24, 10);
    // In these rows both optionals stay empty, and value_or maps them to the empty rectangle none.
    QTest::newRow("a bar thinner than the picture shows no arrows")
        << TSplitesAlign::alTop << QRect(0, 0, 100, 4) << TArrowPlace::apCenter << none << none;
    QTest::newRow("a bar shorter than the picture shows no arrows")
        << TSplitesAlign::alLeft << QRect(0, 0, 6, 23) << TArrowPlace::apLeftOrTop << none << none;
    QTest::newRow("a client-aligned bar has no arrows")
        << TSplitesAlign::alClient << QRect(0, 0, 100, 100) << TArrowPlace::apCenter << none << none;
}

void SplitesLayoutTest::PlacesTheArrows()
{
    QFETCH(TSplitesAlign, align);
    QFETCH(QRect, client);
    QFETCH(TArrowPlace, place);
    QFETCH(QRect, arrow);
    QFETCH(QRect, band);

    // Without a bevel the pattern is the whole client and there are no frames; the second call
    // shows that the last argument alone decides whether the band exists.
    const SplitesLayout layout = LayoutSplites(align, client, false, place, true);
    QCOMPARE(layout.Pattern, client);
    QCOMPARE(layout.Arrow.value_or(QRect()), arrow);
    QCOMPARE(layout.ArrowBand.value_or(QRect()), band);
    QVERIFY(!layout.HighlightFrame && !layout.ShadowFrame);
    QVERIFY2(!LayoutSplites(align, client, false, place, false).ArrowBand, "no band without ArrowBackgr");
}

void SplitesLayoutTest::Bevel()
{
    // The bevel insets the pattern to 6 × 96, and the arrow lies in it at 2 + (96 − 24) / 2 = 38,
    // one pixel right of the pattern's left edge as in the plain 6-pixel bar.
    const SplitesLayout side =
        LayoutSplites(TSplitesAlign::alLeft, QRect(0, 0, 14, 100), true, TArrowPlace::apCenter, false);
    QCOMPARE(side.HighlightFrame, std::optional(QRect(2, -1, 12, 104)));
    QCOMPARE(side.ShadowFrame, std::optional(QRect(0, -3, 12, 104)));
    QCOMPARE(side.Pattern, QRect(4, 2, 6, 96));
    QCOMPARE(side.Arrow, std::optional(QRect(5, 38, 5, 24)));

    const SplitesLayout top =
        LayoutSplites(TSplitesAlign::alTop, QRect(0, 0, 100, 10), true, TArrowPlace::apCenter, false);
    QCOMPARE(top.HighlightFrame, std::optional(QRect(-1, 2, 104, 8)));
    QCOMPARE(top.Pattern, QRect(2, 4, 96, 2));
    QVERIFY2(!top.Arrow, "the bevel leaves a 10-pixel bar too thin for its arrows");

    // A client-aligned bar is inset by 4 on each side, while alNone keeps the whole client even
    // with the bevel flag set.
    const SplitesLayout client =
        LayoutSplites(TSplitesAlign::alClient, QRect(0, 0, 50, 50), true, TArrowPlace::apCenter, false);
    QCOMPARE(client.Pattern, QRect(4, 4, 42, 42));
    const SplitesLayout loose =
        LayoutSplites(TSplitesAlign::alNone, QRect(0, 0, 50, 50), true, TArrowPlace::apCenter, false);
    QCOMPARE(loose.Pattern, QRect(0, 0, 50, 50));
}

QTEST_GUILESS_MAIN(SplitesLayoutTest)
#include "SplitesLayoutTest.moc"
