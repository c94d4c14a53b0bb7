#include "controls/ShaderBands.h"

#include <QTest>

#include <map>

namespace {

// The colour each row (or column) ends up with once the bands are painted in order: the last band wins.
std::map<int, BandColor> PaintedLines(const QList<GradientBand> &bands, bool horizontal)
{
    std::map<int, BandColor> lines;
    for (const GradientBand &band : bands) {
        const int first = horizontal ? band.Rect.left() : band.Rect.top();
        const int last = horizontal ? band.Rect.right() : band.Rect.bottom();
        for (int line = first; line <= last; ++line)
            lines[line] = band.Color;
    }
    return lines;
}

constexpr BandColor Black{0, 0, 0};
// Red then equals the band number, which makes the winner of each row visible.
constexpr BandColor RedIsBandNumber{128, 64, 255};

} // namespace

class ShaderBandsTest final : public QObject
{
    Q_OBJECT

private slots:
    void TwentyRowsGetOneRowBands_data();
    void TwentyRowsGetOneRowBands();
    void BandShapes();
    void NoneColors();
};

void ShaderBandsTest::TwentyRowsGetOneRowBands_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("band");

    QTest::newRow("row 0 is painted last by band 3") << 0 << 3;
    QTest::newRow("a half goes to the even row: band 16 (2.5) stays on row 2") << 2 << 16;
    QTest::newRow("row 3 ends with band 22") << 3 << 22;
    QTest::newRow("band 127 (19.84) falls below the panel, row 19 keeps band 124") << 19 << 124;
}

void ShaderBandsTest::TwentyRowsGetOneRowBands()
{
    QFETCH(int, row);
    QFETCH(int, band);

    const QList<GradientBand> bands = GradientBands(Black, RedIsBandNumber, 128, QRect(0, 40, 90, 20), false);
    QCOMPARE(bands.size(), 125); // bands 125 to 127 round to row 20, below the panel
    for (const GradientBand &each : bands) {
        QCOMPARE(each.Rect.height(), 1);
        QCOMPARE(each.Rect.width(), 90);
    }
    const std::map<int, BandColor> rows = PaintedLines(bands, false);
    QCOMPARE(rows.size(), size_t(20));
    const BandColor color = rows.at(40 + row);
    QCOMPARE(color.Red, band);
    QCOMPARE(color.Green, int(std::nearbyint(band * 0.5))); // 0.5 steps round to even: band 3 gives 2
}

void ShaderBandsTest::BandShapes()
{
    // 256 columns in 128 bands: 2 apart and 3 wide, so neighbours overlap by one column.
    const QList<GradientBand> wide = GradientBands(Black, RedIsBandNumber, 128, QRect(10, 5, 256, 7), true);
    QCOMPARE(wide.size(), 128);
    QCOMPARE(wide.first().Rect, QRect(10, 5, 3, 7));
    QCOMPARE(wide[1].Rect, QRect(12, 5, 3, 7));
    QCOMPARE(wide.last().Rect, QRect(264, 5, 2, 7)); // cut at the right edge
    QCOMPARE(wide.last().Color, (BandColor{127, 64, 253}));

    const QList<GradientBand> single = GradientBands(Black, RedIsBandNumber, 0, QRect(0, 0, 30, 8), false);
    QCOMPARE(single.size(), 1);
    QCOMPARE(single.first(), (GradientBand{QRect(0, 0, 30, 8), Black}));

    QVERIFY(GradientBands(Black, RedIsBandNumber, 128, QRect(0, 0, 30, 0), false).isEmpty());
}

void ShaderBandsTest::NoneColors()
{
    const QRect client(0, 0, 40, 20);
    QVERIFY2(ShaderBands({std::nullopt, BandColor{1, 2, 3}}, client, false).isEmpty(),
             "no gradient without a start colour");

    const QList<GradientBand> toWhite = ShaderBands({Black, std::nullopt}, client, false);
    QCOMPARE(toWhite.first().Color, Black);
    QCOMPARE(toWhite.last().Color, (BandColor{247, 247, 247})); // band 124 of 128 towards white

    const QList<GradientBand> single = ShaderBands({Black, BandColor{128, 0, 0}}, client, true);
    QCOMPARE(single, GradientBands(Black, BandColor{128, 0, 0}, 128, client, true));
}

QTEST_GUILESS_MAIN(ShaderBandsTest)
#include "ShaderBandsTest.moc"
