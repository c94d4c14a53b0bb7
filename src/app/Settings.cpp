/*
 * Loads, fits and saves the user's settings through QSettings, driven by tables that pair each
 * stored key with a struct member, so reading and writing walk the same list. The main Settings
 * start from defaults centred on the screen, are overlaid by the stored values, and then pass
 * through FitWindowGeometry so the window lands on a screen. Saving skips the geometry unless the
 * window is in its normal state. The search, export, editor and tip-text options have their own
 * tables under group prefixes; they are loaded over their defaults, then clamped or cleared where
 * a value is out of range.
 */
#include "app/Settings.h"

#include "archive/FileNames.h"
#include "archive/TipTextCodePages.h"
#include "controls/AppIdentity.h"
#include "setup/SettingsFields.h"

#include <QSettings>

#include <algorithm>
#include <array>

namespace {

using Field = SettingsField<Settings>;
using Member = Field::Target;

// Each stored value named once, in the order in which values are read and written.
const std::array<Field, 31> Fields = {{
    {"Height", &Settings::Height},
    {"Width", &Settings::Width},
    {"Top", &Settings::Top},
    {"Left", &Settings::Left},
    {"Maximized", &Settings::Maximized},
    {"TreeWidth", &Settings::TreeWidth},
    {"Path", &Settings::Path},
    {"Developer", &Settings::Developer},
    {"Dot", &Settings::Dot},
    {"Local", &Settings::Local},
    {"CheckUpdate", &Settings::CheckUpdate},
    {"RememberTip", &Settings::RememberTip},
    {"Language", &Settings::Language},
    {"LastDir", &Settings::LastDir},
    {"LastTip", &Settings::LastTip},
    {"ClBack", &Settings::ClBack},
    {"ClText", &Settings::ClText},
    {"FName", &Settings::FName},
    {"FSize", &Settings::FSize},
    {"Skins", &Settings::Skins},
    {"Minimize", &Settings::Minimize},
    {"Minimized", &Settings::Minimized},
    {"AutoStart", &Settings::AutoStart},
    {"TxtSyntax", &Settings::TxtSyntax},
    {"Close", &Settings::Close},
    {"CreateLOG", &Settings::CreateLOG},
    {"Shortcuts", &Settings::Shortcuts},
    {"ShortcutK", &Settings::ShortcutK},
    {"ShortcutB", &Settings::ShortcutB},
    {"ShowWelcome", &Settings::ShowWelcome},
    {"HideRightMargin", &Settings::HideRightMargin},
}};

// SaveSettings uses this to leave the stored size and position alone outside the normal state;
// Maximized is handled there separately.
bool IsGeometryField(const Field &field)
{
    const Member &target = field.Field;
    return target == Member(&Settings::Height) || target == Member(&Settings::Width) ||
           target == Member(&Settings::Top) || target == Member(&Settings::Left);
}

const std::array<SettingsField<SearchSettings>, 4> SearchFields = {{
    {"Search/NamesOnly", &SearchSettings::NamesOnly},
    {"Search/WholeWords", &SearchSettings::WholeWords},
    {"Search/RegularExpression", &SearchSettings::RegularExpression},
    {"Search/InSelection", &SearchSettings::InSelection},
}};

const std::array<SettingsField<ExportSettings>, 2> ExportFields = {{
    {"Export/Folder", &ExportSettings::Folder},
    {"Export/LineNumbers", &ExportSettings::LineNumbers},
}};

const std::array<SettingsField<EditorSettings>, 2> EditorFields = {{
    {"Editor/WordWrap", &EditorSettings::WordWrap},
    {"Editor/Zoom", &EditorSettings::Zoom},
}};

const std::array<SettingsField<TipTextSettings>, 1> TipTextFields = {{
    {"TipText/CodePage", &TipTextSettings::CodePage},
}};

// Screen rectangles in 64 bits: a stored value may be anything a 32-bit integer holds, and sums of two such
// values must not overflow.
struct Span
{
    qint64 Left, Top, Width, Height;
    qint64 Right() const { return Left + Width; }
    qint64 Bottom() const { return Top + Height; }
};

Span SpanOf(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

qint64 OverlapArea(const Span &a, const Span &b)
{
    // This is the extent of the intersection on each axis, and it is zero or negative when the
    // rectangles do not meet on that axis. Example: a spanning 0..100 and b spanning 80..200 give
    // 100 - 80 = 20.
    const qint64 width = std::min(a.Right(), b.Right()) - std::max(a.Left, b.Left);
    const qint64 height = std::min(a.Bottom(), b.Bottom()) - std::max(a.Top, b.Top);
    // Each factor stays below 2^33, so the product fits.
    return width > 0 && height > 0 ? width * height : 0;
}

// The screen the window lies on most, or -1 when it lies on none.
qsizetype ScreenOf(const Span &window, const QList<Span> &screens)
{
    // bestArea starts at 0, so a screen must overlap by a positive area to be chosen; on equal
    // areas the earlier screen in the list wins.
    qsizetype best = -1;
    qint64 bestArea = 0;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const qint64 area = OverlapArea(window, screens.at(i));
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

// `value` within [low, high]; `low` wins when the range is empty (the window's minimum over a smaller screen).
qint64 Bounded(qint64 value, qint64 low, qint64 high)
{
    // Example: value 50 with low 100 and high 80 gives max(100, 50) = 100.
    return std::max(low, std::min(value, high));
}

} // namespace

std::unique_ptr<QSettings> OpenSettingsStore()
{
    // Native format in user scope, keyed by the maker name and application title from AppIdentity.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, AppIdentity::MakerName,
                                       AppIdentity::ApplicationTitle);
}

void SetDefaultSettings(Settings &settings, const SettingsEnvironment &environment)
{
    // Resetting the whole struct first restores every member default, the SetupSettings ones
    // included, before the screen-dependent values are set. Example: a 1920x1080 screen centres
    // the default 965x700 window at Left 477, Top 190.
    settings = Settings{};
    settings.Top = (environment.ScreenSize.height() - settings.Height) / 2;
    settings.Left = (environment.ScreenSize.width() - settings.Width) / 2;
    settings.LastDir = environment.DocumentsFolder;
}

void FitWindowGeometry(Settings &settings, const SettingsEnvironment &environment)
{
    // Invalid screen rectangles are dropped; if none remain, one screen of ScreenSize at the
    // origin is used instead.
    QList<Span> screens;
    for (const QRect &screen : environment.Screens) {
        if (screen.isValid())
            screens.append(SpanOf(screen));
    }
    if (screens.isEmpty())
        screens.append(SpanOf(QRect(QPoint(0, 0), environment.ScreenSize)));
    const QMargins frame = environment.FrameMargins;
    // Sums are taken in 64 bits, as in Span, so large margins cannot overflow.
    const qint64 frameWidth = qint64(frame.left()) + frame.right();
    const qint64 frameHeight = qint64(frame.top()) + frame.bottom();
    // At least 1 pixel, so the bounds below never work with a zero or negative minimum.
    const qint64 minimumWidth = std::max(environment.MinimumWindowSize.width(), 1);
    const qint64 minimumHeight = std::max(environment.MinimumWindowSize.height(), 1);

    // The window with its frame.
    Span window{settings.Left, settings.Top, Bounded(settings.Width, minimumWidth, 1 << 24) + frameWidth,
                Bounded(settings.Height, minimumHeight, 1 << 24) + frameHeight};
    // The size is capped at 1 << 24 above only for the overlap test. The screen with most overlap
    // is chosen, and when there is none the first screen in the list is used.
    const qsizetype found = ScreenOf(window, screens);
    const Span screen = screens.at(std::max<qsizetype>(found, 0));
    // The size inside the frame is bounded to the screen less the frame, and the minimum wins on a
    // smaller screen. Example: height 2000 on a 1040-pixel screen with a 30-pixel frame becomes
    // 1010 inside, 1040 framed.
    window.Width = Bounded(window.Width - frameWidth, minimumWidth, screen.Width - frameWidth) + frameWidth;
    window.Height = Bounded(window.Height - frameHeight, minimumHeight, screen.Height - frameHeight) + frameHeight;
    // Only a corner within 32 pixels of the right or bottom edge, or past it, triggers centring; a
    // corner past the left or top edge is pulled back by the clamps below instead.
    if (found < 0 || window.Left > screen.Right() - 32 || window.Top > screen.Bottom() - 32) {
        window.Left = screen.Left + (screen.Width - window.Width) / 2;
        window.Top = screen.Top + (screen.Height - window.Height) / 2;
    }
    // A window larger than its screen (its minimum is) keeps its top-left corner, and so its title, on it.
    window.Left = Bounded(window.Left, screen.Left, screen.Right() - window.Width);
    window.Top = Bounded(window.Top, screen.Top, screen.Bottom() - window.Height);
    settings.Left = int(window.Left);
    settings.Top = int(window.Top);
    // The frame is removed again, so Width and Height once more mean the area inside it.
    settings.Width = int(window.Width - frameWidth);
    settings.Height = int(window.Height - frameHeight);
    // Example: Width 965 allows a tree from 30 to 965 - 6 - 80 = 879 wide; when the width leaves
    // less than 30, the minimum of 30 wins.
    settings.TreeWidth =
        int(Bounded(settings.TreeWidth, MinimumTreeWidth, settings.Width - SplitterWidth - MinimumEditWidth));
}

bool LoadSettings(Settings &settings, QSettings &store, const SettingsEnvironment &environment)
{
    // childKeys lists only top-level keys, so a store holding only grouped values such as
    // Search/... also counts as empty; the defaults then stand and no fit is run.
    if (store.status() == QSettings::AccessError || store.childKeys().isEmpty())
        return false;
    // LastTip arrives here as stored text and is decoded on the next line.
    ReadSettingsFields<Settings>(settings, Fields, store);
    // The store holds text, which cannot carry a tip name whose bytes are not UTF-8 as they are.
    settings.LastTip = PathFromSettingText(settings.LastTip);
    // The fit runs after every stored value is in, so geometry saved under another screen layout
    // is brought onto the current screens.
    FitWindowGeometry(settings, environment);
    return true;
}

void SaveSettings(const Settings &settings, QSettings &store, WindowState state)
{
    if (!store.isWritable())
        return;
    for (const Field &field : Fields) {
        // Normal writes every field; Maximized and Minimized skip the geometry but still write the
        // Maximized flag; AsStored skips both the geometry and the flag.
        if ((state != WindowState::Normal && IsGeometryField(field)) ||
            (state == WindowState::AsStored && field.Field == Member(&Settings::Maximized)))
            continue;
        QVariant value = field.StoredValue(settings);
        // The flag is taken from the state, not from the field, so a save while minimised stores
        // 0.
        if (field.Field == Member(&Settings::Maximized))
            value = int(state == WindowState::Maximized);
        else if (field.Field == Member(&Settings::LastTip))
            value = PathToSettingText(settings.LastTip);
        store.setValue(field.Name(), value);
    }
    // sync writes the values out now rather than when the store is destroyed.
    store.sync();
}

bool RunSettingsStartup(Settings &settings, QSettings &store, const SettingsEnvironment &environment)
{
    SetDefaultSettings(settings, environment);
    // The result is ignored: with nothing stored the defaults stand and Language stays empty,
    // which marks the first start.
    LoadSettings(settings, store, environment);
    if (!settings.Language.isEmpty())
        return false;
    settings.Language = QStringLiteral("English");
    // Saving then reloading writes every default at once and sends the loaded values through
    // FitWindowGeometry, as on any later start.
    SaveSettings(settings, store, WindowState::Normal);
    LoadSettings(settings, store, environment);
    return true;
}

void FillEmptyPersonalSettings(Settings &settings, const QString &developerHint)
{
    if (settings.Developer.isEmpty())
        settings.Developer = developerHint;
    if (settings.Dot.isEmpty())
        settings.Dot = QStringLiteral("_");
}

QString DeveloperNameForTips(const QString &developer, const QString &developerHint, const QString &accountName)
{
    const QString name = developer.trimmed();
    // Both names are compared trimmed, so a hint with stray spaces still counts as the
    // placeholder; a real name is returned untrimmed.
    return (name.isEmpty() || name == developerHint.trimmed()) ? accountName : developer;
}

SearchSettings LoadSearchSettings(QSettings &store)
{
    SearchSettings settings;
    ReadSettingsFields<SearchSettings>(settings, SearchFields, store);
    return settings;
}

void SaveSearchSettings(const SearchSettings &settings, QSettings &store)
{
    WriteSettingsFields<SearchSettings>(settings, SearchFields, store);
}

ExportSettings LoadExportSettings(QSettings &store)
{
    ExportSettings settings;
    ReadSettingsFields<ExportSettings>(settings, ExportFields, store);
    return settings;
}

void SaveExportSettings(const ExportSettings &settings, QSettings &store)
{
    WriteSettingsFields<ExportSettings>(settings, ExportFields, store);
}

EditorSettings LoadEditorSettings(QSettings &store)
{
    EditorSettings settings;
    ReadSettingsFields<EditorSettings>(settings, EditorFields, store);
    // Example: a stored zoom of 40 loads as 20, and -15 as -10.
    settings.Zoom = std::clamp(settings.Zoom, MinimumEditorZoom, MaximumEditorZoom);
    return settings;
}

void SaveEditorSettings(const EditorSettings &settings, QSettings &store)
{
    WriteSettingsFields<EditorSettings>(settings, EditorFields, store);
}

TipTextSettings LoadTipTextSettings(QSettings &store)
{
    TipTextSettings settings;
    ReadSettingsFields<TipTextSettings>(settings, TipTextFields, store);
    // A name that IsKnownCodePage rejects is cleared, and an empty CodePage means Automatic.
    if (!IsKnownCodePage(settings.CodePage))
        settings.CodePage.clear();
    return settings;
}

void SaveTipTextSettings(const TipTextSettings &settings, QSettings &store)
{
    WriteSettingsFields<TipTextSettings>(settings, TipTextFields, store);
}
