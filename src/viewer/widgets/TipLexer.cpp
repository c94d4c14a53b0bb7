#include "viewer/widgets/TipLexer.h"

#include "viewer/widgets/EditorLook.h"
#include "viewer/widgets/ScintillaCalls.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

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
        return ReadableColour(QColor::fromRgb(*m_styler->Styles[style].Colour), m_paper, m_text);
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
    const int firstLine = int(SciCall(*sci, QsciScintillaBase::SCI_LINEFROMPOSITION, start));
    const int lastLine = int(SciCall(*sci, QsciScintillaBase::SCI_LINEFROMPOSITION, end - 1));
    const int lineCount = int(SciCall(*sci, QsciScintillaBase::SCI_GETLINECOUNT));
    start = int(SciCall(*sci, QsciScintillaBase::SCI_POSITIONFROMLINE, firstLine));
    end = lastLine + 1 < lineCount ? int(SciCall(*sci, QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine + 1))
                                   : int(SciCall(*sci, QsciScintillaBase::SCI_GETLENGTH));
    const int length = end - start;
    const auto *text =
        reinterpret_cast<const char *>(SciCall(*sci, QsciScintillaBase::SCI_GETRANGEPOINTER, start, length));
    if (!text)
        return;
    int state = firstLine > 0 ? int(SciCall(*sci, QsciScintillaBase::SCI_GETLINESTATE, firstLine - 1)) : 0;
    m_styles.assign(std::size_t(length), 0);
    m_lineStates.clear();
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
        state = m_tokenize(*m_styler, std::string_view(text + at, std::size_t(lineEnd - at)), state, m_runs);
        for (const StyledRun &run : m_runs)
            std::fill_n(m_styles.begin() + at + run.Start, run.Length, char(run.Style));
        m_lineStates.push_back(state);
        at = next;
    }
    // All the styles in one call: Scintilla tells every change of style to the editor and its listeners, once
    // per call, which per run of a line costs more than the colouring itself.
    startStyling(start);
    sci->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<uintptr_t>(length),
                       static_cast<const char *>(m_styles.data()));
    for (int line = 0; line < int(m_lineStates.size()); ++line)
        SciCall(*sci, QsciScintillaBase::SCI_SETLINESTATE, firstLine + line, m_lineStates[std::size_t(line)]);
}
