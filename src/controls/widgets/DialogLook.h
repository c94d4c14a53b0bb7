#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The shared look of the program's dialogs: one calm blue accent, soft borders, bold captions.
namespace DialogLook {

inline const QColor InstructionText{0x1D, 0x4A, 0x94};

/// Style rules for edits, drop-down lists and buttons; a button named "B_Ok" or marked with the dynamic
/// property "accent" is drawn as the main action.
QString StyleSheet();

/// The application's sans-serif font at `pixelSize`, bold when asked.
QFont Font(int pixelSize, bool bold);

} // namespace DialogLook
