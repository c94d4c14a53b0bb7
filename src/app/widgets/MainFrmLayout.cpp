// The main window's widgets: pages, panels, tool bars and the status line.
#include "app/Settings.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/HelpPage.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/OpenTipPane.h"
#include "app/widgets/SetupBinding.h"
#include "app/widgets/StatusLine.h"
#include "app/widgets/TipsTreePane.h"
#include "app/widgets/WelcomePanel.h"
#include "controls/widgets/Splites.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "localization/MessageTable.h"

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

// The page is created without a parent. addTab reparents it to the tab widget, which then owns it.
QWidget *NewPage(const char *name)
{
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    return page;
}

// A panel laid out like a small main window, so that its tool bars dock on any side and keep their layout.
QMainWindow *NewDockingPanel(const char *name, QWidget *central)
{
    // A QMainWindow is used because plain widgets cannot host dock areas for tool bars.
    auto *panel = new QMainWindow;
    panel->setObjectName(QLatin1String(name));
    // Qt::Widget turns the QMainWindow into an ordinary child widget instead of a top-level
    // window, so it can sit inside the splitter.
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

    // The tab order is fixed: 0 is the hidden Menu placeholder, then the tips, setup, help and
    // about pages.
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
    // BuildMenuButton parents its holder to m_pages, so it must run after the tab widget exists.
    BuildMenuButton();
    // The stretch factor of 1 gives all extra height to the pages. The status line below keeps its
    // own height.
    layout->addWidget(m_pages, 1);

    m_statusLine = new TStatusLine(central);
    layout->addWidget(m_statusLine);
    setCentralWidget(central);
}

void TMainForm::BuildMenuButton()
{
    auto *holder = new QWidget(m_pages);
    holder->setObjectName(QStringLiteral("AP_Menu"));
    // The sizes fit exactly. The width is 4 + 71 + 4 = 79 from the margins and the button, and the
    // height is 2 + 22 + 0 = 24.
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
    // The menu drops from the button's bottom-left corner. The point (0, height) is mapped to
    // screen coordinates because popup expects global coordinates.
    m_surfaces->MainMenu()->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
}

QWidget *TMainForm::BuildTipsPage()
{
    QWidget *page = NewPage("ATS_Tips");
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new TSplitesSplitter(Qt::Horizontal, page);
    m_splitter->setObjectName(QStringLiteral("Splites1"));
    // Neither side can be dragged shut. With stretch factors 0 and 1, extra width goes to the edit
    // panel and the tree keeps its size.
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
    m_treePane = new TipsTreePane(m_paths, m_messages);
    // m_tree, m_model and m_searchPanel point into the pane, which owns them. Code that uses them
    // needs this method to have run first.
    m_tree = m_treePane->View();
    m_model = m_treePane->Model();
    m_searchPanel = m_treePane->SearchPanel();
    m_treePanel = NewDockingPanel("PanelTree", m_treePane);
    m_treePanel->addToolBar(Qt::TopToolBarArea, m_surfaces->ToolBar(1));
    return m_treePanel;
}

QWidget *TMainForm::BuildEditPanel()
{
    OpenTipSettings settings;
    // Each option is a lambda read whenever the pane asks. It therefore sees the code page,
    // syntax, folder and palette in force at that moment, not their values at build time.
    settings.CodePage = [this] { return m_setupBinding->TipCodePageInForce(); };
    settings.TxtSyntax = [this] { return m_settings.TxtSyntax; };
    settings.ExportFolder = [this] { return m_settings.LastDir; };
    settings.ListPalette = [this] { return m_tree->palette(); };
    m_openTip = new OpenTipPane(m_paths, m_store, m_messages, *m_prompts, *m_surfaces, std::move(settings));
    // m_editor and m_imageViewer point into m_openTip and live as long as it does.
    m_editor = &m_openTip->Editor();
    m_imageViewer = &m_openTip->Viewer();
    connect(&m_openTip->Welcome(), &TWelcomePanel::HideRequested, this, &TMainForm::ShowWelcome1Click);

    m_editPanel = NewDockingPanel("PanelEdit", m_openTip);
    m_editPanel->setMinimumWidth(80);
    m_editPanel->addToolBar(Qt::TopToolBarArea, m_surfaces->ToolBar(2));
    m_editPanel->addToolBar(Qt::TopToolBarArea, m_surfaces->ToolBar(3));
    return m_editPanel;
}
