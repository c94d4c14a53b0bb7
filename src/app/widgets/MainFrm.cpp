#include "app/widgets/MainFrm.h"

#include "app/AppIdentity.h"
#include "app/Settings.h"
#include "app/SystemHelpers.h"
#include "app/widgets/ForceForeground.h"
#include "archive/ArchivePaths.h"
#include "localization/MessageTable.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace {

SettingsEnvironment CurrentEnvironment()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return {screen ? screen->size() : QSize(1024, 768), GetSpecialFolder(SpecialFolder::Documents, false)};
}

} // namespace

TMainForm::TMainForm(ArchivePaths &paths, Settings &settings, QSettings &store, MessageTable &messages, QWidget *parent)
    : QMainWindow(parent), m_paths(paths), m_settings(settings), m_store(store), m_messages(messages)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(AppIdentity::ApplicationTitle);
    FormCreate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

void TMainForm::FormCreate()
{
    m_firstStart = RunSettingsStartup(m_settings, m_store, CurrentEnvironment());
    RecomputeArchivePaths(m_paths, m_settings.Local, m_settings.Path);
    FillEmptyPersonalSettings(m_settings,
                              m_messages.LookupMessage(QStringLiteral("Write here your name or nickname.")));
    ApplyWindowSettings();
}

void TMainForm::ApplyWindowSettings()
{
    move(m_settings.Left, m_settings.Top);
    resize(m_settings.Width, m_settings.Height);
    if (m_settings.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::HandleApplicationMessage(const QStringList &forwardedLines)
{
    Q_UNUSED(forwardedLines) // a pure wake-up: no argument is acted on
    if (!isVisible())
        show();
    ForceForeground(this);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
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
    SaveSettings(m_settings, m_store, state);
}
