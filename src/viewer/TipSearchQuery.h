#pragma once

#include "archive/TipText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The options of a search of the archive, as the search field's menu sets them.
struct TipSearchOptions
{
    bool NamesOnly = false;
    bool WholeWords = false;
    bool RegularExpression = false;

    bool operator==(const TipSearchOptions &) const = default;
};

// Where a search looks: the whole archive, one language, or one category of a language.
struct TipSearchScope
{
    QString Language; // empty: every language
    QString Category; // empty: every category of the language; ignored without a language

    bool operator==(const TipSearchScope &) const = default;
};

struct TipSearchRequest
{
    QString Query;
    TipSearchOptions Options;
    TipSearchScope Scope;
    /// The code page of tips that are not Unicode, as opening a tip uses it: the search reads them the same way.
    QByteArray LegacyCodePage = DefaultLegacyCodePage;
};

/// The terms a tip must all hold, each in its name or its text. Words are split at white space; a part in double
/// quotes is one term with its spaces kept, and an unclosed quote runs to the end. With a regular expression the
/// whole query (trimmed) is the one term. Example: `foo "a b" bar` gives foo, "a b", bar; `""` gives nothing.
QStringList SearchTerms(const QString &query, const TipSearchOptions &options);

/// The options and scope as a log line shows them, e.g. "names only, whole words, in C++/Strings"; "" for none.
QString DescribeSearchOptions(const TipSearchOptions &options, const TipSearchScope &scope);
