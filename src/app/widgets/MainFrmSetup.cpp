// The setup binding's wiring: what its settings, language and code page reach in the rest of the window.
#include "app/Settings.h"
#include "app/widgets/HelpPage.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/OpenTipPane.h"
#include "app/widgets/SetupBinding.h"
#include "app/widgets/StatusLine.h"
#include "app/widgets/TipsTreePane.h"
#include "app/widgets/TrayIcon.h"
#include "app/widgets/WindowPresence.h"
#include "archive/ArchivePaths.h"
#include "archive/TipsTreeModel.h"
#include "localization/InterfaceTexts.h"
#include "localization/MessageTable.h"
#include "localization/widgets/InterfaceLanguage.h"
#include "setup/widgets/SetupPage.h"
#include "update/UpdateCheck.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QAction>
#include <QMenu>

void TMainForm::ConnectSetup()
{
    // The update check's answer is echoed into the page's CheckUpdate value, so the setup page
    // shows what the check decided.
    connect(m_setup, &TSetupPage::CheckNowRequested, m_updateCheck, &UpdateCheck::CheckNow);
    connect(m_updateCheck, &UpdateCheck::CheckUpdateChosen, m_setup,
            [this](bool on) { m_setup->SetValue(&SetupValues::CheckUpdate, on); });

    // One LanguageChanged signal fans out to separate receivers: tray menu, help page, command
    // captions, counts, open-tip pane, search panel and presence. The tray menu takes its About
    // caption from the binding's captions.
    connect(m_setupBinding, &SetupBinding::LanguageChanged, this,
            [this] { ApplyTrayMenuTexts(m_presence->TrayMenu(), this, m_setupBinding->Captions().About, m_messages); });
    connect(m_setupBinding, &SetupBinding::LanguageChanged, this, [this] {
        m_helpPage->SetLines(FirstHelpLines(m_messages, m_paths.ProgramName), SecondHelpLines(m_messages));
    });
    connect(m_setupBinding, &SetupBinding::LanguageChanged, this, [this] { CopyCommandCaptions(this); });
    connect(m_setupBinding, &SetupBinding::LanguageChanged, this,
            [this] { m_statusLine->SetPanelText(0, m_treePane->CountsText()); });
    connect(m_setupBinding, &SetupBinding::LanguageChanged, m_openTip, &OpenTipPane::ApplyTexts);
    connect(m_setupBinding, &SetupBinding::LanguageChanged, m_searchPanel, &TipSearchPanel::ApplyTexts);
    connect(m_setupBinding, &SetupBinding::LanguageChanged, m_presence, &WindowPresence::ApplyTexts);

    connect(m_setupBinding, &SetupBinding::TipCodePageChanged, this, [this](const QByteArray &codePage) {
        // The search panel always gets the code page. The open tip is decoded again and the search
        // refreshed only when the page differs from the editor's current one, so picking the same
        // page again touches nothing else.
        m_searchPanel->SetLegacyCodePage(codePage);
        if (codePage == m_editor->LegacyCodePage())
            return;
        m_openTip->ApplyCodePage(codePage);
        m_searchPanel->Refresh();
    });
}
