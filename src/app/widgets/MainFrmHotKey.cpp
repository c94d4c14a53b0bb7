// The global hot key and the quick-tip flow: the key (or SNV --show / --search) brings the window to the front
// with the search field focused; the key again, or copying a result with Ctrl+Enter, sends it back.
#include "app/CommandLine.h"
#include "app/HotKeyCombination.h"
#include "app/Settings.h"
#include "app/widgets/ForceForeground.h"
#include "app/widgets/GlobalHotKey.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/OpenTipPane.h"
#include "app/widgets/SetupBinding.h"
#include "app/widgets/TrayIcon.h"
#include "archive/FileTypes.h"
#include "localization/MessageTable.h"
#include "setup/widgets/SetupPage.h"
#include "viewer/TipFile.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>

void TMainForm::BuildHotKey()
{
    m_globalHotKey = GlobalHotKey::Create(this).release();
    connect(m_globalHotKey, &GlobalHotKey::Activated, this, &TMainForm::HotKeyPressed);
    connect(m_globalHotKey, &GlobalHotKey::StateChanged, this, &TMainForm::ShowHotKeyState);
    // Every edit of the page comes through here; only a change of the key's own settings registers again.
    connect(m_setup, &TSetupPage::ValuesEdited, this, &TMainForm::ApplyHotKey);
    connect(m_searchPanel, &TipSearchPanel::CopyRequested, this, &TMainForm::CopySearchResult);
    ApplyHotKey();
}

void TMainForm::ApplyHotKey()
{
    const SetupValues &values = m_setup->Values();
    const HotKeyCombination wanted = HotKeyFromSettings(values.ShortcutB, values.ShortcutK);
    if (m_hotKeyApplied && values.Shortcuts == m_hotKeyOn && wanted == m_hotKey)
        return;
    m_hotKeyApplied = true;
    m_hotKeyOn = values.Shortcuts;
    m_hotKey = wanted;
    if (!m_hotKeyOn) {
        m_globalHotKey->Release();
        ShowHotKeyState(GlobalHotKey::State::Off);
        return;
    }
    ShowHotKeyState(m_globalHotKey->Register(wanted));
}

void TMainForm::ShowHotKeyState(GlobalHotKey::State state)
{
    m_hotKeyState = state;
    const auto text = [this](const char *english) {
        QString message = m_messages.LookupMessage(QString::fromLatin1(english));
        return message.replace(QLatin1String("%s"), HotKeyDisplayText(m_hotKey));
    };
    QString report;
    switch (state) {
    case GlobalHotKey::State::Off:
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
    m_setup->SetHotKeyReport(m_hotKeyOn ? report : QString());
}

void TMainForm::HotKeyPressed()
{
    // In front and taking keys: the user is done, back to where the key found the window.
    if (isVisible() && !isMinimized() && isActiveWindow() && !QApplication::activeModalWidget()) {
        SendQuickTipBack();
        return;
    }
    ShowQuickTip({}, false);
}

void TMainForm::ShowQuickTip(const QString &searchText, bool search)
{
    if (QWidget *modal = QApplication::activeModalWidget()) {
        // A dialog waits for an answer: it comes to the front, nothing else changes.
        ForceForeground(this);
        ForceForeground(modal);
        return;
    }
    if (!isVisible())
        m_quickTipOrigin = QuickTipOrigin::Tray;
    else if (isMinimized())
        m_quickTipOrigin = QuickTipOrigin::Minimized;
    else if (!isActiveWindow())
        m_quickTipOrigin = QuickTipOrigin::Minimized; // it was behind: minimising is the way back the desktop allows
    RestoreFromTray();
    SearchTips1Click();
    if (search) {
        m_searchPanel->Field()->setText(searchText);
        m_searchPanel->Field()->selectAll();
    }
}

void TMainForm::SendQuickTipBack()
{
    const QuickTipOrigin origin = std::exchange(m_quickTipOrigin, QuickTipOrigin::None);
    if (origin == QuickTipOrigin::Tray && TTrayIcon::Available())
        HideToTray();
    else
        showMinimized(); // with "Minimize to Tray Bar" the window goes on to the tray by itself
}

void TMainForm::CopySearchResult(const TipSearchResult &result)
{
    const QString path = result.Path();
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (m_openTip->ShowsTextOf(path)) {
        // The open tip as the user sees it, unsaved edits included; a selection is what they chose.
        clipboard->setText(m_editor->hasSelectedText() ? m_editor->selectedText() : m_editor->text());
    } else if (IsImageFile(path)) {
        const QImage picture(path);
        if (picture.isNull())
            return;
        clipboard->setImage(picture);
    } else {
        const TipFileRead tip = ReadTipFile(path, m_setupBinding->TipCodePageInForce());
        if (!tip.Ok)
            return;
        clipboard->setText(tip.Tip.Text);
    }
    SendQuickTipBack();
}

void TMainForm::HandleCommandLine(const QStringList &arguments)
{
    const CommandLine line = ParseCommandLine(arguments);
    if (line.Kind == CommandLine::Action::Show || line.Kind == CommandLine::Action::Search)
        ShowQuickTip(line.SearchText, line.Kind == CommandLine::Action::Search);
    else
        TrayLeftClick();
}
