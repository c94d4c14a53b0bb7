#include "viewer/widgets/TipLexer.h"

#include "viewer/widgets/EditorLook.h"
#include "viewer/widgets/ScintillaCalls.h"

#include <Qsci/qsciscintilla.h>

TipLexer::TipLexer(QObject *parent) : QsciLexerCustom(parent)
{
    SetStyler(StylerId::None);
}

void TipLexer::SetStyler(StylerId id)
{
    m_styler = &Styler(id);
    m_language = m_styler->Name.isEmpty() ? QByteArrayLiteral("None") : m_styler->Name.toUtf8();
    ApplyBaseLook(m_paper, m_text, m_font);
}

void TipLexer::ApplyBaseLook(const QColor &paper, const QColor &text, const QFont &font)
{
    m_paper = paper;
    m_text = text;
    m_font = font;
    setDefaultPaper(paper);
    setDefaultColor(text);
    setDefaultFont(font);
    for (int style = 0; style < int(m_styler->Styles.size()); ++style) {
        setPaper(paper, style);
        setColor(defaultColor(style), style);
        setFont(defaultFont(style), style);
    }
}

const char *TipLexer::language() const
{
    return m_language.constData();
}

QString TipLexer::description(int style) const
{
    // QScintilla reads the styles that have a description when the lexer is attached.
    if (style >= 0 && style < int(m_styler->Styles.size()))
        return m_styler->Styles[style].Name;
    return {};
}

QColor TipLexer::defaultColor(int style) const
{
    if (style >= 0 && style < int(m_styler->Styles.size()) && m_styler->Styles[style].Colour)
        return ReadableColour(QColor::fromRgb(*m_styler->Styles[style].Colour), m_paper);
    return m_text;
}

QFont TipLexer::defaultFont(int style) const
{
    QFont font = m_font;
    if (style >= 0 && style < int(m_styler->Styles.size())) {
        font.setBold(m_styler->Styles[style].Bold);
        font.setItalic(m_styler->Styles[style].Italic);
    }
    return font;
}

QColor TipLexer::defaultPaper(int) const
{
    return m_paper;
}

void TipLexer::styleText(int start, int end)
{
    QsciScintilla *sci = editor();
    if (!sci || end <= start)
        return;
    // Whole lines only: extend the range to the end of the line that holds `end`.
    int line = int(SciCall(*sci, QsciScintillaBase::SCI_LINEFROMPOSITION, start));
    const int lastLine = int(SciCall(*sci, QsciScintillaBase::SCI_LINEFROMPOSITION, end - 1));
    const int lineCount = int(SciCall(*sci, QsciScintillaBase::SCI_GETLINECOUNT));
    start = int(SciCall(*sci, QsciScintillaBase::SCI_POSITIONFROMLINE, line));
    end = lastLine + 1 < lineCount ? int(SciCall(*sci, QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine + 1))
                                   : int(SciCall(*sci, QsciScintillaBase::SCI_GETLENGTH));
    const auto *text =
        reinterpret_cast<const char *>(SciCall(*sci, QsciScintillaBase::SCI_GETRANGEPOINTER, start, end - start));
    if (!text)
        return;
    int state = line > 0 ? int(SciCall(*sci, QsciScintillaBase::SCI_GETLINESTATE, line - 1)) : 0;
    startStyling(start);
    const int length = end - start;
    int at = 0;
    while (at < length) {
        int lineEnd = at;
        while (lineEnd < length && text[lineEnd] != '\n' && text[lineEnd] != '\r')
            ++lineEnd;
        int next = lineEnd;
        if (next < length && text[next] == '\r')
            ++next;
        if (next < length && text[next] == '\n')
            ++next;
        m_runs.clear();
        state = TokenizeLine(*m_styler, std::string_view(text + at, std::size_t(lineEnd - at)), state, m_runs);
        for (const StyledRun &run : m_runs)
            setStyling(run.Length, run.Style);
        if (next > lineEnd)
            setStyling(next - lineEnd, 0);
        SciCall(*sci, QsciScintillaBase::SCI_SETLINESTATE, line, state);
        ++line;
        at = next;
    }
}
