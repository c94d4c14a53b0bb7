#include "app/widgets/MainFrm.h"

#include "about/MakerSettings.h"
#include "about/widgets/AboutFrm.h"
#include "app/Settings.h"
#include "app/SystemHelpers.h"
#include "app/widgets/CategoryTips.h"
#include "app/widgets/CommandRouter.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/ForceForeground.h"
#include "app/widgets/HistoryController.h"
#include "app/widgets/OpenTipPane.h"
#include "app/widgets/SetupBinding.h"
#include "app/widgets/StatusLine.h"
#include "app/widgets/TipsTreePane.h"
#include "app/widgets/TrayIcon.h"
#include "app/widgets/WelcomePanel.h"
#include "app/widgets/WindowPlacement.h"
#include "app/widgets/WindowPresence.h"
#include "archive/ArchivePaths.h"
#include "archive/FileTypes.h"
#include "archive/TemporaryFiles.h"
#include "archive/TipTemplates.h"
#include "archive/TipsTreeModel.h"
#include "archive/TipsTreePrefetch.h"
#include "controls/AppIdentity.h"
#include "controls/widgets/HtmlItemDelegate.h"
#include "dialogs/SaveQuestion.h"
#include "dialogs/widgets/DialogFrm.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "history/ArchiveHistory.h"
#include "history/HistorySettings.h"
#include "localization/LanguageFile.h"
#include "localization/MessageTable.h"
#include "localization/widgets/WindowLanguage.h"
#include "setup/widgets/SetupPage.h"
#include "update/UpdateCheck.h"
#include "update/UpdateServer.h"
#include "update/UpdateTimer.h"
#include "viewer/TipSearchLog.h"
#include "viewer/widgets/EditorActions.h"
#include "viewer/widgets/FindReplaceDialog.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipSearchHits.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QSessionManager>
#include <QSettings>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QWindow>

namespace {

const QColor WindowColour(213, 221, 234);

// Small enough for any screen, large enough that the pages keep their own minimum and that the three tool
// bars show every button side by side, with the tree at its tool bar's width.
QSize MinimumWindowSize(const QWidget &window, CommandSurfaces &surfaces)
{
    const int toolBars = surfaces.ToolBar(1)->sizeHint().width() + SplitterWidth +
                         surfaces.ToolBar(2)->sizeHint().width() + surfaces.ToolBar(3)->sizeHint().width();
    return QSize(640, 416).expandedTo(window.minimumSizeHint()).expandedTo(QSize(toolBars, 0));
}

// The tool-bar layout of the tree panel and of the edit panel, kept beside the settings.
const std::array<std::pair<const char *, int>, 2> DockSections = {{{"Dock1", 1}, {"Dock2", 2}}};

} // namespace

TMainForm::TMainForm(ArchivePaths &paths, Settings &settings, QSettings &store, MessageTable &messages,
                     const QStringList &arguments, Creation creation, QWidget *parent)
    : QMainWindow(parent), m_paths(paths), m_settings(settings), m_store(store), m_messages(messages)
{
    FormCreateFrame(arguments);
    if (creation == Creation::Whole)
        CompleteCreate();
    else
        PlaceWindow();
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

void TMainForm::FormCreateFrame(const QStringList &arguments)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(AppIdentity::ApplicationTitle);
    setMinimumSize(640, 416);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, WindowColour);
    setPalette(colours);

    m_firstStart = RunSettingsStartup(m_settings, m_store, ScreenEnvironment());
    m_showAtStart =
        !(arguments.size() > 1 && arguments.at(1).toLower() == QLatin1String("auto") && m_settings.Minimized);
}

void TMainForm::CompleteCreate()
{
    if (m_created)
        return;
    FormCreate();
    m_created = true;
    if (isVisible()) {
        // The frame is already on the screen: its widgets show now, and FormShow runs as the window's show
        // would have run it, so that input that made this happen finds them ready.
        ShowMadeWidgets();
        FormShow();
        update(); // its next frame, the first with the widgets, tells FirstFrameShown
    }
    for (std::function<void()> &step : std::exchange(m_afterCreation, {}))
        QTimer::singleShot(0, this, std::move(step));
}

