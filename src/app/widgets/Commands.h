#pragma once

#include "viewer/CommandState.h"

#include <QString>

#include <array>

// Every command of the tips page, as offered by the main menu, the tool bars and the editor menu.
enum class Command
{
    SearchTips,
    NewLanguage,
    NewCategory,
    NewTip,
    AddTipFromFile,
    Rename,
    Delete,
    Save,
    SaveAsRtf,
    SaveAsHtml,
    Find,
    Replace,
    Undo,
    Redo,
    UndoAll,
    DeleteSelection,
    SelectAll,
    ShowToolBar,
    ShowWelcome,
    Exit,
    Cut,
    Copy,
    Paste,
};

// Where a command appears and under which names: the names are the objectNames language files address.
struct CommandInfo
{
    Command Id;
    const char *Caption;       // English caption, looked up in the message table
    const char *ButtonCaption; // the tool button's own caption when it differs; else nullptr
    const char *ToolButton;    // nullptr: no tool button
    const char *MenuEntry;     // entry of the main menu; nullptr: none
    const char *EditorEntry;   // entry of the editor menu; nullptr: none
    const char *Shortcut;      // shown in the editor menu
    const char *IconName;      // freedesktop icon name
    bool CommandState::*Flag;  // whether it may run; nullptr: it follows the editor's own action
};

inline constexpr std::array<CommandInfo, 23> CommandTable = {{
    {Command::SearchTips, "Search Tips", nullptr, "B_SearchTips", "SearchTips1", nullptr, nullptr, "system-search",
     &CommandState::CanSearchTips},
    {Command::NewLanguage, "New Language", nullptr, "B_NewLanguage", "NewLanguage1", nullptr, nullptr, "folder-new",
     &CommandState::CanNewLanguage},
    {Command::NewCategory, "New Category", nullptr, "B_NewCategory", "NewCategory1", nullptr, nullptr, "list-add",
     &CommandState::CanNewCategory},
    {Command::NewTip, "New Tip", nullptr, "B_NewTipsTricks", "NewTipsTricks1", nullptr, nullptr, "document-new",
     &CommandState::CanNewTip},
    {Command::AddTipFromFile, "Add Tip From File", "Add Tip From File...", "B_LoadTips", "LoadTips1", nullptr, nullptr,
     "document-open", &CommandState::CanAddTipFromFile},
    {Command::Rename, "Rename / Properties", nullptr, "B_RenameTips", "RenameTips1", nullptr, nullptr,
     "document-properties", &CommandState::CanRename},
    {Command::Delete, "Delete Tip", nullptr, "B_DeleteTips", "DeleteTips1", nullptr, nullptr, "edit-delete",
     &CommandState::CanDelete},
    {Command::Save, "Save Changes", nullptr, "B_SaveChanges", "SaveChanges1", "MenuSaveChanges1", nullptr,
     "document-save", &CommandState::CanSave},
    {Command::SaveAsRtf, "Save as RTF...", nullptr, "B_SaveAsRTF", "SaveasRTF1", nullptr, nullptr, "x-office-document",
     &CommandState::CanSaveAsRtf},
    {Command::SaveAsHtml, "Save as HTML...", nullptr, "B_SaveAsHTML", "SaveasHTML1", nullptr, nullptr, "text-html",
     &CommandState::CanSaveAsHtml},
    {Command::Find, "Find Text...", nullptr, "B_FindText", "FindText1", "MenuFind1", "Ctrl+F", "edit-find",
     &CommandState::CanFind},
    {Command::Replace, "Replace Text...", nullptr, "B_ReplaceText", "ReplaceText1", "MenuReplace1", "Ctrl+R",
     "edit-find-replace", &CommandState::CanReplace},
    {Command::Undo, "Undo", nullptr, "B_UndoEdit", "Undo1", "MenuUndo1", "Ctrl+Z", "edit-undo", &CommandState::CanUndo},
    {Command::Redo, "Redo", nullptr, "B_RedoEdit", "Redo1", "MenuRedo1", "Ctrl+Y", "edit-redo", &CommandState::CanRedo},
    {Command::UndoAll, "Undo ALL Changes", nullptr, "B_Reload", "Reload1", "MenuUndoAll1", nullptr, "document-revert",
     &CommandState::CanUndoAll},
    {Command::DeleteSelection, "Delete Selection", nullptr, "B_DeleteSel", nullptr, "MenuDeleteSel1", nullptr,
     "edit-clear", &CommandState::CanDeleteSelection},
    {Command::SelectAll, "Select All", nullptr, "B_SelAll", nullptr, "MenuSelectAll1", "Ctrl+A", "edit-select-all",
     &CommandState::CanSelectAll},
    {Command::ShowToolBar, "Show ToolBar", nullptr, nullptr, "ShowToolBar1", nullptr, nullptr, "view-list-details",
     &CommandState::CanShowToolBar},
    {Command::ShowWelcome, "Show Welcome Panel", nullptr, nullptr, "ShowWelcome1", nullptr, nullptr, "help-about",
     &CommandState::CanShowWelcome},
    {Command::Exit, "Exit", nullptr, "B_Exit", "Exit1", nullptr, nullptr, "application-exit", &CommandState::CanExit},
    {Command::Cut, "Cut", nullptr, "B_Cut", nullptr, "MenuCut1", "Ctrl+X", "edit-cut", nullptr},
    {Command::Copy, "Copy", nullptr, "B_Copy", nullptr, "MenuCopy1", "Ctrl+C", "edit-copy", nullptr},
    {Command::Paste, "Paste", nullptr, "B_Paste", nullptr, "MenuPaste1", "Ctrl+V", "edit-paste", nullptr},
}};

// InfoOf reads a command's row by its number.
static_assert([] {
    for (std::size_t i = 0; i < CommandTable.size(); ++i) {
        if (static_cast<std::size_t>(CommandTable[i].Id) != i)
            return false;
    }
    return true;
}());

inline const CommandInfo &InfoOf(Command command)
{
    return CommandTable[static_cast<std::size_t>(command)];
}
