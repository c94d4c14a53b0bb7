#pragma once

#include <QColor>

class ImageViewer;
class TipEditor;
struct SetupValues;

/// Gives the editor the page's background and text colours, its font (fixed pitch; a font this system lacks
/// gives way to the system's fixed-pitch font) and the right margin line, which takes the background colour
/// while it is hidden; gives the image viewer, when there is one, the background colour. The editor keeps
/// them across styler changes.
void ApplyEditorColours(TipEditor &editor, ImageViewer *viewer, const SetupValues &values);

/// The colour the editor draws text in: the chosen one; for Auto black or white, whichever reads on the
/// background (StylePalette::AutoText).
QColor EditorTextColour(const SetupValues &values);