void TMainForm::ShowMadeWidgets()
{
    // A widget put in a layout of a window on the screen would be placed and shown only from the event loop.
    layout()->activate();
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !(child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            child->show();
    }
    // The focus goes where the window's activation would have put it.
    if (isActiveWindow()) {
        QWidget *focused = focusWidget();
        if (focused && focused->isVisible())
            focused->setFocus(Qt::ActiveWindowFocusReason);
        else
            focusNextChild();
    }
}

bool TMainForm::CreateForInput(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: // comes before its key press, which then finds the widgets
        CompleteCreate();
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        CompleteCreate();
        if (QWidget *focused = QApplication::focusWidget(); focused && focused != this) {
            QCoreApplication::sendEvent(focused, event);
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: {
        CompleteCreate();
        // Through the window again, which gives it to the widget under the pointer.
        const std::unique_ptr<QEvent> copy(event->clone());
        if (windowHandle())
            QCoreApplication::sendEvent(windowHandle(), copy.get());
        return true;
    }
    default:
        return false;
    }
}

void TMainForm::WhenCreated(std::function<void()> step)
{
    if (m_created)
        QTimer::singleShot(0, this, std::move(step));
    else
        m_afterCreation.push_back(std::move(step));
}

void TMainForm::FormCreate()
{
    // Only a local archive, the folder the start computed: a network folder may not give a folder's time when
    // its listing changed.
    std::unique_ptr<TipsTreePrefetch> prefetch =
        m_settings.Local ? std::make_unique<TipsTreePrefetch>(m_paths.TipsFolder) : nullptr;
    // The widgets look their texts up as they are made: in the language chosen, or logged as missing from it.
    LoadLanguageMessages(LanguageState{m_paths.LanguageFolder, m_settings.Language}.CurrentLanguageFile(), m_messages);
    m_surfaces = new CommandSurfaces(m_messages, this);
    m_prompts = std::make_unique<WidgetPrompts>(this, [this]() -> TDialogForm & { return NameDialog(); });
    BuildPages();
    m_treePane->UsePrefetch(std::move(prefetch));

    BuildViews();
    ConnectViews();
    m_router = new CommandRouter(
        *m_surfaces, *m_editor, m_messages,
        {[this] { return m_pages->currentWidget() == m_tipsPage; }, [this] { return m_imageViewer->isVisible(); }},
        this);
    ConnectCommands();
    ConnectTips();
    ConnectArchive();
    InstallNavigationKeys();
    ConnectSearch();
    // The open tip as the user sees it, unsaved edits included; a selection is what they chose.
    const auto shownTipText = [this](const QString &path) -> std::optional<QString> {
        if (!m_openTip->ShowsTextOf(path))
            return std::nullopt;
        return m_editor->hasSelectedText() ? m_editor->selectedText() : m_editor->text();
    };
    m_presence = new WindowPresence(*this, m_settings, m_messages, GlobalHotKey::Create(),
                                    {shownTipText, [this] { return m_setupBinding->TipCodePageInForce(); }, {}});
    // At the end of a desktop session an edited tip gets the save question while the session still allows it.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        if (manager.allowsInteraction()) {
            if (!m_openTip->OfferToSaveEdits())
                manager.cancel();
            manager.release();
        }
    });
    m_setupBinding = new SetupBinding(
        m_settings, m_store, m_paths, m_messages, *m_prompts,
        {*this, *m_pages, *m_editor, m_imageViewer, [this] { return m_openTip->IsPlainText(); }}, this);
    m_setup = &m_setupBinding->Page();
    ConnectSetup();
    connect(m_updateCheck, &UpdateCheck::CheckLinkEnabledChanged, m_setup, &TSetupPage::SetCheckLinkEnabled);
    InstallMissingTemplates(m_paths.ProgramFolder + QStringLiteral("templates/"), LocalTemplatesFolder(m_paths));
    StartStaleTemporarySweep({m_paths.TipsFolder, m_paths.TemplatesFolder, LocalTemplatesFolder(m_paths)},
                             QDateTime::currentDateTimeUtc());
    m_setupBinding->LoadLanguages();
    FillEmptyPersonalSettings(m_settings,
                              m_messages.LookupMessage(QStringLiteral("Write here your name or nickname.")));
    m_setupBinding->SyncToSetupPage();
    m_setupBinding->ApplyCurrentSkin();

    m_pages->setCurrentWidget(m_tipsPage);
    m_lastPage = m_tipsPage;
    connect(m_pages, &QTabWidget::currentChanged, this, &TMainForm::APC1Change);
    ConnectPresence();
    ConnectHistory();
    // At every start, so that the entry follows a moved or renamed program and comes back when deleted.
    m_setupBinding->ApplyAutostart();

    m_surfaces->MenuEntry(Command::ShowToolBar)->setChecked(true);
    m_surfaces->MenuEntry(Command::ShowWelcome)->setChecked(m_settings.ShowWelcome);
    m_openTip->LoadPictures(m_paths.SkinsFolder);
    m_openTip->SetWelcomeWanted(m_settings.ShowWelcome);

    ApplyWindowSettings();
    RestoreToolBarLayout();

    UpdateCommandsForLevel();
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    Timer1Timer();
}

