#pragma once

#include "viewer/Stylers.h"
#include "viewer/Tokenizer.h"

#include <QColor>
#include <QFont>
#include <Qsci/qscilexercustom.h>

#include <functional>
#include <string_view>
#include <vector>

// Colours the editor's text with one styler of the styler table, a line at a time, carrying open block
// comments from line to line in Scintilla's line states. Works on UTF-8 bytes, as the editor does.
class TipLexer final : public QsciLexerCustom
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipLexer)

public:
    /// What colours one line: TokenizeLine's contract (runs appended, the next line's state returned).
    using LineTokenizer = std::function<int(const StylerDefinition &styler, std::string_view line, int state,
                                            std::vector<StyledRun> &runs)>;

    explicit TipLexer(QObject *parent = nullptr);

    void SetStyler(StylerId id);
    /// Replaces TokenizeLine, so that a test can see which lines are coloured and how often.
    void SetLineTokenizer(LineTokenizer tokenizer) { m_tokenize = std::move(tokenizer); }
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
    LineTokenizer m_tokenize = TokenizeLine;
    std::vector<StyledRun> m_runs;
    std::vector<char> m_styles; // one style byte per byte of the range being coloured
    std::vector<int> m_lineStates;
};
