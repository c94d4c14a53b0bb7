/*
 * Checks how the command router turns a context into the state of the tool buttons and menu
 * entries, and how it sends commands to their handlers. Rig builds the surfaces, an editor and the
 * router with no window around them. It gives every CommandTable entry a handler that counts its
 * runs in runs. Each test first sets a context with SetContext(level, treeEmpty, image, edited) or
 * SetEdited. It then reads the actions' enabled state, their captions, the key context or the
 * counts. The routing tests check that Run, each surface's action and RunKey each reach one
 * handler exactly once, and that the open-entry key becomes a signal rather than a command.
 */
#include "app/widgets/CommandRouter.h"

#include "app/widgets/CommandSurfaces.h"
#include "localization/MessageTable.h"
#include "viewer/KeyMap.h"
#include "viewer/widgets/TipEditor.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <map>

// Declared so that KeyCommand can be used as a QTest data column and read with QFETCH.
Q_DECLARE_METATYPE(KeyCommand)

namespace {

// The router on its own: the surfaces and an editor, with no window around them.
struct Rig
{
    // The first of the two predicates given to the router answers with onTipsPage. The second
    // always answers false.
    explicit Rig(bool onTipsPage = true)
        : surfaces(messages, &owner), editor(messages),
          router(surfaces, editor, messages, {[onTipsPage] { return onTipsPage; }, [] { return false; }}, &owner)
    {
        // Each handler captures this and its own id, so one run adds one to that command's count
        // alone. Because the handlers keep this, a Rig must stay where it was made.
        for (const CommandInfo &info : CommandTable)
            router.SetHandler(info.Id, [this, id = info.Id] { ++runs[id]; });
    }

    // The tool buttons that are on, in table order; the editing ones that follow the editor's actions left out.
    QString EnabledButtons() const
    {
        QStringList names;
        for (const CommandInfo &info : CommandTable) {
            QAction *button = surfaces.ToolButton(info.Id);
            // Entries with no tool button or with an unset Flag are skipped as well.
            if (button && info.Flag && info.Id != Command::Undo && info.Id != Command::Redo && button->isEnabled())
                names << QString::fromLatin1(info.ToolButton);
        }
        // The names are joined by single spaces to match the expected strings in the data rows.
        return names.join(' ');
    }

    // Members are built in the order they are declared, so owner and messages exist before the
    // surfaces, the editor and the router are given them.
    QWidget owner;
    MessageTable messages;
    CommandSurfaces surfaces;
    TipEditor editor;
    CommandRouter router;
    // operator[] starts a missing command's count at zero, so only the commands that ran appear in
    // the map.
    std::map<Command, int> runs;
};

} // namespace

