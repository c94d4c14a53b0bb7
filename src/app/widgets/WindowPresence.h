#pragma once

#include "app/HotKeyCombination.h"
#include "app/QuickTipFlow.h"
#include "app/widgets/GlobalHotKey.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class MessageTable;
class QMenu;
class QWidget;
class TTrayIcon;
struct Settings;

// The window's presence on the desktop: the tray icon, minimising and closing to it, the global hot key and the
// quick-tip flow it starts, and the command lines that later starts hand over.
class WindowPresence final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowPresence)

public:
    /// What the quick tip reads of the rest of the window when it copies a search result.
    struct Sources
    {
        /// The text the user sees of `path` when it is the tip open in the editor (its selection when there is
        /// one, unsaved edits included); nothing when it is not shown there.
        std::function<std::optional<QString>(const QString &path)> ShownTipText;
        /// The code page of tips that are not Unicode.
        std::function<QByteArray()> TipCodePage;
        /// Whether the desktop has a tray; empty: asks the desktop.
        std::function<bool()> TrayAvailable;
    };

    /// Made as a child of `window`, whose state changes it watches. `settings` gives "Minimize to Tray Bar"
    /// as it is at the moment of a minimise.
    WindowPresence(QWidget &window, const Settings &settings, const MessageTable &messages,
                   std::unique_ptr<GlobalHotKey> hotKey, Sources sources);
    ~WindowPresence() override;

    QMenu *TrayMenu() const;
    /// Show, About and Donate are offered in the tray's menu only while the about window is closed.
    void SetAboutWindowOpen(bool open);

    /// Registers the key again when its settings changed since the last time; the report follows.
    void ApplyHotKey(const Settings &settings);
    /// Says the hot key's state again, in the interface language now in force.
    void ApplyTexts();

    /// What the hot key and SNV --show do: the window to the front with the search field focused and its query
    /// selected; with `search`, `searchText` replaces the query.
    void ShowQuickTip(const QString &searchText, bool search);
    /// A command line handed over by a later start: --show and --search start the quick tip; any other line
    /// only brings the window back.
    void HandleCommandLine(const QStringList &arguments);
    /// Ctrl+Enter on a search result: the tip's text (or picture) to the clipboard, and the window back.
    void CopySearchResult(const QString &path);

    /// Hides the window behind the tray icon; where the desktop has no tray, minimises it instead.
    void HideToTray();
    void RestoreFromTray();
    bool InTray() const { return m_inTray; }
    /// At the end of the program: the icon leaves the tray with the window.
    void LeaveTray();

signals:
    /// The window comes back from the tray or the task bar: the tips page and the edit panel are to be shown.
    void Restoring();
    /// The quick tip wants the search field focused with its query selected; with `replace`, `text` first.
    void SearchWanted(const QString &text, bool replace);
    void AboutRequested();
    void DonateRequested();
    void ExitRequested();
    /// What the setup page says of the hot key; empty when there is nothing to say.
    void HotKeyReportChanged(const QString &report);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool TrayAvailable() const;
    /// A minimised window goes on to the tray while "Minimize to Tray Bar" is on, once the change is finished.
    void FollowMinimize();
    WindowStanding Standing() const;
    void TrayLeftClick();
    void HotKeyPressed();
    void ShowHotKeyState(GlobalHotKey::State state);
    /// Back where the quick-tip flow found the window: the tray, or minimised.
    void SendQuickTipBack();

    QWidget &m_window;
    const Settings &m_settings;
    const MessageTable &m_messages;
    Sources m_sources;
    TTrayIcon *m_tray = nullptr;
    GlobalHotKey *m_hotKey = nullptr;
    HotKeyCombination m_combination;
    bool m_hotKeyOn = false;
    bool m_hotKeyApplied = false;
    GlobalHotKey::State m_hotKeyState = GlobalHotKey::State::Off; // said again in every language
    QuickTipOrigin m_origin = QuickTipOrigin::None;
    bool m_inTray = false;
};
