/*
 * Builds the command surfaces: the main popup menu, three tool bars and the editor's popup menu,
 * all made of QActions from NewAction. NewAction turns each trigger into one Triggered signal
 * carrying the command. Actions are stored per surface in arrays indexed by command, and
 * MenuEntry, ToolButton and EditorEntry look them up there. The constructor builds every surface
 * before ApplyCaptions, which sets the texts and skips any lookup that gives no action.
 * SetLevelCaptions later overrides only the Rename and Delete captions.
 */
#include "app/widgets/CommandSurfaces.h"

#include "app/widgets/CommandIcons.h"
#include "localization/MessageTable.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace {

using Group = std::initializer_list<Command>;

// Most captions are component texts, which the language file's component lines translate; only those that are
// also entries of the message table are looked up there (and missed in the log).
QString Translated(const MessageTable &messages, const char *english)
{
    const QString text = QString::fromLatin1(english);
    // A caption that is not in the message table comes back unchanged as its English text.
    return MessageTable::HasEntry(text) ? messages.LookupMessage(text) : text;
}

// The keys of the tree and the editor that run a main-menu command, shown beside its entry.
constexpr std::array<std::pair<Command, const char *>, 8> MainMenuKeys = {{
    {Command::NewTip, "Ctrl+N"},
    {Command::Rename, "F2"},
    {Command::Delete, "Del"},
    {Command::Save, "Ctrl+S"},
    {Command::Find, "Ctrl+F"},
    {Command::Replace, "Ctrl+R"},
    {Command::Undo, "Ctrl+Z"},
    {Command::Redo, "Ctrl+Y"},
}};

// The shortcut is shown in the menu only: the key map of the tree and the editor decides what each key does.
void ShowShortcut(QAction *entry, const char *key)
{
    // The narrow WidgetShortcut context keeps the key from acting window-wide, which leaves the
    // decision to the key map.
    entry->setShortcut(QKeySequence(QLatin1String(key)));
    entry->setShortcutContext(Qt::WidgetShortcut);
}

} // namespace

CommandSurfaces::CommandSurfaces(const MessageTable &messages, QWidget *owner) : QObject(owner), m_messages(messages)
{
    BuildMainMenu(owner);
    BuildToolBars(owner);
    BuildEditorMenu(owner);
    ApplyCaptions();
}

QAction *CommandSurfaces::NewAction(Command command, const char *name, QObject *parent)
{
    // The text is left empty here and filled in by ApplyCaptions once every surface exists.
    auto *action = new QAction(CommandIcon(command), QString(), parent);
    action->setObjectName(QLatin1String(name));
    // The command is captured by value, so each action reports its own command through the shared
    // Triggered signal.
    connect(action, &QAction::triggered, this, [this, command] { emit Triggered(command); });
    return action;
}

void CommandSurfaces::BuildMainMenu(QWidget *owner)
{
    m_mainMenu = new QMenu(owner);
    m_mainMenu->setObjectName(QStringLiteral("PopupMenu1"));
    // Each group becomes a run of entries divided from the next by a separator. A separator is
    // added only once the menu has entries, so none comes before the first group.
    const std::initializer_list<Group> groups = {
        {Command::SearchTips},
        {Command::NewLanguage, Command::NewCategory, Command::NewTip},
        {Command::AddTipFromFile},
        {Command::Rename, Command::Delete},
        {Command::Save, Command::SaveAsRtf, Command::SaveAsHtml},
        {Command::Find, Command::Replace},
        {Command::Undo, Command::Redo, Command::UndoAll},
        {Command::ShowToolBar, Command::ShowWelcome},
        {Command::Exit},
    };
    for (const Group &group : groups) {
        if (!m_mainMenu->isEmpty())
            m_mainMenu->addSeparator();
        for (Command command : group) {
            QAction *entry = NewAction(command, InfoOf(command).MenuEntry, m_mainMenu);
            m_menuEntries[Index(command)] = entry;
            m_mainMenu->addAction(entry);
        }
    }
    // These two entries become checkable and switch to the tick-badge icon, since their checked
    // state must show on the icon itself.
    for (Command command : {Command::ShowToolBar, Command::ShowWelcome}) {
        MenuEntry(command)->setCheckable(true);
        MenuEntry(command)->setIcon(CheckableCommandIcon(command));
    }
    // The shortcuts are set after the loop, because MenuEntry needs the array filled in first.
    for (const auto &[command, key] : MainMenuKeys)
        ShowShortcut(MenuEntry(command), key);
    connect(m_mainMenu, &QMenu::aboutToShow, this, &CommandSurfaces::MainMenuAboutToShow);
}

