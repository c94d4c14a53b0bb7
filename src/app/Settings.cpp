#include "app/Settings.h"

#include "archive/FileNames.h"
#include "archive/TipTextCodePages.h"
#include "controls/AppIdentity.h"

#include <QSettings>

#include <algorithm>
#include <array>
#include <variant>

namespace {

using Member = std::variant<int Settings::*, bool Settings::*, QString Settings::*, quint16 Settings::*>;

struct Field
{
    const char *Name;
    Member Target;
};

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

bool IsGeometryField(const Field &field)
{
    const Member &target = field.Target;
    return target == Member(&Settings::Height) || target == Member(&Settings::Width) ||
           target == Member(&Settings::Top) || target == Member(&Settings::Left);
}

// Integers are stored as integers; a text store hands them back as decimal text.
std::optional<int> ReadInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return int(value.toLongLong());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        const qlonglong number = value.toString().trimmed().toLongLong(&ok);
        if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<quint32>::max())
            return std::nullopt;
        return int(number); // a DWORD above INT_MAX reads as the signed value it holds
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> ReadText(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

void ReadField(Settings &settings, const Field &field, const QVariant &value)
{
    std::visit(
        [&settings, &value](auto member) {
            using T = std::remove_cvref_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, QString>) {
                if (const auto text = ReadText(value))
                    settings.*member = *text;
            } else if (const auto number = ReadInteger(value)) {
                if constexpr (std::is_same_v<T, bool>)
                    settings.*member = *number != 0;
                else if constexpr (std::is_same_v<T, quint16>)
                    settings.*member = quint16(*number & 0xFFFF);
                else
                    settings.*member = *number;
            }
        },
        field.Target);
}

QVariant StoredValue(const Settings &settings, const Field &field)
{
    return std::visit(
        [&settings](auto member) -> QVariant {
            using T = std::remove_cvref_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, QString>)
                return settings.*member;
            else
                return int(settings.*member); // Booleans as 1 or 0, the 16-bit key zero-extended
        },
        field.Target);
}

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
    const qint64 width = std::min(a.Right(), b.Right()) - std::max(a.Left, b.Left);
    const qint64 height = std::min(a.Bottom(), b.Bottom()) - std::max(a.Top, b.Top);
    // Each factor stays below 2^33, so the product fits.
    return width > 0 && height > 0 ? width * height : 0;
}

// The screen the window lies on most, or -1 when it lies on none.
qsizetype ScreenOf(const Span &window, const QList<Span> &screens)
{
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
    return std::max(low, std::min(value, high));
}

} // namespace

std::unique_ptr<QSettings> OpenSettingsStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, AppIdentity::MakerName,
                                       AppIdentity::ApplicationTitle);
}

void SetDefaultSettings(Settings &settings, const SettingsEnvironment &environment)
{
    settings = Settings{};
    settings.Top = (environment.ScreenSize.height() - settings.Height) / 2;
    settings.Left = (environment.ScreenSize.width() - settings.Width) / 2;
    settings.LastDir = environment.DocumentsFolder;
}

void FitWindowGeometry(Settings &settings, const SettingsEnvironment &environment)
{
    QList<Span> screens;
    for (const QRect &screen : environment.Screens) {
        if (screen.isValid())
            screens.append(SpanOf(screen));
    }
    if (screens.isEmpty())
        screens.append(SpanOf(QRect(QPoint(0, 0), environment.ScreenSize)));
    const QMargins frame = environment.FrameMargins;
    const qint64 frameWidth = qint64(frame.left()) + frame.right();
    const qint64 frameHeight = qint64(frame.top()) + frame.bottom();
    const qint64 minimumWidth = std::max(environment.MinimumWindowSize.width(), 1);
    const qint64 minimumHeight = std::max(environment.MinimumWindowSize.height(), 1);

    // The window with its frame.
    Span window{settings.Left, settings.Top, Bounded(settings.Width, minimumWidth, 1 << 24) + frameWidth,
                Bounded(settings.Height, minimumHeight, 1 << 24) + frameHeight};
    const qsizetype found = ScreenOf(window, screens);
    const Span screen = screens.at(std::max<qsizetype>(found, 0));
    window.Width = Bounded(window.Width - frameWidth, minimumWidth, screen.Width - frameWidth) + frameWidth;
    window.Height = Bounded(window.Height - frameHeight, minimumHeight, screen.Height - frameHeight) + frameHeight;
    if (found < 0 || window.Left > screen.Right() - 32 || window.Top > screen.Bottom() - 32) {
        window.Left = screen.Left + (screen.Width - window.Width) / 2;
        window.Top = screen.Top + (screen.Height - window.Height) / 2;
    }
    // A window larger than its screen (its minimum is) keeps its top-left corner, and so its title, on it.
    window.Left = Bounded(window.Left, screen.Left, screen.Right() - window.Width);
    window.Top = Bounded(window.Top, screen.Top, screen.Bottom() - window.Height);
    settings.Left = int(window.Left);
    settings.Top = int(window.Top);
    settings.Width = int(window.Width - frameWidth);
    settings.Height = int(window.Height - frameHeight);
    settings.TreeWidth =
        int(Bounded(settings.TreeWidth, MinimumTreeWidth, settings.Width - SplitterWidth - MinimumEditWidth));
}

