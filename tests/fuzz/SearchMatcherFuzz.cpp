// The tip search's matcher on any query and any text. The first byte picks the options (bit 0: whole words,
// bit 1: regular expression); up to the first line break is the query, the rest is the tip's text as UTF-8.
// ASCII text may go through Vectorscan's literal search or RE2: both ways find the same.
#include "FuzzCheck.h"
#include "viewer/TipSearchMatcher.h"
#include "viewer/TipSearchQuery.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string_view>

namespace {

bool SameHits(const TermHits &a, const TermHits &b)
{
    return a.Found == b.Found && a.Hits == b.Hits && a.FirstStart == b.FirstStart && a.FirstLength == b.FirstLength;
}

void CheckHits(int termCount, std::string_view text, const TermHits &hits)
{
    FUZZ_CHECK(hits.Hits >= 0);
    FUZZ_CHECK(hits.Found.IsEmpty() == (hits.Hits == 0));
    FUZZ_CHECK((hits.FirstStart < 0) == hits.Found.IsEmpty());
    for (int term = termCount; term < termCount + 64; ++term)
        FUZZ_CHECK(!hits.Found.Has(size_t(term)));
    if (hits.FirstStart < 0)
        return;
    FUZZ_CHECK(hits.FirstLength > 0 && size_t(hits.FirstStart + hits.FirstLength) <= text.size());
    // A hit begins and ends on a character's boundary, so that it can be shown.
    const auto isBoundary = [&text](size_t at) {
        return at == text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
    };
    FUZZ_CHECK(isBoundary(size_t(hits.FirstStart)) && isBoundary(size_t(hits.FirstStart + hits.FirstLength)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    TipSearchOptions options;
    options.WholeWords = data[0] & 1;
    options.RegularExpression = data[0] & 2;
    const QByteArray rest = QByteArray::fromRawData(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);
    const qsizetype lineEnd = rest.indexOf('\n');
    const QString query = QString::fromUtf8(rest.left(lineEnd < 0 ? rest.size() : lineEnd));
    // The search hands the matcher valid UTF-8, whatever the tip's bytes were.
    const QByteArray utf8 = QString::fromUtf8(lineEnd < 0 ? QByteArray() : rest.mid(lineEnd + 1)).toUtf8();
    const std::string_view text(utf8.constData(), size_t(utf8.size()));

    const QStringList terms = SearchTerms(query, options);
    const TipSearchMatcher matcher(terms, options);
    if (!matcher.IsValid()) {
        FUZZ_CHECK(options.RegularExpression && !matcher.Error().isEmpty());
        return 0;
    }
    FUZZ_CHECK(matcher.AllTerms() == TermSet::FirstTerms(size_t(terms.size())));
    const bool ascii = IsAsciiText(text);
    const TermHits hits = matcher.Find(text, ascii);
    CheckHits(int(terms.size()), text, hits);
    if (ascii)
        FUZZ_CHECK(SameHits(hits, matcher.Find(text, false)));
    // Asked for every term, the search may stop at the first missing one, but what it finds is found.
    const TermHits needed = matcher.Find(text, ascii, matcher.AllTerms());
    if (hits.Found == matcher.AllTerms())
        FUZZ_CHECK(SameHits(needed, hits));
    else
        FUZZ_CHECK(!(needed.Found == matcher.AllTerms()));
    return 0;
}
