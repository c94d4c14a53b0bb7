/*
 * Splits one line into styled runs for a styler definition. LineScanner walks the bytes once and
 * uses the styler's class table for each byte to decide whether a line comment, region, phrase,
 * symbol, number or word may start there. Bytes with no style, and words that are not keywords,
 * gather in a pending default run, which is emitted before the next styled run. A multi-line
 * region left open at the end of the line returns a state, so the next line resumes inside it.
 */
#include "viewer/Tokenizer.h"

#include <cctype>

namespace {

class LineScanner final
{
public:
    LineScanner(const StylerDefinition &styler, std::string_view line, std::vector<StyledRun> &runs)
        : m_styler(styler), m_line(line), m_runs(runs), m_firstRun(runs.size())
    {
    }

    int Scan(int state)
    {
        // A state outside 1 .. Regions.size() is treated as 0, outside any region.
        if (state > 0 && state <= int(m_styler.Regions.size())) {
            const Region &region = m_styler.Regions[state - 1];
            // The line resumes inside the region, so its close is searched for from byte 0.
            const std::size_t end = RegionEnd(region, 0);
            if (end == std::string_view::npos) {
                // The region does not close on this line, so the whole line takes its style and
                // the same state carries on.
                Emit(0, m_line.size(), region.Style);
                return state;
            }
            Styled(end, region.Style);
        }
        while (m_at < m_line.size()) {
            const quint8 classes = m_styler.Classes[static_cast<unsigned char>(m_line[m_at])];
            if (classes == 0) {
                ++m_at;
            } else if ((classes & StylerDefinition::MarkStart) && ScanMark()) {
                // A line comment or an unclosed region has taken the rest of the line, and its
                // pending text is already emitted.
                if (m_lineEnded)
                    return m_endState;
            } else if (classes & StylerDefinition::Digit) {
                Styled(NumberEnd(m_at), m_styler.NumberStyle);
            } else if (classes & StylerDefinition::WordStart) {
                ScanWord();
            } else {
                ++m_at;
            }
        }
        // The pending default text is emitted, and the next line starts outside any region.
        Emit(m_plainFrom, m_line.size(), 0);
        return 0;
    }

private:
    // A comment, region, phrase or symbol at the current byte; false when none starts there.
    bool ScanMark()
    {
        // Precedence: line comment, then regions in declaration order, then phrases, then symbols.
        if (IsLineComment(m_at)) {
            Styled(m_line.size(), m_styler.CommentStyle);
            EndLine(0);
            return true;
        }
        if (const int regionIndex = RegionAt(m_at); regionIndex >= 0) {
            const Region &region = m_styler.Regions[regionIndex];
            const std::size_t end = RegionEnd(region, m_at + region.Open.size());
            Styled(end == std::string_view::npos ? m_line.size() : end, region.Style);
            if (end == std::string_view::npos)
                EndLine(region.MultiLine ? regionIndex + 1 : 0);
            return true;
        }
        if (const std::size_t phraseEnd = PhraseAt(m_at); phraseEnd != 0) {
            Styled(phraseEnd, m_phraseStyle);
            return true;
        }
        if (const int symbolStyle = SymbolStyle(m_line[m_at]); symbolStyle != 0) {
            Styled(m_at + 1, symbolStyle);
            return true;
        }
        return false;
    }

    void ScanWord()
    {
        std::size_t end = m_at + 1;
        while (end < m_line.size() &&
               (m_styler.Classes[static_cast<unsigned char>(m_line[end])] & StylerDefinition::WordChar))
            ++end;
        // The whole word is looked up, so a keyword inside a longer word never matches. Digits are
        // tested before words, so a byte that is both starts a number.
        if (const int style = m_styler.KeywordStyle(m_line.substr(m_at, end - m_at)); style != 0)
            Styled(end, style);
        else
            m_at = end; // plain text: stays in the pending default run
    }

    // The pending default text up to the current byte, then the current byte up to `end` in `style`.
    void Styled(std::size_t end, int style)
    {
        Emit(m_plainFrom, m_at, 0);
        Emit(m_at, end, style);
        // Requires end >= m_at. The next pending run starts where this styled run ends.
        m_at = m_plainFrom = end;
    }

    void EndLine(int state)
    {
        m_lineEnded = true;
        m_endState = state;
    }

    void Emit(std::size_t from, std::size_t to, int style)
    {
        if (to <= from)
            return;
        // Runs merge only with runs this scanner appended, never with runs from earlier lines in
        // the same vector.
        if (m_runs.size() > m_firstRun) {
            StyledRun &last = m_runs.back();
            if (last.Style == style && std::size_t(last.Start + last.Length) == from) {
                last.Length += int(to - from);
                return;
            }
        }
        m_runs.push_back({int(from), int(to - from), style});
    }