void TMainForm::BuildViews()
{
    m_updateCheck = new UpdateCheck(m_messages, UpdateCheckSetup{UpdateHost(), GetVersionText(0), RequestLimits{}},
                                    SystemReportsConnected, this);
    m_updateCheck->SetStartupCheckPending(m_settings.CheckUpdate);
    connect(m_updateCheck, &UpdateCheck::NoticeAboutToShow, this, [this] { ForceForeground(this); });
    connect(m_updateCheck, &UpdateCheck::CheckUpdateChosen, this,
            [this](bool checkUpdate) { m_settings.CheckUpdate = checkUpdate; });
}

TDialogForm &TMainForm::NameDialog()
{
    if (!m_nameDialog) { // made when a name is first asked for
        m_nameDialog = new TDialogForm(m_messages, IsImageFile, this);
        connect(m_nameDialog, &TDialogForm::Showing, this,
                [this] { ApplyLanguageToWindow(m_nameDialog, m_setupBinding->Language()); });
    }
    return *m_nameDialog;
}

QString TMainForm::UpdateHost() const
{
    return ChooseUpdateHost(ReadUpdateServerSettings(m_store), GetComputerNameText(), GetUserNameText());
}

void TMainForm::ConnectViews()
{
    m_tree->installEventFilter(this);

    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_editor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { m_surfaces->EditorMenu()->popup(m_editor->mapToGlobal(position)); });
}

void TMainForm::ApplyWindowSettings()
{
    // The skin has set the tool bars' look by now, so their width is known; the stored geometry is fitted
    // to that minimum. A window placed before its widgets keeps its place, and grows if below the minimum.
    setMinimumSize(MinimumWindowSize(*this, *m_surfaces));
    if (!m_windowPlaced)
        PlaceWindow();
    m_splitter->setSizes({m_settings.TreeWidth, m_settings.Width - m_settings.TreeWidth - SplitterWidth});
}

