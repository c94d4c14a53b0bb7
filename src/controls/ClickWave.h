#pragma once

#include <QByteArray>

constexpr int ClickSampleRate = 22050;

/// The check box's click: a short, soft tick as signed 16-bit little-endian mono samples at 22050 per second
/// (about 30 ms), silent at both ends so that it starts and stops without a pop. Made in code, so the program
/// ships no sound file.
QByteArray ClickWaveSamples();
