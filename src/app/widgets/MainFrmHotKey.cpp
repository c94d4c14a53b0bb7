// The window's presence (tray, hot key, quick tip) wired to the pages, the search and the setup page.
#include "about/widgets/AboutFrm.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/SetupBinding.h"
#include "app/widgets/WindowPresence.h"
#include "setup/widgets/SetupPage.h"
#include "viewer/TipSearch.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QLineEdit>
#include <QTabWidget>

void TMainForm::ConnectPresence()
{
    connect(m_presence, &WindowPresence::Restoring, this, [this] {
        m_pages->setCurrentWidget(m_tipsPage);
        m_editPanel->show();
    });
    connect(m_presence, &WindowPresence::SearchWanted, this, [this](const QString &text, bool replace) {
        SearchTips1Click();
        if (replace) {
            m_searchPanel->Field()->setText(text);
            m_searchPanel->Field()->selectAll();
        }
    });
    connect(m_presence, &WindowPresence::AboutRequested, this, [this] { ShowAbout(int(AboutPage::About)); });
    connect(m_presence, &WindowPresence::DonateRequested, this, [this] { ShowAbout(int(AboutPage::Donation)); });
    connect(m_presence, &WindowPresence::ExitRequested, this, &TMainForm::Exit1Click);
    connect(m_presence, &WindowPresence::HotKeyReportChanged, m_setup, &TSetupPage::SetHotKeyReport);
    // Only a change of the key's own settings registers the key again.
    connect(m_setupBinding, &SetupBinding::SettingsChanged, m_presence,
            [this] { m_presence->ApplyHotKey(m_settings); });
    connect(m_searchPanel, &TipSearchPanel::CopyRequested, m_presence,
            [this](const TipSearchResult &result) { m_presence->CopySearchResult(result.Path()); });
    m_presence->ApplyHotKey(m_settings);
}
