/*
 * Works out which tips-page commands are enabled from the selected tree level, then adjusts that
 * state for edits and for the main menu. The flag table pairs each field with its name, so callers
 * can walk all the flags through member pointers.
 */
#include "viewer/CommandState.h"

#include "localization/MessageTable.h"

// Each row pairs a name with the member pointer of the same name. The size is fixed at twenty, so
// a row left out would stay a null entry.
const std::array<CommandFlag, 20> CommandFlags = {{
    {"CanSearchTips", &CommandState::CanSearchTips},
    {"CanNewLanguage", &CommandState::CanNewLanguage},
    {"CanNewCategory", &CommandState::CanNewCategory},
    {"CanNewTip", &CommandState::CanNewTip},
    {"CanAddTipFromFile", &CommandState::CanAddTipFromFile},
    {"CanRename", &CommandState::CanRename},
    {"CanDelete", &CommandState::CanDelete},
    {"CanSave", &CommandState::CanSave},
    {"CanSaveAsRtf", &CommandState::CanSaveAsRtf},
    {"CanSaveAsHtml", &CommandState::CanSaveAsHtml},
    {"CanFind", &CommandState::CanFind},
    {"CanReplace", &CommandState::CanReplace},
    {"CanUndo", &CommandState::CanUndo},
    {"CanRedo", &CommandState::CanRedo},
    {"CanUndoAll", &CommandState::CanUndoAll},
    {"CanDeleteSelection", &CommandState::CanDeleteSelection},
    {"CanSelectAll", &CommandState::CanSelectAll},
    {"CanShowToolBar", &CommandState::CanShowToolBar},
    {"CanShowWelcome", &CommandState::CanShowWelcome},
    {"CanExit", &CommandState::CanExit},
}};

CommandState CommandsForLevel(int selectedLevel, bool treeHasNodes, bool openTipIsImage)
{
    // Levels outside 0 to 2 fold into -1, so 3 or -5 act as nothing selected and enable only the
    // entries that do not depend on the level.
    const int level = IsEntryLevel(selectedLevel) ? selectedLevel : -1;
    const bool entry = level >= 0;
    const bool tip = level == 2;
    CommandState state;
    state.CanSearchTips = treeHasNodes;
    state.CanNewLanguage = true;
    state.CanNewCategory = entry;
    // Offered at a category (1) or a tip (2), not at a language (0) or with nothing selected.
    state.CanNewTip = level == 1 || tip;
    state.CanAddTipFromFile = level == 1 || tip;
    state.CanRename = entry;
    state.CanDelete = entry;
    // An image has no text to export.
    state.CanSaveAsRtf = tip && !openTipIsImage;
    state.CanSaveAsHtml = state.CanSaveAsRtf;
    state.CanFind = tip && !openTipIsImage;
    state.CanReplace = state.CanFind;
    state.CanSelectAll = tip;
    state.CanShowToolBar = true;
    // Welcome is offered at every level except a tip, nothing selected included.
    state.CanShowWelcome = !tip;
    state.CanExit = true;
    return state;
}

void MarkEdited(CommandState &state)
{
    // Both stay on until MarkUnedited clears them; CanUndo and CanRedo come only from
    // MainMenuStates.
    state.CanSave = true;
    state.CanUndoAll = true;
}

void MarkUnedited(CommandState &state)
{
    state.CanSave = false;
    state.CanUndoAll = false;
}

CommandState MainMenuStates(CommandState state, bool onTipsPage, bool editorVisible, bool openTipIsImage,
                            bool undoEnabled, bool redoEnabled)
{
    state.CanFind = editorVisible && !openTipIsImage;
    state.CanReplace = state.CanFind;
    state.CanUndo = undoEnabled;
    state.CanRedo = redoEnabled;
    // Off the tips page, every flag returns to false, Find and Undo just set above included; only
    // Exit keeps its previous value.
    if (!onTipsPage) {
        const bool canExit = state.CanExit;
        state = CommandState();
        state.CanExit = canExit;
    }
    return state;
}

LevelCaptions CaptionsForLevel(int selectedLevel, const MessageTable &messages)
{
    const auto captions = [&messages](const char *rename, const char *remove) {
        return LevelCaptions{messages.LookupMessage(QString::fromLatin1(rename)),
                             messages.LookupMessage(QString::fromLatin1(remove))};
    };
    // This folds levels the same way as CommandsForLevel, so 5 gets the plain Rename/Delete pair.
    switch (IsEntryLevel(selectedLevel) ? selectedLevel : -1) {
    case 0:
        return captions("Rename Language", "Delete Language");
    case 1:
        return captions("Rename Category", "Delete Category");
    case 2:
        return captions("Rename / Properties", "Delete Tip");
    default:
        return captions("Rename", "Delete");
    }
}
