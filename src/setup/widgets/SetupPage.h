#pragma once

#include "setup/SetupValues.h"
#include "setup/widgets/ColourSelector.h"

#include <QWidget>

#include <type_traits>

class MessageTable;
class Prompts;
class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TShape;
class TZorCheck;
enum class GroupPicture;
struct ArchivePaths;

/// The SETUP page: language, skin, editor colours and font, start and tray options, the dot substitute, the
/// developer's name, the archive path and the hot key. Every change acts at once through the signals below;
/// the main window reads the values back when it saves the settings.
class TSetupPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSetupPage)

public:
    /// `paths` follows the archive mode and the remote folder chosen here; `prompts` shows the remote-folder
    /// warning and the folder browser. All three belong to the main window and outlive the page.
    TSetupPage(ArchivePaths &paths, Prompts &prompts, const MessageTable &messages, QWidget *parent = nullptr);

    /// The font selector keeps this height whatever the font size.
    static constexpr int FontSelectorHeight = 28;

    const SetupValues &Values() const { return m_values; }
    /// Shows `values` without raising any signal and without recomputing the archive paths. A skin index
    /// outside the list becomes -1 (nothing selected), a font size is kept within 6 to 72, and the dot
    /// substitute is cleaned; CB_Minimized is enabled exactly when AutoStart is on.
    void SetValues(const SetupValues &values);

    /// Changes one value as SetValues does, e.g. SetValue(&SetupValues::AutoStart, true).
    template <typename T, typename Owner> void SetValue(T Owner::*field, const std::type_identity_t<T> &value)
    {
        static_assert(std::is_base_of_v<Owner, SetupValues>);
        SetupValues values = m_values;
        values.*field = value;
        SetValues(values);
    }

    /// The code page Automatic stands for now, shown beside it ("Automatic (windows-1251)"); also takes the
    /// current translation of the code page's caption.
    void SetAutomaticCodePage(const QByteArray &codePage);

    /// Derives the archive folders from the mode and the remote-path field (an empty field becomes "?") and
    /// enables the field and the browse button exactly in remote mode.
    void RecomputeArchivePaths();

    /// Run each time the main window is shown. In remote mode with the tips folder missing (or no remote
    /// path), warns "Remote Tips directory not found! Switch to Local Tips directory." and switches to local
    /// mode; returns true then, and the caller shows the tips page. The remote path is kept.
    bool CheckRemoteTipsFolder();

    /// "Do Check Now!" is disabled while a check runs.
    void SetCheckLinkEnabled(bool enabled);

    /// Replaces the system's colour dialog of both colour selectors (tests script it).
    void SetColourDialog(const ColourDialog &dialog);

    /// What became of the hot key, shown under its group (a combination another program holds, a desktop that
    /// lets no program set one); empty hides the line.
    void SetHotKeyReport(const QString &text);

    /// Why the history of the archive is off although asked for (its library cannot be loaded), shown under
    /// its box; empty hides the line.
    void SetHistoryReport(const QString &text);

    /// The language box, for the language step of the main window (ApplyLanguageBox).
    QLabel *LanguageLabel() const { return m_language; }
    QLabel *FlagImage() const { return m_flag; }

