// The commands of the tips page wired to what runs them, and the editing commands of the open tip.
#include "app/Settings.h"
#include "app/widgets/ArchiveController.h"
#include "app/widgets/CategoryTips.h"
#include "app/widgets/CommandRouter.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/HistoryController.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/OpenTipPane.h"
#include "app/widgets/PanelMemo.h"
#include "app/widgets/TipsTreePane.h"
#include "archive/TipsTreeModel.h"
#include "dialogs/Prompts.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "localization/MessageTable.h"
#include "viewer/KeyMap.h"
#include "viewer/widgets/FindReplaceDialog.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTreeView>

// Each command the router can raise gets its handler here: editing commands go straight to the
// editor, while saving, reloading, finding and exporting go through the open-tip pane.
void TMainForm::ConnectCommands()
{
    m_router->SetHandler(Command::Exit, [this] { Exit1Click(); });
    m_router->SetHandler(Command::ShowToolBar, [this] { ShowToolBar1Click(); });
    m_router->SetHandler(Command::ShowWelcome, [this] { ShowWelcome1Click(); });
    m_router->SetHandler(Command::Save, [this] { m_openTip->Save(); });
    // Undo All does not step back through the editor's undo history; it reloads the open tip
    // through the pane instead.
    m_router->SetHandler(Command::UndoAll, [this] { m_openTip->Reload(); });
    m_router->SetHandler(Command::Find, [this] { m_openTip->OpenFind(); });
    m_router->SetHandler(Command::Replace, [this] { m_openTip->OpenReplace(); });
    m_router->SetHandler(Command::Undo, [this] { m_editor->undo(); });
    m_router->SetHandler(Command::Redo, [this] { m_editor->redo(); });
    m_router->SetHandler(Command::Cut, [this] { m_editor->cut(); });
    m_router->SetHandler(Command::Copy, [this] { m_editor->copy(); });
    m_router->SetHandler(Command::Paste, [this] { m_editor->paste(); });
    m_router->SetHandler(Command::DeleteSelection, [this] { m_editor->DeleteSelection(); });
    m_router->SetHandler(Command::SelectAll, [this] { m_editor->SelectAllText(); });
    // The six archive commands share one handler, which cancels the search panel before the
    // archive controller runs the command.
    for (Command command : {Command::NewLanguage, Command::NewCategory, Command::NewTip, Command::AddTipFromFile,
                            Command::Rename, Command::Delete}) {
        // The command is captured by value, so each handler keeps its own command after the loop
        // variable is gone.
        m_router->SetHandler(command, [this, command] {
            m_searchPanel->Cancel();
            m_archive->Run(command);
        });
    }
    m_router->SetHandler(Command::SearchTips, [this] { SearchTips1Click(); });
    m_router->SetHandler(Command::SaveAsRtf, [this] { m_openTip->ExportAs(false); });
    m_router->SetHandler(Command::SaveAsHtml, [this] { m_openTip->ExportAs(true); });
    // The tree pane is the context object, so this connection is dropped when the pane is
    // destroyed.
    connect(m_router, &CommandRouter::OpenEntryRequested, m_treePane, [this] { m_treePane->ChooseCurrent(false); });
}

void TMainForm::UpdateCommandsForLevel()
{
    // An entry just opened holds no edits: they were saved or dropped before it opened.
    m_router->SetContext(m_openTip->Level(), m_treePane->IsEmpty(), m_openTip->IsImage(), false);
}

void TMainForm::InstallNavigationKeys()
{
    // Each call builds a window-level action with the given keys and handler. Adding it to the
    // window makes the keys work without any menu entry.
    const auto addKeys = [this](const char *name, const QList<QKeySequence> &keys, void (TMainForm::*handler)()) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        // With a window shortcut context, the keys fire wherever the focus is inside the window,
        // including the tree and the editor.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    addKeys("MenuKey", {QKeySequence(Qt::Key_F10)}, &TMainForm::DropMainMenu);
    addKeys("ContextMenuKey", {QKeySequence(Qt::SHIFT | Qt::Key_F10)}, &TMainForm::OpenMenuOfFocus);
    addKeys("SwitchPaneKey", {QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
            &TMainForm::SwitchTreeEditorFocus);
    // The editor has Ctrl+Shift+T for a command of its own; here the window's key wins.
    m_editor->installEventFilter(this);
}

void TMainForm::OpenMenuOfFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus == m_editor) {
        const long caret = m_editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
        // The menu's point is the caret's x, and the caret line's y plus the first line's height.
        // So the menu opens just below the caret line. For example, a caret at (120, 40) with a
        // 16-pixel line height gives (120, 56) in viewport coordinates.
        const QPoint at(int(m_editor->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, caret)),
                        int(m_editor->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, caret) +
                            m_editor->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0UL)));
        m_surfaces->EditorMenu()->popup(m_editor->viewport()->mapToGlobal(at));
    } else if (focus == m_tree) {
        const QRect entry = m_tree->visualRect(m_tree->currentIndex());
        // With no current entry the rectangle is invalid and the menu opens at the viewport's
        // top-left corner. Otherwise it opens 16 pixels to the right of the entry's bottom-left
        // corner.
        const QPoint at = entry.isValid() ? entry.bottomLeft() + QPoint(16, 0) : QPoint(0, 0);
        m_surfaces->MainMenu()->popup(m_tree->viewport()->mapToGlobal(at));
    } else {
        DropMainMenu();
    }
}

void TMainForm::SwitchTreeEditorFocus()
{
    // From any other page the key first brings up the tips page with the tree focused.
    if (m_pages->currentWidget() != m_tipsPage) {
        m_pages->setCurrentWidget(m_tipsPage);
        m_tree->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    // On the tips page the key toggles between the tree and the first visible content pane: the
    // image viewer, then the editor, then the category list. If the tree has focus and none of
    // them is visible, nothing changes.
    if (!m_tree->hasFocus())
        m_tree->setFocus(Qt::ShortcutFocusReason);
    else if (m_imageViewer->isVisible())
        m_imageViewer->setFocus(Qt::ShortcutFocusReason);
    else if (m_editor->isVisible())
        m_editor->setFocus(Qt::ShortcutFocusReason);
    else if (m_openTip->CategoryList().isVisible())
        m_openTip->CategoryList().setFocus(Qt::ShortcutFocusReason);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // Ignoring the ShortcutOverride and returning true keeps the editor from claiming
    // Ctrl+Shift+T. The key then reaches the window's action and switches panes.
    if (watched == m_editor && event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_T)) {
            event->ignore();
            return true;
        }
    }
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Every tree key press is passed to the router with whatever command the resolver picked.
        // The event is swallowed only when the decision consumes it or the typed character is one
        // the tree must discard; any other key goes on to the tree's own navigation.
        const KeyDecision decision =
            ResolveKey(KeyArea::Tree, key->key(), key->modifiers(), m_router->CurrentKeyContext());
        m_router->RunKey(decision.Command);
        if (decision.Consumed || (!key->text().isEmpty() && TreeDiscardsCharacter(key->text().at(0))))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
