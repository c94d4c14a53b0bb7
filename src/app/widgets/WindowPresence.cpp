/*
 * Stands between the main window and the desktop. An event filter on the window follows minimise
 * and show. HideToTray and RestoreFromTray move the window in and out of the tray and keep
 * m_inTray in step with the icon. The hot key reports its states through ShowHotKeyState, which
 * turns them into a translated report. A press either starts the quick tip or sends the window
 * back to where m_origin says the quick tip found it. The Sources callbacks let the quick tip read
 * the editor and the code page; empty callbacks fall back to defaults.
 */
#include "app/widgets/WindowPresence.h"

#include "app/Settings.h"
#include "app/widgets/ForceForeground.h"
#include "app/widgets/TrayIcon.h"
#include "archive/FileTypes.h"
#include "localization/MessageTable.h"
#include "viewer/TipFile.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QImage>
#include <QTimer>
#include <QWidget>

WindowPresence::WindowPresence(QWidget &window, const Settings &settings, const MessageTable &messages,
                               std::unique_ptr<GlobalHotKey> hotKey, Sources sources)
    : QObject(&window), m_window(window), m_settings(settings), m_messages(messages), m_sources(std::move(sources))
{
    // The menu exists from here on, but the icon is made only on the first HideToTray.
    m_tray = new TTrayIcon(messages, this);
    connect(m_tray, &TTrayIcon::LeftClicked, this, &WindowPresence::TrayLeftClick);
    connect(m_tray, &TTrayIcon::ShowRequested, this, &WindowPresence::RestoreFromTray);
    connect(m_tray, &TTrayIcon::AboutRequested, this, &WindowPresence::AboutRequested);
    connect(m_tray, &TTrayIcon::DonateRequested, this, &WindowPresence::DonateRequested);
    connect(m_tray, &TTrayIcon::ExitRequested, this, &WindowPresence::ExitRequested);

    // Ownership moves from the unique_ptr to the Qt parent, so the hot key is deleted with this
    // object.
    m_hotKey = hotKey.release();
    m_hotKey->setParent(this);
    connect(m_hotKey, &GlobalHotKey::Activated, this, &WindowPresence::HotKeyPressed);
    connect(m_hotKey, &GlobalHotKey::StateChanged, this, &WindowPresence::ShowHotKeyState);

    // The filter always returns false, so the window still receives every event it watches.
    m_window.installEventFilter(this);
    FollowMinimize(); // the window may have been minimised before it had its presence
}

WindowPresence::~WindowPresence() = default;

QMenu *WindowPresence::TrayMenu() const
{
    return m_tray->Menu();
}

void WindowPresence::SetAboutWindowOpen(bool open)
{
    m_tray->SetAboutWindowOpen(open);
}

bool WindowPresence::TrayAvailable() const
{
    // A callback that is set overrides what the desktop says.
    return m_sources.TrayAvailable ? m_sources.TrayAvailable() : TTrayIcon::Available();
}

WindowStanding WindowPresence::Standing() const
{
    return {m_window.isVisible(), m_window.isMinimized(), m_window.isActiveWindow()};
}

bool WindowPresence::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window)
        return false;
    // Checked again on every state change, so minimising by any route can lead to the tray.
    if (event->type() == QEvent::WindowStateChange)
        FollowMinimize();
    // Shown by any way (an update notice brings it to the front too): the icon stands for a hidden window only.
    if (event->type() == QEvent::Show)
        LeaveTray();
    return false;
}

void WindowPresence::FollowMinimize()
{
    if (m_window.isMinimized() && m_settings.Minimize && TrayAvailable())
        QTimer::singleShot(0, this, &WindowPresence::HideToTray);
}

void WindowPresence::HideToTray()
{
    // A hidden window without a tray icon could never be reached again: minimise where there is no tray.
    if (!TrayAvailable()) {
        m_window.showMinimized();
        return;
    }
    m_tray->AddTrayIcon();
    // The minimised flag is cleared before hiding, so a later show() brings the window back normal
    // rather than minimised.
    m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
    m_window.hide();
    m_inTray = true;
}

void WindowPresence::RestoreFromTray()
{
    // Three cases. A minimised window is shown normal. A visible window only comes to the front,
    // without Restoring. A hidden window is shown, and the icon leaves the tray.
    if (m_window.isMinimized()) {
        emit Restoring();
        m_window.showNormal();
        ForceForeground(&m_window);
    } else if (m_window.isVisible()) {
        ForceForeground(&m_window);
    } else {
        emit Restoring();
        m_window.show();
        ForceForeground(&m_window);
        m_tray->DeleteTrayIcon();
        m_inTray = false;
    }
}

void WindowPresence::LeaveTray()
{
    // The icon is hidden only when HideToTray put the window there.
    if (m_inTray) {
        m_tray->DeleteTrayIcon();
        m_inTray = false;
    }
}

void WindowPresence::TrayLeftClick()
{
    // A visible, unminimised window only comes to the front; otherwise it comes back from the tray
    // or the task bar.
    if (m_window.isVisible() && !m_window.isMinimized())
        ForceForeground(&m_window);
    else
        RestoreFromTray();
}

