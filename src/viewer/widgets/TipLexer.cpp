/*
 * Colours the editor's text with the chosen styler: SetStyler picks the styler and re-applies the
 * kept look, ApplyBaseLook gives each of its styles a paper, colour and font, and styleText runs
 * the tokenizer over whole lines. styleText writes the style bytes and each line's end state back
 * into Scintilla. Each line is tokenized from the state stored on the line before it, so restyling
 * from any line goes on with the right open comment.
 */
#include "viewer/widgets/TipLexer.h"

#include "viewer/widgets/EditorLook.h"
#include "viewer/widgets/ScintillaCalls.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

TipLexer::TipLexer(QObject *parent) : QsciLexerCustom(parent)
{
    // Picks a styler at once so that m_styler is never null for the other methods.
    SetStyler(StylerId::None);
}

void TipLexer::SetStyler(StylerId id)
{
    m_styler = &Styler(id);
    // A styler with no name reports "None" as its language.
    m_language = m_styler->Name.isEmpty() ? QByteArrayLiteral("None") : m_styler->Name.toUtf8();
    // Re-applies the look kept from the last call, so that the new styler's styles get it too.
    ApplyBaseLook(m_paper, m_text, m_font);
}

void TipLexer::ApplyBaseLook(const QColor &paper, const QColor &text, const QFont &font)
{
    // Stored first, because defaultColor and defaultFont below read m_paper, m_text and m_font.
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
    // A style's own colour goes through ReadableColour against the current paper; styles out of
    // range, or with no colour of their own, take the text colour.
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
    const int firstLine = int(SciCall(*sci, QsciScintillaBase::SCI_LINEFROMPOSITION, start));
    const int lastLine = int(SciCall(*sci, QsciScintillaBase::SCI_LINEFROMPOSITION, end - 1));
    const int lineCount = int(SciCall(*sci, QsciScintillaBase::SCI_GETLINECOUNT));
    start = int(SciCall(*sci, QsciScintillaBase::SCI_POSITIONFROMLINE, firstLine));
    end = lastLine + 1 < lineCount ? int(SciCall(*sci, QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine + 1))
                                   : int(SciCall(*sci, QsciScintillaBase::SCI_GETLENGTH));
    // The range starts from the state left on the line before it, or 0 at the start of the text.
    int state = firstLine > 0 ? int(SciCall(*sci, QsciScintillaBase::SCI_GETLINESTATE, firstLine - 1)) : 0;
    int line = firstLine;
    // The styles go to the editor a chunk of whole lines at a time: Scintilla tells each handing over to the
    // editor and its listeners, which per run of a line cost more than the colouring itself, while one chunk
    // for all of a large tip would hold a second copy of it.
    constexpr int ChunkBytes = 1 << 20;
    for (int chunk = start; chunk < end;) {
        const int length = std::min(end - chunk, ChunkBytes);
        const auto *text =
            reinterpret_cast<const char *>(SciCall(*sci, QsciScintillaBase::SCI_GETRANGEPOINTER, chunk, end - chunk));
        if (!text)
            return;
        m_styles.assign(std::size_t(length), 0);
        m_lineStates.clear();
        int at = 0;
        while (at < length) {
            int lineEnd = at;
            // A line ends at '\n', '\r' or "\r\n"; the break bytes keep style 0 and are not handed
            // to the tokenizer.
            while (chunk + lineEnd < end && text[lineEnd] != '\n' && text[lineEnd] != '\r')
                ++lineEnd;
            int next = lineEnd;
            if (chunk + next < end && text[next] == '\r')
                ++next;
            if (chunk + next < end && text[next] == '\n')
                ++next;
            m_runs.clear();
            state = m_tokenize(*m_styler, std::string_view(text + at, std::size_t(lineEnd - at)), state, m_runs);
            // Grows the style buffer when a line crosses the chunk size: with a line running from
            // 1,048,500 to 1,048,700, this chunk holds 1,048,700 bytes and the next chunk starts
            // after that line.
            m_styles.resize(std::max(m_styles.size(), std::size_t(next)), 0);
            for (const StyledRun &run : m_runs)
                std::fill_n(m_styles.begin() + at + run.Start, run.Length, char(run.Style));
            m_lineStates.push_back(state);
            at = next;
        }
        // Styles exactly the `at` bytes of whole lines; `line` carries on across chunks, so each
        // line state lands on its own line.
        startStyling(chunk);
        sci->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<uintptr_t>(at),
                           static_cast<const char *>(m_styles.data()));
        for (const int lineState : m_lineStates)
            SciCall(*sci, QsciScintillaBase::SCI_SETLINESTATE, line++, lineState);
        chunk += at;
    }
}
