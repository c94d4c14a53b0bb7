#pragma once

#include <QList>
#include <QString>
#include <QStringView>

class MessageTable;

/// Which of the forms that a language gives for a count goes with `count`, by the language's plural rules
/// (the integer cases of the Unicode CLDR rules) as its code names them: "en" and most languages have one form
/// for 1 and another for the rest ("1 tip", "2 tips"); "fr" takes the first form for 0 and 1; "ru", "uk" and
/// "be" have one / few / many ("1 совет", "2 совета", "5 советов"); "pl", "cs" and "sk" one / few / other;
/// "ja", "zh", "ko" and the like one form for all. A code it does not know is taken as English.
int PluralFormIndex(QStringView languageCode, qint64 count);

/// A count in words: `forms` is an English message holding the forms for one and for more, split by "|"
/// ("%d tip|%d tips"). Its translation gives the forms of the language's plural rules in their order; the
/// language's code is message 260 ("en" until a language file says otherwise). Where a translation gives fewer
/// forms than its rules have, the last one stands for the rest. Each "%d" of the form takes the next of
/// `numbers`, of which the first is the count: CountText(messages, "%d tip - %d ms|%d tips - %d ms", {1, 12})
/// gives "1 tip - 12 ms".
QString CountText(const MessageTable &messages, const QString &forms, const QList<qint64> &numbers);
