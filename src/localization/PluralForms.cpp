/*
 * Picks a plural form for a count and fills in a counted message. RuleOf maps a language code to
 * one of the rule families by its first two letters. PluralFormIndex turns a count into a form
 * position under that rule. CountText then looks up the translated forms, cuts out the form at
 * that position and puts the numbers into its "%d" places.
 */
#include "localization/PluralForms.h"

#include "localization/MessageTable.h"

#include <array>

namespace {

enum class PluralRule
{
    OneOther,         // one: 1
    ZeroOneOther,     // one: 0 and 1
    OneFewMany,       // East Slavic: one: 1, 21, 31 ...; few: 2-4, 22-24 ...; many: the rest
    PolishOneFewMany, // one: 1; few: 2-4, 22-24 ... but not 12-14; many: the rest
    CzechOneFewOther, // one: 1; few: 2-4; other: the rest
    SingleForm,       // one form for every count
};

struct LanguageRule
{
    const char *Code;
    PluralRule Rule;
};

constexpr std::array<LanguageRule, 15> Rules{{
    {"fr", PluralRule::ZeroOneOther},
    {"pt", PluralRule::ZeroOneOther},
    {"ru", PluralRule::OneFewMany},
    {"uk", PluralRule::OneFewMany},
    {"be", PluralRule::OneFewMany},
    {"pl", PluralRule::PolishOneFewMany},
    {"cs", PluralRule::CzechOneFewOther},
    {"sk", PluralRule::CzechOneFewOther},
    {"ja", PluralRule::SingleForm},
    {"zh", PluralRule::SingleForm},
    {"ko", PluralRule::SingleForm},
    {"vi", PluralRule::SingleForm},
    {"th", PluralRule::SingleForm},
    {"id", PluralRule::SingleForm},
    {"ms", PluralRule::SingleForm},
}};

// Only the first two letters count, compared case-insensitively after trimming. A code with no
// match, the empty one included, falls back to OneOther.
PluralRule RuleOf(QStringView languageCode)
{
    // "pt-BR" and "ru_RU" go by their language.
    const QStringView language = languageCode.trimmed().left(2);
    for (const LanguageRule &entry : Rules) {
        if (language.compare(QLatin1String(entry.Code), Qt::CaseInsensitive) == 0)
            return entry.Rule;
    }
    return PluralRule::OneOther;
}

} // namespace

int PluralFormIndex(QStringView languageCode, qint64 count)
{
    // Forms go by the size of the count alone, so -21 and 21 take the same form.
    const qint64 n = count < 0 ? -count : count;
    const qint64 lastDigit = n % 10;
    const qint64 lastTwo = n % 100;
    // The few case of the Slavic rules: last digit 2 to 4, unless the last two digits are 12 to
    // 14. So 22 and 104 are few, but 12 and 113 are not.
    const bool twoToFour = lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14);
    switch (RuleOf(languageCode)) {
    case PluralRule::OneOther:
        return n == 1 ? 0 : 1;
    case PluralRule::ZeroOneOther:
        return n <= 1 ? 0 : 1;
    case PluralRule::OneFewMany:
        // 111 ends in 1 but its last two digits are 11, so it falls through to many (2).
        if (lastDigit == 1 && lastTwo != 11)
            return 0;
        return twoToFour ? 1 : 2;
    case PluralRule::PolishOneFewMany:
        if (n == 1)
            return 0;
        return twoToFour ? 1 : 2;
    case PluralRule::CzechOneFewOther:
        if (n == 1)
            return 0;
        // Unlike the Polish rule, this checks the whole count, so 22 takes the other form (2).
        return n >= 2 && n <= 4 ? 1 : 2;
    case PluralRule::SingleForm:
        return 0;
    }
    return 0;
}

QString CountText(const MessageTable &messages, const QString &forms, const QList<qint64> &numbers)
{
    const QString translated = messages.LookupMessage(forms);
    // The language code is the translation of "en", so it stays "en" until a language file
    // translates it.
    const QString code = messages.LookupMessage(QStringLiteral("en"));
    // An empty list counts as 0, which English puts in its second form and French in its first.
    const int wanted = PluralFormIndex(code, numbers.value(0));
    // The wanted form, or the last one there is.
    qsizetype start = 0;
    // With count 5 in English, wanted is 1. The first bar of "%d tip - %d ms|%d tips - %d ms" is
    // at 14, so start becomes 15 and the form runs to the end. When the bars run out first, start
    // stays at the last form.
    for (int form = 0; form < wanted; ++form) {
        const qsizetype bar = translated.indexOf(u'|', start);
        if (bar < 0)
            break;
        start = bar + 1;
    }
    const qsizetype end = translated.indexOf(u'|', start);
    QString text = translated.mid(start, end < 0 ? -1 : end - start);
    // Each place takes the next number; a number put in is not searched again.
    qsizetype from = 0;
    for (const qint64 number : numbers) {
        const qsizetype place = text.indexOf(QLatin1String("%d"), from);
        if (place < 0)
            break;
        const QString digits = QString::number(number);
        text.replace(place, 2, digits);
        from = place + digits.size();
    }
    return text;
}
