// The command layer of the tips page: which commands may run, and the editing commands themselves.
#include "app/Settings.h"
#include "app/widgets/CategoryTips.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/HistoryController.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/PanelMemo.h"
#include "archive/TipsTreeModel.h"
#include "dialogs/Prompts.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "localization/MessageTable.h"
#include "viewer/KeyMap.h"
#include "viewer/widgets/EditorActions.h"
#include "viewer/widgets/FindReplaceDialog.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTreeView>

namespace {

// The flag of each command that has one.
bool CommandState::*FlagOf(Command command)
{
    switch (command) {
    case Command::SearchTips:
        return &CommandState::CanSearchTips;
    case Command::NewLanguage:
        return &CommandState::CanNewLanguage;
    case Command::NewCategory:
        return &CommandState::CanNewCategory;
    case Command::NewTip:
        return &CommandState::CanNewTip;
    case Command::AddTipFromFile:
        return &CommandState::CanAddTipFromFile;
    case Command::Rename:
        return &CommandState::CanRename;
    case Command::Delete:
        return &CommandState::CanDelete;
    case Command::Save:
        return &CommandState::CanSave;
    case Command::SaveAsRtf:
        return &CommandState::CanSaveAsRtf;
    case Command::SaveAsHtml:
        return &CommandState::CanSaveAsHtml;
    case Command::Find:
        return &CommandState::CanFind;
    case Command::Replace:
        return &CommandState::CanReplace;
    case Command::Undo:
        return &CommandState::CanUndo;
    case Command::Redo:
        return &CommandState::CanRedo;
    case Command::UndoAll:
        return &CommandState::CanUndoAll;
    case Command::DeleteSelection:
        return &CommandState::CanDeleteSelection;
    case Command::SelectAll:
        return &CommandState::CanSelectAll;
    case Command::ShowToolBar:
        return &CommandState::CanShowToolBar;
    case Command::ShowWelcome:
        return &CommandState::CanShowWelcome;
    case Command::Exit:
        return &CommandState::CanExit;
    case Command::Cut:
    case Command::Copy:
    case Command::Paste:
        return nullptr; // these follow the editor's own actions
    }
    return nullptr;
}

} // namespace

void TMainForm::UpdateCommandsForLevel()
{
    m_commands = CommandsForLevel(m_selectedLevel, m_model->Tree().Size() > 0, m_openTipIsImage);
    const bool tip = EditorShownForLevel(m_selectedLevel);
    m_editor->setVisible(tip);
    m_imageViewer->setVisible(tip && m_openTipIsImage);
    if (!tip)
        m_title->clear();
    const LevelCaptions captions = CaptionsForLevel(m_selectedLevel, m_messages);
    m_surfaces->SetLevelCaptions(captions.Rename, captions.Delete);
    ApplyCommandState();
}

void TMainForm::ApplyCommandState()
{
    // Undo and Redo take their state from the editor, through their tool buttons.
    m_commands.CanUndo = m_surfaces->ToolButton(Command::Undo)->isEnabled();
    m_commands.CanRedo = m_surfaces->ToolButton(Command::Redo)->isEnabled();
    for (const CommandInfo &info : CommandTable) {
        QAction *button = m_surfaces->ToolButton(info.Id);
        bool CommandState::*flag = FlagOf(info.Id);
        if (button && flag && info.Id != Command::Undo && info.Id != Command::Redo)
            button->setEnabled(m_commands.*flag);
    }
    UpdateWelcomeVisibility();
}

void TMainForm::PopupMenu1Popup()
{
    const CommandState states = MainMenuStates(
        m_commands, m_pages->currentWidget() == m_tipsPage, m_editor->isVisible(), m_openTipIsImage,
        m_surfaces->ToolButton(Command::Undo)->isEnabled(), m_surfaces->ToolButton(Command::Redo)->isEnabled());
    for (const CommandInfo &info : CommandTable) {
        QAction *entry = m_surfaces->MenuEntry(info.Id);
        bool CommandState::*flag = FlagOf(info.Id);
        if (entry && flag)
            entry->setEnabled(states.*flag);
    }
}

