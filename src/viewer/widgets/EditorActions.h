#pragma once

#include <QObject>

class QAction;
class QsciScintilla;

// The editor's standard actions Undo, Redo, Cut, Copy and Paste, each enabled exactly when it can act:
// Undo with an undo history, Redo with something to redo, Cut and Copy with a selection, Paste with text
// on the clipboard (Cut and Paste never in a read-only editor). Tool buttons and menu entries bind to them.
class EditorActions final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorActions)

public:
    explicit EditorActions(QsciScintilla &editor);

    QAction *Undo() const { return m_undo; }
    QAction *Redo() const { return m_redo; }
    QAction *Cut() const { return m_cut; }
    QAction *Copy() const { return m_copy; }
    QAction *Paste() const { return m_paste; }

    /// Recomputes the enabled states; runs by itself on every change of text, selection or clipboard.
    void Update();

private:
    void ClipboardChanged();
    QAction *MakeAction(const char *objectName, const char *text, void (QsciScintilla::*slot)());

    QsciScintilla &m_editor;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    bool m_clipboardHasText = false; // asked only when the clipboard changes: on X11 each question is a round trip
};
