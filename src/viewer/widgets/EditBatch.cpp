/*
 * Holds back an edit's change notifications and reports its changes once each. Run narrows the
 * editor's modification event mask to the two before-change events, and the SCN_MODIFIED
 * connection passes these to ChangeComing only while a batch runs. ChangeComing completes the
 * change announced before it, then records the new one; CompleteChange measures the lines that
 * change added and emits ChangeMade. At the end Run completes the last change, restores the saved
 * mask and emits textChanged and linesChanged at most once each.
 */
#include "viewer/widgets/EditBatch.h"

#include "viewer/widgets/ScintillaCalls.h"

#include <QAccessible>
#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace {

// These are announced before the text moves, so a change's position and length still describe the
// old text.
constexpr int ComingChanges = QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;

} // namespace

EditBatch::EditBatch(QsciScintilla &editor) : QObject(&editor), m_editor(editor)
{
    connect(&m_editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int modificationType, const char *, int length, int, int, int, int, int, int) {
                if (m_running && (modificationType & ComingChanges))
                    ChangeComing(position, modificationType, length);
            });
}

void EditBatch::Run(const std::function<void()> &edit)
{
    // A nested run joins the outer batch and leaves its mask and flags alone; with assistive
    // technology active, the edit runs under the editor's own mask.
    if (m_running || QAccessible::isActive()) {
        edit();
        return;
    }
    const long mask = SciCall(m_editor, QsciScintillaBase::SCI_GETMODEVENTMASK);
    SciCall(m_editor, QsciScintillaBase::SCI_SETMODEVENTMASK, ComingChanges);
    m_running = true;
    m_changed = false;
    m_linesChanged = false;
    edit();
    // No later announcement will complete the last change, so it is completed here, before the
    // mask and the running flag are reset.
    CompleteChange();
    m_running = false;
    SciCall(m_editor, QsciScintillaBase::SCI_SETMODEVENTMASK, mask);
    if (m_changed)
        emit m_editor.textChanged();
    if (m_linesChanged)
        emit m_editor.linesChanged();
}

void EditBatch::ChangeComing(int position, int modificationType, int length)
{
    CompleteChange();
    m_pending = true;
    m_pendingInsert = modificationType & QsciScintillaBase::SC_MOD_BEFOREINSERT;
    m_pendingPosition = position;
    m_pendingLength = length;
    // A deletion's line breaks are counted while they are still there.
    m_pendingLinesRemoved = m_pendingInsert
                                ? 0
                                : int(SciCall(m_editor, QsciScintillaBase::SCI_LINEFROMPOSITION, position + length) -
                                      SciCall(m_editor, QsciScintillaBase::SCI_LINEFROMPOSITION, position));
}

void EditBatch::CompleteChange()
{
    if (!std::exchange(m_pending, false))
        return;
    // Nothing else has changed the text since this change was announced: its position is still right.
    int linesAdded = -m_pendingLinesRemoved;
    if (m_pendingInsert) {
        const long length = SciCall(m_editor, QsciScintillaBase::SCI_GETLENGTH);
        const long end = std::min<long>(m_pendingPosition + m_pendingLength, length);
        linesAdded = int(SciCall(m_editor, QsciScintillaBase::SCI_LINEFROMPOSITION, end) -
                         SciCall(m_editor, QsciScintillaBase::SCI_LINEFROMPOSITION, m_pendingPosition));
    }
    m_changed = true;
    m_linesChanged = m_linesChanged || linesAdded != 0;
    emit ChangeMade(m_pendingPosition,
                    m_pendingInsert ? QsciScintillaBase::SC_MOD_INSERTTEXT : QsciScintillaBase::SC_MOD_DELETETEXT,
                    linesAdded);
}
