#pragma once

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
};

inline constexpr std::array<CommandInfo, 23> CommandTable = {{
    {Command::SearchTips, "Search Tips", nullptr, "B_SearchTips", "SearchTips1", nullptr, nullptr, "system-search"},
    {Command::NewLanguage, "New Language", nullptr, "B_NewLanguage", "NewLanguage1", nullptr, nullptr, "folder-new"},
    {Command::NewCategory, "New Category", nullptr, "B_NewCategory", "NewCategory1", nullptr, nullptr, "list-add"},
    {Command::NewTip, "New Tip", nullptr, "B_NewTipsTricks", "NewTipsTricks1", nullptr, nullptr, "document-new"},
    {Command::AddTipFromFile, "Add Tip From File", "Add Tip From File...", "B_LoadTips", "LoadTips1", nullptr, nullptr,
     "document-open"},
    {Command::Rename, "Rename / Properties", nullptr, "B_RenameTips", "RenameTips1", nullptr, nullptr,
     "document-properties"},
    {Command::Delete, "Delete Tip", nullptr, "B_DeleteTips", "DeleteTips1", nullptr, nullptr, "edit-delete"},
    {Command::Save, "Save Changes", nullptr, "B_SaveChanges", "SaveChanges1", "MenuSaveChanges1", nullptr,
     "document-save"},
    {Command::SaveAsRtf, "Save as RTF...", nullptr, "B_SaveAsRTF", "SaveasRTF1", nullptr, nullptr, "x-office-document"},
    {Command::SaveAsHtml, "Save as HTML...", nullptr, "B_SaveAsHTML", "SaveasHTML1", nullptr, nullptr, "text-html"},
    {Command::Find, "Find Text...", nullptr, "B_FindText", "FindText1", "MenuFind1", "Ctrl+F", "edit-find"},
    {Command::Replace, "Replace Text...", nullptr, "B_ReplaceText", "ReplaceText1", "MenuReplace1", "Ctrl+R",
     "edit-find-replace"},
    {Command::Undo, "Undo", nullptr, "B_UndoEdit", "Undo1", "MenuUndo1", "Ctrl+Z", "edit-undo"},
    {Command::Redo, "Redo", nullptr, "B_RedoEdit", "Redo1", "MenuRedo1", "Ctrl+Y", "edit-redo"},
    {Command::UndoAll, "Undo ALL Changes", nullptr, "B_Reload", "Reload1", "MenuUndoAll1", nullptr, "document-revert"},
    {Command::DeleteSelection, "Delete Selection", nullptr, "B_DeleteSel", nullptr, "MenuDeleteSel1", nullptr,
     "edit-clear"},
    {Command::SelectAll, "Select All", nullptr, "B_SelAll", nullptr, "MenuSelectAll1", "Ctrl+A", "edit-select-all"},
    {Command::ShowToolBar, "Show ToolBar", nullptr, nullptr, "ShowToolBar1", nullptr, nullptr, "view-list-details"},
    {Command::ShowWelcome, "Show Welcome Panel", nullptr, nullptr, "ShowWelcome1", nullptr, nullptr, "help-about"},
    {Command::Exit, "Exit", nullptr, "B_Exit", "Exit1", nullptr, nullptr, "application-exit"},
    {Command::Cut, "Cut", nullptr, "B_Cut", nullptr, "MenuCut1", "Ctrl+X", "edit-cut"},
    {Command::Copy, "Copy", nullptr, "B_Copy", nullptr, "MenuCopy1", "Ctrl+C", "edit-copy"},
    {Command::Paste, "Paste", nullptr, "B_Paste", nullptr, "MenuPaste1", "Ctrl+V", "edit-paste"},
}};

inline const CommandInfo &InfoOf(Command command)
{
    return CommandTable[static_cast<std::size_t>(command)];
}
