#pragma once

#include <QChar>
#include <Qt>

#include <vector>

// The commands a key can start in the tree or in the editor.
enum class KeyCommand
{
    None,
    OpenEntry,
    Delete,
    Rename,
    AddTipFromFile,
    NewCategory,
    NewTip,
    FindText,
    ReplaceText,
    SaveChanges,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    DuplicateLine,
    ToggleComment,
    ZoomIn,
    ZoomOut,
    ZoomReset,
};

enum class KeyArea
{
    Tree,
    Editor,
};

// What must hold for a bound key to run its command.
enum class KeyCondition
{
    Always,
    EntrySelected,   // any tree entry is selected
    EntryLevel,      // the selected level is 0, 1 or 2
    CategoryOrTip,   // the selected level is 1 or 2
    TextEditorShown, // the editor is visible and the image viewer hidden
    CanSave,
    UndoEnabled,
    RedoEnabled,
    HasSelection,
    ClipboardHasText,
    NewByLevel, // level 0: New Category; level 1 or 2: New Tip; otherwise nothing
    Writable,   // the editor takes edits: not read-only
};

// One row of the key map. Editor-menu shortcuts need exactly their modifiers (as menu shortcuts do); the
// other rows need their modifiers held and ignore the rest ("Ctrl+N" also answers Shift+Ctrl+N).
struct KeyBinding
{
    KeyArea Area;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    KeyCommand Command;
    KeyCondition Condition;
    bool EditorMenuShortcut; // consumed by its (possibly disabled) entry of the editor menu
};

/// The key map of the tree and of the editor, in the order the rows are tried.
const std::vector<KeyBinding> &KeyBindings();

// What the conditions are tested on.
struct KeyContext
{
    int SelectedLevel = -1;
    bool EditorVisible = false;
    bool ImageViewerVisible = false;
    bool CanSave = false;
    bool UndoEnabled = false;
    bool RedoEnabled = false;
    bool HasSelection = false;
    bool ClipboardHasText = false;
    bool EditorWritable = false;
};

// The outcome of a key: the command to run (None: nothing) and whether the key stops there. A key that is
// not consumed goes on to the tree or the editor as usual.
struct KeyDecision
{
    KeyCommand Command = KeyCommand::None;
    bool Consumed = false;

    bool operator==(const KeyDecision &) const = default;
};

/// Example: in the editor, Ctrl+Y with nothing to redo is {None, consumed}; in the tree, Ctrl+N with a
/// language selected is {NewCategory, not consumed}, since the tree sees its keys after the handler.
KeyDecision ResolveKey(KeyArea area, int key, Qt::KeyboardModifiers modifiers, const KeyContext &context);

/// The tree drops the characters of Ctrl+F (6), Enter (13) and Esc (27), so that its type-ahead search never
/// reacts to them.
bool TreeDiscardsCharacter(QChar character);
