/*
 * Checks the pure functions of the viewer's command layer. CommandsForLevel builds a CommandState,
 * MarkEdited and MarkUnedited change it, and MainMenuStates narrows it for the main menu.
 * CaptionsForLevel reads a MessageTable, ResolveKey looks keys up in the KeyBindings table, and
 * the help lines and TreeDiscardsCharacter are checked as well. OnFlags turns a whole state into
 * the names of its set flags in CommandFlags order, so one string compares all flags at once.
 * Levels are -1 for nothing selected, 0 for a language, 1 for a category and 2 for a tip.
 * KeyContext rows are written as space-separated words, so each row names only the conditions that
 * hold.
 */
#include "viewer/CommandState.h"

#include "localization/InterfaceTexts.h"
#include "localization/MessageTable.h"
#include "viewer/KeyMap.h"

#include <QMap>
#include <QTest>

#include <algorithm>

// Registered so that these types can serve as columns of QTest data tables and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(KeyArea)
Q_DECLARE_METATYPE(KeyCommand)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// The names of the flags that are on, in table order.
QStringList OnFlags(const CommandState &state)
{
    QStringList names;
    // CommandFlags pairs each name with a pointer to a bool member; state.*flag.Flag reads that
    // member of the given state.
    for (const CommandFlag &flag : CommandFlags) {
        if (state.*flag.Flag)
            names << QString::fromLatin1(flag.Name);
    }
    return names;
}

} // namespace