void TMainForm::PopupMenu3Popup()
{
    for (Command command : {Command::UndoAll, Command::DeleteSelection, Command::Save})
        m_surfaces->EditorEntry(command)->setEnabled(m_surfaces->ToolButton(command)->isEnabled());
    for (const auto &[command, action] : EditorActionFollowers())
        m_surfaces->EditorEntry(command)->setEnabled(action->isEnabled());
}

std::array<std::pair<Command, QAction *>, 5> TMainForm::EditorActionFollowers() const
{
    EditorActions &actions = m_editor->Actions();
    return {{{Command::Undo, actions.Undo()},
             {Command::Redo, actions.Redo()},
             {Command::Cut, actions.Cut()},
             {Command::Copy, actions.Copy()},
             {Command::Paste, actions.Paste()}}};
}

void TMainForm::AMemo1Change()
{
    MarkEdited(m_commands);
    ApplyCommandState();
}

bool TMainForm::SaveChanges1Click()
{
    // Another program changed the file since it was opened, or changes it while it is written: its version is only
    // replaced when the user says so.
    TipFileWrite result;
    do {
        const bool changed = m_editor->ChangedOnDisk(m_settings.LastTip);
        if (changed && !AskWarningQuestion(*m_prompts, m_messages,
                                           m_messages.LookupMessage(QStringLiteral(
                                               "This tip has been changed on disk since it was opened. Overwrite it "
                                               "with the text shown here?"))))
            return false;
        result = m_editor->SaveTip(m_settings.LastTip, !changed);
    } while (result.ChangedOnDisk);
    if (!result.Ok) {
        ShowErrorMessage(*m_prompts, m_messages, result.Error);
        return false;
    }
    MarkUnedited(m_commands);
    ApplyCommandState();
    m_searchPanel->Refresh(); // the results shown follow the saved text
    m_historyController->TipSaved(m_settings.LastTip);
    return true;
}

void TMainForm::Reload1Click()
{
    const TipFileWrite result = m_editor->UndoAllChanges(m_settings.LastTip);
    if (!result.Ok) {
        ShowErrorMessage(*m_prompts, m_messages, result.Error);
        return;
    }
    MarkUnedited(m_commands);
    ApplyCommandState();
    // Another program may have left bytes that cannot be written back: the editor is read-only now, as at opening.
    if (m_editor->KeptUnchanged())
        ShowErrorMessage(*m_prompts, m_messages, m_editor->KeptUnchangedNotice(m_settings.LastTip));
}

KeyContext TMainForm::CurrentKeyContext() const
{
    KeyContext context;
    context.SelectedLevel = m_selectedLevel;
    context.EditorVisible = m_editor->isVisible();
    context.ImageViewerVisible = m_imageViewer->isVisible();
    context.CanSave = m_commands.CanSave;
    context.UndoEnabled = m_editor->isUndoAvailable();
    context.RedoEnabled = m_editor->isRedoAvailable();
    context.HasSelection = m_editor->hasSelectedText();
    context.ClipboardHasText = !QApplication::clipboard()->text().isEmpty();
    return context;
}

void TMainForm::RunKeyCommand(KeyCommand command)
{
    switch (command) {
    case KeyCommand::OpenEntry:
        TreeTipsClick(false);
        break;
    case KeyCommand::Delete:
        CommandTriggered(Command::Delete);
        break;
    case KeyCommand::Rename:
        CommandTriggered(Command::Rename);
        break;
    case KeyCommand::AddTipFromFile:
        CommandTriggered(Command::AddTipFromFile);
        break;
    case KeyCommand::NewCategory:
        CommandTriggered(Command::NewCategory);
        break;
    case KeyCommand::NewTip:
        CommandTriggered(Command::NewTip);
        break;
    case KeyCommand::FindText:
        CommandTriggered(Command::Find);
        break;
    case KeyCommand::ReplaceText:
        CommandTriggered(Command::Replace);
        break;
    case KeyCommand::SaveChanges:
        SaveChanges1Click();
        break;
    default:
        break; // the editor runs its own editing keys
    }
}

