/*
 * Toggles comments over the selected lines and duplicates lines, all through Scintilla messages.
 * SelectedLines turns the selection into an inclusive line span, and the lines' text without
 * breaks goes to ToggleLineComments. Only the lines that it changed are replaced, bottom-up inside
 * one undo action. Afterwards the selection is widened to whole lines, or the caret is put back on
 * its line, shifted by how much that line grew or shrank.
 */
#include "viewer/widgets/LineEditing.h"

#include "viewer/LineComments.h"
#include "viewer/widgets/ScintillaCalls.h"

#include <Qsci/qsciscintilla.h>

namespace {

struct LineSpan
{
    long First = 0;
    long Last = 0;
};

LineSpan SelectedLines(const QsciScintilla &editor)
{
    const long start = SciCall(editor, QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = SciCall(editor, QsciScintillaBase::SCI_GETSELECTIONEND);
    LineSpan span{SciCall(editor, QsciScintillaBase::SCI_LINEFROMPOSITION, start),
                  SciCall(editor, QsciScintillaBase::SCI_LINEFROMPOSITION, end)};
    if (span.Last > span.First && SciCall(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, span.Last) == end)
        --span.Last;
    return span;
}

long LineStart(const QsciScintilla &editor, long line)
{
    return SciCall(editor, QsciScintillaBase::SCI_POSITIONFROMLINE, line);
}

long LineEndPosition(const QsciScintilla &editor, long line)
{
    return SciCall(editor, QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
}

} // namespace

void ToggleCommentOfLines(QsciScintilla &editor, const CommentMarker &marker)
{
    if (editor.isReadOnly() || marker.IsEmpty())
        return;
    const bool hadSelection = editor.hasSelectedText();
    const long caret = SciCall(editor, QsciScintillaBase::SCI_GETCURRENTPOS);
    const LineSpan span = SelectedLines(editor);
    QStringList lines;
    for (long line = span.First; line <= span.Last; ++line)
        lines << editor.text(int(LineStart(editor, line)), int(LineEndPosition(editor, line)));
    const QStringList toggled = ToggleLineComments(lines, marker);
    // No line changed, so no undo step is made and the caret and selection stay as they were.
    if (toggled == lines)
        return;

    long caretShift = 0;
    editor.beginUndoAction();
    // From the last line up, so that the positions of the lines above stay valid.
    for (long line = span.Last; line >= span.First; --line) {
        const qsizetype i = line - span.First;
        if (toggled.at(i) == lines.at(i))
            continue;
        const QByteArray bytes = toggled.at(i).toUtf8();
        const long start = LineStart(editor, line);
        const long end = LineEndPosition(editor, line);
        SciCall(editor, QsciScintillaBase::SCI_SETTARGETRANGE, start, end);
        // The length is the UTF-8 byte count, the unit of Scintilla's positions.
        editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                             bytes.constData());
        if (!hadSelection && caret >= start && caret <= end)
            caretShift = long(bytes.size()) - (end - start);
    }
    editor.endUndoAction();

    if (hadSelection) {
        SciCall(editor, QsciScintillaBase::SCI_SETSEL, LineStart(editor, span.First),
                LineEndPosition(editor, span.Last));
    } else {
        const long lineStart = LineStart(editor, span.First);
        SciCall(editor, QsciScintillaBase::SCI_GOTOPOS,
                qBound(lineStart, caret + caretShift, LineEndPosition(editor, span.First)));
    }
}

void DuplicateLineOrSelection(QsciScintilla &editor)
{
    if (!editor.isReadOnly())
        SciCall(editor, QsciScintillaBase::SCI_SELECTIONDUPLICATE);
}
