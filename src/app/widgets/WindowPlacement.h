#pragma once

#include <QMargins>

class QWidget;
struct SettingsEnvironment;

/// The screens as the settings fit a window to them (the primary first) and the documents folder.
SettingsEnvironment ScreenEnvironment();
/// What the window manager's frame adds on each side; null until the window is framed.
QMargins FrameMargins(const QWidget &window);
/// Keeps the frame of `window` on a screen once the window manager has framed it (for a few seconds at most).
void KeepFrameOnScreenOnceKnown(QWidget &window);
