#include "controls/ClickWave.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

QByteArray ClickWaveSamples()
{
    constexpr int sampleCount = ClickSampleRate * 30 / 1000;
    constexpr int attack = ClickSampleRate / 2000; // 0.5 ms
    constexpr double decay = 0.004;                // seconds to fall to 1/e
    constexpr double amplitude = 0.45 * 32767;

    QByteArray samples(sampleCount * 2, Qt::Uninitialized);
    for (int i = 0; i < sampleCount; ++i) {
        const double t = double(i) / ClickSampleRate;
        // Two inharmonic partials sound like a small mechanical tick rather than a beep.
        const double tone =
            0.65 * std::sin(2 * std::numbers::pi * 2100 * t) + 0.35 * std::sin(2 * std::numbers::pi * 5300 * t);
        const double rise = std::min(1.0, double(i) / attack);
        const double tail = double(sampleCount - 1 - i) / (sampleCount - 1); // reaches 0 at the last sample
        const double envelope = rise * std::exp(-t / decay) * std::min(1.0, tail * 8);
        const auto value = static_cast<qint16>(std::lround(amplitude * envelope * tone));
        qToLittleEndian(value, samples.data() + 2 * i);
    }
    return samples;
}
