/*
 * Builds the two 42-entry colour selectors and maps between selector entries, 0xRRGGBB colours and
 * stored values, whose red and blue bytes are swapped. Text-selector lookups treat Auto and black
 * apart, because both show black yet are stored differently.
 */
#include "setup/ColourPalettes.h"

namespace {

constexpr std::array<Rgb, 40> Palette = {
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333335, 0x333333, 0x800000, 0xFF6600,
    0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080, 0xFF0000, 0xFF9900, 0x99CC00, 0x339966,
    0x33CCCC, 0x3366FF, 0x800080, 0x999999, 0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF,
    0x993366, 0xC0C0C0, 0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCAFFCA, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF,
};

// The text selector's light green differs from the background selector's by a shade.
constexpr int LightGreenEntry = 36;
constexpr Rgb TextLightGreen = 0xCCFFCC;

} // namespace

Rgb FromStoredColour(int value)
{
    const auto bits = quint32(value);
    // Swaps the low and high bytes of the low 24 bits and drops the rest, so 0x02000000 gives 0.
    return ((bits & 0xFF) << 16) | (bits & 0xFF00) | ((bits >> 16) & 0xFF);
}

int ToStoredColour(Rgb colour)
{
    return int(((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF));
}

std::array<Rgb, ColourSelectorEntryCount> ColourSelectorColours(ColourSelectorKind kind)
{
    std::array<Rgb, ColourSelectorEntryCount> colours{};
    const Rgb autoColour = kind == ColourSelectorKind::Background ? 0xFFFFFF : 0x000000;
    colours[AutoColourEntry] = autoColour;
    for (std::size_t i = 0; i < Palette.size(); ++i)
        colours[i + 1] = Palette[i];
    if (kind == ColourSelectorKind::Text)
        colours[LightGreenEntry] = TextLightGreen;
    colours[CustomColourEntry] = autoColour;
    return colours;
}

int ColourSelectorEntry(ColourSelectorKind kind, Rgb colour)
{
    const auto colours = ColourSelectorColours(kind);
    // Entry 0 is tested first, so white in the background selector, or black in the text selector,
    // maps to Auto rather than to the palette's own entry.
    for (int entry = 0; entry < CustomColourEntry; ++entry) {
        if (colours[std::size_t(entry)] == (colour & 0xFFFFFF))
            return entry;
    }
    return CustomColourEntry;
}

int StoredColourOfEntry(ColourSelectorKind kind, int entry, Rgb colour)
{
    if (kind == ColourSelectorKind::Text) {
        if (entry == AutoColourEntry)
            return StoredAutoText;
        // Any black chosen in the text selector, Custom included, gets the flagged form so that
        // reading it back never yields Auto.
        if ((colour & 0xFFFFFF) == 0)
            return StoredBlackText;
    }
    return ToStoredColour(colour);
}

int ColourSelectorEntryOfStored(ColourSelectorKind kind, int stored)
{
    const Rgb colour = FromStoredColour(stored);
    if (kind == ColourSelectorKind::Text) {
        if (stored == StoredAutoText)
            return AutoColourEntry;
        const auto colours = ColourSelectorColours(kind);
        // The search starts after Auto, so a stored black (0x02000000, read as 0) finds the
        // palette black at entry 1.
        for (int entry = AutoColourEntry + 1; entry < CustomColourEntry; ++entry) {
            if (colours[std::size_t(entry)] == colour)
                return entry;
        }
        return CustomColourEntry;
    }
    return ColourSelectorEntry(kind, colour);
}

QString ColourSelectorEntryName(int entry, Rgb colour)
{
    if (entry == AutoColourEntry)
        return QStringLiteral("Auto");
    if (entry == CustomColourEntry)
        return QStringLiteral("Custom");
    return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}
