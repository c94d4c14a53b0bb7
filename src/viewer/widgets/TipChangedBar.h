#pragma once

#include <QFrame>

class MessageTable;
class QLabel;
class QPushButton;

// The bar above the editor that says that another program changed, deleted or renamed the open tip, with the
// choices for it. It never blocks: the user may go on typing and choose later, or never.
class TipChangedBar final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipChangedBar)

public:
    enum class State
    {
        Hidden,
        Changed, // the file holds another text than the one the editor read: Reload, Keep mine, Compare
        Vanished // the file is gone: the text stays in the editor, Save it again writes it back
    };

    explicit TipChangedBar(const MessageTable &messages, QWidget *parent = nullptr);

    void ShowState(State state);
    State CurrentState() const { return m_state; }

signals:
    void ReloadRequested();
    void KeepMineRequested();
    void CompareRequested();
    void SaveRequested();

private:
    QPushButton *AddButton(const char *name);

    const MessageTable &m_messages;
    State m_state = State::Hidden;
    QLabel *m_text = nullptr;
    QPushButton *m_reload = nullptr;
    QPushButton *m_keepMine = nullptr;
    QPushButton *m_compare = nullptr;
    QPushButton *m_save = nullptr;
};
