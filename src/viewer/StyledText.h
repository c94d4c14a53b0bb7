#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// How one editor style looks; colours as 0xRRGGBB.
struct ExportStyle
{
    quint32 Fore = 0x000000;
    quint32 Back = 0xFFFFFF;
    bool Bold = false;
    bool Italic = false;
    bool Used = false; // some run of the text is in this style

    bool operator==(const ExportStyle &) const = default;
};

// A stretch of the text in one style, in bytes.
struct StyleRun
{
    qsizetype Length = 0;
    quint8 Style = 0;

    bool operator==(const StyleRun &) const = default;
};

// A tip as the editor paints it: its UTF-8 text, the style of every byte as runs, and how each style looks.
// The exporters are pure functions of this, so the own stylers and QScintilla's lexers export alike.
struct StyledText
{
    QString Title;
    QByteArray Text;            // UTF-8, as the editor holds it
    std::vector<StyleRun> Runs; // in order; their lengths add up to Text's size
    std::array<ExportStyle, 256> Styles{};
    QString FontFamily = QStringLiteral("monospace");
    int FontSize = 10; // points
    quint32 Background = 0xFFFFFF;
    quint32 Foreground = 0x000000;
    int TabWidth = 4;

    /// Appends `length` bytes of `style`, joining it to the last run when that has the same style.
    void AddRun(qsizetype length, quint8 style)
    {
        if (length <= 0)
            return;
        if (!Runs.empty() && Runs.back().Style == style)
            Runs.back().Length += length;
        else
            Runs.push_back({length, style});
        Styles[style].Used = true;
    }

    /// A style drawn exactly like the text around it needs no markup of its own.
    bool IsPlain(const ExportStyle &style) const
    {
        return style.Fore == Foreground && style.Back == Background && !style.Bold && !style.Italic;
    }
};