void TMainForm::PlaceWindow()
{
    m_windowPlaced = true;
    SettingsEnvironment environment = ScreenEnvironment();
    environment.MinimumWindowSize = minimumSize();
    environment.FrameMargins = FrameMargins(*this);
    FitWindowGeometry(m_settings, environment);
    move(m_settings.Left, m_settings.Top);
    resize(m_settings.Width, m_settings.Height);
    KeepFrameOnScreenOnceKnown(*this);
    if (m_settings.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::RestoreToolBarLayout()
{
    const std::array<QMainWindow *, 2> panels = {m_treePanel, m_editPanel};
    for (const auto &[section, number] : DockSections) {
        const QByteArray state = m_store.value(QLatin1String(section) + QStringLiteral("/State")).toByteArray();
        if (!state.isEmpty())
            panels[std::size_t(number - 1)]->restoreState(state);
    }
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous() && m_created)
        FormShow();
}

void TMainForm::FormShow()
{
    if (m_pages->currentWidget() == m_tipsPage)
        m_treePane->ShowTipsFolder();
    if (m_firstStart) {
        m_firstStart = false;
        m_setupBinding->ApplyFirstStartOptions();
        // The language is asked once the window has come up behind the question.
        QTimer::singleShot(0, m_setupBinding, &SetupBinding::ShowLanguageChoice);
    }
    if (m_setupBinding->CheckRemoteTipsFolder()) {
        m_pages->setCurrentWidget(m_tipsPage);
        m_treePane->ShowTipsFolder();
    }
    // The last tip opened in this session, or at the first show the one the former session ended on.
    if (m_settings.RememberTip && !m_editor->isVisible())
        m_treePane->Reopen(m_openTip->Path().isEmpty() ? m_settings.LastTip : m_openTip->Path());
    m_updateCheck->RestartIdleCount();
    if (!m_timer->isActive()) {
        m_timer->start();
        ShowClock(); // at once, not a second later
    }
}

void TMainForm::APC1Change(int index)
{
    QWidget *page = m_pages->widget(index);
    const QString name = page ? page->objectName() : QString();
    if (name == QLatin1String("ATS_Menu") || name == QLatin1String("ATS_About")) {
        // Neither page is ever kept: the about tab opens the about window.
        m_pages->setCurrentWidget(m_lastPage);
        if (name == QLatin1String("ATS_About"))
            ShowAbout(int(AboutPage::About));
        return;
    }
    m_lastPage = page;
    if (page == m_tipsPage)
        m_treePane->ShowTipsFolder();
}

void TMainForm::ShowToolBar1Click()
{
    const bool show = !m_surfaces->ToolBar(1)->isVisible();
    for (int bar = 1; bar <= 3; ++bar)
        m_surfaces->ToolBar(bar)->setVisible(show);
    m_surfaces->MenuEntry(Command::ShowToolBar)->setChecked(show);
}

void TMainForm::ShowWelcome1Click()
{
    // Reached from the menu entry, which toggled its own mark, and from the panel's link, which only hides.
    QAction *entry = m_surfaces->MenuEntry(Command::ShowWelcome);
    if (sender() == &m_openTip->Welcome())
        entry->setChecked(false);
    m_settings.ShowWelcome = entry->isChecked();
    m_openTip->SetWelcomeWanted(m_settings.ShowWelcome);
    m_setupBinding->StoreSettings();
}

void TMainForm::ShowAbout(int page)
{
    if (!m_about) { // made on first use: most starts never show it
        AboutFormSetup about;
        about.Maker = ReadMakerSettings(m_store);
        about.UpdateHost = UpdateHost();
        about.VersionText = GetVersionText(0);
        about.ApplyLanguage = [this](QWidget &window) { ApplyLanguageToWindow(&window, m_setupBinding->Language()); };
        m_about = new TAboutForm(m_messages, about, this);
    }
    // Modal to this window only: the tray icon, a window of its own, still answers (its menu offers Exit).
    m_about->setWindowModality(Qt::WindowModal);
    m_presence->SetAboutWindowOpen(true);
    m_about->ShowModal(AboutPage(page), m_settings.Language);
    m_presence->SetAboutWindowOpen(false);
}

void TMainForm::ShowClock()
{
    m_statusLine->SetPanelText(2, StatusClockText(QDateTime::currentDateTime(), QLocale::system()));
}

void TMainForm::Timer1Timer()
{
    if (m_updateCheck) {
        OpenDialogs dialogs;
        dialogs.NameDialogVisible = m_nameDialog && m_nameDialog->isVisible();
        const auto *languageWindow = findChild<QWidget *>(QStringLiteral("LangForm"));
        dialogs.LanguageWindowOpen = languageWindow && languageWindow->isVisible();
        dialogs.TaskDialogInUse = m_prompts->IsBusy();
        m_updateCheck->Tick(dialogs, *m_prompts);
    }
    ShowClock();
    // Hidden in the tray with nothing to count, the program sleeps until it is shown again (FormShow).
    if (!isVisible() && !m_updateCheck->NeedsTicks())
        m_timer->stop();
}

bool TMainForm::event(QEvent *event)
{
    // The window paints itself before its children; the frame is on the screen once that event is done.
    if (event->type() == QEvent::Paint && !m_created && !std::exchange(m_creationQueued, true))
        QTimer::singleShot(0, this, &TMainForm::CompleteCreate);
    // Typed or clicked before the widgets were made: they are made first, and the input reaches them.
    if (!m_created && CreateForInput(event))
        return true;
    if (event->type() == QEvent::Paint && m_created && !m_firstFrameShown) {
        m_firstFrameShown = true;
        QTimer::singleShot(0, this, &TMainForm::FirstFrameShown);
    }
    // The long part of a hint is the text after its first "|".
    if (event->type() == QEvent::StatusTip && m_statusLine) {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        const qsizetype bar = tip.indexOf(QLatin1Char('|'));
        m_statusLine->SetPanelText(1, (bar >= 0 ? tip.mid(bar + 1) : tip).toHtmlEscaped());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::HideToTray()
{
    CompleteCreate();
    m_presence->HideToTray();
}

void TMainForm::StartInTray()
{
    HideToTray();
    m_timer->start();
}

void TMainForm::ShowQuickTip(const QString &searchText, bool search)
{
    m_presence->ShowQuickTip(searchText, search);
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Minimised before its widgets were made (a window manager may map it so): they are made now, as the tray
    // that "Minimize to Tray Bar" sends it to belongs to them.
    if (event->type() == QEvent::WindowStateChange && !m_created && isMinimized() && m_settings.Minimize)
        CompleteCreate();
}

void TMainForm::Exit1Click()
{
    // Closing quits the application once the close is accepted.
    m_exiting = true;
    if (!close())
        m_exiting = false;
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    CompleteCreate(); // closed before the widgets were made: the close follows the same rules
    if (m_settings.Close && !m_exiting) {
        event->ignore();
        HideToTray();
        return;
    }
    if (!m_openTip->OfferToSaveEdits()) {
        event->ignore();
        return;
    }
    event->accept();
    FormDestroy();
    QApplication::quit();
}

void TMainForm::FormDestroy()
{
    if (m_destroyed || !m_created) // before the widgets were made nothing has changed
        return;
    m_destroyed = true;
    WindowState state = WindowState::Normal;
    if (isMaximized())
        state = WindowState::Maximized;
    else if (isMinimized())
        state = WindowState::Minimized;
    if (state == WindowState::Normal) {
        m_settings.Left = x();
        m_settings.Top = y();
        m_settings.Width = width();
        m_settings.Height = height();
    }
    m_setupBinding->SyncFromSetupPage();
    // The tip open at the end is the one the next start reopens.
    if (!m_openTip->Path().isEmpty())
        m_settings.LastTip = m_openTip->Path();
    m_settings.TreeWidth = m_splitter->sizes().value(0, m_settings.TreeWidth);
    SaveSettings(m_settings, m_store, state);
    // An address typed on the setup page but never left is kept too.
    m_historyController->ApplyOptions(m_setup->Values().KeepHistory, m_setup->Values().HistoryRemote);
    m_historyController->Finish();
    const std::array<QMainWindow *, 2> panels = {m_treePanel, m_editPanel};
    for (const auto &[section, number] : DockSections)
        m_store.setValue(QLatin1String(section) + QStringLiteral("/State"),
                         panels[std::size_t(number - 1)]->saveState());
    m_store.sync();
    m_presence->LeaveTray();
}
