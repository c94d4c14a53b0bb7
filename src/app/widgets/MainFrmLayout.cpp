// The main window's widgets: pages, panels, tool bars and the status line.
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/HelpPage.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/PanelMemo.h"
#include "app/widgets/StatusLine.h"
#include "app/widgets/WelcomePanel.h"
#include "controls/widgets/Splites.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/TipChangedBar.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QWidget *NewPage(const char *name)
{
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    return page;
}

QLabel *NewHtmlLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::RichText);
    label->setContentsMargins(6, 0, 6, 0);
    return label;
}

// A panel laid out like a small main window, so that its tool bars dock on any side and keep their layout.
QMainWindow *NewDockingPanel(const char *name, QWidget *central)
{
    auto *panel = new QMainWindow;
    panel->setObjectName(QLatin1String(name));
    panel->setWindowFlags(Qt::Widget);
    panel->setCentralWidget(central);
    return panel;
}

} // namespace

void TMainForm::BuildPages()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(0);

    m_pages = new QTabWidget(central);
    m_pages->setObjectName(QStringLiteral("APC1"));
    m_pages->setMinimumSize(724, 400);
    m_pages->setDocumentMode(true);
    m_pages->addTab(NewPage("ATS_Menu"), QString(22, QLatin1Char(' ')));
    m_tipsPage = BuildTipsPage();
    m_pages->addTab(m_tipsPage, QStringLiteral("TIPS LIST"));
    m_pages->addTab(NewPage("ATS_Setup"), QStringLiteral("SETUP"));
    m_helpPage = new THelpPage(m_messages);
    m_pages->addTab(m_helpPage, QStringLiteral("HELP"));
    m_pages->addTab(NewPage("ATS_About"), QStringLiteral("ABOUT..."));
    // The Menu button takes the first tab's place, so a click on it can never switch pages.
    m_pages->setTabEnabled(0, false);
    m_pages->setTabVisible(0, false);
    BuildMenuButton();
    layout->addWidget(m_pages, 1);

    m_statusLine = new TStatusLine(central);
    layout->addWidget(m_statusLine);
    setCentralWidget(central);
}

void TMainForm::BuildMenuButton()
{
    auto *holder = new QWidget(m_pages);
    holder->setObjectName(QStringLiteral("AP_Menu"));
    holder->setFixedSize(79, 24);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(4, 2, 4, 0);
    m_menuButton = new QPushButton(QStringLiteral("Menu"), holder);
    m_menuButton->setObjectName(QStringLiteral("B_Menu"));
    m_menuButton->setFixedSize(71, 22);
    layout->addWidget(m_menuButton);
    m_pages->setCornerWidget(holder, Qt::TopLeftCorner);
    connect(m_menuButton, &QPushButton::clicked, this, &TMainForm::DropMainMenu);
}

void TMainForm::DropMainMenu()
{
    m_surfaces->MainMenu()->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
}

QWidget *TMainForm::BuildTipsPage()
{
    QWidget *page = NewPage("ATS_Tips");
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new TSplitesSplitter(Qt::Horizontal, page);
    m_splitter->setObjectName(QStringLiteral("Splites1"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(BuildTreePanel());
    m_splitter->addWidget(BuildEditPanel());
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    layout->addWidget(m_splitter);
    return page;
}

QWidget *TMainForm::BuildTreePanel()
{
    auto *area = new QWidget;
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_treePath = NewHtmlLabel("HT_Tree", area);
    m_treePath->setFixedHeight(18);
    layout->addWidget(m_treePath);
    m_searchPanel = new TipSearchPanel(m_messages, area);
    layout->addWidget(m_searchPanel);
    m_tree = new QTreeView(area);
    m_tree->setObjectName(QStringLiteral("TreeTips"));
    m_tree->setMinimumWidth(30);
    m_tree->setFont(
        QFont(QStringList{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")}, 9));
    m_tree->setHeaderHidden(true);
    m_tree->setIndentation(19);
    m_tree->setUniformRowHeights(true);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_tree, 1);

    m_treePanel = NewDockingPanel("PanelTree", area);
    m_treePanel->addToolBar(Qt::TopToolBarArea, m_surfaces->ToolBar(1));
    return m_treePanel;
}

QWidget *TMainForm::BuildEditPanel()
{
    auto *area = new QWidget;
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title = NewHtmlLabel("HT_Title", area);
    m_title->setMinimumHeight(22);
    layout->addWidget(m_title);
    m_changedBar = new TipChangedBar(m_messages, area);
    layout->addWidget(m_changedBar);
    m_panelMemo = new TPanelMemo(area);
    layout->addWidget(m_panelMemo, 1);

    m_welcome = new TWelcomePanel;
    m_panelMemo->SetWelcome(m_welcome);
    connect(m_welcome, &TWelcomePanel::HideRequested, this, &TMainForm::ShowWelcome1Click);

    m_editPanel = NewDockingPanel("PanelEdit", area);
    m_editPanel->setMinimumWidth(80);
    m_editPanel->addToolBar(Qt::TopToolBarArea, m_surfaces->ToolBar(2));
    m_editPanel->addToolBar(Qt::TopToolBarArea, m_surfaces->ToolBar(3));
    return m_editPanel;
}