void CommandSurfaces::BuildToolBars(QWidget *owner)
{
    // nullopt stands for a separator.
    using Item = std::optional<Command>;
    // Three bars: archive commands, find and save commands, and editing commands.
    const std::array<std::vector<Item>, 3> bars = {{
        {Command::NewLanguage, Command::NewCategory, Command::NewTip, Command::AddTipFromFile, std::nullopt,
         Command::Delete, std::nullopt, Command::Rename, Command::SearchTips, std::nullopt, Command::Exit},
        {Command::Find, Command::Replace, Command::Save, Command::SaveAsRtf, Command::SaveAsHtml},
        {Command::Undo, Command::Redo, Command::UndoAll, std::nullopt, Command::Copy, Command::Cut, Command::Paste,
         Command::DeleteSelection, std::nullopt, Command::SelectAll},
    }};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        auto *bar = new QToolBar(owner);
        // Names run ToolBar1 to ToolBar3 from the bar's index; for example, i 0 gives ToolBar1.
        bar->setObjectName(QStringLiteral("ToolBar%1").arg(i + 1));
        bar->setIconSize(QSize(16, 16)); // the tree bar fits the default 260-pixel tree width
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        for (const Item &item : bars[i]) {
            if (!item) {
                bar->addSeparator();
                continue;
            }
            QAction *button = NewAction(*item, InfoOf(*item).ToolButton, bar);
            // Each command appears once across these lists, so every slot holds exactly one
            // button.
            m_buttons[Index(*item)] = button;
            bar->addAction(button);
        }
        m_toolBars[i] = bar;
    }
}

void CommandSurfaces::BuildEditorMenu(QWidget *owner)
{
    m_editorMenu = new QMenu(owner);
    m_editorMenu->setObjectName(QStringLiteral("PopupMenu3"));
    const std::initializer_list<Group> groups = {
        {Command::Undo, Command::Redo},
        {Command::UndoAll},
        {Command::Cut, Command::Copy, Command::Paste, Command::DeleteSelection},
        {Command::SelectAll},
        {Command::Find, Command::Replace},
        {Command::Save},
    };
    for (const Group &group : groups) {
        if (!m_editorMenu->isEmpty())
            m_editorMenu->addSeparator();
        for (Command command : group) {
            const CommandInfo &info = InfoOf(command);
            QAction *entry = NewAction(command, info.EditorEntry, m_editorMenu);
            // Unlike the main menu's fixed key list, editor entries take their shortcut from the
            // command's table entry, when it has one.
            if (info.Shortcut)
                ShowShortcut(entry, info.Shortcut);
            m_editorEntries[Index(command)] = entry;
            m_editorMenu->addAction(entry);
        }
    }
    connect(m_editorMenu, &QMenu::aboutToShow, this, &CommandSurfaces::EditorMenuAboutToShow);
}

void CommandSurfaces::ApplyCaptions()
{
    for (const CommandInfo &info : CommandTable) {
        const QString caption = Translated(m_messages, info.Caption);
        // A null ButtonCaption makes the tool button reuse the menu caption.
        const QString buttonCaption = info.ButtonCaption ? Translated(m_messages, info.ButtonCaption) : caption;
        if (QAction *entry = MenuEntry(info.Id))
            entry->setText(caption);
        if (QAction *entry = EditorEntry(info.Id))
            entry->setText(caption);
        if (QAction *button = ToolButton(info.Id)) {
            button->setText(buttonCaption);
            button->setToolTip(buttonCaption);
            button->setStatusTip(buttonCaption);
        }
    }
}

void CommandSurfaces::SetLevelCaptions(const QString &renameCaption, const QString &deleteCaption)
{
    MenuEntry(Command::Rename)->setText(renameCaption);
    MenuEntry(Command::Delete)->setText(deleteCaption);
    // The buttons keep their text; only the tooltip and status tip take the level's caption. Both
    // commands are present on the main menu and the first tool bar, so these lookups are never
    // empty.
    for (auto [command, caption] : {std::pair{Command::Rename, renameCaption}, {Command::Delete, deleteCaption}}) {
        ToolButton(command)->setToolTip(caption);
        ToolButton(command)->setStatusTip(caption);
    }
}
