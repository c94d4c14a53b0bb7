#pragma once

class QWidget;

/// Restores a minimised window, raises it and asks for the input focus. True when the window is active
/// afterwards; a window manager may refuse focus stealing, and then it only rises.
bool ForceForeground(QWidget *window);