void WindowPresence::HandleCommandLine(const QStringList &arguments)
{
    // QuickTip is set for --show and --search; any other line only brings the window back.
    const CommandHandOver handOver = HandOverOf(arguments);
    if (handOver.QuickTip)
        ShowQuickTip(handOver.SearchText, handOver.Search);
    else
        TrayLeftClick();
}

void WindowPresence::ApplyHotKey(const Settings &settings)
{
    const HotKeyCombination wanted = HotKeyFromSettings(settings.ShortcutB, settings.ShortcutK);
    // m_hotKeyApplied makes the first call always apply, even when the settings match the member
    // defaults (off, empty combination).
    if (m_hotKeyApplied && settings.Shortcuts == m_hotKeyOn && wanted == m_combination)
        return;
    m_hotKeyApplied = true;
    m_hotKeyOn = settings.Shortcuts;
    m_combination = wanted;
    if (!m_hotKeyOn) {
        m_hotKey->Release();
        ShowHotKeyState(GlobalHotKey::State::Off);
        return;
    }
    // Register may answer Pending; the final state arrives later through StateChanged, which is
    // connected to this same method.
    ShowHotKeyState(m_hotKey->Register(wanted));
}

void WindowPresence::ApplyTexts()
{
    ShowHotKeyState(m_hotKeyState);
}

void WindowPresence::ShowHotKeyState(GlobalHotKey::State state)
{
    // Kept so ApplyTexts can report it again after the language changes.
    m_hotKeyState = state;
    const auto text = [this](const char *english) {
        QString message = m_messages.LookupMessage(QString::fromLatin1(english));
        // With Ctrl+Alt+T as the combination, "The hot key %s is held..." becomes "The hot key
        // Ctrl+Alt+T is held...".
        return message.replace(QLatin1String("%s"), HotKeyDisplayText(m_combination));
    };
    QString report;
    switch (state) {
    case GlobalHotKey::State::Off:
    // A key that is off or working has nothing to report.
    case GlobalHotKey::State::Registered:
        break;
    case GlobalHotKey::State::Pending:
        report = text("Waiting for the desktop to confirm the hot key %s...");
        break;
    case GlobalHotKey::State::HeldByOther:
        report = text("The hot key %s is held by another program. Choose another key.");
        break;
    case GlobalHotKey::State::Unusable:
        report = text("The hot key needs a letter or digit and at least one of Ctrl, Alt, Shift or Super.");
        break;
    case GlobalHotKey::State::Unsupported:
        report = text("This desktop does not let programs set a global key. Bind the command SNV --show to a key "
                      "in your desktop's keyboard settings instead.");
        break;
    case GlobalHotKey::State::Failed:
        report = text("The desktop refused the hot key %s.");
        break;
    }
    // While the hot key is off, the report is empty whatever state arrived.
    emit HotKeyReportChanged(m_hotKeyOn ? report : QString());
}

void WindowPresence::HotKeyPressed()
{
    // The choice rests on the window's standing and on whether a modal dialog is open.
    if (HotKeySendsBack(Standing(), QApplication::activeModalWidget() != nullptr))
        SendQuickTipBack();
    else
        ShowQuickTip({}, false);
}

void WindowPresence::ShowQuickTip(const QString &searchText, bool search)
{
    // The dialog must be answered first, so the quick tip neither moves the window nor touches the
    // search.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        // A dialog waits for an answer: it comes to the front, nothing else changes.
        ForceForeground(&m_window);
        ForceForeground(modal);
        return;
    }
    // Taken before RestoreFromTray changes the standing it must describe; the former origin goes
    // in as well.
    m_origin = QuickTipOriginOf(Standing(), m_origin);
    RestoreFromTray();
    emit SearchWanted(searchText, search);
}

void WindowPresence::SendQuickTipBack()
{
    // std::exchange passes the stored origin on and resets it to None, so the next send-back
    // starts from None.
    if (QuickTipBackToTray(std::exchange(m_origin, QuickTipOrigin::None), TrayAvailable()))
        HideToTray();
    else
        m_window.showMinimized(); // with "Minimize to Tray Bar" the window goes on to the tray by itself
}

void WindowPresence::CopySearchResult(const QString &path)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The editor's text comes first, so a selection or unsaved edits are copied. Otherwise an
    // image file is copied as a picture, and any other file is read from disk.
    if (const std::optional<QString> shown = m_sources.ShownTipText ? m_sources.ShownTipText(path) : std::nullopt) {
        clipboard->setText(*shown);
    } else if (IsImageFile(path)) {
        const QImage picture(path);
        // An unreadable picture copies nothing and returns before SendQuickTipBack, so the window
        // stays.
        if (picture.isNull())
            return;
        clipboard->setImage(picture);
    } else {
        const TipFileRead tip =
            ReadTipFile(path, m_sources.TipCodePage ? m_sources.TipCodePage() : DefaultLegacyCodePage);
        // A failed read copies nothing, and the window stays where it is.
        if (!tip.Ok)
            return;
        clipboard->setText(tip.Tip.Text);
    }
    // Reached only after something was put on the clipboard.
    SendQuickTipBack();
}
