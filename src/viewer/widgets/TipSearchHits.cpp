#include "viewer/widgets/TipSearchHits.h"

#include "viewer/TipSearchMatcher.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace {

// The indicator of search hits; 8 is the first one Scintilla leaves to the container.
constexpr int HitIndicator = 8;
// Enough to see where the hits are; a tip with more is marked up to here.
constexpr std::size_t MarkLimit = 2000;
constexpr std::size_t PieceSize = 16 * 1024;

} // namespace

void TipSearchHits::Mark(const TipSearchRequest &request)
{
    Clear();
    m_request = request;
    m_editor.SendScintilla(QsciScintilla::SCI_INDICSETSTYLE, HitIndicator, QsciScintilla::INDIC_ROUNDBOX);
    m_editor.SendScintilla(QsciScintilla::SCI_INDICSETFORE, HitIndicator, 0x00A5FF); // orange, as BGR
    m_editor.SendScintilla(QsciScintilla::SCI_INDICSETALPHA, HitIndicator, 90);
    m_editor.SendScintilla(QsciScintilla::SCI_INDICSETUNDER, HitIndicator, 1);
    m_editor.SendScintilla(QsciScintilla::SCI_SETINDICATORCURRENT, HitIndicator);
    for (const auto &[start, end] : FindHits())
        m_editor.SendScintilla(QsciScintilla::SCI_INDICATORFILLRANGE, start, end - start);
}

void TipSearchHits::Clear()
{
    m_request = {};
    m_editor.SendScintilla(QsciScintilla::SCI_SETINDICATORCURRENT, HitIndicator);
    m_editor.SendScintilla(QsciScintilla::SCI_INDICATORCLEARRANGE, 0,
                           m_editor.SendScintilla(QsciScintilla::SCI_GETLENGTH));
}

std::vector<std::pair<long, long>> TipSearchHits::FindHits() const
{
    std::vector<std::pair<long, long>> hits;
    if (m_request.Options.NamesOnly)
        return hits;
    const QStringList terms = SearchTerms(m_request.Query, m_request.Options);
    if (terms.isEmpty())
        return hits;
    const TipSearchMatcher matcher(terms, m_request.Options);
    if (!matcher.IsValid())
        return hits;
    const auto *bytes =
        static_cast<const char *>(m_editor.SendScintillaPtrResult(QsciScintilla::SCI_GETCHARACTERPOINTER));
    const auto length = std::size_t(m_editor.SendScintilla(QsciScintilla::SCI_GETLENGTH));
    const std::string_view text(bytes ? bytes : "", bytes ? length : 0);
    const bool ascii = IsAsciiText(text);
    // Each look finds the earliest hit of any term in a piece of whole lines from where the last look ended, so
    // that a tip full of hits costs no more than a few times its size.
    std::size_t from = 0;
    while (from < text.size() && hits.size() < MarkLimit) {
        std::size_t pieceEnd = text.size();
        if (text.size() - from > PieceSize) {
            const std::size_t lineEnd = text.find('\n', from + PieceSize);
            pieceEnd = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        }
        const TermHits found = matcher.Find(text.substr(from, pieceEnd - from), ascii);
        if (found.FirstStart < 0) {
            from = pieceEnd;
            continue;
        }
        const std::size_t start = from + std::size_t(found.FirstStart);
        const std::size_t end = start + std::size_t(found.FirstLength);
        if (end > start)
            hits.emplace_back(long(start), long(end));
        from = std::max(end, start + 1);
        while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
            ++from; // never start inside a character
    }
    return hits;
}

void TipSearchHits::Select(const std::pair<long, long> &hit)
{
    // A hit found from the result list or with F3 is read in its context: one out of sight goes to the middle of
    // the view, not to the edge that selecting it alone would scroll to.
    const long line = long(m_editor.SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, hit.first));
    const long shown = long(m_editor.SendScintilla(QsciScintilla::SCI_VISIBLEFROMDOCLINE, line));
    const long first = long(m_editor.SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE));
    const long onScreen = long(m_editor.SendScintilla(QsciScintilla::SCI_LINESONSCREEN));
    if (shown < first || shown >= first + onScreen)
        m_editor.SendScintilla(QsciScintilla::SCI_SETFIRSTVISIBLELINE, std::max(0L, shown - onScreen / 2));
    m_editor.SendScintilla(QsciScintilla::SCI_SETSEL, hit.first, hit.second);
    m_editor.SendScintilla(QsciScintilla::SCI_SCROLLRANGE, hit.second, hit.first);
}

bool TipSearchHits::SelectNext(bool wrap)
{
    const auto hits = FindHits();
    const long after = long(m_editor.SendScintilla(QsciScintilla::SCI_GETSELECTIONEND));
    const auto next = std::find_if(hits.cbegin(), hits.cend(), [after](const auto &hit) { return hit.first >= after; });
    if (next != hits.cend())
        Select(*next);
    else if (wrap && !hits.empty())
        Select(hits.front());
    else
        return false;
    return true;
}

bool TipSearchHits::SelectPrevious(bool wrap)
{
    const auto hits = FindHits();
    const long before = long(m_editor.SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART));
    const auto previous =
        std::find_if(hits.crbegin(), hits.crend(), [before](const auto &hit) { return hit.second <= before; });
    if (previous != hits.crend())
        Select(*previous);
    else if (wrap && !hits.empty())
        Select(hits.back());
    else
        return false;
    return true;
}
