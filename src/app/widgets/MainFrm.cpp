#include "app/widgets/MainFrm.h"

#include "app/AppIdentity.h"
#include "app/Autostart.h"
#include "app/Settings.h"
#include "app/SystemHelpers.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/ForceForeground.h"
#include "app/widgets/PanelMemo.h"
#include "app/widgets/StatusLine.h"
#include "app/widgets/TrayIcon.h"
#include "app/widgets/WelcomePanel.h"
#include "archive/ArchivePaths.h"
#include "localization/MessageTable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace {

const QColor WindowColour(213, 221, 234);

SettingsEnvironment CurrentEnvironment()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return {screen ? screen->size() : QSize(1024, 768), GetSpecialFolder(SpecialFolder::Documents, false)};
}

// The tool-bar layout of the tree panel and of the edit panel, kept beside the settings.
const std::array<std::pair<const char *, int>, 2> DockSections = {{{"Dock1", 1}, {"Dock2", 2}}};

} // namespace

TMainForm::TMainForm(ArchivePaths &paths, Settings &settings, QSettings &store, MessageTable &messages,
                     const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_paths(paths), m_settings(settings), m_store(store), m_messages(messages)
{
    FormCreate(arguments);
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

void TMainForm::FormCreate(const QStringList &arguments)
{
    setObjectName(QStringLiteral("MainForm"));
    setMinimumSize(640, 416);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, WindowColour);
    setPalette(colours);

    m_surfaces = new CommandSurfaces(m_messages, this);
    connect(m_surfaces, &CommandSurfaces::Triggered, this, &TMainForm::CommandTriggered);
    BuildPages();

    m_firstStart = RunSettingsStartup(m_settings, m_store, CurrentEnvironment());
    FillEmptyPersonalSettings(m_settings,
                              m_messages.LookupMessage(QStringLiteral("Write here your name or nickname.")));

    m_selectedLevel = -1;
    m_pages->setCurrentWidget(m_tipsPage);
    m_lastPage = m_tipsPage;
    connect(m_pages, &QTabWidget::currentChanged, this, &TMainForm::APC1Change);
    setWindowTitle(AppIdentity::ApplicationTitle);

    RecomputeArchivePaths(m_paths, m_settings.Local, m_settings.Path);
    m_surfaces->MenuEntry(Command::ShowToolBar)->setChecked(true);
    m_surfaces->MenuEntry(Command::ShowWelcome)->setChecked(m_settings.ShowWelcome);
    m_welcome->LoadPictures(m_paths.SkinsFolder);
    UpdateWelcomeVisibility();

    m_showAtStart =
        !(arguments.size() > 1 && arguments.at(1).toLower() == QLatin1String("auto") && m_settings.Minimized);
    ApplyWindowSettings();
    RestoreToolBarLayout();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    Timer1Timer();
}

void TMainForm::ApplyWindowSettings()
{
    move(m_settings.Left, m_settings.Top);
    resize(m_settings.Width, m_settings.Height);
    m_splitter->setSizes({m_settings.TreeWidth, qMax(80, m_settings.Width - m_settings.TreeWidth)});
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
    if (!event->spontaneous())
        FormShow();
}

void TMainForm::FormShow()
{
    if (m_firstStart) {
        m_firstStart = false;
        // The first-start options: the program lives in the tray and starts with the session.
        m_settings.Minimize = true;
        m_settings.AutoStart = true;
        m_settings.Minimized = true;
        ApplyAutostart();
    }
    if (!m_timer->isActive())
        m_timer->start();
}

void TMainForm::APC1Change(int index)
{
    QWidget *page = m_pages->widget(index);
    const QString name = page ? page->objectName() : QString();
    if (name == QLatin1String("ATS_Menu") || name == QLatin1String("ATS_About")) {
        // The about window comes with its own subsystem; the page itself is never kept.
        m_pages->setCurrentWidget(m_lastPage);
        return;
    }
    m_lastPage = page;
}

void TMainForm::CommandTriggered(Command command)
{
    switch (command) {
    case Command::Exit:
        Exit1Click();
        break;
    case Command::ShowToolBar:
        ShowToolBar1Click();
        break;
    case Command::ShowWelcome:
        ShowWelcome1Click();
        break;
    default:
        break;
    }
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
    // Reached from the menu entry (which toggled its own mark) and from the panel's link.
    QAction *entry = m_surfaces->MenuEntry(Command::ShowWelcome);
    if (sender() != entry)
        entry->setChecked(!entry->isChecked());
    m_settings.ShowWelcome = entry->isChecked();
    UpdateWelcomeVisibility();
}

void TMainForm::UpdateWelcomeVisibility()
{
    const bool visible = m_surfaces->MenuEntry(Command::ShowWelcome)->isChecked() && m_selectedLevel != 2;
    m_welcome->setVisible(visible);
    if (visible)
        m_panelMemo->CentreWelcome();
}

void TMainForm::Timer1Timer()
{
    const QString clock = QLocale(QLocale::English).toString(QDateTime::currentDateTime(), "dd MMM yyyy, hh:mm");
    m_statusLine->SetPanelText(2, clock);
}

bool TMainForm::event(QEvent *event)
{
    // The long part of a hint is the text after its first "|".
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        const qsizetype bar = tip.indexOf(QLatin1Char('|'));
        m_statusLine->SetPanelText(1, (bar >= 0 ? tip.mid(bar + 1) : tip).toHtmlEscaped());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::HandleApplicationMessage(const QStringList &forwardedLines)
{
    Q_UNUSED(forwardedLines) // a pure wake-up: no argument is acted on
    TrayLeftClick();
}

void TMainForm::ApplyAutostart()
{
    SetAutostart(m_settings.AutoStart, GetSpecialFolder(SpecialFolder::Startup, false), m_paths.ExeName,
                 m_paths.ProgramFolder);
}

void TMainForm::HideToTray()
{
    // A hidden window without a tray icon could never be reached again: minimise where there is no tray.
    if (!TTrayIcon::Available()) {
        showMinimized();
        return;
    }
    m_tray->AddTrayIcon();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    hide();
    m_inTray = true;
}

void TMainForm::StartInTray()
{
    HideToTray();
    m_timer->start();
}

void TMainForm::RestoreFromTray()
{
    if (isMinimized()) {
        m_pages->setCurrentWidget(m_tipsPage);
        m_editPanel->show();
        showNormal();
        ForceForeground(this);
    } else if (isVisible()) {
        ForceForeground(this);
    } else {
        m_pages->setCurrentWidget(m_tipsPage);
        m_editPanel->show();
        show();
        ForceForeground(this);
        m_tray->DeleteTrayIcon();
        m_inTray = false;
    }
}

void TMainForm::TrayLeftClick()
{
    if (isVisible() && !isMinimized())
        ForceForeground(this);
    else
        RestoreFromTray();
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Minimising hides to the tray while "Minimize to Tray Bar" is on; the change is finished first.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_settings.Minimize && TTrayIcon::Available())
        QTimer::singleShot(0, this, &TMainForm::HideToTray);
}

void TMainForm::Exit1Click()
{
    m_exiting = true;
    close();
    if (!isVisible())
        QApplication::quit();
    else
        m_exiting = false;
}

bool TMainForm::AskToSaveChanges()
{
    // The editor arrives with its own subsystem; until then nothing can be unsaved.
    return true;
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (m_settings.Close && !m_exiting) {
        event->ignore();
        HideToTray();
        return;
    }
    if (!AskToSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    FormDestroy();
}

void TMainForm::FormDestroy()
{
    if (m_destroyed)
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
    m_settings.TreeWidth = m_splitter->sizes().value(0, m_settings.TreeWidth);
    SaveSettings(m_settings, m_store, state);
    const std::array<QMainWindow *, 2> panels = {m_treePanel, m_editPanel};
    for (const auto &[section, number] : DockSections)
        m_store.setValue(QLatin1String(section) + QStringLiteral("/State"),
                         panels[std::size_t(number - 1)]->saveState());
    m_store.sync();
    if (m_inTray) {
        m_tray->DeleteTrayIcon();
        m_inTray = false;
    }
}
