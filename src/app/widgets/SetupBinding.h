#pragma once

#include "localization/InterfaceTexts.h"
#include "localization/LanguageState.h"
#include "setup/Skins.h"

#include <QList>
#include <QObject>
#include <QPixmap>

#include <functional>

class ImageViewer;
class MessageTable;
class Prompts;
class QSettings;
class QTabWidget;
class QWidget;
class TSetupPage;
class TipEditor;
struct ArchivePaths;
struct Settings;

// Keeps the settings and the setup page in step and applies what the page governs: the skin, the editor's
// colours, the interface language, the code page of tips that are not Unicode and the autostart entry.
class SetupBinding final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetupBinding)

public:
    /// The window's parts that the page's choices reach.
    struct Targets
    {
        QWidget &Window;   // the skin and the language files apply below it
        QTabWidget &Pages; // holds ATS_Setup, which receives the page
        TipEditor &Editor;
        ImageViewer *Viewer = nullptr;
        std::function<bool()> PlainTextTipShown; // the open tip takes "Syntax highlighting in TXT files"
    };

    /// Makes the setup page on ATS_Setup, shows the settings on it and takes back what it brought into range.
    SetupBinding(Settings &settings, QSettings &store, ArchivePaths &paths, MessageTable &messages, Prompts &prompts,
                 Targets targets, QObject *parent = nullptr);

    TSetupPage &Page() const { return m_page; }
    const LanguageState &Language() const { return m_language; }
    /// The tab captions as the language file left them (the tray menu's About entry takes one).
    const TabCaptions &Captions() const { return m_tabCaptions; }

    /// Reads the whole page into the settings; SettingsChanged follows once when a value changed.
    void SyncFromSetupPage();
    void SyncToSetupPage();
    /// The page's values, the language and the panels shown, written to the settings file now.
    void StoreSettings();

    void ApplyCurrentSkin();
    void ApplyAutostart();
    /// The first start's options: the program lives in the tray and starts with the session.
    void ApplyFirstStartOptions();
    /// In remote mode with the tips folder gone: the warning, and local mode. True then.
    bool CheckRemoteTipsFolder();

    void LoadLanguages();
    void ApplyInterfaceLanguage(const QString &language);
    void ShowLanguageChoice();

    /// The code page of tips that are not Unicode: the page's choice, or the one Automatic stands for.
    QByteArray TipCodePageInForce() const;
    /// Shows what Automatic stands for with the language in force, then TipCodePageChanged.
    void ApplyTipCodePage();

signals:
    /// After a read of the whole page that changed the settings or the archive folders: every value is in.
    void SettingsChanged();
    /// The language's texts are in the window, the page and the settings; each part now sets its own texts.
    void LanguageChanged();
    /// The code page in force for tips that are not Unicode, after each change of it or of the language.
    void TipCodePageChanged(const QByteArray &codePage);

private:
    void ConnectPage();
    /// True when a value changed.
    bool ReadPage();
    void ApplyEditorColours();

    Settings &m_settings;
    QSettings &m_store;
    ArchivePaths &m_paths;
    MessageTable &m_messages;
    Targets m_targets;
    TSetupPage &m_page;
    ToolStyleId m_toolStyle{};
    LanguageState m_language;
    QList<QPixmap> m_flags;
    TabCaptions m_tabCaptions;
};
