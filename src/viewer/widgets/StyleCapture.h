#pragma once

#include "viewer/StyledText.h"

class QsciScintilla;

/// The editor's text as it is painted: colours the whole document first (SCI_COLOURISE), then reads the style
/// of every byte and the look of each style used, whatever colours it (an own styler or one of QScintilla's
/// lexers). With `selectionOnly` and a selection, only the main selection; otherwise the whole text.
StyledText CaptureStyledText(QsciScintilla &editor, const QString &title, bool selectionOnly);
