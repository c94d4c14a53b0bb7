#pragma once

#include "app/widgets/Commands.h"
#include "localization/InterfaceTexts.h"
#include "localization/LanguageState.h"
#include "setup/Skins.h"
#include "viewer/CommandState.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPixmap>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ArchiveWatch;
class ArchiveHistory;
class SyncBox;
class CommandSurfaces;
class FindReplaceDialog;
class ImageViewer;
class TAboutForm;
class TDialogForm;
class THelpPage;
class TipEditor;
class TipSearchHits;
class TipSearchLog;
class TipSearchPanel;
class TipChangedBar;
class TipCompareWindow;
class TipsTree;
class TipsTreeModel;
class TipsTreePrefetch;
class UpdateCheck;
class WidgetPrompts;
class WindowPresence;
enum class KeyCommand;
struct ArchiveOptions;
struct ArchiveResult;
struct ArchiveSelection;
struct HistoryChange;
struct HistorySettings;
struct SyncOutcome;
struct HelperCredential;
struct KeyContext;
struct PlaceholderFill;
class MessageTable;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSettings;
class QSplitter;
class QTabWidget;
class QTimer;
class QTreeView;
class TPanelMemo;
class CategoryTipsView;
class TSetupPage;
class TStatusLine;
class TWelcomePanel;
struct ArchivePaths;
struct Settings;
struct TipSearchRequest;
struct TipSearchResult;
struct TipSearchScope;
struct TipSearchSummary;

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
    QString UpdateHost() const;
    TDialogForm &NameDialog();
    void FormShow();

    // The tree and the opened entry.
    // What a rebuild keeps of the tree as the user arranged it: the expanded folders and the row at the top.
    struct TreeShape
    {
        QStringList Expanded;
        QString TopPath;
    };
    TreeShape CaptureTreeShape() const;
    void RestoreTreeShape(TreeShape shape, const QString &renamedFrom, const QString &renamedTo);
    /// Starts reading a local archive on a thread of its own; the first full read of the tree takes it.
    void StartTreePrefetch();
    // renamedFrom / renamedTo: the folder selected before a command and the entry it ends on; when the
    // first has gone, its expansion moves to the second.
    /// Reads the whole archive again, or only `changedListings` (RescanTipsFolders) when a command names them.
    void BuildTipsTree(const QString &renamedFrom = {}, const QString &renamedTo = {},
                       const QStringList &changedListings = {});
    /// Puts a scanned tree in the view, keeping its shape, and sets the counts.
    void ShowTree(TipsTree tree, const QString &renamedFrom = {}, const QString &renamedTo = {});
    void RepaintTree(QString path, const QStringList &changedListings = {});
    void ATS_TipsShow();
    void SelectIndex(const QModelIndex &index);
    void TreeTipsClick(bool fromMouse);
    /// After "Cancel" to the save question: the tree back on the open tip, whose edits stay.
    void KeepOpenTip();
    void TreeTipsMouseDown(const QPoint &position);
    void OpenTip(const QString &path);
    /// The open tip's path in the title, the path label and the watch, without reading the tip.
    void ShowOpenTipPath(const QString &path);
    void BuildCategoryTips();
    void ShowCategoryTips(const QModelIndex &category);
    void OpenCategoryTip(const QString &path);
    void ShowTitle();
    void ReopenLastTip();
    void CheckRemoteTipsFolder();

    // Changes that other programs make to the archive (MainFrmWatch.cpp).
    void BuildArchiveWatch();
    void StartArchiveWatch();
    void WatchOpenTip(const QString &path);
    void ArchiveTreeChanged(const QStringList &changedFolders);
    void ApplyPendingTreeChange();
    /// Reads only `changedFolders` again (everything when empty) and keeps the selection where it still exists.
    void RefreshTreeFromDisk(const QStringList &changedFolders);
    void CheckOpenTipOnDisk();
    void ReloadOpenTipInPlace();
    void CompareOpenTip();
    void SaveVanishedTip();
    void ArchiveAvailabilityChanged(bool available, const QString &reason);
    /// False, after telling the user, when the tips folder or the entry `command` would act on has gone.
    bool SelectionStillOnDisk(Command command);

    // Searching the archive.
    void ConnectSearch();
    void SearchTips1Click();
    /// F3 and Shift+F3: in the editor, on to the next or previous hit while results are shown; else F3 searches.
    void SearchKey(bool forward);
    TipSearchScope SelectedSearchScope() const;
    void SearchActiveChanged(bool active);
    void OpenSearchResult(const TipSearchResult &result);
    void SelectSearchHit(const TipSearchResult &result);
    void SearchStarted();
    void SearchFinished(const TipSearchRequest &request, const TipSearchSummary &summary);
    void ShowSearchCount(const TipSearchSummary &summary);
    void SaveSearchOptions();

    // The editor's comforts: word wrap, zoom, the open tip's status (MainFrmEditor.cpp).
    void BuildEditorComforts();
    void ApplyEditorComfortTexts();
    void SaveEditorView();
    void ShowTipStatus();

    // Command states and editing commands.
    void UpdateCommandsForLevel();
    void ApplyCommandState();
    void PopupMenu1Popup();
    void PopupMenu3Popup();
    void AMemo1Change();
    /// False when the tip was not written (refused, or failed with the error shown).
    bool SaveChanges1Click();
    void Reload1Click();
    void RunKeyCommand(KeyCommand command);
    KeyContext CurrentKeyContext() const;
    /// The editing commands whose tool buttons and editor-menu entries follow the editor's own actions.
    std::array<std::pair<Command, QAction *>, 5> EditorActionFollowers() const;
    void ShowAbout(int page);

    // Exporting the open tip with its colours (MainFrmExport.cpp).
    void BuildExportCommands();
    void SaveasHTML1Click();
    void SaveasRTF1Click();
    void ExportOpenTip(bool html);
    void CopyRichText1Click();

    // The interface language.
    void LoadLanguages();
    void ApplyInterfaceLanguage(const QString &language);
    void ShowLanguageChoice();

    // The setup page.
    void BuildSetupPage();
    void SyncFromSetupPage();
    /// The setup page's values, the language and the panels shown, written to the settings file now.
    void StoreSettings();
    void SyncToSetupPage();
    void ApplyCurrentSkin();
    /// "Code page of tips that are not Unicode" with the interface language in force: reaches the editor, the
    /// search and every other reader of tips; the open tip read in the former code page is read again.
    void ApplyTipCodePage();
    /// The code page of tips that are not Unicode: the setup page's choice, or the Automatic one.
    QByteArray TipCodePageInForce() const;

    // Archive commands, and drag and drop.
    void BuildTipDrops();
    ArchiveOptions CurrentArchiveOptions() const;
    ArchiveSelection CurrentSelection() const;
    void RunArchiveCommand(Command command);
    void ApplyArchiveResult(const ArchiveResult &result, const QStringList &changedListings = {});
    void ApplyPlaceholders(const PlaceholderFill &fill);

    // The archive's history and sync (MainFrmHistory.cpp).
    void BuildHistory();
    void HistoryOptionsEdited();
    void ApplyHistorySettings();
    /// Queues one commit of `paths` (absolute, gone ones included) named by `verb` and `named`.
    void RecordHistory(const QString &verb, const QStringList &named, const QStringList &paths);
    /// A command without a value is a drop on the tree.
    void RecordArchiveChange(std::optional<Command> command, const ArchiveSelection &selection,
                             const ArchiveResult &result);
    void RecordHistoryChange(std::optional<HistoryChange> change);
    void ShowHistoryFailure(const QString &reason);
    void BuildHistoryCommands();
    void TipHistory1Click();
    void RestoreTipVersion(const QString &text);
    void SyncArchive1Click();
    /// `asked`: the command, which tells what is missing; else the timer's, which then does nothing.
    void StartSync(bool asked, const HelperCredential *login = nullptr);
    /// At the end: the settings kept, the sync at exit when chosen, every queued commit done.
    void FinishHistory();
    void ShowSyncProgress(int done, int total);
    void SyncFinished(const SyncOutcome &outcome, bool asked);

    void APC1Change(int index);
    void CommandTriggered(Command command);
    void ShowToolBar1Click();
    void ShowWelcome1Click();
    void UpdateWelcomeVisibility();
    void Timer1Timer();
    void ShowClock();
    void ApplyAutostart();
    /// The tray, the hot key and the quick tip wired to the rest of the window (MainFrmHotKey.cpp).
    void ConnectPresence();

    /// The save question for an edited tip. False when the edits stay: "Cancel", or a save that did not happen.
    bool OfferToSaveEdits();
    /// Before a command that opens another entry: the save question, and on NO the tip back as on disk.
    bool SettleEditsFirst();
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
    QLabel *m_treePath = nullptr;
    QLabel *m_title = nullptr;
    QTreeView *m_tree = nullptr;
    TPanelMemo *m_panelMemo = nullptr;
    TWelcomePanel *m_welcome = nullptr;
    CategoryTipsView *m_categoryTips = nullptr;
    TStatusLine *m_statusLine = nullptr;
    CommandSurfaces *m_surfaces = nullptr;
    QTimer *m_timer = nullptr;
    TipsTreeModel *m_model = nullptr;
    TipEditor *m_editor = nullptr;
    QAction *m_wordWrapEntry = nullptr;
    QTimer *m_tipStatusTimer = nullptr;
    ImageViewer *m_imageViewer = nullptr;
    TDialogForm *m_nameDialog = nullptr;
    TAboutForm *m_about = nullptr;
    std::unique_ptr<WidgetPrompts> m_prompts;
    FindReplaceDialog *m_findDialog = nullptr;
    FindReplaceDialog *m_replaceDialog = nullptr;
    UpdateCheck *m_updateCheck = nullptr;
    TSetupPage *m_setup = nullptr;
    ToolStyleId m_toolStyle{};
    CommandState m_commands;
    LanguageState m_language;
    QList<QPixmap> m_flags;
    TabCaptions m_tabCaptions;
    THelpPage *m_helpPage = nullptr;
    QAction *m_copyRichText = nullptr;
    TipSearchPanel *m_searchPanel = nullptr;
    std::unique_ptr<TipSearchLog> m_searchLog;
    std::unique_ptr<TipSearchHits> m_searchHits;
    ArchiveHistory *m_history = nullptr;
    std::unique_ptr<HistorySettings> m_historySettings;
    SyncBox *m_syncBox = nullptr; // made at the first sync

    ArchiveWatch *m_watch = nullptr;
    std::unique_ptr<TipsTreePrefetch> m_prefetch; // the archive, read while the window is built
    QDateTime m_treeReadAt;                       // when the shown tree's full read began
    bool m_created = false;
    bool m_windowPlaced = false;
    bool m_creationQueued = false;
    std::vector<std::function<void()>> m_afterCreation;
    bool m_firstFrameShown = false;
    bool m_watchAfterFirstFrame = false;
    TipChangedBar *m_changedBar = nullptr;
    TipCompareWindow *m_compare = nullptr;
    QStringList m_pendingFolders; // named by changes not yet shown in the tree
    bool m_pendingWholeTree = false;
    bool m_treeChangeQueued = false;
    bool m_archiveAvailable = true;
    std::pair<qint64, qint64> m_keptMineStamp{-1, 0}; // size and time of the file the user kept their text over

    // The opened tip node: node numbers are only comparable within one build of the tree.
    int m_openedNode = -1;
    int m_openedBuild = -1;
    int m_treeBuild = 0;
    QString m_tipFolder;
    QString m_titleText;
    QString m_treeBuiltFrom = QStringLiteral("none");
    bool m_plainTextTip = false;
    bool m_openTipIsImage = false;

    int m_selectedLevel = -1;
    bool m_firstStart = false;
    bool m_showAtStart = true;
    bool m_exiting = false;
    bool m_destroyed = false;

    // Controllers
    WindowPresence *m_presence = nullptr;
};
