#pragma once

#include <QString>

#include <array>

class MessageTable;

// Whether each command of the tips page may run. The command router keeps one and pushes it onto the tool
// buttons and menu entries.
struct CommandState
{
    bool CanSearchTips = false;
    bool CanNewLanguage = false;
    bool CanNewCategory = false;
    bool CanNewTip = false;
    bool CanAddTipFromFile = false;
    bool CanRename = false;
    bool CanDelete = false;
    bool CanSave = false;
    bool CanSaveAsRtf = false;
    bool CanSaveAsHtml = false;
    bool CanFind = false;
    bool CanReplace = false;
    bool CanUndo = false;
    bool CanRedo = false;
    bool CanUndoAll = false;
    bool CanDeleteSelection = false;
    bool CanSelectAll = false;
    bool CanShowToolBar = false;
    bool CanShowWelcome = false;
    bool CanExit = false;

    bool operator==(const CommandState &) const = default;
};

// The twenty flags with their names, for tables and tests.
struct CommandFlag
{
    const char *Name; // e.g. "CanSave"
    bool CommandState::*Flag;
};
extern const std::array<CommandFlag, 20> CommandFlags;

/// 0 language, 1 category, 2 tip; any other value, -1 included, is "nothing selected".
inline bool IsEntryLevel(int selectedLevel)
{
    return static_cast<unsigned>(selectedLevel) <= 2;
}

/// The flags after an entry of `selectedLevel` was opened: the level table, with `CanSearchTips` from
/// `treeHasNodes` and Find/Replace off for an image tip. Save, Undo, Redo, Undo ALL Changes and Delete
/// Selection are always off here; editing turns them on.
CommandState CommandsForLevel(int selectedLevel, bool treeHasNodes, bool openTipIsImage);

/// The editor is shown only for a tip; the image viewer too for an image tip (decided when the tip opens).
inline bool EditorShownForLevel(int selectedLevel)
{
    return selectedLevel == 2;
}

/// What a text change does to the flags: the tip counts as edited until it is saved, reloaded or left.
void MarkEdited(CommandState &state);

/// After Save Changes or Undo ALL Changes succeeded.
void MarkUnedited(CommandState &state);

/// The enabled states of the main menu's entries when it opens: Find/Replace only with the editor shown and
/// a text tip in it; off the tips page every entry but Exit is disabled. `undoEnabled` and `redoEnabled` are
/// the editor's action states.
CommandState MainMenuStates(CommandState state, bool onTipsPage, bool editorVisible, bool openTipIsImage,
                            bool undoEnabled, bool redoEnabled);

// The English captions of the rename and delete entries, which follow the level.
struct LevelCaptions
{
    QString Rename;
    QString Delete;
};

/// "Rename Language"/"Delete Language" for 0 … "Rename"/"Delete" for nothing selected, through LookupMessage.
LevelCaptions CaptionsForLevel(int selectedLevel, const MessageTable &messages);
