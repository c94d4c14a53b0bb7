#include "app/widgets/SetupBinding.h"

#include "app/Autostart.h"
#include "app/Settings.h"
#include "app/SystemHelpers.h"
#include "archive/ArchivePaths.h"
#include "archive/TipTextCodePages.h"
#include "localization/LanguageFile.h"
#include "localization/LanguageList.h"
#include "localization/MessageTable.h"
#include "localization/widgets/InterfaceLanguage.h"
#include "localization/widgets/LangFrm.h"
#include "localization/widgets/LanguageFlags.h"
#include "localization/widgets/WindowLanguage.h"
#include "setup/widgets/EditorColours.h"
#include "setup/widgets/SetupPage.h"
#include "setup/widgets/SkinPainter.h"
#include "viewer/Stylers.h"
#include "viewer/widgets/TipEditor.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

TSetupPage &MakePage(QTabWidget &pages, ArchivePaths &paths, Prompts &prompts, const MessageTable &messages)
{
    QWidget *host = pages.findChild<QWidget *>(QStringLiteral("ATS_Setup"));
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new TSetupPage(paths, prompts, messages, host);
    layout->addWidget(page);
    return *page;
}

} // namespace

SetupBinding::SetupBinding(Settings &settings, QSettings &store, ArchivePaths &paths, MessageTable &messages,
                           Prompts &prompts, Targets targets, QObject *parent)
    : QObject(parent), m_settings(settings), m_store(store), m_paths(paths), m_messages(messages),
      m_targets(std::move(targets)), m_page(MakePage(m_targets.Pages, paths, prompts, messages))
{
    m_language.LanguageFolder = m_paths.LanguageFolder;
    m_language.CurrentLanguage = m_settings.Language;
    // The page may bring stored values into range; the settings follow it.
    SyncToSetupPage();
    ReadPage();
    m_page.RecomputeArchivePaths();
    ReadPage();
    ApplyEditorColours();
    // In force once the interface language is known (ApplyTipCodePage), before any tip is read.
    m_page.SetValue(&SetupValues::TipCodePage, LoadTipTextSettings(m_store).CodePage);
    ConnectPage();
}

void SetupBinding::ConnectPage()
{
    connect(&m_page, &TSetupPage::ValuesEdited, this, &SetupBinding::StoreSettings);
    // A new archive folder is a change of the settings even where no value changed (a typed remote path is
    // taken when the field is left); the ValuesEdited that may follow finds nothing new and stays quiet.
    connect(&m_page, &TSetupPage::ArchivePathsChanged, this, [this] {
        ReadPage();
        emit SettingsChanged();
    });
    connect(&m_page, &TSetupPage::AutoStartChanged, this, [this] {
        SyncFromSetupPage();
        ApplyAutostart();
    });
    connect(&m_page, &TSetupPage::SkinChanged, this, &SetupBinding::ApplyCurrentSkin);
    connect(&m_page, &TSetupPage::EditorColoursChanged, this, &SetupBinding::ApplyEditorColours);
    connect(&m_page, &TSetupPage::EditorFontChanged, this, &SetupBinding::ApplyEditorColours);
    connect(&m_page, &TSetupPage::TxtSyntaxChanged, this, [this](bool on) {
        if (m_targets.PlainTextTipShown && m_targets.PlainTextTipShown())
            m_targets.Editor.SetStyler(PlainTextStyler(on));
    });
    connect(&m_page, &TSetupPage::LanguageRequested, this, &SetupBinding::ShowLanguageChoice);
    connect(&m_page, &TSetupPage::TipCodePageChanged, this, [this] {
        SaveTipTextSettings({m_page.Values().TipCodePage}, m_store);
        ApplyTipCodePage();
    });
}

bool SetupBinding::ReadPage()
{
    SetupSettings &held = m_settings;
    const SetupSettings &shown = m_page.Values();
    if (held == shown)
        return false;
    held = shown;
    return true;
}

