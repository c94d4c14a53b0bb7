// The interface language of the main window and the help page.
#include "app/Settings.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/PanelMemo.h"
#include "app/widgets/StatusLine.h"
#include "app/widgets/TrayIcon.h"
#include "app/widgets/WelcomePanel.h"
#include "archive/ArchivePaths.h"
#include "archive/TipsTreeModel.h"
#include "controls/AppIdentity.h"
#include "controls/HtmlSubset.h"
#include "controls/widgets/HtmlItemDelegate.h"
#include "localization/InterfaceTexts.h"
#include "localization/LanguageList.h"
#include "localization/MessageTable.h"
#include "localization/widgets/InterfaceLanguage.h"
#include "localization/widgets/LangFrm.h"
#include "localization/widgets/LanguageFlags.h"
#include "localization/widgets/WindowLanguage.h"
#include "setup/widgets/SetupPage.h"
#include "viewer/widgets/FindReplaceDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QListWidget *NewHelpList(const char *name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFrameShape(QFrame::NoFrame);
    // Rows are plain HTML captions; the tree's selection styling is not wanted here.
    list->setItemDelegate(new HtmlItemDelegate(list));
    return list;
}

void FillHelpList(QListWidget *list, const QStringList &lines)
{
    list->clear();
    list->addItems(lines);
}

} // namespace

void TMainForm::BuildHelpPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    m_help1 = NewHelpList("HT_ListBox1", page);
    m_help2 = NewHelpList("HT_ListBox2", page);
    layout->addWidget(m_help1, 3);
    layout->addWidget(m_help2, 2);
}

void TMainForm::LoadLanguages()
{
    m_language.LanguageFolder = m_paths.LanguageFolder;
    m_language.CurrentLanguage = m_settings.Language;
    const QList<LanguageEntry> languages = BuildFlagList(m_language);
    m_flags = LoadFlagPictures(languages);
    // A stored language without its file gives way to the first language there is.
    const int position = ChosenLanguagePosition(languages, m_settings.Language);
    if (position >= 0 && languages.at(position).Name != m_settings.Language)
        m_settings.Language = languages.at(position).Name;
    ApplyInterfaceLanguage(m_settings.Language);
}

void TMainForm::ApplyInterfaceLanguage(const QString &language)
{
    m_setup->SetDeveloper(DeveloperTextBeforeSwitch(m_setup->Developer(), m_messages));
    m_settings.Language = language;
    m_language.CurrentLanguage = language;
    ApplyLanguageToMainWindow(this, m_language, m_messages);
    ApplyTabCaptions(m_pages, m_tabCaptions, m_settings.Skins);
    ApplyTrayMenuTexts(m_tray->Menu(), this, m_tabCaptions.About, m_messages);
    FillHelpList(m_help1, FirstHelpLines(m_messages, m_paths.ProgramName));
    FillHelpList(m_help2, SecondHelpLines(m_messages));
    CopyCommandCaptions(this);
    ApplyLanguageBox(m_setup->LanguageLabel(), m_setup->FlagImage(), m_language, m_flags);
    m_setup->SetDeveloper(DeveloperTextAfterSwitch(m_setup->Developer(), m_messages));
    SyncFromSetupPage();
    m_statusLine->SetPanelText(0, StatusCountsText(m_messages, m_model->LanguageCount(), m_model->TipCount()));
    m_welcome->SetCaption(WelcomeCaption(m_messages, AppIdentity::ApplicationName, AppIdentity::ApplicationTitle));
    for (int panel = 0; panel < 3; ++panel)
        m_welcome->SetInfoText(
            panel, HtmlSubsetToRichText(WelcomeInfoLines(m_messages, panel + 1).join(QStringLiteral("<br>"))));
    m_panelMemo->CentreWelcome();
}

void TMainForm::ShowLanguageChoice()
{
    ShowLanguageWindow(
        m_language, m_messages, m_flags, [this](const QString &language) { ApplyInterfaceLanguage(language); }, this);
}
