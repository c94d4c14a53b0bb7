/*
 * Paints TShader. Each setter stores its colour, direction or caption and schedules a repaint only
 * when the value changes. paintEvent fills the bands that ShaderBands returns for the widget's
 * rect and direction, then centres the caption on top.
 */
#include "controls/widgets/Shader.h"

#include "controls/ShaderBands.h"

#include <QPainter>

namespace {

// An invalid QColor becomes no colour (nullopt). Any other colour is converted to RGB first, so an
// HSV or CMYK colour also gives its red, green and blue.
std::optional<BandColor> ToBandColor(const QColor &color)
{
    if (!color.isValid())
        return std::nullopt;
    const QColor rgb = color.toRgb();
    return BandColor{rgb.red(), rgb.green(), rgb.blue()};
}

} // namespace

TShader::TShader(QWidget *parent) : QWidget(parent) {}

void TShader::SetColor(QColor &member, const QColor &color)
{
    if (member == color)
        return;
    member = color;
    update();
}

void TShader::SetFromColor(const QColor &color)
{
    SetColor(m_fromColor, color);
}

void TShader::SetToColor(const QColor &color)
{
    SetColor(m_toColor, color);
}

void TShader::SetDirection(bool leftToRight)
{
    if (m_direction == leftToRight)
        return;
    m_direction = leftToRight;
    update();
}

void TShader::SetCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    update();
}

void TShader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ShaderColors colors{ToBandColor(m_fromColor), ToBandColor(m_toColor)};
    for (const GradientBand &band : ShaderBands(colors, rect(), m_direction))
        painter.fillRect(band.Rect, QColor(band.Color.Red, band.Color.Green, band.Color.Blue));

    if (!m_caption.isEmpty()) {
        // The caption takes the palette's window-text colour, whatever colours the gradient has.
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    }
}