void TMainForm::InstallNavigationKeys()
{
    const auto addKeys = [this](const char *name, const QList<QKeySequence> &keys, void (TMainForm::*handler)()) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    addKeys("MenuKey", {QKeySequence(Qt::Key_F10)}, &TMainForm::DropMainMenu);
    addKeys("ContextMenuKey", {QKeySequence(Qt::SHIFT | Qt::Key_F10)}, &TMainForm::OpenMenuOfFocus);
    addKeys("SwitchPaneKey", {QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
            &TMainForm::SwitchTreeEditorFocus);
    // The editor has Ctrl+Shift+T for a command of its own; here the window's key wins.
    m_editor->installEventFilter(this);
}

void TMainForm::OpenMenuOfFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus == m_editor) {
        const long caret = m_editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
        const QPoint at(int(m_editor->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, caret)),
                        int(m_editor->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, caret) +
                            m_editor->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0UL)));
        m_surfaces->EditorMenu()->popup(m_editor->viewport()->mapToGlobal(at));
    } else if (focus == m_tree) {
        const QRect entry = m_tree->visualRect(m_tree->currentIndex());
        const QPoint at = entry.isValid() ? entry.bottomLeft() + QPoint(16, 0) : QPoint(0, 0);
        m_surfaces->MainMenu()->popup(m_tree->viewport()->mapToGlobal(at));
    } else {
        DropMainMenu();
    }
}

void TMainForm::SwitchTreeEditorFocus()
{
    if (m_pages->currentWidget() != m_tipsPage) {
        m_pages->setCurrentWidget(m_tipsPage);
        m_tree->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    if (!m_tree->hasFocus())
        m_tree->setFocus(Qt::ShortcutFocusReason);
    else if (m_imageViewer->isVisible())
        m_imageViewer->setFocus(Qt::ShortcutFocusReason);
    else if (m_editor->isVisible())
        m_editor->setFocus(Qt::ShortcutFocusReason);
    else if (m_categoryTips->isVisible())
        m_categoryTips->setFocus(Qt::ShortcutFocusReason);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_T)) {
            event->ignore();
            return true;
        }
    }
    // A wider edit panel shows more of a long tip name.
    if (watched == m_editPanel && event->type() == QEvent::Resize && !m_titleText.isEmpty())
        ShowTitle();
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const KeyDecision decision = ResolveKey(KeyArea::Tree, key->key(), key->modifiers(), CurrentKeyContext());
        RunKeyCommand(decision.Command);
        if (decision.Consumed || (!key->text().isEmpty() && TreeDiscardsCharacter(key->text().at(0))))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::CommandTriggered(Command command)
{
    switch (command) {
    case Command::Exit:
        Exit1Click();
        break;
    case Command::ShowToolBar:
        ShowToolBar1Click();
        break;
    case Command::ShowWelcome:
        ShowWelcome1Click();
        break;
    case Command::Save:
        SaveChanges1Click();
        break;
    case Command::UndoAll:
        Reload1Click();
        break;
    case Command::Find:
        m_findDialog->Open();
        break;
    case Command::Replace:
        m_replaceDialog->Open();
        break;
    case Command::Undo:
        m_editor->undo();
        break;
    case Command::Redo:
        m_editor->redo();
        break;
    case Command::Cut:
        m_editor->cut();
        break;
    case Command::Copy:
        m_editor->copy();
        break;
    case Command::Paste:
        m_editor->paste();
        break;
    case Command::DeleteSelection:
        m_editor->DeleteSelection();
        break;
    case Command::SelectAll:
        m_editor->SelectAllText();
        break;
    case Command::NewLanguage:
    case Command::NewCategory:
    case Command::NewTip:
    case Command::AddTipFromFile:
    case Command::Rename:
    case Command::Delete:
        m_searchPanel->Cancel();
        RunArchiveCommand(command);
        break;
    case Command::SearchTips:
        SearchTips1Click();
        break;
    case Command::SaveAsRtf:
        SaveasRTF1Click();
        break;
    case Command::SaveAsHtml:
        SaveasHTML1Click();
        break;
    }
}