class CommandRouterTest final : public QObject
{
    Q_OBJECT

private slots:
    void ButtonsFollowTheContext_data()
    {
        // Levels in the rows: -1 for nothing selected, 0 for a language, 1 for a category, 2 for a
        // tip. 5 is a level outside these.
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("treeEmpty");
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("nothing selected in an empty archive: only a new language")
            << -1 << true << false << false << "B_NewLanguage B_Exit";
        QTest::newRow("an unknown level counts as nothing selected")
            << 5 << false << false << false << "B_SearchTips B_NewLanguage B_Exit";
        QTest::newRow("a language") << 0 << false << false << false
                                    << "B_SearchTips B_NewLanguage B_NewCategory B_RenameTips B_DeleteTips B_Exit";
        QTest::newRow("a category") << 1 << false << false << false
                                    << "B_SearchTips B_NewLanguage B_NewCategory B_NewTipsTricks B_LoadTips "
                                       "B_RenameTips B_DeleteTips B_Exit";
        QTest::newRow("a text tip") << 2 << false << false << false
                                    << "B_SearchTips B_NewLanguage B_NewCategory B_NewTipsTricks B_LoadTips "
                                       "B_RenameTips B_DeleteTips B_SaveAsRTF B_SaveAsHTML B_FindText B_ReplaceText "
                                       "B_SelAll B_Exit";
        QTest::newRow("an edited text tip can be saved and reloaded")
            << 2 << false << false << true
            << "B_SearchTips B_NewLanguage B_NewCategory B_NewTipsTricks B_LoadTips B_RenameTips B_DeleteTips "
               "B_SaveChanges B_SaveAsRTF B_SaveAsHTML B_FindText B_ReplaceText B_Reload B_SelAll B_Exit";
        // The image row drops the export, find, replace and save buttons that the text tip row
        // has, but keeps B_SelAll.
        QTest::newRow("an image tip is neither searched nor exported")
            << 2 << false << true << false
            << "B_SearchTips B_NewLanguage B_NewCategory B_NewTipsTricks B_LoadTips B_RenameTips B_DeleteTips "
               "B_SelAll B_Exit";
    }
    void ButtonsFollowTheContext()
    {
        QFETCH(int, level);
        QFETCH(bool, treeEmpty);
        QFETCH(bool, image);
        QFETCH(bool, edited);
        QFETCH(QString, enabled);
        Rig rig;
        // Every button on first, so that a state the context leaves alone shows.
        rig.router.SetContext(2, false, false, true);
        rig.router.SetContext(level, treeEmpty, image, edited);
        QCOMPARE(rig.EnabledButtons(), enabled);
        // The key context keeps the level just as it was given, even -1 or 5. CanSave follows
        // edited.
        QCOMPARE(rig.router.CurrentKeyContext().SelectedLevel, level);
        QCOMPARE(rig.router.CurrentKeyContext().CanSave, edited);
    }

    void EditingTurnsSaveOnUntilSaved()
    {
        Rig rig;
        rig.router.SetContext(2, false, false, false);
        // Save and UndoAll follow SetEdited by itself, with no new SetContext.
        rig.router.SetEdited(true);
        QVERIFY(rig.surfaces.ToolButton(Command::Save)->isEnabled());
        QVERIFY(rig.surfaces.ToolButton(Command::UndoAll)->isEnabled());
        QVERIFY(rig.router.CurrentKeyContext().CanSave);
        rig.router.SetEdited(false);
        QVERIFY(!rig.surfaces.ToolButton(Command::Save)->isEnabled());
        QVERIFY(!rig.surfaces.ToolButton(Command::UndoAll)->isEnabled());
    }

    void DeleteSelectionFollowsTheEditorsSelection()
    {
        Rig rig;
        rig.router.SetContext(2, false, false, false);
        rig.editor.setText("one two");
        QAction *button = rig.surfaces.ToolButton(Command::DeleteSelection);
        QVERIFY(!button->isEnabled());
        rig.editor.setSelection(0, 0, 0, 3);
        QVERIFY(button->isEnabled());
        rig.editor.setCursorPosition(0, 1);
        QVERIFY(!button->isEnabled());
    }

    void TheCaptionsFollowTheLevel()
    {
        Rig rig;
        // Level 1 makes the captions name a category in both the menu entry and the tool button's
        // tip.
        rig.router.SetContext(1, false, false, false);
        QCOMPARE(rig.surfaces.MenuEntry(Command::Delete)->text(), QString("Delete Category"));
        QCOMPARE(rig.surfaces.ToolButton(Command::Rename)->toolTip(), QString("Rename Category"));
    }

    void TheMainMenuOffTheTipsPageOffersOnlyExit()
    {
        Rig rig(false);
        rig.router.SetContext(2, false, false, true);
        // Emitted by hand, as opening the menu would. The router then narrows the entries to
        // Exit1, even though the context at 682 had turned everything on.
        emit rig.surfaces.MainMenu()->aboutToShow();
        QStringList enabled;
        for (const CommandInfo &info : CommandTable) {
            if (QAction *entry = rig.surfaces.MenuEntry(info.Id); entry && entry->isEnabled())
                enabled << QString::fromLatin1(info.MenuEntry);
        }
        QCOMPARE(enabled, QStringList{"Exit1"});
    }

