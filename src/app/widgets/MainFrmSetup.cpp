// The setup page: the settings it edits, and what each change does to the rest of the window.
#include "app/Settings.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/OpenTipPane.h"
#include "app/widgets/TipsTreePane.h"
#include "archive/ArchivePaths.h"
#include "archive/TipTextCodePages.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "localization/LanguageFile.h"
#include "localization/widgets/InterfaceLanguage.h"
#include "setup/widgets/EditorColours.h"
#include "setup/widgets/SetupPage.h"
#include "setup/widgets/SkinPainter.h"
#include "update/UpdateCheck.h"
#include "viewer/Stylers.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QLocale>
#include <QTabWidget>
#include <QVBoxLayout>

// The setup page edits these settings under the same names.
#define SNV_SETUP_FIELDS(X)                                                                                            \
    X(Skins)                                                                                                           \
    X(Developer)                                                                                                       \
    X(Path)                                                                                                            \
    X(Dot)                                                                                                             \
    X(Local)                                                                                                           \
    X(CheckUpdate)                                                                                                     \
    X(RememberTip)                                                                                                     \
    X(ClBack)                                                                                                          \
    X(ClText)                                                                                                          \
    X(FName)                                                                                                           \
    X(FSize)                                                                                                           \
    X(Minimize)                                                                                                        \
    X(Minimized)                                                                                                       \
    X(AutoStart) X(TxtSyntax) X(Close) X(CreateLOG) X(Shortcuts) X(ShortcutK) X(ShortcutB) X(HideRightMargin)

void TMainForm::SyncFromSetupPage()
{
    const SetupValues values = m_setup->Values();
#define SNV_COPY_FROM_PAGE(field) m_settings.field = values.field;
    SNV_SETUP_FIELDS(SNV_COPY_FROM_PAGE)
#undef SNV_COPY_FROM_PAGE
}

void TMainForm::StoreSettings()
{
    // Written as they change, so that a crash or a kill keeps them; the window's place is written at exit.
    SyncFromSetupPage();
    SaveSettings(m_settings, m_store, WindowState::AsStored);
}

void TMainForm::SyncToSetupPage()
{
    SetupValues values = m_setup->Values(); // the values kept apart from the settings stay as they are
#define SNV_COPY_TO_PAGE(field) values.field = m_settings.field;
    SNV_SETUP_FIELDS(SNV_COPY_TO_PAGE)
#undef SNV_COPY_TO_PAGE
    m_setup->SetValues(values);
}

void TMainForm::BuildSetupPage()
{
    QWidget *page = m_pages->findChild<QWidget *>(QStringLiteral("ATS_Setup"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_setup = new TSetupPage(m_paths, *m_prompts, m_messages, page);
    layout->addWidget(m_setup);

    // The page may bring stored values into range; the settings follow it.
    SyncToSetupPage();
    SyncFromSetupPage();
    m_setup->RecomputeArchivePaths();
    SyncFromSetupPage();
    ApplyEditorColours(*m_editor, m_imageViewer, m_setup->Values());

    connect(m_setup, &TSetupPage::ValuesEdited, this, &TMainForm::StoreSettings);
    connect(m_setup, &TSetupPage::SkinChanged, this, &TMainForm::ApplyCurrentSkin);
    const auto applyColours = [this] { ApplyEditorColours(*m_editor, m_imageViewer, m_setup->Values()); };
    connect(m_setup, &TSetupPage::EditorColoursChanged, this, applyColours);
    connect(m_setup, &TSetupPage::EditorFontChanged, this, applyColours);
    connect(m_setup, &TSetupPage::TxtSyntaxChanged, this, [this](bool on) {
        m_openTip->ColourPlainText(on);
    });
    connect(m_setup, &TSetupPage::AutoStartChanged, this, [this] {
        SyncFromSetupPage();
        ApplyAutostart();
    });
    connect(m_setup, &TSetupPage::CheckNowRequested, this, [this] { m_updateCheck->CheckNow(); });
    connect(m_setup, &TSetupPage::LanguageRequested, this, &TMainForm::ShowLanguageChoice);
    // Templates go only into the local archive, at start: a remote folder is never written to unasked.
    connect(m_setup, &TSetupPage::ArchivePathsChanged, this, [this] { SyncFromSetupPage(); });
    connect(m_updateCheck, &UpdateCheck::CheckUpdateChosen, m_setup, &TSetupPage::SetCheckUpdate);

    // In force once the interface language is known (ApplyTipCodePage), before any tip is read.
    m_setup->SetTipCodePage(LoadTipTextSettings(m_store).CodePage);
    connect(m_setup, &TSetupPage::TipCodePageChanged, this, [this] {
        SaveTipTextSettings({m_setup->TipCodePage()}, m_store);
        ApplyTipCodePage();
    });
}

QByteArray TMainForm::TipCodePageInForce() const
{
    return LegacyCodePageInForce(m_setup->TipCodePage(), CodePageNamedByCharset(m_language.CurrentCharset),
                                 QLocale::system());
}

void TMainForm::ApplyTipCodePage()
{
    m_setup->SetAutomaticCodePage(
        LegacyCodePageInForce({}, CodePageNamedByCharset(m_language.CurrentCharset), QLocale::system()));
    const QByteArray codePage = TipCodePageInForce();
    m_searchPanel->SetLegacyCodePage(codePage);
    if (codePage == m_editor->LegacyCodePage())
        return;
    m_openTip->ApplyCodePage(codePage);
    m_searchPanel->Refresh();
}

void TMainForm::ApplyCurrentSkin()
{
    m_toolStyle = ApplySkin(this, m_setup->Skins(), m_paths.SkinsFolder, m_toolStyle);
    ApplyTabCaptions(m_pages, m_tabCaptions, m_setup->Skins());
}

void TMainForm::CheckRemoteTipsFolder()
{
    if (!m_setup->CheckRemoteTipsFolder())
        return;
    SyncFromSetupPage();
    m_pages->setCurrentWidget(m_tipsPage);
    m_treePane->ShowTipsFolder();
}
