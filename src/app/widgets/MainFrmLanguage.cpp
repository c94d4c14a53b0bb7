// The interface language of the main window.
#include "app/Settings.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/HelpPage.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/PanelMemo.h"
#include "app/widgets/StatusLine.h"
#include "app/widgets/WelcomePanel.h"
#include "app/widgets/WindowPresence.h"
#include "archive/ArchivePaths.h"
#include "archive/TipsTreeModel.h"
#include "controls/AppIdentity.h"
#include "controls/HtmlSubset.h"
#include "localization/InterfaceTexts.h"
#include "localization/LanguageList.h"
#include "localization/MessageTable.h"
#include "localization/widgets/InterfaceLanguage.h"
#include "localization/widgets/LangFrm.h"
#include "localization/widgets/LanguageFlags.h"
#include "localization/widgets/WindowLanguage.h"
#include "setup/widgets/SetupPage.h"
#include "viewer/widgets/FindReplaceDialog.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QLabel>
#include <QMenu>
#include <QTabWidget>

void TMainForm::LoadLanguages()
{
    m_language.LanguageFolder = m_paths.LanguageFolder;
    m_language.CurrentLanguage = m_settings.Language;
    // BuildFlagList reads the folder and the current language from m_language, so both are set
    // just above before the list is built and the flag pictures are loaded from it.
    const QList<LanguageEntry> languages = BuildFlagList(m_language);
    m_flags = LoadFlagPictures(languages);
    // A stored language whose file is missing (say, on a share not mounted yet) stays chosen: the texts stay
    // as they are, and only the language window, when opened, offers the first language there is.
    ApplyInterfaceLanguage(m_settings.Language);
}

// The developer text passes through DeveloperTextBeforeSwitch while the old messages are still in
// place, and through DeveloperTextAfterSwitch once the steps between have taken the new language.
void TMainForm::ApplyInterfaceLanguage(const QString &language)
{
    m_setup->SetDeveloper(DeveloperTextBeforeSwitch(m_setup->Developer(), m_messages));
    // Both the stored setting and m_language get the new language, so the language box and a later
    // StoreSettings agree.
    m_settings.Language = language;
    m_language.CurrentLanguage = language;
    ApplyLanguageToMainWindow(this, m_language, m_messages);
    ApplyTabCaptions(m_pages, m_tabCaptions, m_settings.Skins);
    ApplyTrayMenuTexts(m_presence->TrayMenu(), this, m_tabCaptions.About, m_messages);
    m_helpPage->SetLines(FirstHelpLines(m_messages, m_paths.ProgramName), SecondHelpLines(m_messages));
    CopyCommandCaptions(this);
    ApplyLanguageBox(m_setup->LanguageLabel(), m_setup->FlagImage(), m_language, m_flags);
    m_setup->SetDeveloper(DeveloperTextAfterSwitch(m_setup->Developer(), m_messages));
    SyncFromSetupPage();
    // Panel 0 of the status line shows the language and tip counts in the new language.
    m_statusLine->SetPanelText(0, StatusCountsText(m_messages, m_model->LanguageCount(), m_model->TipCount()));
    m_welcome->SetCaption(WelcomeCaption(m_messages, AppIdentity::ApplicationName, AppIdentity::ApplicationTitle));
    // The three welcome panels are indexed 0 to 2 for SetInfoText but 1 to 3 for WelcomeInfoLines.
    // Each panel's lines are joined with <br> and converted to rich text.
    for (int panel = 0; panel < 3; ++panel)
        m_welcome->SetInfoText(
            panel, HtmlSubsetToRichText(WelcomeInfoLines(m_messages, panel + 1).join(QStringLiteral("<br>"))));
    m_panelMemo->CentreWelcome();
    m_searchPanel->ApplyTexts();
    m_copyRichText->setText(m_messages.LookupMessage(QStringLiteral("Copy as Rich Text")));
    ApplyEditorComfortTexts();
    m_presence->ApplyTexts();
    ApplyTipCodePage();
}

void TMainForm::ShowLanguageChoice()
{
    // Each language picked in the window is applied at once through the callback. The settings are
    // stored a single time, after ShowLanguageWindow returns.
    ShowLanguageWindow(
        m_language, m_messages, m_flags, [this](const QString &language) { ApplyInterfaceLanguage(language); }, this);
    StoreSettings();
}
