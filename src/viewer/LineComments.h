#pragma once

#include "viewer/ExtraLexers.h"
#include "viewer/Stylers.h"

#include <QString>
#include <QStringList>

// How a language comments out a line: a line mark ("//"), or for languages that only know block comments
// (HTML, CSS, XML, Markdown) an opening and a closing mark around each line. Empty: the language has no
// comments worth writing (JSON, a diff, plain text without colouring), and the toggle does nothing.
struct CommentMarker
{
    QString Line;
    QString BlockOpen;
    QString BlockClose;

    bool IsEmpty() const { return Line.isEmpty() && BlockOpen.isEmpty(); }
    bool operator==(const CommentMarker &) const = default;
};

/// The marker of what colours the tip: one of QScintilla's lexers when `lexer` is not None, else the styler.
/// Example: (Cpp, None) gives "//"; (None, Bash) gives "#"; (Html, None) gives "<!--" and "-->".
CommentMarker CommentMarkerFor(StylerId styler, ExtraLexer lexer);

/// Ctrl+/ on the lines `lines` (without their line breaks): when every line that holds more than blanks is
/// commented, the marks come off (with one blank after a line mark or inside block marks); otherwise every
/// such line is commented, the line mark going in after the indentation they all share, so that the block keeps
/// its shape. Blank lines stay as they are. Example: {"  a", "", "    b"} with "#" gives {"  # a", "", "  #   b"}.
QStringList ToggleLineComments(const QStringList &lines, const CommentMarker &marker);
