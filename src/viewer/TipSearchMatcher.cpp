#include "viewer/TipSearchMatcher.h"

#include "viewer/VectorscanLoader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <hs/hs.h>
#include <re2/re2.h>
#include <unordered_map>

namespace {

// Occurrences counted per term and text: bounds the work of a pattern that matches almost everywhere.
constexpr int HitBound = 100000;

// Every code point grouped by Qt's case folding: a letter finds exactly the letters of its group.
using FoldGroups = std::unordered_map<char32_t, std::vector<char32_t>>;

const FoldGroups &CaseFoldGroups()
{
    static const FoldGroups groups = [] {
        FoldGroups map;
        for (char32_t c = 0; c < 0x110000; ++c) {
            if (c >= 0xD800 && c < 0xE000)
                continue;
            const char32_t folded = QChar::toCaseFolded(c);
            if (folded != c)
                map[folded].push_back(c);
        }
        for (auto &[folded, members] : map) {
            if (QChar::toCaseFolded(folded) == folded)
                members.push_back(folded);
        }
        return map;
    }();
    return groups;
}

std::vector<char32_t> FoldGroup(char32_t c)
{
    const FoldGroups &groups = CaseFoldGroups();
    const auto found = groups.find(QChar::toCaseFolded(c));
    return found == groups.end() ? std::vector<char32_t>{c} : found->second;
}

void AppendLiteral(std::string &pattern, char32_t c)
{
    if (c < 128 && std::isalnum(int(c))) {
        pattern += char(c);
        return;
    }
    char escaped[16];
    std::snprintf(escaped, sizeof escaped, "\\x{%X}", unsigned(c));
    pattern += escaped;
}

// The pattern of a word or phrase: each character as the class of the characters that fold alike.
std::string FoldedPattern(const QString &term)
{
    std::string pattern;
    for (const char32_t c : term.toUcs4()) {
        const std::vector<char32_t> group = FoldGroup(c);
        if (group.size() == 1) {
            AppendLiteral(pattern, c);
            continue;
        }
        pattern += '[';
        for (const char32_t member : group)
            AppendLiteral(pattern, member);
        pattern += ']';
    }
    return pattern;
}

// The term as it can occur in ASCII text, in lower case; empty when a character of it folds with no ASCII one.
std::string AsciiForm(const QString &term)
{
    std::string ascii;
    for (const char32_t c : term.toUcs4()) {
        char32_t plain = c < 128 ? c : 0;
        if (plain == 0) {
            for (const char32_t member : FoldGroup(c)) {
                if (member < 128)
                    plain = member;
            }
        }
        if (plain == 0)
            return {};
        ascii += char(plain >= 'A' && plain <= 'Z' ? plain + 32 : plain);
    }
    return ascii;
}

// Reads the code point at `pos` (forward) or ending at `pos` (backward) of valid UTF-8; 0 past either end.
char32_t CodePointAt(std::string_view text, size_t pos)
{
    if (pos >= text.size())
        return 0;
    const auto byte = [&text](size_t i) { return char32_t(static_cast<unsigned char>(text[i])); };
    const char32_t lead = byte(pos);
    if (lead < 0x80)
        return lead;
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t c = lead & (0x3F >> (length - 1));
    for (int i = 1; i < length && pos + i < text.size(); ++i)
        c = (c << 6) | (byte(pos + i) & 0x3F);
    return c;
}

size_t CodePointStartBefore(std::string_view text, size_t pos)
{
    do
        --pos;
    while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80);
    return pos;
}

size_t NextCodePoint(std::string_view text, size_t pos)
{
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
        ++pos;
    return pos;
}

