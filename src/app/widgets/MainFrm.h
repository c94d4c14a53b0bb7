#pragma once

#include "app/widgets/Commands.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class ArchiveController;
class OpenTipPane;
class TipsTreePane;
struct TreeEntry;
class SetupBinding;
class CommandRouter;
class SearchController;
class HistoryController;
class CommandSurfaces;
class ImageViewer;
class TAboutForm;
class TDialogForm;
class THelpPage;
class TipEditor;
class TipSearchPanel;
class TipsTreeModel;
class UpdateCheck;
class WidgetPrompts;
class WindowPresence;
struct ArchiveResult;
class MessageTable;
class QPushButton;
class QSettings;
class QSplitter;
class QTabWidget;
class QTimer;
class QTreeView;
class TSetupPage;
class TStatusLine;
struct ArchivePaths;
struct Settings;

// The main window: owns the widgets and the shared state, and hands each command to its subsystem.
class TMainForm final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainForm)

public:
    /// Whole: every widget is made in the constructor. FrameFirst: the constructor reads the settings and
    /// places the window; the widgets are made once its first frame is on the screen, or by CompleteCreate.
    enum class Creation
    {
        Whole,
        FrameFirst
    };

    TMainForm(ArchivePaths &paths, Settings &settings, QSettings &store, MessageTable &messages,
              const QStringList &arguments, Creation creation = Creation::Whole, QWidget *parent = nullptr);
    ~TMainForm() override;

    /// Makes the widgets now if they are not made yet, and then runs what waited for them.
    void CompleteCreate();
    bool IsCreated() const { return m_created; }
    /// Runs `step` from the event loop once the widgets are made: at once if they are.
    void WhenCreated(std::function<void()> step);

    bool IsFirstStart() const { return m_firstStart; }

    /// False when the program was started by the autostart entry with "Start minimized" on.
    bool ShowAtStart() const { return m_showAtStart; }

    /// What the hot key and SNV --show do: the window to the front with the search field focused and its query
    /// selected; with `search`, `searchText` replaces the query.
    void ShowQuickTip(const QString &searchText, bool search);

    /// Ends the program whatever `Close` says: closes the window by its rules, then quits.
    void Exit1Click();

    /// Hides the window behind the tray icon; where the desktop has no tray, minimises it instead.
    void HideToTray();

    /// A start by the autostart entry with "Start minimized": straight to the tray, the timer running.
    void StartInTray();
    /// The tray, the hot key and the command lines of later starts; null until the widgets are made.
    WindowPresence *Presence() const { return m_presence; }

    QTabWidget *PageControl() const { return m_pages; }
    CommandSurfaces *Surfaces() const { return m_surfaces; }
    TStatusLine *StatusLine() const { return m_statusLine; }
    TipSearchPanel *SearchPanel() const { return m_searchPanel; }

signals:
    /// The window's first frame with its widgets is on the screen; what a start can put off until then runs now.
    void FirstFrameShown();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Creation, in the order of the start-up.
    void FormCreateFrame(const QStringList &arguments);
    void FormCreate();
    void ShowMadeWidgets();
    /// Makes the widgets for input that came before them; true when the input was passed on to them.
    bool CreateForInput(QEvent *event);
    void BuildPages();
    QWidget *BuildTipsPage();
    QWidget *BuildTreePanel();
    QWidget *BuildEditPanel();
    void BuildMenuButton();
    /// The main menu as the Menu button drops it down (F10 does the same).
    void DropMainMenu();
    /// F10, Shift+F10, F6 and Ctrl+Shift+T: the menus and the move between tree and editor from the keyboard.
    void InstallNavigationKeys();
    void OpenMenuOfFocus();
    void SwitchTreeEditorFocus();
    void ApplyWindowSettings();
    void PlaceWindow();
    void RestoreToolBarLayout();

    void BuildViews();
    void ConnectViews();
    /// The tree, the open tip and the archive: who chose what, and what follows a change on disk.
    void ConnectTips();
    /// The setup page's settings, the skin, the colours, the language and the code page reach the window here.
    void ConnectSetup();
    void ConnectArchive();
    void ShowChosenEntry(const TreeEntry &entry);
    void ApplyArchiveChange(const ArchiveResult &result, const QStringList &changedListings);
    void RefreshTreeFromDisk(const QStringList &changedFolders);
    void ShowAvailability(bool available, const QString &reason);
    QString UpdateHost() const;
    TDialogForm &NameDialog();
    void FormShow();

    // Searching the archive.
    void ConnectSearch();
    void SearchTips1Click();

    // Command states and editing commands.
    void ConnectCommands();
    void UpdateCommandsForLevel();
    void ShowAbout(int page);

    // The archive's history and sync (MainFrmHistory.cpp).
    void ConnectHistory();

    void APC1Change(int index);
    void ShowToolBar1Click();
    void ShowWelcome1Click();
    void Timer1Timer();
    void ShowClock();
    /// The tray, the hot key and the quick tip wired to the rest of the window (MainFrmHotKey.cpp).
    void ConnectPresence();

    void FormDestroy();

    ArchivePaths &m_paths;
    Settings &m_settings;
    QSettings &m_store;
    MessageTable &m_messages;

    QTabWidget *m_pages = nullptr;
    QWidget *m_tipsPage = nullptr;
    QWidget *m_lastPage = nullptr;
    QPushButton *m_menuButton = nullptr;
    QMainWindow *m_treePanel = nullptr;
    QMainWindow *m_editPanel = nullptr;
    QSplitter *m_splitter = nullptr;
    QTreeView *m_tree = nullptr;
    TStatusLine *m_statusLine = nullptr;
    CommandSurfaces *m_surfaces = nullptr;
    QTimer *m_timer = nullptr;
    TipsTreeModel *m_model = nullptr;
    TipEditor *m_editor = nullptr;
    ImageViewer *m_imageViewer = nullptr;
    TDialogForm *m_nameDialog = nullptr;
    TAboutForm *m_about = nullptr;
    std::unique_ptr<WidgetPrompts> m_prompts;
    UpdateCheck *m_updateCheck = nullptr;
    TSetupPage *m_setup = nullptr;
    THelpPage *m_helpPage = nullptr;
    TipSearchPanel *m_searchPanel = nullptr;

    bool m_created = false;
    bool m_windowPlaced = false;
    bool m_creationQueued = false;
    std::vector<std::function<void()>> m_afterCreation;
    bool m_firstFrameShown = false;

    bool m_firstStart = false;
    bool m_showAtStart = true;
    bool m_exiting = false;
    bool m_destroyed = false;

    // Controllers
    SetupBinding *m_setupBinding = nullptr;
    CommandRouter *m_router = nullptr;
    TipsTreePane *m_treePane = nullptr;
    OpenTipPane *m_openTip = nullptr;
    ArchiveController *m_archive = nullptr;
    SearchController *m_searchController = nullptr;
    HistoryController *m_historyController = nullptr;
    WindowPresence *m_presence = nullptr;
};
