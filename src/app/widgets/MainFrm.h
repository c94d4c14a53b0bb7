#pragma once

#include "app/widgets/Commands.h"

#include <QMainWindow>
#include <QStringList>

class CommandSurfaces;
class MessageTable;
class QLabel;
class QPushButton;
class QSettings;
class QSplitter;
class QTabWidget;
class QTimer;
class QTreeView;
class TPanelMemo;
class TStatusLine;
class TTrayIcon;
class TWelcomePanel;
struct ArchivePaths;
struct Settings;

// The main window: owns the widgets and the shared state, and hands each command to its subsystem.
class TMainForm final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainForm)

public:
    TMainForm(ArchivePaths &paths, Settings &settings, QSettings &store, MessageTable &messages,
              const QStringList &arguments, QWidget *parent = nullptr);
    ~TMainForm() override;

    bool IsFirstStart() const { return m_firstStart; }

    /// False when the program was started by the autostart entry with "Start minimized" on.
    bool ShowAtStart() const { return m_showAtStart; }

    /// A later start of the program woke this copy: bring the window back and to the front.
    void HandleApplicationMessage(const QStringList &forwardedLines);

    /// Ends the program whatever `Close` says: closes the window by its rules, then quits.
    void Exit1Click();

    /// Hides the window behind the tray icon; where the desktop has no tray, minimises it instead.
    void HideToTray();
    void RestoreFromTray();

    /// A start by the autostart entry with "Start minimized": straight to the tray, the timer running.
    void StartInTray();
    bool InTray() const { return m_inTray; }

    QTabWidget *PageControl() const { return m_pages; }
    CommandSurfaces *Surfaces() const { return m_surfaces; }
    TStatusLine *StatusLine() const { return m_statusLine; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Creation, in the order of the start-up.
    void FormCreate(const QStringList &arguments);
    void BuildPages();
    QWidget *BuildTipsPage();
    QWidget *BuildTreePanel();
    QWidget *BuildEditPanel();
    void BuildMenuButton();
    void ApplyWindowSettings();
    void RestoreToolBarLayout();

    void FormShow();
    void APC1Change(int index);
    void CommandTriggered(Command command);
    void ShowToolBar1Click();
    void ShowWelcome1Click();
    void UpdateWelcomeVisibility();
    void Timer1Timer();
    void TrayLeftClick();
    void ApplyAutostart();
    bool AskToSaveChanges();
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
    TStatusLine *m_statusLine = nullptr;
    CommandSurfaces *m_surfaces = nullptr;
    QTimer *m_timer = nullptr;
    TTrayIcon *m_tray = nullptr;

    int m_selectedLevel = -1;
    bool m_firstStart = false;
    bool m_showAtStart = true;
    bool m_exiting = false;
    bool m_inTray = false;
    bool m_destroyed = false;
};
