/*
 * Measures WCAG 2 contrast between 0xRRGGBB colours and uses it to pick text colours.
 * ContrastRatio builds on RelativeLuminance, which linearises each channel. AutoText picks black
 * or white. ReadableOn moves a colour with Mix in steps of 1/64 towards either end until it
 * reaches MovedContrast.
 */
#include "viewer/StylePalette.h"

#include <algorithm>
#include <cmath>

namespace StylePalette {

namespace {

double LinearChannel(quint32 value)
{
    const double channel = double(value & 0xFF) / 255.0;
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(quint32 colour)
{
    // The shifts leave the higher bytes in place; LinearChannel masks down to the low byte.
    return 0.2126 * LinearChannel(colour >> 16) + 0.7152 * LinearChannel(colour >> 8) + 0.0722 * LinearChannel(colour);
}

quint32 Mix(quint32 from, quint32 to, int step, int steps)
{
    quint32 mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = int((from >> shift) & 0xFF);
        const int b = int((to >> shift) & 0xFF);
        // Rounds to the nearest step. For example, going from 0 towards 255, step 1 of 64 adds
        // (255 + 32) / 64 = 4. Only the three colour bytes are rebuilt.
        mixed |= quint32(a + ((b - a) * step + steps / 2) / steps) << shift;
    }
    return mixed;
}

} // namespace

double ContrastRatio(quint32 a, quint32 b)
{
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

quint32 AutoText(quint32 paper)
{
    // On a tie, black wins.
    return ContrastRatio(Black, paper) >= ContrastRatio(White, paper) ? Black : White;
}

quint32 ReadableOn(quint32 colour, quint32 paper)
{
    colour &= 0xFFFFFF;
    if (ContrastRatio(colour, paper) >= StyleContrast)
        return colour;
    // The least move towards black or towards white that reads as text. Towards Auto's colour it always ends
    // readable, so that one is tried first and kept on a tie.
    constexpr int Steps = 64;
    const quint32 autoText = AutoText(paper);
    quint32 best = autoText;
    int bestStep = Steps;
    // The second target only tries steps below bestStep, so it wins only with a strictly smaller
    // move.
    for (const quint32 target : {autoText, autoText == Black ? White : Black}) {
        for (int step = 1; step < bestStep; ++step) {
            const quint32 moved = Mix(colour, target, step, Steps);
            if (ContrastRatio(moved, paper) >= MovedContrast) {
                best = moved;
                bestStep = step;
                break;
            }
        }
    }
    // If no step below 64 reaches MovedContrast, the result is Auto's colour itself.
    return best;
}

} // namespace StylePalette
