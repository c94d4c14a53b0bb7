#pragma once

#include "viewer/Stylers.h"
#include "viewer/Tokenizer.h"

#include <QColor>
#include <QFont>
#include <Qsci/qscilexercustom.h>

#include <vector>

// Colours the editor's text with one styler of the styler table, a line at a time, carrying open block
// comments from line to line in Scintilla's line states. Works on UTF-8 bytes, as the editor does.
class TipLexer final : public QsciLexerCustom
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipLexer)

public:
    explicit TipLexer(QObject *parent = nullptr);

    void SetStyler(StylerId id);
    StylerId CurrentStyler() const { return m_styler->Id; }

    /// Gives every style of the styler the background, the text colour (where the style has none of its own)
    /// and the font (made bold or italic as the style says).
    void ApplyBaseLook(const QColor &paper, const QColor &text, const QFont &font);

    const char *language() const override;
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QColor defaultPaper(int style) const override;
    void styleText(int start, int end) override;

private:
    const StylerDefinition *m_styler = nullptr;
    QByteArray m_language;
    QColor m_paper = Qt::white;
    QColor m_text = Qt::black;
    QFont m_font;
    std::vector<StyledRun> m_runs;
};
