#pragma once

#include <QString>

#include <array>

/// A colour as 0xRRGGBB; logic links no QColor (QColor(QRgb) reads the same layout).
using Rgb = quint32;

/// A stored colour value (red in the low byte, then green, then blue) as 0xRRGGBB. Bits above the low 24,
/// such as a system-colour flag, are ignored. Example: 0x0000FF, pure red when stored, gives 0xFF0000.
Rgb FromStoredColour(int value);
int ToStoredColour(Rgb colour);

/// The two colour selectors of the editor's background and text.
enum class ColourSelectorKind
{
    Background,
    Text,
};

inline constexpr int ColourSelectorEntryCount = 42;
inline constexpr int AutoColourEntry = 0;
inline constexpr int CustomColourEntry = 41;

/// Entry 0 "Auto" (white for the background, black for the text), entries 1 to 40 the fixed palette, entry 41
/// "Custom", which holds the Auto colour until the colour dialog gives it another.
std::array<Rgb, ColourSelectorEntryCount> ColourSelectorColours(ColourSelectorKind kind);

/// The entry that shows `colour`: the first entry of that colour, else Custom.
int ColourSelectorEntry(ColourSelectorKind kind, Rgb colour);

/// The text colour "Auto" as stored: 0, also the default. The editor draws it in black or white, whichever reads
/// on its background.
inline constexpr int StoredAutoText = 0;
/// Black chosen as a colour in the text selector: the palette-relative form of black in a Windows colour value
/// (flag byte 0x02), which reads as black wherever the low 24 bits are read, yet is not Auto's 0.
inline constexpr int StoredBlackText = 0x02000000;

/// The stored value of `entry` of a selector that holds `colour` (for Custom, the one the dialog gave). Examples:
/// the text selector's Auto gives 0 and its palette black 0x02000000; #FF0000 gives 0x0000FF (red in the low byte).
int StoredColourOfEntry(ColourSelectorKind kind, int entry, Rgb colour);

/// The entry that shows a stored value: in the text selector 0 is Auto and any other black the palette's black;
/// otherwise ColourSelectorEntry of the colour.
int ColourSelectorEntryOfStored(ColourSelectorKind kind, int stored);

/// "Auto", "Custom", or the colour as "#RRGGBB" for the palette entries.
QString ColourSelectorEntryName(int entry, Rgb colour);
