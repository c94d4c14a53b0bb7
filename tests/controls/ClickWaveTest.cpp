/*
 * Checks that the click sound lasts between 10 and 100 ms, is silent at both ends and peaks loud
 * enough without clipping.
 */
#include "controls/ClickWave.h"

#include <QTest>
#include <QtEndian>

#include <cstdlib>

class ClickWaveTest final : public QObject
{
    Q_OBJECT

private slots:
    void IsAShortQuietClick();
};

void ClickWaveTest::IsAShortQuietClick()
{
    const QByteArray samples = ClickWaveSamples();
    // Samples are 16-bit little-endian, two bytes each; with a rate of 8000 per second the count
    // must lie strictly between 80 and 800.
    const int count = int(samples.size() / 2);
    QVERIFY2(count > ClickSampleRate / 100 && count < ClickSampleRate / 10, "between 10 and 100 ms");

    auto sample = [&samples](int i) { return qFromLittleEndian<qint16>(samples.constData() + 2 * i); };
    QCOMPARE(sample(0), qint16(0));
    QCOMPARE(sample(count - 1), qint16(0));
    int peak = 0;
    for (int i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(int(sample(i))));
    QVERIFY2(peak > 8000 && peak < 30000, "audible without clipping");
}

QTEST_GUILESS_MAIN(ClickWaveTest)
#include "ClickWaveTest.moc"