bool IsWordCharacter(char32_t c)
{
    return c == u'_' || QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

bool IsWholeWord(std::string_view text, size_t start, size_t end)
{
    if (start > 0 && IsWordCharacter(CodePointAt(text, CodePointStartBefore(text, start))))
        return false;
    return end >= text.size() || !IsWordCharacter(CodePointAt(text, end));
}

// Vectorscan's scratch space, one per thread, grown for each database it meets.
struct ThreadScratch
{
    hs_scratch_t *Space = nullptr;
    ~ThreadScratch()
    {
        if (Space != nullptr) // a thread that never scanned may run without Vectorscan
            hs_free_scratch(Space);
    }
};

hs_scratch_t *ScratchFor(const hs_database_t *database)
{
    thread_local ThreadScratch scratch;
    return hs_alloc_scratch(database, &scratch.Space) == HS_SUCCESS ? scratch.Space : nullptr;
}

// What the scan of an ASCII text collects for each term.
struct AsciiScan
{
    std::string_view Text;
    const std::vector<size_t> *Lengths = nullptr;
    bool WholeWords = false;
    std::vector<size_t> LastEnd;
    std::vector<int> Counts;
    TermHits *Hits = nullptr;
};

// Vectorscan reports every end of a match, overlapping ones too; a hit counts when it starts after the last.
int OnAsciiMatch(unsigned int id, unsigned long long, unsigned long long to, unsigned int, void *context)
{
    AsciiScan &scan = *static_cast<AsciiScan *>(context);
    const size_t end = size_t(to);
    const size_t start = end - (*scan.Lengths)[id];
    if (start < scan.LastEnd[id] || scan.Counts[id] >= HitBound)
        return 0;
    if (scan.WholeWords && !IsWholeWord(scan.Text, start, end))
        return 0;
    scan.LastEnd[id] = end;
    ++scan.Counts[id];
    TermHits &hits = *scan.Hits;
    if (hits.FirstStart < 0 || qsizetype(start) < hits.FirstStart) {
        hits.FirstStart = qsizetype(start);
        hits.FirstLength = qsizetype(end - start);
    }
    return 0;
}

} // namespace

TermSet TermSet::FirstTerms(size_t count)
{
    TermSet set;
    set.m_words.assign((count + 63) / 64, ~quint64(0));
    if (count % 64 != 0)
        set.m_words.back() = (quint64(1) << count % 64) - 1;
    return set;
}

void TermSet::Add(size_t term)
{
    if (term / 64 >= m_words.size())
        m_words.resize(term / 64 + 1);
    m_words[term / 64] |= quint64(1) << term % 64;
}

bool TermSet::IsEmpty() const
{
    return std::all_of(m_words.cbegin(), m_words.cend(), [](quint64 word) { return word == 0; });
}

TermSet TermSet::Without(const TermSet &other) const
{
    TermSet rest = *this;
    for (size_t i = 0; i < std::min(rest.m_words.size(), other.m_words.size()); ++i)
        rest.m_words[i] &= ~other.m_words[i];
    return rest;
}

TermSet &TermSet::operator|=(const TermSet &other)
{
    if (other.m_words.size() > m_words.size())
        m_words.resize(other.m_words.size());
    for (size_t i = 0; i < other.m_words.size(); ++i)
        m_words[i] |= other.m_words[i];
    return *this;
}

bool TermSet::operator==(const TermSet &other) const
{
    // A missing word is an empty one.
    const size_t common = std::min(m_words.size(), other.m_words.size());
    const auto empty = [](quint64 word) { return word == 0; };
    return std::equal(m_words.cbegin(), m_words.cbegin() + common, other.m_words.cbegin()) &&
           std::all_of(m_words.cbegin() + common, m_words.cend(), empty) &&
           std::all_of(other.m_words.cbegin() + common, other.m_words.cend(), empty);
}

struct TipSearchMatcher::Term
{
    std::unique_ptr<re2::RE2> Pattern; // on UTF-8 text
    std::string Ascii;                 // the literal that ASCII text can hold; empty for none
};

void TipSearchMatcher::DatabaseDeleter::operator()(hs_database_t *database) const
{
    hs_free_database(database);
}

bool IsAsciiText(std::string_view bytes)
{
    // Eight bytes at a time: the check runs over every byte of the archive.
    size_t i = 0;
    quint64 any = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, bytes.data() + i, 8);
        any |= word;
    }
    for (; i < bytes.size(); ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return (any & 0x8080808080808080ULL) == 0;
}

TipSearchMatcher::TipSearchMatcher(const QStringList &terms, const TipSearchOptions &options)
    : m_wholeWords(options.WholeWords)
{
    re2::RE2::Options reOptions;
    reOptions.set_log_errors(false);
    reOptions.set_max_mem(32 << 20);
    if (options.RegularExpression) {
        // Perl's classes and \b, with ^ and $ at every line as in an editor's search.
        reOptions.set_posix_syntax(true);
        reOptions.set_perl_classes(true);
        reOptions.set_word_boundary(true);
        reOptions.set_one_line(false);
        reOptions.set_case_sensitive(false);
    }
    for (const QString &text : terms) {
        auto term = std::make_unique<Term>();
        if (options.RegularExpression) {
            term->Pattern = std::make_unique<re2::RE2>(text.toStdString(), reOptions);
        } else {
            term->Pattern = std::make_unique<re2::RE2>(FoldedPattern(text), reOptions);
            term->Ascii = AsciiForm(text);
        }
        if (!term->Pattern->ok()) {
            m_error = QString::fromStdString(term->Pattern->error());
            m_terms.clear();
            return;
        }
        m_terms.push_back(std::move(term));
    }
    if (!options.RegularExpression)
        CompileAsciiLiterals();
}

