#include "controls/widgets/Shader.h"

#include "controls/ShaderBands.h"

#include <QPainter>

namespace {

std::optional<BandColor> ToBandColor(const QColor &color)
{
    if (!color.isValid())
        return std::nullopt;
    const QColor rgb = color.toRgb();
    return BandColor{rgb.red(), rgb.green(), rgb.blue()};
}

QColor ToQColor(const std::optional<BandColor> &color)
{
    return color ? QColor(color->Red, color->Green, color->Blue) : QColor();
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

void TShader::SetFromColorMirror(const QColor &color)
{
    SetColor(m_fromColorMirror, color);
}

void TShader::SetToColorMirror(const QColor &color)
{
    SetColor(m_toColorMirror, color);
}

void TShader::SetSteps(quint16 steps)
{
    if (m_steps == steps)
        return;
    m_steps = steps;
    update();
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

void TShader::SetCaptionAlignment(Qt::Alignment alignment)
{
    m_captionAlignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void TShader::SetComponentStyle(int style)
{
    const QColor face = palette().color(QPalette::Button);
    if (const std::optional<ShaderColors> colors =
            ShaderStyleColors(style, BandColor{face.red(), face.green(), face.blue()})) {
        m_fromColor = ToQColor(colors->From);
        m_toColor = ToQColor(colors->To);
        m_fromColorMirror = ToQColor(colors->FromMirror);
        m_toColorMirror = ToQColor(colors->ToMirror);
        update();
    }
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->update();
}

void TShader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ShaderColors colors{ToBandColor(m_fromColor), ToBandColor(m_toColor), ToBandColor(m_fromColorMirror),
                              ToBandColor(m_toColorMirror)};
    for (const GradientBand &band : ShaderBands(colors, rect(), m_direction))
        painter.fillRect(band.Rect, QColor(band.Color.Red, band.Color.Green, band.Color.Blue));

    if (!m_caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), int(m_captionAlignment | Qt::AlignVCenter) | Qt::TextSingleLine, m_caption);
    }
}
