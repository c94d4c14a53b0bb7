#pragma once

#include <QObject>

#include <functional>

class QsciScintilla;

// Runs an edit (what a key does, above all) with the editor's change notifications held back, and tells its
// changes as they complete and the changed text once at the end. QScintilla answers every change notification
// with an accessibility notice that counts the characters from the start of the text, so in a large tip each key
// would cost as much as the caret is far from the start. While the edit runs, the editor hears only of changes
// about to happen (which QScintilla passes on as they are); each is complete when the next one comes or the edit
// ends, and is then told by ChangeMade. textChanged and linesChanged follow once. With assistive technology
// listening, the edit runs as QScintilla does it, notices included.
class EditBatch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditBatch)

public:
    explicit EditBatch(QsciScintilla &editor);

    /// Runs `edit`; a batch inside a batch is part of the outer one.
    void Run(const std::function<void()> &edit);

signals:
    /// A change of the held-back edit, told as QScintilla tells one: `modificationType` holds SC_MOD_INSERTTEXT
    /// or SC_MOD_DELETETEXT, `linesAdded` is negative for lines removed.
    void ChangeMade(int position, int modificationType, int linesAdded);

private:
    void ChangeComing(int position, int modificationType, int length);
    void CompleteChange();

    QsciScintilla &m_editor;
    bool m_running = false;
    bool m_changed = false;
    bool m_linesChanged = false;
    // The change about to happen when last heard of: its text is in place once anything else happens.
    bool m_pending = false;
    bool m_pendingInsert = false;
    int m_pendingPosition = 0;
    int m_pendingLength = 0;
    int m_pendingLinesRemoved = 0;
};
