#pragma once

#include <QtGlobal>

// The colours every coloured tip is drawn in, as 0xRRGGBB: the standard colours of the original toolkit, and
// calm colours of our own for comments, strings and numbers. The own stylers and QScintilla's lexers both take
// theirs from here, so that a shell script and a Pascal unit look like parts of one program.
namespace StylePalette {
constexpr quint32 Black = 0x000000;
constexpr quint32 White = 0xFFFFFF;
constexpr quint32 Maroon = 0x800000;
constexpr quint32 Green = 0x008000;
constexpr quint32 Olive = 0x808000;
constexpr quint32 Navy = 0x000080;
constexpr quint32 Teal = 0x008080;
constexpr quint32 Red = 0xFF0000;
constexpr quint32 Blue = 0x0000FF;
constexpr quint32 Fuchsia = 0xFF00FF;
constexpr quint32 Comment = 0x7A8590;
constexpr quint32 String = 0xA31515;
constexpr quint32 Number = 0x0B7A5A;

// What the lexers that are not ours colour, by kind.
constexpr quint32 Keyword = Navy;
constexpr quint32 Type = Teal;
constexpr quint32 Preprocessor = Green;
constexpr quint32 Operator = Maroon;
constexpr quint32 Inserted = Green;
constexpr quint32 Removed = Red;

/// The contrast of two colours as WCAG 2 measures it: from 1 (the same) to 21 (black on white).
double ContrastRatio(quint32 a, quint32 b);

/// The least contrast a coloured word keeps against the paper: WCAG's floor for bold and large text. The standard
/// colours above meet it on white paper as they are (fuchsia, the palest, at 3.1).
constexpr double StyleContrast = 3.0;

/// The text colour "Auto": black or white, whichever contrasts more with `paper`; never less than 4.58, beyond
/// WCAG's 4.5 for text. Example: #333333 gives white, #C0C0C0 black.
quint32 AutoText(quint32 paper);

/// `colour` as drawn on `paper`: unchanged while it keeps StyleContrast; otherwise moved towards black
/// or white, whichever needs the lesser move, just far enough: it keeps its hue as far as it can. Example: navy
/// on #333333 becomes a lighter blue.
quint32 ReadableOn(quint32 colour, quint32 paper);
} // namespace StylePalette