void SetupBinding::SyncFromSetupPage()
{
    if (ReadPage())
        emit SettingsChanged();
}

void SetupBinding::SyncToSetupPage()
{
    SetupValues values = m_page.Values(); // the values kept in groups of their own stay as they are
    static_cast<SetupSettings &>(values) = m_settings;
    m_page.SetValues(values);
}

void SetupBinding::StoreSettings()
{
    // Written as they change, so that a crash or a kill keeps them; the window's place is written at exit.
    SyncFromSetupPage();
    SaveSettings(m_settings, m_store, WindowState::AsStored);
}

void SetupBinding::ApplyEditorColours()
{
    ::ApplyEditorColours(m_targets.Editor, m_targets.Viewer, m_page.Values());
}

void SetupBinding::ApplyCurrentSkin()
{
    m_toolStyle = ApplySkin(&m_targets.Window, m_page.Values().Skins, m_paths.SkinsFolder, m_toolStyle);
    ApplyTabCaptions(&m_targets.Pages, m_tabCaptions, m_page.Values().Skins);
}

void SetupBinding::ApplyAutostart()
{
    // The executable that runs, not ExeName: a renamed copy ("SNVPE") is what the session must start.
    SetAutostart(m_settings.AutoStart, GetSpecialFolder(SpecialFolder::Startup, false),
                 QCoreApplication::applicationFilePath(), m_paths.ProgramFolder);
}

void SetupBinding::ApplyFirstStartOptions()
{
    SetupValues values = m_page.Values();
    values.Minimize = true;
    values.AutoStart = true;
    values.Minimized = true;
    m_page.SetValues(values);
    SyncFromSetupPage();
    ApplyAutostart();
}

bool SetupBinding::CheckRemoteTipsFolder()
{
    if (!m_page.CheckRemoteTipsFolder())
        return false;
    SyncFromSetupPage();
    return true;
}

void SetupBinding::LoadLanguages()
{
    m_language.LanguageFolder = m_paths.LanguageFolder;
    m_language.CurrentLanguage = m_settings.Language;
    const QList<LanguageEntry> languages = BuildFlagList(m_language);
    m_flags = LoadFlagPictures(languages);
    // A stored language whose file is missing (say, on a share not mounted yet) stays chosen: the texts stay
    // as they are, and only the language window, when opened, offers the first language there is.
    ApplyInterfaceLanguage(m_settings.Language);
}

void SetupBinding::ApplyInterfaceLanguage(const QString &language)
{
    m_page.SetValue(&SetupValues::Developer, DeveloperTextBeforeSwitch(m_page.Values().Developer, m_messages));
    m_settings.Language = language;
    m_language.CurrentLanguage = language;
    ApplyLanguageToMainWindow(&m_targets.Window, m_language, m_messages);
    ApplyTabCaptions(&m_targets.Pages, m_tabCaptions, m_settings.Skins);
    ApplyLanguageBox(m_page.LanguageLabel(), m_page.FlagImage(), m_language, m_flags);
    m_page.SetValue(&SetupValues::Developer, DeveloperTextAfterSwitch(m_page.Values().Developer, m_messages));
    SyncFromSetupPage();
    emit LanguageChanged();
    ApplyTipCodePage();
}

void SetupBinding::ShowLanguageChoice()
{
    ShowLanguageWindow(
        m_language, m_messages, m_flags, [this](const QString &language) { ApplyInterfaceLanguage(language); },
        &m_targets.Window);
    StoreSettings();
}

QByteArray SetupBinding::TipCodePageInForce() const
{
    return LegacyCodePageInForce(m_page.Values().TipCodePage, CodePageNamedByCharset(m_language.CurrentCharset),
                                 QLocale::system());
}

void SetupBinding::ApplyTipCodePage()
{
    m_page.SetAutomaticCodePage(
        LegacyCodePageInForce({}, CodePageNamedByCharset(m_language.CurrentCharset), QLocale::system()));
    emit TipCodePageChanged(TipCodePageInForce());
}
