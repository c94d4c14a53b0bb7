#pragma once

#include <QList>
#include <QRect>

#include <optional>

/// A colour as red, green and blue bytes (0 to 255); logic links no QColor.
struct BandColor
{
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    friend bool operator==(const BandColor &, const BandColor &) = default;
};

/// One filled rectangle of a gradient. Bands overlap by design: a later band paints over an earlier one.
struct GradientBand
{
    QRect Rect;
    BandColor Color;

    friend bool operator==(const GradientBand &, const GradientBand &) = default;
};

/// The bands of one gradient from `from` to `to` over `rect`, colours changing from left to right when
/// `horizontal`, else from top to bottom. With n bands (0 counts as 1) and a rectangle s pixels long, band i
/// has the channels from + round(i × (to − from) / n), starts round(i × s / n) pixels in and is trunc(s / n) + 1
/// long, cut at the far edge; "round" sends halves to the even integer. Bands cut to nothing are left out.
/// Example: 128 bands over 20 rows are one row each, band i at row round(i × 20 / 128).
QList<GradientBand> GradientBands(BandColor from, BandColor to, int bandCount, const QRect &rect, bool horizontal);

/// The two colours of a gradient panel; an empty value is no colour.
struct ShaderColors
{
    std::optional<BandColor> From;
    std::optional<BandColor> To;

    friend bool operator==(const ShaderColors &, const ShaderColors &) = default;
};

/// Every band of a gradient panel over its client rectangle: nothing when `From` is none, else 128 bands from
/// `From` to `To`. An end colour of none resolves to white.
QList<GradientBand> ShaderBands(const ShaderColors &colors, const QRect &client, bool horizontal);
