#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The editor's colours and font as the user chose them.
struct EditorLook
{
    QColor Background = Qt::white;
    QColor Text = Qt::black;
    QString FontName = QStringLiteral("COURIER NEW");
    int FontSize = 10;
    bool HideRightMargin = false;

    /// From the stored settings, whose colours are 0xBBGGRR numbers (red in the low byte).
    static EditorLook FromSettings(int clBack, int clText, const QString &fontName, int fontSize, bool hideRightMargin);

    /// The font with fixed pitch; a family the system lacks gives way to the system's fixed-pitch font.
    QFont EditorFont() const;
};

/// `from` moved towards `to` by `amount` (0 to 1): the gutter, caret line and guides derive from the
/// background this way, so that any colour pair the user picks stays calm.
QColor Blend(const QColor &from, const QColor &to, double amount);

/// A styler colour as drawn on `paper` (StylePalette::ReadableOn): unchanged where it reads; black keywords on a
/// dark background, say, become light enough to read.
QColor ReadableColour(const QColor &colour, const QColor &paper);

/// The background of the caret's line: the paper moved towards the text colour, further on a dark paper, where
/// a small step is not seen; text on it keeps most of its contrast.
QColor CaretLineColour(const EditorLook &look);

/// The colour of the right margin line: the background when hidden (it vanishes), else #E2E2E2.
QColor RightMarginColour(const EditorLook &look);