// ASCII text, most of any archive of code, is searched for every term at once by Vectorscan's literal
// matcher: in ASCII text, Qt's folding and ASCII case-insensitivity agree.
void TipSearchMatcher::CompileAsciiLiterals()
{
    std::vector<const char *> literals;
    std::vector<unsigned> flags;
    std::vector<unsigned> ids;
    std::vector<size_t> lengths;
    for (size_t i = 0; i < m_terms.size(); ++i) {
        m_asciiLengths.push_back(m_terms[i]->Ascii.size());
        if (m_terms[i]->Ascii.empty())
            continue;
        literals.push_back(m_terms[i]->Ascii.data());
        flags.push_back(HS_FLAG_CASELESS);
        ids.push_back(unsigned(i));
        lengths.push_back(m_terms[i]->Ascii.size());
    }
    // Without Vectorscan every text goes the general way: slower, the same results.
    if (literals.empty() || !VectorscanLoaded())
        return;
    hs_database_t *database = nullptr;
    hs_compile_error_t *error = nullptr;
    if (hs_compile_lit_multi(literals.data(), flags.data(), ids.data(), lengths.data(), unsigned(literals.size()),
                             HS_MODE_BLOCK, nullptr, &database, &error) != HS_SUCCESS) {
        hs_free_compile_error(error); // the patterns stay the way for ASCII text too
        return;
    }
    m_asciiDatabase.reset(database);
}

TipSearchMatcher::~TipSearchMatcher() = default;

TermSet TipSearchMatcher::AllTerms() const
{
    return TermSet::FirstTerms(m_terms.size());
}

TermHits TipSearchMatcher::Find(std::string_view utf8, bool ascii, const TermSet &needed) const
{
    TermHits hits;
    if (ascii && m_asciiDatabase != nullptr && FindAscii(utf8, hits))
        return hits;
    for (size_t i = 0; i < m_terms.size(); ++i) {
        FindTerm(*m_terms[i], int(i), utf8, hits);
        if (needed.Has(i) && !hits.Found.Has(i))
            break;
    }
    return hits;
}

bool TipSearchMatcher::FindAscii(std::string_view text, TermHits &hits) const
{
    hs_scratch_t *scratch = ScratchFor(m_asciiDatabase.get());
    if (scratch == nullptr)
        return false;
    AsciiScan scan{
        text, &m_asciiLengths, m_wholeWords, std::vector<size_t>(m_terms.size()), std::vector<int>(m_terms.size()),
        &hits};
    // A text longer than Vectorscan's block limit goes the general way.
    if (text.size() > 0xFFFFFFFFu || hs_scan(m_asciiDatabase.get(), text.data(), unsigned(text.size()), 0, scratch,
                                             OnAsciiMatch, &scan) != HS_SUCCESS)
        return false;
    for (size_t i = 0; i < m_terms.size(); ++i) {
        if (scan.Counts[i] > 0) {
            hits.Found.Add(i);
            hits.Hits += scan.Counts[i];
        }
    }
    return true;
}

void TipSearchMatcher::FindTerm(const Term &term, int index, std::string_view utf8, TermHits &hits) const
{
    const re2::StringPiece text(utf8.data(), utf8.size());
    size_t pos = 0;
    int count = 0;
    for (int step = 0; step < HitBound && pos <= utf8.size(); ++step) {
        re2::StringPiece match;
        if (!term.Pattern->Match(text, pos, utf8.size(), re2::RE2::UNANCHORED, &match, 1))
            break;
        const size_t start = size_t(match.data() - utf8.data());
        const size_t end = start + match.size();
        // An empty match is no hit: a pattern like "x*" finds the tips that hold an x.
        if (end > start && (!m_wholeWords || IsWholeWord(utf8, start, end))) {
            ++count;
            if (hits.FirstStart < 0 || qsizetype(start) < hits.FirstStart) {
                hits.FirstStart = qsizetype(start);
                hits.FirstLength = qsizetype(end - start);
            }
            pos = end;
        } else {
            pos = NextCodePoint(utf8, start);
        }
    }
    if (count > 0) {
        hits.Found.Add(size_t(index));
        hits.Hits += count;
    }
}
