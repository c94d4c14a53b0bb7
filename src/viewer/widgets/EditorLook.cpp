/*
 * Turns stored settings into an editor look and derives its font and helper colours. Colours
 * arrive from the settings as packed integers, and the caret line and margin colours are computed
 * from the look's background and text.
 */
#include "viewer/widgets/EditorLook.h"

#include "viewer/StylePalette.h"

#include <QFontDatabase>

EditorLook EditorLook::FromSettings(int clBack, int clText, const QString &fontName, int fontSize, bool hideRightMargin)
{
    // Example: 0x0080FF gives red 0xFF, green 0x80 and blue 0x00.
    const auto fromStored = [](int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); };
    return {fromStored(clBack), fromStored(clText), fontName, fontSize, hideRightMargin};
}

QFont EditorLook::EditorFont() const
{
    QFont font;
    if (QFontDatabase::families().contains(FontName, Qt::CaseInsensitive))
        font.setFamily(FontName);
    else
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A size of zero or below falls back to 10 points.
    font.setPointSize(FontSize > 0 ? FontSize : 10);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QColor Blend(const QColor &from, const QColor &to, double amount)
{
    // Each channel is rounded half up: from 0 towards 255 by 0.14 gives 35.7 + 0.5 = 36.2, stored
    // as 36.
    const auto mix = [amount](int a, int b) { return int(a + (b - a) * amount + 0.5); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

namespace {

double Luminance(const QColor &c)
{
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
}

} // namespace

QColor CaretLineColour(const EditorLook &look)
{
    return Blend(look.Background, look.Text, Luminance(look.Background) < 0.5 ? 0.14 : 0.07);
}

QColor ReadableColour(const QColor &colour, const QColor &paper)
{
    return QColor::fromRgb(StylePalette::ReadableOn(colour.rgb() & 0xFFFFFF, paper.rgb() & 0xFFFFFF));
}

QColor RightMarginColour(const EditorLook &look)
{
    return look.HideRightMargin ? look.Background : QColor(0xE2, 0xE2, 0xE2);
}
