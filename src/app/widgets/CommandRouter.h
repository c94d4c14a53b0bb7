#pragma once

#include "app/widgets/Commands.h"
#include "viewer/CommandState.h"

#include <QObject>

#include <array>
#include <functional>
#include <utility>

class CommandSurfaces;
class MessageTable;
class QAction;
class TipEditor;
enum class KeyCommand;
struct KeyContext;

// Which commands of the tips page may run and where each goes: the states of the tool buttons and menu entries,
// the keys of the tree and the editor, and the dispatch to the handler registered for each command.
class CommandRouter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommandRouter)

public:
    // What the router reads of the window when a menu opens or a key arrives.
    struct Views
    {
        std::function<bool()> OnTipsPage;
        std::function<bool()> ImageShown;
    };

    CommandRouter(CommandSurfaces &surfaces, TipEditor &editor, const MessageTable &messages, Views views,
                  QObject *parent);

    /// The one handler `Run(command)` calls; a command without one does nothing.
    void SetHandler(Command command, std::function<void()> handler);

    /// An entry of `level` (-1: nothing) was opened: the level's commands, captions and states. `treeEmpty`
    /// turns Search Tips off, `image` the text commands; `edited` turns Save and Undo ALL Changes on.
    void SetContext(int level, bool treeEmpty, bool image, bool edited);
    /// The open tip was edited, or saved or reloaded.
    void SetEdited(bool edited);

    /// What the key map tests a key of the tree or the editor on.
    KeyContext CurrentKeyContext() const;

public slots:
    void Run(Command command);
    /// A key the key map resolved: the window's commands run here; the editor runs its own editing keys.
    void RunKey(KeyCommand command);

signals:
    /// Enter in the tree: the selected entry opens.
    void OpenEntryRequested();

private:
    void ApplyCommandState();
    void FollowEditorActions();
    void MainMenuAboutToShow();
    void EditorMenuAboutToShow();
    std::array<std::pair<Command, QAction *>, 5> EditorActionFollowers() const;

    CommandSurfaces &m_surfaces;
    TipEditor &m_editor;
    const MessageTable &m_messages;
    Views m_views;
    CommandState m_state;
    int m_level = -1;
    bool m_image = false;
    std::array<std::function<void()>, CommandTable.size()> m_handlers;
};