    bool StartsWith(std::size_t at, std::string_view mark) const
    {
        // An empty mark never matches, so a styler without a line comment or a region opening
        // never triggers one.
        return !mark.empty() && m_line.substr(at, mark.size()) == mark;
    }

    bool IsLineComment(std::size_t at) const
    {
        if (!StartsWith(at, m_styler.LineComment))
            return false;
        if (!m_styler.LineCommentOnlyFirst || at == 6) // column 7 is the indicator area of fixed-form COBOL
            return true;
        // Otherwise a first-only comment counts only after nothing but blanks. Example: "   * x"
        // is a comment, but "a * b" is not.
        return m_line.substr(0, at).find_first_not_of(" \t") == std::string_view::npos;
    }

    int RegionAt(std::size_t at) const
    {
        for (std::size_t r = 0; r < m_styler.Regions.size(); ++r) {
            if (StartsWith(at, m_styler.Regions[r].Open))
                return int(r);
        }
        return -1;
    }

    // The offset just after the region's closing mark, searched from `from`; npos when the line ends first.
    std::size_t RegionEnd(const Region &region, std::size_t from) const
    {
        // Without an escape, a plain search for the close is enough.
        if (region.Escape == 0) {
            const std::size_t close = m_line.find(region.Close, from);
            return close == std::string_view::npos ? close : close + region.Close.size();
        }
        for (std::size_t i = from; i < m_line.size(); ++i) {
            // An escape byte skips the byte after it. Example: with close '"' and escape '\' in
            // a\"b", the escaped quote at 2 is passed, and the close at 4 gives 5.
            if (m_line[i] == region.Escape)
                ++i;
            else if (StartsWith(i, region.Close))
                return i + region.Close.size();
        }
        return std::string_view::npos;
    }

    // The end of a phrase keyword at `at`, or 0; sets the phrase's style.
    std::size_t PhraseAt(std::size_t at)
    {
        for (const auto &[phrase, style] : m_styler.Phrases) {
            const std::string_view candidate = m_line.substr(at, phrase.size());
            if (candidate.size() != phrase.size())
                continue;
            bool same = true;
            for (std::size_t k = 0; same && k < phrase.size(); ++k) {
                const char a = candidate[k];
                same =
                    m_styler.CaseSensitive ? a == phrase[k] : std::tolower(static_cast<unsigned char>(a)) == phrase[k];
            }
            const std::size_t end = at + phrase.size();
            // Only the end of a phrase is checked for a word boundary. Example: "end if" matches
            // "END IF" but not "end iff".
            const bool boundary = end == m_line.size() || !(m_styler.Classes[static_cast<unsigned char>(m_line[end])] &
                                                            StylerDefinition::WordChar);
            if (same && boundary) {
                // The style is returned through m_phraseStyle, because the return value is the end
                // offset.
                m_phraseStyle = style;
                return end;
            }
        }
        return 0;
    }

    int SymbolStyle(char c) const
    {
        for (const auto &[symbol, style] : m_styler.Symbols) {
            if (symbol == c)
                return style;
        }
        return 0;
    }

    // Digits, letters (hexadecimal digits, suffixes, exponents) and decimal points.
    std::size_t NumberEnd(std::size_t from) const
    {
        std::size_t end = from + 1;
        while (end < m_line.size()) {
            const unsigned char c = static_cast<unsigned char>(m_line[end]);
            // After the first byte, letters, '.' and '_' keep the number going, so "0x1F", "1.5e3"
            // and "10_000" each form one run.
            if (!std::isalnum(c) && c != '.' && c != '_')
                break;
            ++end;
        }
        return end;
    }

    const StylerDefinition &m_styler;
    std::string_view m_line;
    std::vector<StyledRun> &m_runs;
    // The runs vector's size at construction marks where this line's runs begin.
    std::size_t m_firstRun;
    std::size_t m_at = 0;        // the byte being looked at
    std::size_t m_plainFrom = 0; // start of the pending default text
    bool m_lineEnded = false;    // a line comment or an unclosed region took the rest of the line
    int m_endState = 0;
    int m_phraseStyle = 0;
};

} // namespace

int TokenizeLine(const StylerDefinition &styler, std::string_view line, int state, std::vector<StyledRun> &runs)
{
    // Without a styler, the whole line is one default run (none for an empty line), and the state
    // is always 0.
    if (styler.Id == StylerId::None) {
        if (!line.empty())
            runs.push_back({0, int(line.size()), 0});
        return 0;
    }
    return LineScanner(styler, line, runs).Scan(state);
}
