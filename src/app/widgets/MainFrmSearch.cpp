// The window's wiring of the search: the panel above the tree, its results opened in the tree and the editor.
#include "app/Settings.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/OpenTipPane.h"
#include "app/widgets/SearchController.h"
#include "app/widgets/StatusLine.h"
#include "app/widgets/TipsTreePane.h"
#include "archive/TipsTree.h"
#include "archive/TipsTreeModel.h"
#include "viewer/TipSearch.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QAction>
#include <QTabWidget>
#include <QTreeView>

void TMainForm::ConnectSearch()
{
    // The first lambda gives the path of the tree's current item. The second gives the open tip's
    // path only while the pane shows that tip's text, and an empty string otherwise.
    m_searchController = new SearchController(
        *m_searchPanel, *m_editor, m_settings, m_store, m_messages, m_paths,
        [this] { return m_model->data(m_tree->currentIndex(), TipsTreeModel::PathRole).toString(); },
        [this] { return m_openTip->ShowsTextOf(m_openTip->Path()) ? m_openTip->Path() : QString(); }, this);
    // Both actions are added to the window so their shortcuts, in Qt's default window context,
    // fire wherever the focus is inside it.
    addAction(m_searchController->ForwardKey());
    addAction(m_searchController->BackKey());
    // The options button shows the Search Tips picture of the skin in force.
    QAction *button = m_surfaces->ToolButton(Command::SearchTips);
    m_searchPanel->SetOptionsIcon(button->icon());
    // QAction::changed fires when the tool button's icon changes, so a skin switch reaches the
    // options button as well.
    connect(button, &QAction::changed, m_searchPanel,
            [this, button] { m_searchPanel->SetOptionsIcon(button->icon()); });
    connect(m_searchPanel, &TipSearchPanel::Closed, this, [this] { m_tree->setFocus(Qt::OtherFocusReason); });
    connect(m_searchController, &SearchController::TipsPageWanted, this, [this] {
        if (m_pages->currentWidget() != m_tipsPage)
            m_pages->setCurrentWidget(m_tipsPage);
    });
    connect(m_searchController, &SearchController::ActiveChanged, this, [this](bool active) {
        // The tree is hidden while a search is active. When the search ends, panel 0 gets the tree
        // counts back in place of the result count.
        m_tree->setVisible(!active);
        if (!active)
            m_statusLine->SetPanelText(0, m_treePane->CountsText());
    });
    connect(m_searchController, &SearchController::CountChanged, this,
            [this](const QString &text) { m_statusLine->SetPanelText(0, text); });
    connect(m_searchController, &SearchController::StatusText, this,
            [this](const QString &text) { m_statusLine->SetPanelText(1, text); });
    connect(m_searchController, &SearchController::ResultChosen, this, [this](const TipSearchResult &result) {
        // Choose returns false when the path has no node in the tree. The tree is then rebuilt
        // once and the choice retried; if it fails again, nothing more is done.
        if (!m_treePane->Choose(result.Path())) {
            // The tip came after the tree was built.
            m_treePane->Rebuild();
            m_treePane->Choose(result.Path());
        }
    });
}

void TMainForm::SearchTips1Click()
{
    m_searchController->SearchTips();
}
