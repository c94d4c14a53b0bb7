#pragma once

#include "viewer/TipSearchQuery.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
} // namespace re2
struct hs_database;

// A set of term numbers, as many as a query has words.
class TermSet final
{
public:
    /// The terms 0 to count - 1.
    static TermSet FirstTerms(size_t count);

    bool Has(size_t term) const { return term / 64 < m_words.size() && (m_words[term / 64] >> term % 64 & 1); }
    void Add(size_t term);
    bool IsEmpty() const;
    TermSet Without(const TermSet &other) const;
    TermSet &operator|=(const TermSet &other);
    bool operator==(const TermSet &other) const;

private:
    std::vector<quint64> m_words; // bit n of word w: term 64 w + n
};

// What one text holds of a search's terms.
struct TermHits
{
    TermSet Found;             // the terms that occur
    int Hits = 0;              // occurrences of every term, each counted up to a bound
    qsizetype FirstStart = -1; // byte offset of the earliest occurrence in the UTF-8 text
    qsizetype FirstLength = 0; // its length in bytes
};

// The terms of a search compiled once and matched, from any number of threads at once, against UTF-8 texts.
// Case is folded as Qt folds it (ä finds Ä, я finds Я, the Kelvin sign finds k, İ finds only İ): for RE2 each
// letter becomes the class of every letter that folds alike, so the library needs no folding of its own; ASCII
// text goes to Vectorscan's literal matcher, where ASCII case-insensitivity is the same thing.
class TipSearchMatcher final
{
    Q_DISABLE_COPY_MOVE(TipSearchMatcher)

public:
    /// A regular expression that does not compile leaves the matcher invalid.
    TipSearchMatcher(const QStringList &terms, const TipSearchOptions &options);
    ~TipSearchMatcher();

    bool IsValid() const { return m_error.isEmpty(); }
    /// The regular expression's fault, e.g. "missing ): (ab"; empty when valid.
    const QString &Error() const { return m_error; }
    TermSet AllTerms() const;

    /// The occurrences of the terms in `utf8`. `ascii` says that no byte of the text is above 127, which lets
    /// word terms use a plain byte search. The search stops early, with what it has, as soon as a term of
    /// `needed` is known to be missing.
    TermHits Find(std::string_view utf8, bool ascii, const TermSet &needed = {}) const;

private:
    struct Term;

    struct DatabaseDeleter
    {
        void operator()(hs_database *database) const;
    };

    void CompileAsciiLiterals();
    /// False when Vectorscan could not scan: the caller takes the general way.
    bool FindAscii(std::string_view text, TermHits &hits) const;
    void FindTerm(const Term &term, int index, std::string_view utf8, TermHits &hits) const;

    std::vector<std::unique_ptr<Term>> m_terms;
    std::unique_ptr<hs_database, DatabaseDeleter> m_asciiDatabase;
    std::vector<size_t> m_asciiLengths; // per term; 0 when ASCII text cannot hold it
    bool m_wholeWords = false;
    QString m_error;
};

/// True when no byte of `bytes` is above 127.
bool IsAsciiText(std::string_view bytes);
