#pragma once

#include "app/widgets/Commands.h"

#include <QObject>

#include <array>

class MessageTable;
class QAction;
class QMenu;
class QToolBar;
class QWidget;

// The main menu, the three tool bars and the editor menu, built from the command table. Each surface has its
// own actions (named as language files address them); all of them report the same command.
class CommandSurfaces final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommandSurfaces)

public:
    CommandSurfaces(const MessageTable &messages, QWidget *owner);

    QMenu *MainMenu() const { return m_mainMenu; }
    QMenu *EditorMenu() const { return m_editorMenu; }
    QToolBar *ToolBar(int number) const { return m_toolBars.at(number - 1); }

    QAction *ToolButton(Command command) const { return m_buttons[Index(command)]; }
    QAction *MenuEntry(Command command) const { return m_menuEntries[Index(command)]; }
    QAction *EditorEntry(Command command) const { return m_editorEntries[Index(command)]; }

    /// The captions that follow the selected level: main-menu entries, and the tool buttons' hints.
    void SetLevelCaptions(const QString &renameCaption, const QString &deleteCaption);

    /// Sets every caption from the command table through the message table; language files may change them
    /// afterwards.
    void ApplyCaptions();

signals:
    void Triggered(Command command);
    void MainMenuAboutToShow();
    void EditorMenuAboutToShow();

private:
    static std::size_t Index(Command command) { return static_cast<std::size_t>(command); }
    QAction *NewAction(Command command, const char *name, QObject *parent);
    void BuildMainMenu(QWidget *owner);
    void BuildToolBars(QWidget *owner);
    void BuildEditorMenu(QWidget *owner);

    const MessageTable &m_messages;
    QMenu *m_mainMenu = nullptr;
    QMenu *m_editorMenu = nullptr;
    std::array<QToolBar *, 3> m_toolBars{};
    std::array<QAction *, CommandTable.size()> m_buttons{};
    std::array<QAction *, CommandTable.size()> m_menuEntries{};
    std::array<QAction *, CommandTable.size()> m_editorEntries{};
};
