#pragma once

class QObject;

/// Starts the check box's click (ClickWaveSamples) on the default audio output and returns at once; the
/// player belongs to `owner` and goes when the sound ends. Does nothing where the build has no Qt Multimedia or
/// the machine no audio output.
void PlayClickSound(QObject *owner);
