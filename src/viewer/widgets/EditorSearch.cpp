/*
 * Finds and replaces in the editor's text by decoding its UTF-8 buffer into a QString and
 * searching that with the shared text search functions. Match offsets are then turned back into
 * byte positions for Scintilla. FindNext and ReplaceAll read the buffer in place, and
 * SelectionRect gives the selection's place on screen.
 */
#include "viewer/widgets/EditorSearch.h"

#include "viewer/widgets/ScintillaCalls.h"

#include <Qsci/qsciscintilla.h>

namespace {

// The editor's text as UTF-8 bytes, without a copy.
QByteArrayView EditorBytes(const QsciScintilla &editor)
{
    // The pointer refers to Scintilla's own buffer, which stays valid only until the text next
    // changes.
    const auto *bytes =
        reinterpret_cast<const char *>(editor.SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return QByteArrayView(bytes, SciCall(editor, QsciScintillaBase::SCI_GETLENGTH));
}

} // namespace

namespace EditorSearch {

FindResult FindNext(QsciScintilla &editor, const QString &what, const SearchOptions &options)
{
    const QByteArrayView bytes = EditorBytes(editor);
    const QString text = QString::fromUtf8(bytes);
    const long anchor = SciCall(editor, QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long caret = SciCall(editor, QsciScintillaBase::SCI_GETSELECTIONEND);
    // A forward search starts at the selection's end, so the selected match is passed over; a
    // backward search starts at its start. The byte position is then turned into a UTF-16 index.
    const qsizetype from = Utf16Offset(bytes, options.Backward ? anchor : caret);
    const WrappingMatch found = FindTextWrapping(text, what, from, options);
    if (!found.Match.Found())
        return FindResult::NotFound;
    const qsizetype start = Utf8Offset(text, found.Match.Start);
    // In "aéé", a match of the last "é" at index 2 starts at byte 3 and ends at byte 5.
    const qsizetype end = start + Utf8Offset(QStringView(text).sliced(found.Match.Start), found.Match.Length);
    SciCall(editor, QsciScintillaBase::SCI_SETSEL, start, end);
    SciCall(editor, QsciScintillaBase::SCI_SCROLLCARET);
    return found.Wrapped ? FindResult::Wrapped : FindResult::Found;
}

QRect SelectionRect(QsciScintilla &editor)
{
    const auto point = [&editor](long position) {
        return QPoint(int(SciCall(editor, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, position)),
                      int(SciCall(editor, QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, position)));
    };
    const long start = SciCall(editor, QsciScintillaBase::SCI_GETSELECTIONSTART);
    const long end = SciCall(editor, QsciScintillaBase::SCI_GETSELECTIONEND);
    const QPoint first = point(start);
    const QPoint last = point(end);
    const long line = SciCall(editor, QsciScintillaBase::SCI_LINEFROMPOSITION, end);
    const int lineHeight = int(SciCall(editor, QsciScintillaBase::SCI_TEXTHEIGHT, line));
    const QRect area = editor.viewport()->rect();
    // On one line the rectangle covers the selected characters; across several lines it covers the
    // full viewport width, down to the bottom of the last line.
    QRect selection = first.y() == last.y()
                          ? QRect(first, QPoint(last.x(), last.y() + lineHeight - 1))
                          : QRect(QPoint(area.left(), first.y()), QPoint(area.right(), last.y() + lineHeight - 1));
    // The rectangle is clipped to the viewport, so a selection scrolled out of view comes out
    // empty.
    selection = selection.intersected(area);
    if (selection.isEmpty())
        return {};
    return QRect(editor.viewport()->mapToGlobal(selection.topLeft()), selection.size());
}

bool ReplaceSelection(QsciScintilla &editor, const QString &what, const QString &with, const SearchOptions &options)
{
    // A selection that is not a match, such as one the user changed after FindNext, is left alone.
    if (editor.isReadOnly() || !IsMatch(editor.selectedText(), what, options))
        return false;
    editor.replaceSelectedText(with);
    return true;
}

int ReplaceAll(QsciScintilla &editor, const QString &what, const QString &with, const SearchOptions &options)
{
    if (editor.isReadOnly())
        return 0;
    const QString text = QString::fromUtf8(EditorBytes(editor));
    const QList<TextMatch> matches = FindAllMatches(text, what, options);
    if (matches.isEmpty())
        return 0;
    // Byte offsets in one pass, then replace from the end so that earlier offsets stay valid.
    QList<std::pair<qsizetype, qsizetype>> ranges;
    // index and byte hold the previous match's start in UTF-16 and in UTF-8, so each match
    // converts only the text after that start.
    qsizetype index = 0;
    qsizetype byte = 0;
    for (const TextMatch &match : matches) {
        byte += Utf8Offset(QStringView(text).sliced(index), match.Start - index);
        const qsizetype length = Utf8Offset(QStringView(text).sliced(match.Start), match.Length);
        ranges.append({byte, byte + length});
        index = match.Start;
    }
    const QByteArray replacement = with.toUtf8();
    // All the replacements form one undo step, so one undo brings back every match.
    editor.beginUndoAction();
    for (auto range = ranges.crbegin(); range != ranges.crend(); ++range) {
        SciCall(editor, QsciScintillaBase::SCI_SETTARGETRANGE, range->first, range->second);
        editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<uintptr_t>(replacement.size()),
                             replacement.constData());
    }
    editor.endUndoAction();
    return int(matches.size());
}

} // namespace EditorSearch
