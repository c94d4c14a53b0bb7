#pragma once

#include <QString>

class QMimeData;
class QsciScintilla;
struct StyledText;

/// The text for the clipboard in the three forms programs paste: text/html, RTF (as text/rtf and
/// application/rtf, the names in use) and plain text.
QMimeData *RichTextMimeData(const StyledText &text);

/// Copy as Rich Text: the selection, or the whole text when nothing is selected, with its colours.
void CopyAsRichText(QsciScintilla &editor, const QString &title);
