/*
 * Maps a key pressed in the tree or the editor to a command. ResolveKey walks the table from
 * KeyBindings in order and takes the first row of the same area whose key and modifiers match;
 * CommandOf then tests that row's condition against the context. A matching row ends the search
 * even when its condition fails, so a later row with the same key and area is never reached.
 * TreeDiscardsCharacter stands apart: it filters typed characters, not keys.
 */
#include "viewer/KeyMap.h"

namespace {

constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers NoModifier = Qt::NoModifier;
// Only these four count when matching. KeypadModifier and the rest are masked off, so a keypad '+'
// or '-' matches like the main keys.
constexpr Qt::KeyboardModifiers RelevantModifiers =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

bool ConditionHolds(KeyCondition condition, const KeyContext &context)
{
    // The cast turns the default level -1 into a huge unsigned value, so "level <= 2" rejects it:
    // -1 fails, while 0, 1 and 2 pass.
    const unsigned level = static_cast<unsigned>(context.SelectedLevel);
    switch (condition) {
    case KeyCondition::Always:
    // NewByLevel always passes here; CommandOf picks its command from the level afterwards.
    case KeyCondition::NewByLevel:
        return true;
    case KeyCondition::EntrySelected:
    case KeyCondition::EntryLevel:
        return level <= 2;
    case KeyCondition::CategoryOrTip:
        return level == 1 || level == 2;
    case KeyCondition::TextEditorShown:
        return context.EditorVisible && !context.ImageViewerVisible;
    case KeyCondition::CanSave:
        return context.CanSave;
    case KeyCondition::UndoEnabled:
        return context.UndoEnabled;
    case KeyCondition::RedoEnabled:
        return context.RedoEnabled;
    case KeyCondition::HasSelection:
        return context.HasSelection;
    case KeyCondition::ClipboardHasText:
        return context.ClipboardHasText;
    case KeyCondition::Writable:
        return context.EditorWritable;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

KeyCommand CommandOf(const KeyBinding &binding, const KeyContext &context)
{
    if (!ConditionHolds(binding.Condition, context))
        return KeyCommand::None;
    // Every condition except NewByLevel gives the row's own command.
    if (binding.Condition != KeyCondition::NewByLevel)
        return binding.Command;
    if (context.SelectedLevel == 0)
        return KeyCommand::NewCategory;
    if (context.SelectedLevel == 1 || context.SelectedLevel == 2)
        return KeyCommand::NewTip;
    // A level of -1 or above 2 gives None although the row matched, so in the editor the key is
    // still consumed.
    return KeyCommand::None;
}

bool Matches(const KeyBinding &binding, int key, Qt::KeyboardModifiers modifiers)
{
    if (binding.Key != key)
        return false;
    modifiers &= RelevantModifiers;
    // Menu shortcuts need exactly their set. Ctrl+Shift+Z fails the Ctrl+Z Undo row and goes on to
    // the Ctrl+Shift+Z Redo row further down.
    if (binding.EditorMenuShortcut)
        return modifiers == binding.Modifiers;
    // Other rows only need their own modifiers held. Ctrl+Shift+N gives (Ctrl|Shift) & Ctrl ==
    // Ctrl, so the Ctrl+N row matches.
    return (modifiers & binding.Modifiers) == binding.Modifiers;
}

} // namespace

const std::vector<KeyBinding> &KeyBindings()
{
    using A = KeyArea;
    using C = KeyCommand;
    using K = KeyCondition;
    // Built once, on the first call. The order of rows is the order ResolveKey tries them, so an
    // earlier row hides a later one with the same area and key.
    static const std::vector<KeyBinding> bindings = {
        {A::Tree, Qt::Key_Return, NoModifier, C::OpenEntry, K::EntrySelected, false},
        {A::Tree, Qt::Key_Enter, NoModifier, C::OpenEntry, K::EntrySelected, false},
        {A::Tree, Qt::Key_Delete, NoModifier, C::Delete, K::EntryLevel, false},
        {A::Tree, Qt::Key_F2, NoModifier, C::Rename, K::Always, false},
        {A::Tree, Qt::Key_A, Ctrl, C::AddTipFromFile, K::CategoryOrTip, false},
        {A::Tree, Qt::Key_F, Ctrl, C::FindText, K::TextEditorShown, false},
        {A::Tree, Qt::Key_R, Ctrl, C::ReplaceText, K::TextEditorShown, false},
        {A::Tree, Qt::Key_N, Ctrl, C::NewTip, K::NewByLevel, false},
        {A::Tree, Qt::Key_S, Ctrl, C::SaveChanges, K::CanSave, false},

        {A::Editor, Qt::Key_Z, Ctrl, C::Undo, K::UndoEnabled, true},
        {A::Editor, Qt::Key_Y, Ctrl, C::Redo, K::RedoEnabled, true},
        {A::Editor, Qt::Key_X, Ctrl, C::Cut, K::HasSelection, true},
        {A::Editor, Qt::Key_C, Ctrl, C::Copy, K::HasSelection, true},
        {A::Editor, Qt::Key_V, Ctrl, C::Paste, K::ClipboardHasText, true},
        {A::Editor, Qt::Key_A, Ctrl, C::SelectAll, K::Always, true},
        {A::Editor, Qt::Key_F, Ctrl, C::FindText, K::Always, true},
        {A::Editor, Qt::Key_R, Ctrl, C::ReplaceText, K::Always, true},
        {A::Editor, Qt::Key_Z, Ctrl | Qt::ShiftModifier, C::Redo, K::RedoEnabled, false},
        {A::Editor, Qt::Key_F2, NoModifier, C::Rename, K::Always, false},
        {A::Editor, Qt::Key_N, Ctrl, C::NewTip, K::NewByLevel, false},
        {A::Editor, Qt::Key_S, Ctrl, C::SaveChanges, K::CanSave, false},
        // Editor comforts; like the rows above they ignore further modifiers, as "/" and "+" need Shift on many
        // layouts. The keypad's keys count too.
        {A::Editor, Qt::Key_D, Ctrl, C::DuplicateLine, K::Writable, false},
        {A::Editor, Qt::Key_Slash, Ctrl, C::ToggleComment, K::Writable, false},
        {A::Editor, Qt::Key_Plus, Ctrl, C::ZoomIn, K::Always, false},
        {A::Editor, Qt::Key_Equal, Ctrl, C::ZoomIn, K::Always, false},
        {A::Editor, Qt::Key_Minus, Ctrl, C::ZoomOut, K::Always, false},
        {A::Editor, Qt::Key_0, Ctrl, C::ZoomReset, K::Always, false},
    };
    return bindings;
}

KeyDecision ResolveKey(KeyArea area, int key, Qt::KeyboardModifiers modifiers, const KeyContext &context)
{
    for (const KeyBinding &binding : KeyBindings()) {
        if (binding.Area != area || !Matches(binding, key, modifiers))
            continue;
        // The tree's handler runs before the tree; a key with a command in the editor does that command only.
        return {CommandOf(binding, context), area == KeyArea::Editor};
    }
    // No row matched: {None, not consumed}, so the key goes on to the tree or the editor.
    return {};
}

bool TreeDiscardsCharacter(QChar character)
{
    const char16_t code = character.unicode();
    return code == 6 || code == 13 || code == 27;
}
