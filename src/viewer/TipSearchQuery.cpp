/*
 * Splits a search query into the terms a tip must hold, and renders the options and scope as the
 * short text of a log line.
 */
#include "viewer/TipSearchQuery.h"

QStringList SearchTerms(const QString &query, const TipSearchOptions &options)
{
    if (options.RegularExpression) {
        const QString pattern = query.trimmed();
        return pattern.isEmpty() ? QStringList() : QStringList{pattern};
    }
    QStringList terms;
    QString term;
    bool quoted = false;
    // Terms of only spaces are dropped, but a kept term is appended untrimmed. A quoted `"a "`
    // stays "a " with its trailing space.
    const auto flush = [&terms, &term]() {
        if (!term.trimmed().isEmpty())
            terms.append(term);
        term.clear();
    };
    for (const QChar c : query) {
        // A quote ends the current term and toggles quoting, so `ab"cd"` gives ab and cd.
        if (c == u'"') {
            flush();
            quoted = !quoted;
        } else if (!quoted && c.isSpace()) {
            flush();
        } else {
            term.append(c);
        }
    }
    flush();
    return terms;
}

QString DescribeSearchOptions(const TipSearchOptions &options, const TipSearchScope &scope)
{
    QStringList parts;
    if (options.NamesOnly)
        parts.append(QStringLiteral("names only"));
    if (options.WholeWords)
        parts.append(QStringLiteral("whole words"));
    if (options.RegularExpression)
        parts.append(QStringLiteral("regular expression"));
    // A category is shown only under a language, e.g. "in C++/Strings". A category without a
    // language is left out.
    if (!scope.Language.isEmpty()) {
        QString where = scope.Language;
        if (!scope.Category.isEmpty())
            where += u'/' + scope.Category;
        parts.append(QStringLiteral("in ") + where);
    }
    return parts.join(QStringLiteral(", "));
}
