#pragma once

#include <QtGlobal>

// The colours every coloured tip is drawn in, as 0xRRGGBB: standard colours of the named palette that styler
// files and captions use (Maroon, Navy, Teal, ...), and calm colours of our own for comments, strings and numbers. The
// own stylers and QScintilla's lexers both take theirs from here, so that a shell script and a Pascal unit look like
// parts of one program.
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

/// The least contrast a coloured word keeps against the paper as it is: WCAG's floor for bold and large text. The
/// standard colours above meet it on white paper (fuchsia, the palest, at 3.1), so there they stay as they are.
constexpr double StyleContrast = 3.0;
/// The contrast a colour that falls short of StyleContrast is moved to: WCAG's 4.5 for text.
constexpr double MovedContrast = 4.5;

/// The text colour "Auto": black or white, whichever contrasts more with `paper`; never less than 4.58, beyond
/// WCAG's 4.5 for text. Example: #333333 gives white, #C0C0C0 black.
quint32 AutoText(quint32 paper);

/// `colour` as drawn on `paper`: unchanged while it keeps StyleContrast; otherwise moved towards black or white,
/// whichever needs the lesser move, just far enough to reach MovedContrast, so that it keeps what it can of its
/// hue. Example: navy on #333333 becomes a light blue.
quint32 ReadableOn(quint32 colour, quint32 paper);
} // namespace StylePalette