    void EveryCommandReachesItsHandlerOnce()
    {
        Rig rig;
        for (const CommandInfo &info : CommandTable) {
            // runs is cleared before each command, so the count shows this command alone.
            rig.runs.clear();
            rig.router.Run(info.Id);
            QCOMPARE(rig.runs, (std::map<Command, int>{{info.Id, 1}}));
            // Each surface that offers the command reaches the same handler, once.
            for (QAction *action : {rig.surfaces.ToolButton(info.Id), rig.surfaces.MenuEntry(info.Id),
                                    rig.surfaces.EditorEntry(info.Id)}) {
                if (!action)
                    continue;
                rig.runs.clear();
                action->setEnabled(true); // a disabled action ignores trigger()
                action->trigger();
                QVERIFY2((rig.runs == std::map<Command, int>{{info.Id, 1}}), qPrintable(action->objectName()));
            }
        }
    }

    // No handler is set, so the check is only that Run and RunKey return without failing.
    void ACommandWithoutAHandlerDoesNothing()
    {
        MessageTable messages;
        QWidget owner;
        CommandSurfaces surfaces(messages, &owner);
        TipEditor editor(messages);
        CommandRouter router(surfaces, editor, messages, {[] { return true; }, [] { return false; }}, &owner);
        router.Run(Command::Exit);
        router.RunKey(KeyCommand::Delete);
    }

    void KeysReachTheirCommands_data()
    {
        QTest::addColumn<KeyCommand>("key");
        QTest::addColumn<int>("command"); // -1: none
        QTest::newRow("Del deletes") << KeyCommand::Delete << int(Command::Delete);
        QTest::newRow("F2 renames") << KeyCommand::Rename << int(Command::Rename);
        QTest::newRow("Ctrl+A in the tree adds from a file")
            << KeyCommand::AddTipFromFile << int(Command::AddTipFromFile);
        QTest::newRow("a new category") << KeyCommand::NewCategory << int(Command::NewCategory);
        QTest::newRow("a new tip") << KeyCommand::NewTip << int(Command::NewTip);
        QTest::newRow("Ctrl+F finds") << KeyCommand::FindText << int(Command::Find);
        QTest::newRow("Ctrl+R replaces") << KeyCommand::ReplaceText << int(Command::Replace);
        QTest::newRow("Ctrl+S saves") << KeyCommand::SaveChanges << int(Command::Save);
        // Undo and ZoomIn reach no router handler. The map stays empty, as for None.
        QTest::newRow("the editor undoes by itself") << KeyCommand::Undo << -1;
        QTest::newRow("the editor zooms by itself") << KeyCommand::ZoomIn << -1;
        QTest::newRow("no command") << KeyCommand::None << -1;
    }
    void KeysReachTheirCommands()
    {
        QFETCH(KeyCommand, key);
        QFETCH(int, command);
        Rig rig;
        QSignalSpy open(&rig.router, &CommandRouter::OpenEntryRequested);
        rig.router.RunKey(key);
        // An empty map stands for no command. Otherwise it holds that one command with one run.
        const std::map<Command, int> expected =
            command < 0 ? std::map<Command, int>{} : std::map<Command, int>{{Command(command), 1}};
        QVERIFY(rig.runs == expected);
        // None of the keys in these rows asks to open an entry.
        QCOMPARE(open.count(), 0);
    }

    void EnterInTheTreeOpensTheEntry()
    {
        Rig rig;
        QSignalSpy open(&rig.router, &CommandRouter::OpenEntryRequested);
        // The editor's OpenEntry request is passed on as OpenEntryRequested, and no command
        // handler runs.
        emit rig.editor.CommandRequested(KeyCommand::OpenEntry);
        QCOMPARE(open.count(), 1);
        QVERIFY(rig.runs.empty());
    }
};

// A full application is needed, since the rig makes widgets, menus and an editor.
QTEST_MAIN(CommandRouterTest)
#include "CommandRouterTest.moc"