bool LoadSettings(Settings &settings, QSettings &store, const SettingsEnvironment &environment)
{
    if (store.status() == QSettings::AccessError || store.childKeys().isEmpty())
        return false;
    for (const Field &field : Fields) {
        const QString name = QLatin1String(field.Name);
        if (store.contains(name))
            ReadField(settings, field, store.value(name));
    }
    // The store holds text, which cannot carry a tip name whose bytes are not UTF-8 as they are.
    settings.LastTip = PathFromSettingText(settings.LastTip);
    FitWindowGeometry(settings, environment);
    return true;
}

void SaveSettings(const Settings &settings, QSettings &store, WindowState state)
{
    if (!store.isWritable())
        return;
    for (const Field &field : Fields) {
        if ((state != WindowState::Normal && IsGeometryField(field)) ||
            (state == WindowState::AsStored && field.Target == Member(&Settings::Maximized)))
            continue;
        QVariant value = StoredValue(settings, field);
        if (field.Target == Member(&Settings::Maximized))
            value = int(state == WindowState::Maximized);
        else if (field.Target == Member(&Settings::LastTip))
            value = PathToSettingText(settings.LastTip);
        store.setValue(QLatin1String(field.Name), value);
    }
    store.sync();
}

bool RunSettingsStartup(Settings &settings, QSettings &store, const SettingsEnvironment &environment)
{
    SetDefaultSettings(settings, environment);
    LoadSettings(settings, store, environment);
    if (!settings.Language.isEmpty())
        return false;
    settings.Language = QStringLiteral("English");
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
    return (name.isEmpty() || name == developerHint.trimmed()) ? accountName : developer;
}

namespace {

const std::array<std::pair<const char *, bool SearchSettings::*>, 4> SearchFields = {{
    {"Search/NamesOnly", &SearchSettings::NamesOnly},
    {"Search/WholeWords", &SearchSettings::WholeWords},
    {"Search/RegularExpression", &SearchSettings::RegularExpression},
    {"Search/InSelection", &SearchSettings::InSelection},
}};

} // namespace

SearchSettings LoadSearchSettings(QSettings &store)
{
    SearchSettings settings;
    for (const auto &[name, member] : SearchFields) {
        if (const auto number = ReadInteger(store.value(QLatin1String(name))))
            settings.*member = *number != 0;
    }
    return settings;
}

void SaveSearchSettings(const SearchSettings &settings, QSettings &store)
{
    if (!store.isWritable())
        return;
    for (const auto &[name, member] : SearchFields)
        store.setValue(QLatin1String(name), int(settings.*member));
}

ExportSettings LoadExportSettings(QSettings &store)
{
    ExportSettings settings;
    const QVariant folder = store.value(QStringLiteral("Export/Folder"));
    if (folder.typeId() == QMetaType::QString)
        settings.Folder = folder.toString();
    if (const auto number = ReadInteger(store.value(QStringLiteral("Export/LineNumbers"))))
        settings.LineNumbers = *number != 0;
    return settings;
}

void SaveExportSettings(const ExportSettings &settings, QSettings &store)
{
    if (!store.isWritable())
        return;
    store.setValue(QStringLiteral("Export/Folder"), settings.Folder);
    store.setValue(QStringLiteral("Export/LineNumbers"), int(settings.LineNumbers));
}

namespace {

const QString WordWrapKey = QStringLiteral("Editor/WordWrap");
const QString ZoomKey = QStringLiteral("Editor/Zoom");

} // namespace

EditorSettings LoadEditorSettings(QSettings &store)
{
    EditorSettings settings;
    if (const auto wrap = ReadInteger(store.value(WordWrapKey)))
        settings.WordWrap = *wrap != 0;
    if (const auto zoom = ReadInteger(store.value(ZoomKey)))
        settings.Zoom = std::clamp(*zoom, MinimumEditorZoom, MaximumEditorZoom);
    return settings;
}

void SaveEditorSettings(const EditorSettings &settings, QSettings &store)
{
    if (!store.isWritable())
        return;
    store.setValue(WordWrapKey, int(settings.WordWrap));
    store.setValue(ZoomKey, settings.Zoom);
}

namespace {

const QString CodePageKey = QStringLiteral("TipText/CodePage");

} // namespace

TipTextSettings LoadTipTextSettings(QSettings &store)
{
    TipTextSettings settings;
    const std::optional<QString> codePage = ReadText(store.value(CodePageKey));
    if (codePage && IsKnownCodePage(codePage->toLatin1()))
        settings.CodePage = codePage->toLatin1();
    return settings;
}

void SaveTipTextSettings(const TipTextSettings &settings, QSettings &store)
{
    if (!store.isWritable())
        return;
    store.setValue(CodePageKey, QString::fromLatin1(settings.CodePage));
}
