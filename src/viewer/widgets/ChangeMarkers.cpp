/*
 * Marks the lines of a QsciScintilla editor that changed since the last Clear, using a narrow
 * symbol margin. The constructor sets up the margin and marker and listens to SCN_MODIFIED. Each
 * insertion or deletion then marks the line where it happened and, for an insertion, the lines it
 * added. MarkedLines reads the marks back one by one with markerFindNext.
 */
#include "viewer/widgets/ChangeMarkers.h"

#include "viewer/widgets/ScintillaCalls.h"

#include <Qsci/qsciscintilla.h>

// The editor is the QObject parent, so it owns these markers.
ChangeMarkers::ChangeMarkers(QsciScintilla &editor) : QObject(&editor), m_editor(editor)
{
    m_editor.setMarginType(Margin, QsciScintilla::SymbolMargin);
    m_editor.setMarginWidth(Margin, 4);
    // This margin shows only this marker.
    m_editor.setMarginMarkerMask(Margin, 1 << Marker);
    m_editor.setMarginSensitivity(Margin, false);
    m_editor.markerDefine(QsciScintilla::FullRectangle, Marker);
    m_editor.setMarkerBackgroundColor(MarkColour, Marker);
    m_editor.setMarkerForegroundColor(MarkColour, Marker);
    // The line-number margin must not show the marks as well.
    m_editor.setMarginMarkerMask(0, 0);
    connect(&m_editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int modificationType, const char *, int, int linesAdded) {
                MarkChange(position, modificationType, linesAdded);
            });
}

void ChangeMarkers::Clear()
{
    m_editor.markerDeleteAll(Marker);
}

QList<int> ChangeMarkers::MarkedLines() const
{
    QList<int> lines;
    // Each search starts after the line just found and ends when markerFindNext gives -1.
    for (int line = m_editor.markerFindNext(0, 1 << Marker); line >= 0;
         line = m_editor.markerFindNext(line + 1, 1 << Marker))
        lines.append(line);
    return lines;
}

void ChangeMarkers::MarkChange(int position, int modificationType, int linesAdded)
{
    // Only insertions and deletions mark lines. Other notifications, such as styling or marker
    // changes, are ignored.
    if (!(modificationType & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)))
        return;
    const int first = int(SciCall(m_editor, QsciScintillaBase::SCI_LINEFROMPOSITION, position));
    const int last = (modificationType & QsciScintillaBase::SC_MOD_INSERTTEXT) ? first + qMax(0, linesAdded) : first;
    for (int line = first; line <= last; ++line) {
        // A line that is already marked is not marked a second time.
        if (!(m_editor.markersAtLine(line) & (1 << Marker)))
            m_editor.markerAdd(line, Marker);
    }
}
