#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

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
    qsizetype Start = 0;
    qsizetype Length = 0;
    quint8 Style = 0;
};

// A tip as the editor paints it: its UTF-8 text, the style of every byte, and how each style looks.
// The exporters are pure functions of this, so the own stylers and QScintilla's lexers export alike.
struct StyledText
{
    QString Title;
    QByteArray Text;       // UTF-8, as the editor holds it
    QByteArray StyleBytes; // the style of each byte of Text: one byte each, whatever the number of runs
    std::array<ExportStyle, 256> Styles{};
    QString FontFamily = QStringLiteral("monospace");
    int FontSize = 10; // points
    quint32 Background = 0xFFFFFF;
    quint32 Foreground = 0x000000;
    int TabWidth = 4;

    /// Gives the next `length` bytes of Text the style `style`.
    void AddRun(qsizetype length, quint8 style)
    {
        if (length <= 0)
            return;
        StyleBytes.append(length, char(style));
        Styles[style].Used = true;
    }

    /// Calls `visit(StyleRun)` for each run of bytes in one style, in order. Bytes without a style count as style 0.
    template <typename Visit> void ForEachRun(Visit visit) const
    {
        const qsizetype styled = qMin(StyleBytes.size(), Text.size());
        qsizetype start = 0;
        while (start < styled) {
            const char style = StyleBytes[start];
            qsizetype end = start + 1;
            while (end < styled && StyleBytes[end] == style)
                ++end;
            visit(StyleRun{start, end - start, quint8(style)});
            start = end;
        }
        if (styled < Text.size())
            visit(StyleRun{styled, Text.size() - styled, 0});
    }

    /// A style drawn exactly like the text around it needs no markup of its own.
    bool IsPlain(const ExportStyle &style) const
    {
        return style.Fore == Foreground && style.Back == Background && !style.Bold && !style.Italic;
    }
};
