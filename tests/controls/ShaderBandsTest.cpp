#include "controls/ShaderBands.h"

#include <QTest>

#include <algorithm>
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
    void MirrorHalvesMeetAtTheMiddle_data();
    void MirrorHalvesMeetAtTheMiddle();
    void NoneColors();
    void StyleColors_data();
    void StyleColors();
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

void ShaderBandsTest::MirrorHalvesMeetAtTheMiddle_data()
{
    QTest::addColumn<QRect>("client");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("middle");

    QTest::newRow("odd height splits at top + 10") << QRect(0, 4, 50, 21) << false << 14;
    QTest::newRow("even height splits at the half") << QRect(0, 0, 50, 20) << false << 10;
    QTest::newRow("odd width splits at left + 10") << QRect(3, 0, 21, 10) << true << 13;
}

void ShaderBandsTest::MirrorHalvesMeetAtTheMiddle()
{
    QFETCH(QRect, client);
    QFETCH(bool, horizontal);
    QFETCH(int, middle);

    const BandColor from{10, 20, 30}, to{200, 100, 50}, fromMirror{1, 2, 3}, toMirror{255, 255, 255};
    const QList<GradientBand> bands = ShaderBands({from, to, fromMirror, toMirror}, client, horizontal);
    const std::map<int, BandColor> lines = PaintedLines(bands, horizontal);
    const int first = horizontal ? client.left() : client.top();
    const int last = horizontal ? client.right() : client.bottom();
    QCOMPARE(lines.begin()->first, first);
    QCOMPARE(lines.rbegin()->first, last);
    QCOMPARE(int(lines.size()), last - first + 1);
    QCOMPARE(bands.first().Color, from);
    QCOMPARE((horizontal ? bands.first().Rect.left() : bands.first().Rect.top()), first);
    const auto mirrorStart =
        std::find_if(bands.begin(), bands.end(), [&](const GradientBand &band) { return band.Color == fromMirror; });
    QVERIFY(mirrorStart != bands.end());
    QCOMPARE((horizontal ? mirrorStart->Rect.left() : mirrorStart->Rect.top()), middle);
    for (auto band = bands.begin(); band != mirrorStart; ++band)
        QVERIFY((horizontal ? band->Rect.right() : band->Rect.bottom()) < middle);
    QVERIFY(lines.at(middle - 1).Red > 150); // the first half ends near its end colour
}

void ShaderBandsTest::NoneColors()
{
    const QRect client(0, 0, 40, 20);
    QVERIFY2(ShaderBands({std::nullopt, BandColor{1, 2, 3}, BandColor{4, 5, 6}, {}}, client, false).isEmpty(),
             "no gradient without a start colour");

    const QList<GradientBand> toWhite = ShaderBands({Black, std::nullopt, {}, {}}, client, false);
    QCOMPARE(toWhite.first().Color, Black);
    QCOMPARE(toWhite.last().Color, (BandColor{247, 247, 247})); // band 124 of 128 towards white

    const QList<GradientBand> single = ShaderBands({Black, BandColor{128, 0, 0}, {}, {}}, client, true);
    QCOMPARE(single, GradientBands(Black, BandColor{128, 0, 0}, 128, client, true));
}

void ShaderBandsTest::StyleColors_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("known");
    QTest::addColumn<BandColor>("from");
    QTest::addColumn<BandColor>("toMirror");

    const BandColor none{-1, -1, -1};
    QTest::newRow("style 0") << 0 << true << BandColor{218, 234, 253} << none;
    QTest::newRow("style 3") << 3 << true << BandColor{255, 255, 255} << none;
    QTest::newRow("style 7 equals 3") << 7 << true << BandColor{255, 255, 255} << none;
    QTest::newRow("style 4 has a mirror") << 4 << true << BandColor{233, 241, 250} << BandColor{231, 242, 255};
    QTest::newRow("style 5 has a mirror") << 5 << true << BandColor{193, 198, 207} << BandColor{229, 236, 236};
    QTest::newRow("style 6 is button face") << 6 << true << BandColor{240, 240, 240} << none;
    QTest::newRow("style 12 is button face") << 12 << true << BandColor{240, 240, 240} << none;
    QTest::newRow("style 9 has a mirror") << 9 << true << BandColor{243, 245, 249} << BandColor{240, 250, 251};
    QTest::newRow("style 11") << 11 << true << BandColor{220, 235, 252} << none;
    QTest::newRow("style 8 only repaints") << 8 << false << none << none;
    QTest::newRow("style 13 only repaints") << 13 << false << none << none;
    QTest::newRow("a negative style only repaints") << -1 << false << none << none;
}

void ShaderBandsTest::StyleColors()
{
    QFETCH(int, style);
    QFETCH(bool, known);
    QFETCH(BandColor, from);
    QFETCH(BandColor, toMirror);

    const std::optional<ShaderColors> colors = ShaderStyleColors(style, BandColor{240, 240, 240});
    QCOMPARE(colors.has_value(), known);
    if (!known)
        return;
    QCOMPARE(colors->From, std::optional(from));
    QCOMPARE(colors->FromMirror.has_value(), toMirror.Red >= 0);
    if (toMirror.Red >= 0)
        QCOMPARE(colors->ToMirror, std::optional(toMirror));
    else
        QVERIFY(!colors->ToMirror);
}

QTEST_GUILESS_MAIN(ShaderBandsTest)
#include "ShaderBandsTest.moc"