class CommandStateTest final : public QObject
{
    Q_OBJECT

private slots:
    void FlagsByLevel_data()
    {
        // image says whether the selected tip is shown as a picture; on is the expected OnFlags
        // result joined with spaces.
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("image");
        QTest::addColumn<QString>("on");
        // Every row passes true as the second argument of CommandsForLevel, so CanSearchTips is on
        // throughout; a language allows no new tip and no adding from a file.
        QTest::newRow("language") << 0 << false
                                  << "CanSearchTips CanNewLanguage CanNewCategory CanRename CanDelete CanShowToolBar "
                                     "CanShowWelcome CanExit";
        QTest::newRow("category") << 1 << false
                                  << "CanSearchTips CanNewLanguage CanNewCategory CanNewTip CanAddTipFromFile "
                                     "CanRename CanDelete CanShowToolBar CanShowWelcome CanExit";
        // Compared with a category, a text tip loses CanShowWelcome and gains the save-as, find,
        // replace and select-all flags.
        QTest::newRow("text tip") << 2 << false
                                  << "CanSearchTips CanNewLanguage CanNewCategory CanNewTip CanAddTipFromFile "
                                     "CanRename CanDelete CanSaveAsRtf CanSaveAsHtml CanFind CanReplace "
                                     "CanSelectAll CanShowToolBar CanExit";
        // Compared with a text tip, an image tip drops CanSaveAsRtf, CanSaveAsHtml, CanFind and
        // CanReplace but keeps CanSelectAll.
        QTest::newRow("image tip can be neither searched nor exported")
            << 2 << true
            << "CanSearchTips CanNewLanguage CanNewCategory CanNewTip CanAddTipFromFile CanRename CanDelete "
               "CanSelectAll CanShowToolBar CanExit";
        // With nothing selected only the flags that need no entry stay on: search, new language,
        // toolbar, welcome and exit.
        QTest::newRow("nothing selected")
            << -1 << false << "CanSearchTips CanNewLanguage CanShowToolBar CanShowWelcome CanExit";
        // Level 7 yields the same flags as -1, so a level outside 0 to 2 such as this one is
        // treated as no selection.
        QTest::newRow("an unknown level counts as nothing")
            << 7 << false << "CanSearchTips CanNewLanguage CanShowToolBar CanShowWelcome CanExit";
    }
    void FlagsByLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, image);
        QFETCH(QString, on);
        // Joining the names with spaces makes their order part of the check, and that order is the
        // order of CommandFlags.
        QCOMPARE(OnFlags(CommandsForLevel(level, true, image)).join(' '), on);
    }

    void SearchTipsFollowsTheTree()
    {
        // With nothing selected, the second argument alone decides CanSearchTips.
        QVERIFY(!CommandsForLevel(-1, false, false).CanSearchTips);
        QVERIFY(CommandsForLevel(-1, true, false).CanSearchTips);
    }

    void EditingTurnsSaveOnUntilSavedOrLeft()
    {
        // Editing marks apply to a state already built for a tip; save and undo-all are off until
        // MarkEdited.
        CommandState state = CommandsForLevel(2, true, false);
        MarkEdited(state);
        QVERIFY(state.CanSave && state.CanUndoAll);
        MarkUnedited(state);
        QVERIFY(!state.CanSave && !state.CanUndoAll);
        MarkEdited(state);
        // A fresh state for the same level starts unedited, whatever was marked on an earlier
        // state.
        QCOMPARE(CommandsForLevel(2, true, false).CanSave, false); // opening an entry again clears it
    }

    void MainMenuOffTheTipsPageOffersOnlyExit()
    {
        CommandState state = CommandsForLevel(2, true, false);
        MarkEdited(state);
        // With the first flag false the state shrinks to CanExit alone, even though this state was
        // marked edited.
        QCOMPARE(OnFlags(MainMenuStates(state, false, true, false, true, true)), QStringList{"CanExit"});
        // With the first flag true, find, undo and save carry through from the state while redo
        // stays off for these arguments.
        const CommandState onTips = MainMenuStates(state, true, true, false, true, false);
        QVERIFY(onTips.CanFind && onTips.CanUndo && !onTips.CanRedo && onTips.CanSave);
        // The later flags can each turn find or replace off on their own; only these two
        // combinations are checked.
        QVERIFY(!MainMenuStates(state, true, false, false, false, false).CanFind);
        QVERIFY(!MainMenuStates(state, true, true, true, false, false).CanReplace);
    }

    void CaptionsFollowTheLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("rename");
        QTest::addColumn<QString>("remove");
        // Rename and Delete captions name the kind of entry selected; a tip's rename caption also
        // offers its properties.
        QTest::newRow("language") << 0 << "Rename Language"
                                  << "Delete Language";
        QTest::newRow("category") << 1 << "Rename Category"
                                  << "Delete Category";
        QTest::newRow("tip") << 2 << "Rename / Properties"
                             << "Delete Tip";
        // With nothing selected the captions carry no level word.
        QTest::newRow("nothing") << -1 << "Rename"
                                 << "Delete";
    }
    void CaptionsFollowTheLevel()
    {
        QFETCH(int, level);
        QFETCH(QString, rename);
        QFETCH(QString, remove);
        // A MessageTable with no translation set gives the default texts.
        const MessageTable messages;
        const LevelCaptions captions = CaptionsForLevel(level, messages);
        QCOMPARE(captions.Rename, rename);
        QCOMPARE(captions.Delete, remove);
    }

    void CaptionsAreTranslated()
    {
        MessageTable messages;
        // Setting message 1 as well shows that only message 34 reaches the Delete caption of a
        // tip.
        messages.SetTranslation(1, "ZOR");
        messages.SetTranslation(34, "Tipp löschen");
        QCOMPARE(CaptionsForLevel(2, messages).Delete, QString("Tipp löschen"));
    }

    void Keys_data()
    {
        QTest::addColumn<KeyArea>("area");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("context"); // flags that hold: editor image save undo redo selection clipboard
        QTest::addColumn<KeyCommand>("command");
        // consumed says whether the key map keeps the key; in the editor a shortcut is consumed
        // even when its command resolves to None.
        QTest::addColumn<bool>("consumed");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const KeyArea tree = KeyArea::Tree;
        const KeyArea editor = KeyArea::Editor;
        using C = KeyCommand;
        // Tree rows never consume a key, whatever command they resolve to.
        QTest::newRow("tree: Enter opens the selected entry")
            << tree << int(Qt::Key_Return) << none << 1 << "" << C::OpenEntry << false;
        QTest::newRow("tree: keypad Enter opens too")
            << tree << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 2 << "" << C::OpenEntry
            << false;
        QTest::newRow("tree: Enter with nothing selected")
            << tree << int(Qt::Key_Return) << none << -1 << "" << C::None << false;
        QTest::newRow("tree: Del deletes a tip")
            << tree << int(Qt::Key_Delete) << none << 2 << "" << C::Delete << false;
        QTest::newRow("tree: Del with nothing selected does nothing")
            << tree << int(Qt::Key_Delete) << none << -1 << "" << C::None << false;
        QTest::newRow("tree: F2 renames") << tree << int(Qt::Key_F2) << none << 0 << "" << C::Rename << false;
        QTest::newRow("tree: Ctrl+A on a category adds a tip from a file")
            << tree << int(Qt::Key_A) << ctrl << 1 << "" << C::AddTipFromFile << false;
        QTest::newRow("tree: Ctrl+A on a language does nothing")
            << tree << int(Qt::Key_A) << ctrl << 0 << "" << C::None << false;
        // Without Ctrl, A resolves to nothing, which leaves the letter to the tree.
        QTest::newRow("tree: plain A is type-ahead") << tree << int(Qt::Key_A) << none << 1 << "" << C::None << false;
        QTest::newRow("tree: Ctrl+F with a text tip shown")
            << tree << int(Qt::Key_F) << ctrl << 2 << "editor" << C::FindText << false;
        // Find from the tree needs the editor visible and no image shown.
        QTest::newRow("tree: Ctrl+F with an image shown does nothing")
            << tree << int(Qt::Key_F) << ctrl << 2 << "editor image" << C::None << false;
        QTest::newRow("tree: Ctrl+R with the editor hidden does nothing")
            << tree << int(Qt::Key_R) << ctrl << 1 << "" << C::None << false;
        QTest::newRow("tree: Ctrl+N on a language makes a category")
            << tree << int(Qt::Key_N) << ctrl << 0 << "" << C::NewCategory << false;
        QTest::newRow("tree: Ctrl+N on a tip makes a tip")
            << tree << int(Qt::Key_N) << ctrl << 2 << "" << C::NewTip << false;
        // Ctrl+Shift+N acts as Ctrl+N; on a category, level 1, it makes a tip.
        QTest::newRow("tree: Shift is not examined for Ctrl+N")
            << tree << int(Qt::Key_N) << ctrlShift << 1 << "" << C::NewTip << false;
        QTest::newRow("tree: Ctrl+N with nothing selected does nothing")
            << tree << int(Qt::Key_N) << ctrl << -1 << "" << C::None << false;
        QTest::newRow("tree: Ctrl+S without edits does nothing")
            << tree << int(Qt::Key_S) << ctrl << 2 << "" << C::None << false;
        QTest::newRow("tree: Ctrl+S with edits saves")
            << tree << int(Qt::Key_S) << ctrl << 2 << "save" << C::SaveChanges << false;
        // Undo is resolved only in the editor, even when undo is possible.
        QTest::newRow("tree: Ctrl+Z is not the tree's")
            << tree << int(Qt::Key_Z) << ctrl << 2 << "undo" << C::None << false;

        // Enter and Del resolve to None and are not consumed, so the editor receives them.
        QTest::newRow("editor: Enter is the editor's own")
            << editor << int(Qt::Key_Return) << none << 2 << "" << C::None << false;
        QTest::newRow("editor: Del is the editor's own")
            << editor << int(Qt::Key_Delete) << none << 2 << "" << C::None << false;
        QTest::newRow("editor: F2 renames") << editor << int(Qt::Key_F2) << none << 2 << "" << C::Rename << true;
        QTest::newRow("editor: Ctrl+A selects all")
            << editor << int(Qt::Key_A) << ctrl << 2 << "" << C::SelectAll << true;
        QTest::newRow("editor: Ctrl+Z undoes") << editor << int(Qt::Key_Z) << ctrl << 2 << "undo" << C::Undo << true;
        // A shortcut whose command cannot act is still consumed in the editor; only its command is
        // None.
        QTest::newRow("editor: Ctrl+Z with nothing to undo is swallowed")
            << editor << int(Qt::Key_Z) << ctrl << 2 << "" << C::None << true;
        // Ctrl+Y needs redo in the context, and undo alone is not enough.
        QTest::newRow("editor: Ctrl+Y with nothing to redo is swallowed")
            << editor << int(Qt::Key_Y) << ctrl << 2 << "undo" << C::None << true;
        QTest::newRow("editor: Shift+Ctrl+Z redoes")
            << editor << int(Qt::Key_Z) << ctrlShift << 2 << "redo" << C::Redo << true;
        QTest::newRow("editor: Shift+Ctrl+Z with nothing to redo is swallowed")
            << editor << int(Qt::Key_Z) << ctrlShift << 2 << "undo" << C::None << true;
        QTest::newRow("editor: Ctrl+X without a selection is swallowed")
            << editor << int(Qt::Key_X) << ctrl << 2 << "" << C::None << true;
        QTest::newRow("editor: Ctrl+C copies a selection")
            << editor << int(Qt::Key_C) << ctrl << 2 << "selection" << C::Copy << true;
        QTest::newRow("editor: Ctrl+V pastes text")
            << editor << int(Qt::Key_V) << ctrl << 2 << "clipboard" << C::Paste << true;
        // In the editor, find ignores the selected level, while in the tree it needs a tip level
        // and a visible editor.
        QTest::newRow("editor: Ctrl+F finds even with no tip level")
            << editor << int(Qt::Key_F) << ctrl << -1 << "" << C::FindText << true;
        QTest::newRow("editor: Ctrl+R replaces")
            << editor << int(Qt::Key_R) << ctrl << 2 << "" << C::ReplaceText << true;
        QTest::newRow("editor: Ctrl+N on a tip makes a tip")
            << editor << int(Qt::Key_N) << ctrl << 2 << "" << C::NewTip << true;
        QTest::newRow("editor: Ctrl+S without edits is swallowed")
            << editor << int(Qt::Key_S) << ctrl << 2 << "" << C::None << true;
        QTest::newRow("editor: Ctrl+S with edits saves")
            << editor << int(Qt::Key_S) << ctrl << 2 << "save" << C::SaveChanges << true;
        // An extra Alt makes Ctrl+A no shortcut at all, and the key is not consumed.
        QTest::newRow("editor: Alt+Ctrl+A is no menu shortcut")
            << editor << int(Qt::Key_A) << (ctrl | Qt::AltModifier) << 2 << "" << C::None << false;
        QTest::newRow("editor: Ctrl+D duplicates")
            << editor << int(Qt::Key_D) << ctrl << 2 << "writable" << C::DuplicateLine << true;
        // Duplicating and comment toggling need a writable tip; without writable they are consumed
        // as None.
        QTest::newRow("editor: Ctrl+D in a read-only tip is swallowed")
            << editor << int(Qt::Key_D) << ctrl << 2 << "" << C::None << true;
        QTest::newRow("editor: Ctrl+/ toggles the comment")
            << editor << int(Qt::Key_Slash) << ctrl << 2 << "writable" << C::ToggleComment << true;
        QTest::newRow("editor: Shift+Ctrl+/ too, as / needs Shift on some layouts")
            << editor << int(Qt::Key_Slash) << ctrlShift << 2 << "writable" << C::ToggleComment << true;
        QTest::newRow("editor: Ctrl+/ in a read-only tip is swallowed")
            << editor << int(Qt::Key_Slash) << ctrl << 2 << "" << C::None << true;
        // Plus is given with Ctrl+Shift, and the empty context shows that zoom needs no writable
        // tip.
        QTest::newRow("editor: Ctrl+Plus zooms in, also read-only")
            << editor << int(Qt::Key_Plus) << ctrlShift << 2 << "" << C::ZoomIn << true;
        QTest::newRow("editor: Ctrl+= zooms in")
            << editor << int(Qt::Key_Equal) << ctrl << 2 << "" << C::ZoomIn << true;
        QTest::newRow("editor: Ctrl+Minus zooms out")
            << editor << int(Qt::Key_Minus) << ctrl << 2 << "" << C::ZoomOut << true;
        QTest::newRow("editor: Ctrl+0 zooms back")
            << editor << int(Qt::Key_0) << ctrl << 2 << "" << C::ZoomReset << true;
        // Without Ctrl the slash is ordinary text, neither resolved nor consumed.
        QTest::newRow("editor: a plain slash is typed")
            << editor << int(Qt::Key_Slash) << none << 2 << "writable" << C::None << false;
        // Ctrl+D belongs to the editor only; in the tree it passes through untouched.
        QTest::newRow("tree: Ctrl+D is the tree's own")
            << tree << int(Qt::Key_D) << ctrl << 2 << "writable" << C::None << false;
    }
    void Keys()
    {
        QFETCH(KeyArea, area);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, level);
        QFETCH(QString, context);
        QFETCH(KeyCommand, command);
        QFETCH(bool, consumed);
        // Each KeyContext flag is true only if its word appears in the row's context.
        const QStringList holds = context.split(' ', Qt::SkipEmptyParts);
        KeyContext keyContext;
        keyContext.SelectedLevel = level;
        keyContext.EditorVisible = holds.contains("editor");
        keyContext.ImageViewerVisible = holds.contains("image");
        keyContext.CanSave = holds.contains("save");
        keyContext.UndoEnabled = holds.contains("undo");
        keyContext.RedoEnabled = holds.contains("redo");
        keyContext.HasSelection = holds.contains("selection");
        keyContext.ClipboardHasText = holds.contains("clipboard");
        keyContext.EditorWritable = holds.contains("writable");
        const KeyDecision decision = ResolveKey(area, key, modifiers, keyContext);
        QCOMPARE(decision.Command, command);
        QCOMPARE(decision.Consumed, consumed);
    }

    // Only rows marked EditorMenuShortcut count, in table order; such a row with modifiers other
    // than plain Ctrl adds a marker that spoils the comparison.
    void EditorMenuShortcutsAreTheEightOfTheMenu()
    {
        QStringList shortcuts;
        for (const KeyBinding &binding : KeyBindings()) {
            if (binding.EditorMenuShortcut && binding.Modifiers == Qt::ControlModifier)
                shortcuts << QStringLiteral("Ctrl+") + QChar(binding.Key);
            else if (binding.EditorMenuShortcut)
                shortcuts << QStringLiteral("unexpected modifiers");
        }
        QCOMPARE(shortcuts,
                 (QStringList{"Ctrl+Z", "Ctrl+Y", "Ctrl+X", "Ctrl+C", "Ctrl+V", "Ctrl+A", "Ctrl+F", "Ctrl+R"}));
    }

    void NoKeyOfTheMapIsShadowedByAnEarlierRow()
    {
        // Each row is reached by its own key: a new key that clashed with an older one would never act.
        KeyContext everything;
        // Every condition holds, so a row can miss its own command only when an earlier row takes
        // the same key.
        everything.SelectedLevel = 2;
        everything.EditorVisible = everything.CanSave = everything.UndoEnabled = everything.RedoEnabled = true;
        everything.HasSelection = everything.ClipboardHasText = everything.EditorWritable = true;
        for (const KeyBinding &binding : KeyBindings()) {
            if (binding.Condition == KeyCondition::NewByLevel)
                continue; // one row, two commands by level
            const KeyDecision decision = ResolveKey(binding.Area, binding.Key, binding.Modifiers, everything);
            // The message gives the key code in hex to name the failing row.
            QVERIFY2(decision.Command == binding.Command, qPrintable(QString::number(binding.Key, 16)));
        }
    }

    void TheHelpListSaysWhatEachKeyDoes()
    {
        // What each description of the help list means; a key's line must name what the key map makes that key do
        // in the tree or in the editor.
        const QMap<int, QList<KeyCommand>> meanings = {
            {92, {KeyCommand::FindText}},
            {93, {KeyCommand::ReplaceText}},
            {94, {KeyCommand::Undo}},
            {95, {KeyCommand::Redo}},
            {96, {KeyCommand::SaveChanges}},
            {97, {KeyCommand::NewTip, KeyCommand::NewCategory}},
            {98, {KeyCommand::AddTipFromFile}},
            {99, {KeyCommand::Delete}},
            {100, {KeyCommand::Rename}},
            {101, {}}, // F3: the window's search key, which the key map leaves alone
            {109, {}}, // deleting a line: the editor component's own key
        };
        // The same all-true context as above, so a key is refused only by its own area, never by a
        // missing condition.
        KeyContext everything;
        everything.SelectedLevel = 2;
        everything.EditorVisible = everything.CanSave = everything.UndoEnabled = everything.RedoEnabled = true;
        everything.HasSelection = everything.ClipboardHasText = everything.EditorWritable = true;
        // The help lines come from the default texts; the first line is skipped and empty lines
        // are passed over.
        const QStringList lines = SecondHelpLines(MessageTable());
        int keys = 0;
        for (const QString &line : lines.mid(1)) {
            if (line.isEmpty())
                continue;
            // The key sits between <B> and </B> and the description follows the last '>'; a line
            // whose bold part is Ctrl F gives the key words Ctrl and F.
            const QString key = line.section("<B>", 1).section("</B>", 0, 0);
            const QString description = line.section('>', -1);
            // The description is matched against each known message's default text; a line
            // matching none fails.
            const auto meaning = std::find_if(meanings.keyValueBegin(), meanings.keyValueEnd(), [&](const auto &entry) {
                return MessageTable::DefaultText(entry.first) == description;
            });
            QVERIFY2(meaning != meanings.keyValueEnd(), qPrintable(key + ": " + description));
            Qt::KeyboardModifiers modifiers;
            int code = 0;
            // Ctrl and Shift add modifiers, Del is Key_Delete, F followed by a number is that
            // function key, and any other word is a letter from its first character. For F3,
            // Key_F1 + 3 - 1 gives Key_F3; a lone F stays a letter because of the size check.
            for (const QString &part : key.split(' ')) {
                if (part == "Ctrl")
                    modifiers |= Qt::ControlModifier;
                else if (part == "Shift")
                    modifiers |= Qt::ShiftModifier;
                else if (part == "Del")
                    code = Qt::Key_Delete;
                else if (part.startsWith('F') && part.size() > 1)
                    code = Qt::Key_F1 + part.mid(1).toInt() - 1;
                else
                    code = Qt::Key_A + (part.at(0).unicode() - 'A');
            }
            QList<KeyCommand> done;
            // Collects what the key does in the tree and in the editor, skipping None.
            for (const KeyArea area : {KeyArea::Tree, KeyArea::Editor}) {
                const KeyCommand command = ResolveKey(area, code, modifiers, everything).Command;
                if (command != KeyCommand::None)
                    done << command;
            }
            const QList<KeyCommand> &meant = (*meaning).second;
            // An empty meaning requires the key to do nothing in either area; otherwise at least
            // one resolved command must be among the meant ones.
            const bool agree =
                meant.isEmpty() ? done.isEmpty() : std::any_of(done.begin(), done.end(), [&](KeyCommand command) {
                    return meant.contains(command);
                });
            QVERIFY2(agree, qPrintable(key + " does not do what its help line says: " + description));
            ++keys;
        }
        // Twelve key lines in all, so a help line that is dropped or added is caught.
        QCOMPARE(keys, 12);
    }

    void TreeDiscardsControlCharacters()
    {
        // Codes 6, 13 and 27 are discarded by the tree, while 10 and a letter are kept.
        QVERIFY(TreeDiscardsCharacter(QChar(6)));
        QVERIFY(TreeDiscardsCharacter(QChar(13)));
        QVERIFY(TreeDiscardsCharacter(QChar(27)));
        QVERIFY(!TreeDiscardsCharacter(QChar('a')));
        QVERIFY(!TreeDiscardsCharacter(QChar(10)));
    }
};

QTEST_GUILESS_MAIN(CommandStateTest)
#include "CommandStateTest.moc"