signals:
    /// A click on the language label or the flag: open the language window.
    void LanguageRequested();
    /// The user chose another skin (-1 never comes from the user).
    void SkinChanged(int index);
    /// ClBack, ClText or HideRightMargin changed: apply the editor colours again.
    void EditorColoursChanged();
    /// FName or FSize changed.
    void EditorFontChanged();
    void TxtSyntaxChanged(bool on);
    /// Create or remove the autostart entry.
    void AutoStartChanged(bool on);
    /// "Do Check Now!" was clicked.
    void CheckNowRequested();
    /// The archive folders changed (mode, remote folder or the fallback): the tree follows when the tips page
    /// is shown again.
    void ArchivePathsChanged();
    /// The user chose another "Code page of tips that are not Unicode" (TipCodePage).
    void TipCodePageChanged();
    /// "Keep a history of the archive (Git)" was switched, or the address to sync with was left edited.
    void HistoryChanged();
    /// After every change of the values other than through the setters (the user's edits and the fallback to
    /// local mode), once the signal of that change has been raised.
    void ValuesEdited();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Building (SetupPageLayout.cpp).
    void BuildPage();
    QWidget *BuildLanguageGroup();
    QWidget *BuildSkinsGroup();
    QWidget *BuildTipsGroup();
    void BuildFontSelector();
    QWidget *BuildCheckGroup();
    QWidget *BuildMiscGroup();
    QWidget *BuildDeveloperGroup();
    QWidget *BuildPathGroup();
    QWidget *BuildHotKeyGroup();
    QBoxLayout *NewGroup(QWidget *group, const char *caption, const char *bar, GroupPicture picture,
                         const QString &title);
    TZorCheck *NewCheck(const char *name, const QString &caption, QWidget *parent);

    // Behaviour (SetupPage.cpp).
    void ConnectControls();
    void SyncControls();
    void SyncFontSelector();
    void DotChanged();
    void ModeChosen(bool local);
    // The browse button: a picked folder named ProgramName + ".Tips" makes its parent the remote path.
    void ChooseRemoteFolder();
    void ShortcutEdited(const QString &text);
    void FocusPageControl();
    void LightLink(QObject *link, bool lit);
    void ApplyCodePageTexts();

    ArchivePaths &m_paths;
    Prompts &m_prompts;
    const MessageTable &m_messages;
    SetupValues m_values;
    bool m_syncing = false; // the program is setting the controls: their change handlers do nothing

    QLabel *m_language = nullptr;
    QLabel *m_flag = nullptr;
    TShape *m_languageFrame = nullptr;
    QComboBox *m_skins = nullptr;
    TColorSelector *m_colorBack = nullptr;
    TColorSelector *m_colorText = nullptr;
    QLabel *m_sample = nullptr;
    QFontComboBox *m_fontSelector = nullptr; // made when the page first shows: it reads every font there is
    QBoxLayout *m_fontRow = nullptr;
    QSpinBox *m_fontSize = nullptr;
    TZorCheck *m_rememberTip = nullptr;
    QLabel *m_codePageLabel = nullptr;
    QComboBox *m_codePage = nullptr;
    QByteArray m_automaticCodePage;
    QLabel *m_checkNow = nullptr;
    TShape *m_checkFrame = nullptr;
    TZorCheck *m_checkUpdate = nullptr;
    TZorCheck *m_txtSyntax = nullptr;
    TZorCheck *m_autoStart = nullptr;
    TZorCheck *m_minimized = nullptr;
    TZorCheck *m_minimize = nullptr;
    TZorCheck *m_close = nullptr;
    QLineEdit *m_dot = nullptr;
    TZorCheck *m_hideRightMargin = nullptr;
    QLineEdit *m_developer = nullptr;
    QRadioButton *m_local = nullptr;
    QRadioButton *m_net = nullptr;
    QButtonGroup *m_mode = nullptr;
    QLabel *m_localPath = nullptr;
    QLineEdit *m_netPath = nullptr;
    QPushButton *m_browse = nullptr;
    TZorCheck *m_hotKey = nullptr;
    TZorCheck *m_ctrl = nullptr;
    TZorCheck *m_alt = nullptr;
    TZorCheck *m_shift = nullptr;
    TZorCheck *m_win = nullptr;
    QLineEdit *m_shortcut = nullptr;
    QLabel *m_hotKeyReport = nullptr;
    TZorCheck *m_createLog = nullptr;
    TZorCheck *m_keepHistory = nullptr;
    QLineEdit *m_historyRemote = nullptr;
    QLabel *m_historyReport = nullptr;
};
