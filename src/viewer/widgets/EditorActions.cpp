/*
 * Creates the five edit actions, each calling its QScintilla slot and then recomputing the enabled
 * states. The editor's textChanged and selectionChanged signals and the clipboard's dataChanged
 * signal keep those states current. The clipboard's text is read only in ClipboardChanged and kept
 * as a flag, so Update never reads the clipboard.
 */
#include "viewer/widgets/EditorActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <Qsci/qsciscintilla.h>

EditorActions::EditorActions(QsciScintilla &editor) : QObject(&editor), m_editor(editor)
{
    m_undo = MakeAction("EditUndo1", "Undo", &QsciScintilla::undo);
    m_redo = MakeAction("EditRedo1", "Redo", &QsciScintilla::redo);
    m_cut = MakeAction("EditCut1", "Cut", &QsciScintilla::cut);
    m_copy = MakeAction("EditCopy1", "Copy", &QsciScintilla::copy);
    m_paste = MakeAction("EditPaste1", "Paste", &QsciScintilla::paste);
    connect(&m_editor, &QsciScintilla::textChanged, this, &EditorActions::Update);
    connect(&m_editor, &QsciScintilla::selectionChanged, this, &EditorActions::Update);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &EditorActions::ClipboardChanged);
    // Reads the clipboard once so Paste starts in the right state; this call also runs the first
    // Update.
    ClipboardChanged();
}

QAction *EditorActions::MakeAction(const char *objectName, const char *text, void (QsciScintilla::*slot)())
{
    auto *action = new QAction(QString::fromLatin1(text), this);
    action->setObjectName(QString::fromLatin1(objectName));
    // Update follows the slot so the enabled states show the action's effect at once, whatever
    // signals the slot emitted.
    connect(action, &QAction::triggered, &m_editor, [this, slot] {
        (m_editor.*slot)();
        Update();
    });
    return action;
}

void EditorActions::ClipboardChanged()
{
    m_clipboardHasText = !QApplication::clipboard()->text().isEmpty();
    Update();
}

void EditorActions::Update()
{
    const bool writable = !m_editor.isReadOnly();
    const bool selection = m_editor.hasSelectedText();
    m_undo->setEnabled(m_editor.isUndoAvailable());
    m_redo->setEnabled(m_editor.isRedoAvailable());
    m_cut->setEnabled(selection && writable);
    m_copy->setEnabled(selection);
    m_paste->setEnabled(writable && m_clipboardHasText);
}
