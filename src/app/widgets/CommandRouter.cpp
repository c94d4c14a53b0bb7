/*
 * Routes commands between the surfaces, the editor and the registered handlers. Triggers from
 * CommandSurfaces and the keys the editor resolves both end in Run, which calls the handler stored
 * for that command. m_state is rebuilt by SetContext and patched by SetEdited and by selection
 * changes, and it decides which tool buttons are enabled. Menu entries are enabled only when their
 * menu is about to show. The Undo, Redo, Cut, Copy and Paste buttons follow the editor's own
 * actions instead, and the Undo and Redo state is copied back from those buttons into m_state.
 */
#include "app/widgets/CommandRouter.h"

#include "app/widgets/CommandSurfaces.h"
#include "viewer/KeyMap.h"
#include "viewer/widgets/EditorActions.h"
#include "viewer/widgets/TipEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

CommandRouter::CommandRouter(CommandSurfaces &surfaces, TipEditor &editor, const MessageTable &messages, Views views,
                             QObject *parent)
    : QObject(parent), m_surfaces(surfaces), m_editor(editor), m_messages(messages), m_views(std::move(views))
{
    connect(&m_surfaces, &CommandSurfaces::Triggered, this, &CommandRouter::Run);
    connect(&m_surfaces, &CommandSurfaces::MainMenuAboutToShow, this, &CommandRouter::MainMenuAboutToShow);
    connect(&m_surfaces, &CommandSurfaces::EditorMenuAboutToShow, this, &CommandRouter::EditorMenuAboutToShow);
    // A selection change patches only CanDeleteSelection rather than rebuilding the state, so Save
    // and the level's commands keep their values.
    connect(&m_editor, &QsciScintilla::selectionChanged, this, [this] {
        m_state.CanDeleteSelection = m_editor.hasSelectedText();
        ApplyCommandState();
    });
    connect(&m_editor, &TipEditor::CommandRequested, this, &CommandRouter::RunKey);
    // The editor asks for the context at each key press, so the key map sees the state at that
    // moment rather than a copy taken at construction.
    m_editor.SetKeyContextSource([this] { return CurrentKeyContext(); });
    // This needs the surfaces' tool buttons to exist already, since each follower's button is used
    // without a check.
    FollowEditorActions();
}

void CommandRouter::SetHandler(Command command, std::function<void()> handler)
{
    m_handlers[static_cast<std::size_t>(command)] = std::move(handler);
}

void CommandRouter::SetContext(int level, bool treeEmpty, bool image, bool edited)
{
    m_level = level;
    m_image = image;
    // The state is rebuilt from the level, which drops earlier patches, so the edited mark is put
    // back from the argument.
    m_state = CommandsForLevel(level, !treeEmpty, image);
    if (edited)
        MarkEdited(m_state);
    const LevelCaptions captions = CaptionsForLevel(level, m_messages);
    m_surfaces.SetLevelCaptions(captions.Rename, captions.Delete);
    ApplyCommandState();
}

void CommandRouter::SetEdited(bool edited)
{
    if (edited)
        MarkEdited(m_state);
    else
        MarkUnedited(m_state);
    ApplyCommandState();
}

void CommandRouter::ApplyCommandState()
{
    // Undo and Redo take their state from the editor, through their tool buttons.
    m_state.CanUndo = m_surfaces.ToolButton(Command::Undo)->isEnabled();
    m_state.CanRedo = m_surfaces.ToolButton(Command::Redo)->isEnabled();
    for (const CommandInfo &info : CommandTable) {
        QAction *button = m_surfaces.ToolButton(info.Id);
        // Only a command with both a Flag member pointer and a tool button is set; any other keeps
        // its current state.
        if (button && info.Flag && info.Id != Command::Undo && info.Id != Command::Redo)
            button->setEnabled(m_state.*info.Flag);
    }
}

void CommandRouter::FollowEditorActions()
{
    for (const auto &[command, action] : EditorActionFollowers()) {
        QAction *button = m_surfaces.ToolButton(command);
        button->setEnabled(action->isEnabled());
        // The lambda holds the action it follows, so every later change, such as Undo becoming
        // available after typing, updates the button at once. With the button as context, the
        // connection ends when the button is destroyed.
        connect(action, &QAction::changed, button,
                [button, source = action] { button->setEnabled(source->isEnabled()); });
    }
}

std::array<std::pair<Command, QAction *>, 5> CommandRouter::EditorActionFollowers() const
{
    EditorActions &actions = m_editor.Actions();
    return {{{Command::Undo, actions.Undo()},
             {Command::Redo, actions.Redo()},
             {Command::Cut, actions.Cut()},
             {Command::Copy, actions.Copy()},
             {Command::Paste, actions.Paste()}}};
}

void CommandRouter::MainMenuAboutToShow()
{
    // The menu's states are worked out as it opens, from m_state and from what is visible at that
    // moment, so closed menus never need updating.
    const CommandState states = MainMenuStates(m_state, m_views.OnTipsPage(), m_editor.isVisible(), m_image,
                                               m_surfaces.ToolButton(Command::Undo)->isEnabled(),
                                               m_surfaces.ToolButton(Command::Redo)->isEnabled());
    for (const CommandInfo &info : CommandTable) {
        QAction *entry = m_surfaces.MenuEntry(info.Id);
        if (entry && info.Flag)
            entry->setEnabled(states.*info.Flag);
    }
}

void CommandRouter::EditorMenuAboutToShow()
{
    // These three entries copy their tool buttons, which ApplyCommandState keeps current, while
    // the five editing entries read the editor's actions directly.
    for (Command command : {Command::UndoAll, Command::DeleteSelection, Command::Save})
        m_surfaces.EditorEntry(command)->setEnabled(m_surfaces.ToolButton(command)->isEnabled());
    for (const auto &[command, action] : EditorActionFollowers())
        m_surfaces.EditorEntry(command)->setEnabled(action->isEnabled());
}

KeyContext CommandRouter::CurrentKeyContext() const
{
    KeyContext context;
    context.SelectedLevel = m_level;
    context.EditorVisible = m_editor.isVisible();
    context.ImageViewerVisible = m_views.ImageShown();
    context.CanSave = m_state.CanSave;
    context.UndoEnabled = m_editor.isUndoAvailable();
    context.RedoEnabled = m_editor.isRedoAvailable();
    context.HasSelection = m_editor.hasSelectedText();
    context.ClipboardHasText = !QApplication::clipboard()->text().isEmpty();
    return context;
}

void CommandRouter::Run(Command command)
{
    // Binding a reference avoids copying the function. An empty slot tests false, so a command
    // without a handler is ignored.
    if (const std::function<void()> &handler = m_handlers[static_cast<std::size_t>(command)])
        handler();
}

void CommandRouter::RunKey(KeyCommand command)
{
    switch (command) {
    case KeyCommand::OpenEntry:
        emit OpenEntryRequested();
        break;
    case KeyCommand::Delete:
        Run(Command::Delete);
        break;
    case KeyCommand::Rename:
        Run(Command::Rename);
        break;
    case KeyCommand::AddTipFromFile:
        Run(Command::AddTipFromFile);
        break;
    case KeyCommand::NewCategory:
        Run(Command::NewCategory);
        break;
    case KeyCommand::NewTip:
        Run(Command::NewTip);
        break;
    case KeyCommand::FindText:
        Run(Command::Find);
        break;
    case KeyCommand::ReplaceText:
        Run(Command::Replace);
        break;
    case KeyCommand::SaveChanges:
        Run(Command::Save);
        break;
    default:
        break; // the editor runs its own editing keys
    }
}
