#pragma once

#include "setup/SetupValues.h"

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QSettings;

// The user's settings: one field per stored value, named like the value. Every default is declared here or, for
// the values that the setup page edits, in SetupSettings.
struct Settings : SetupSettings
{
    int Height = 700;
    int Width = 965;
    int Top = 0;  // centred on the screen by SetDefaultSettings
    int Left = 0; // centred on the screen by SetDefaultSettings
    bool Maximized = false;
    int TreeWidth = 260;
    QString Language;
    QString LastDir; // the documents folder, set by SetDefaultSettings
    QString LastTip; // a path as DecodeFileName gives it; stored by PathToSettingText
    bool ShowWelcome = true;
};

// What the defaults and the loading rules need to know about the machine, as plain values.
struct SettingsEnvironment
{
    QSize ScreenSize;
    QString DocumentsFolder; // with a trailing "/"
    /// The area each screen leaves to windows (without its panels), the primary screen first. Empty: the
    /// whole of ScreenSize.
    QList<QRect> Screens = {};
    /// The window's smallest size: every tool button and both scroll bars of the editor show.
    QSize MinimumWindowSize = QSize(640, 416);
    /// The frame the window manager draws around the window, once it is known. `Left` and `Top` place the
    /// frame; `Width` and `Height` are the size within it.
    QMargins FrameMargins = {};
};

// The narrowest the panels of the tips page may become: the tree, the splitter between, the edit panel.
constexpr int MinimumTreeWidth = 30;
constexpr int SplitterWidth = 6;
constexpr int MinimumEditWidth = 80;

// The main window's state when the settings are saved.
enum class WindowState
{
    Normal,
    Maximized,
    Minimized,
    AsStored, // a save while the program runs: the window's place and state stay as stored
};

/// The per-user store: $XDG_CONFIG_HOME/Quillmarsh/Snipvault.conf on Linux.
std::unique_ptr<QSettings> OpenSettingsStore();

void SetDefaultSettings(Settings &settings, const SettingsEnvironment &environment);

/// Brings the window's size and position and the tree's width into range, whatever was stored: the size to
/// at least the window's minimum and at most the screen the window lies on, the window wholly onto that
/// screen, the tree width between its minimum and what leaves the edit panel its own. A window that lies on
/// no screen, or beyond its screen's right or bottom edge less 32 pixels, is centred on its screen.
void FitWindowGeometry(Settings &settings, const SettingsEnvironment &environment);

/// Reads every value present in the store; a missing value, or one of the wrong kind, leaves its field as it
/// was. Returns false, changing nothing, when the store holds no values at all. Then FitWindowGeometry.
bool LoadSettings(Settings &settings, QSettings &store, const SettingsEnvironment &environment);

/// Writes every value. The window's size and position are written only in the normal state, so that the
/// stored normal-state geometry survives an exit while maximised or minimised.
void SaveSettings(const Settings &settings, QSettings &store, WindowState state);

/// Defaults, stored values, and on the first start (no `Language` stored) the language "English" written at
/// once with every other value. Returns true on the first start.
bool RunSettingsStartup(Settings &settings, QSettings &store, const SettingsEnvironment &environment);

/// After the language has been applied: an empty `Developer` becomes the translated hint text, an empty `Dot`
/// becomes "_".
void FillEmptyPersonalSettings(Settings &settings, const QString &developerHint);

// The search field's options, kept in the group "Search" apart from the values above.
struct SearchSettings
{
    bool NamesOnly = false;
    bool WholeWords = false;
    bool RegularExpression = false;
    bool InSelection = false; // only in the language or category selected in the tree

    bool operator==(const SearchSettings &) const = default;
};

/// Missing values, or values of the wrong kind, keep their defaults.
SearchSettings LoadSearchSettings(QSettings &store);
void SaveSearchSettings(const SearchSettings &settings, QSettings &store);

// The zoom range of the editor (Scintilla's).
constexpr int MinimumEditorZoom = -10;
constexpr int MaximumEditorZoom = 20;

// The editor's view options, kept in the group "Editor" apart from the values above.
struct EditorSettings
{
    bool WordWrap = false;
    int Zoom = 0; // points added to the editor's font, from -10 to 20 as the editor allows

    bool operator==(const EditorSettings &) const = default;
};

/// Missing values, or values of the wrong kind, keep their defaults; a zoom out of range is brought into it.
EditorSettings LoadEditorSettings(QSettings &store);
void SaveEditorSettings(const EditorSettings &settings, QSettings &store);

/// The name new tips carry for the developer: the setting, or `accountName` while the setting is empty or still
/// holds its placeholder `developerHint` (which was never a name).
QString DeveloperNameForTips(const QString &developer, const QString &developerHint, const QString &accountName);

// How tips are exported as HTML and RTF, kept in the group "Export" apart from the values above.
struct ExportSettings
{
    QString Folder;           // the folder of the last export; empty: the documents folder
    bool LineNumbers = false; // HTML only

    bool operator==(const ExportSettings &) const = default;
};

/// Missing values, or values of the wrong kind, keep their defaults.
ExportSettings LoadExportSettings(QSettings &store);
void SaveExportSettings(const ExportSettings &settings, QSettings &store);

// How tips are read, kept in the group "TipText" apart from the values above.
struct TipTextSettings
{
    /// "Code page of tips that are not Unicode", as Qt names it (e.g. "windows-1251"); empty: Automatic, the
    /// interface language's code page, else the locale's (LegacyCodePageInForce).
    QByteArray CodePage;

    bool operator==(const TipTextSettings &) const = default;
};

/// A missing value, one of the wrong kind, or a code page Qt does not know gives Automatic.
TipTextSettings LoadTipTextSettings(QSettings &store);
void SaveTipTextSettings(const TipTextSettings &settings, QSettings &store);
