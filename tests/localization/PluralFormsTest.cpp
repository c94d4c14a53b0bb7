/*
 * Checks PluralFormIndex, which turns a language code and a count into the index of a plural form,
 * and CountText, which picks that form from a bar-separated text and fills in its %d places. The
 * expected rules are: English-like languages use form 0 for 1 only, French also for 0, Russian
 * picks among three forms by the last one and last two digits, Polish keeps 21 out of form 0,
 * Czech uses form 1 only for 2 to 4, and Japanese has a single form. Codes are matched on their
 * language part in any letter case, and an unknown or empty code follows English. CountText takes
 * the rule code from entry 260 and the forms from the translation of the English text; with
 * nothing translated, it uses the English forms.
 */
#include "localization/PluralForms.h"

#include "localization/MessageTable.h"

#include <QTest>

namespace {

// A language whose plural rules are Russian and which translates the counts; a text it does not translate comes
// back in English.
MessageTable Russian(const QString &tipForms)
{
    MessageTable messages;
    messages.SetTranslation(1, QStringLiteral("Иван"));
    // Entry 1 puts the translation in force, entry 260 gives the plural-rule code, and entry 262
    // holds the translated forms that CountText uses for "%d Tip|%d Tips".
    messages.SetTranslation(260, QStringLiteral("ru"));
    messages.SetTranslation(262, tipForms);
    return messages;
}

} // namespace

class PluralFormsTest final : public QObject
{
    Q_OBJECT

private slots:
    void FormByLanguageAndCount_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<qint64>>("counts");
        QTest::addColumn<QList<int>>("forms");
        QTest::newRow("English: one for 1 only")
            << "en" << QList<qint64>{0, 1, 2, 11, 21, 101} << QList<int>{1, 0, 1, 1, 1, 1};
        QTest::newRow("German, Italian and Spanish as English") << "de" << QList<qint64>{1, 2} << QList<int>{0, 1};
        QTest::newRow("French: one for 0 and 1") << "fr" << QList<qint64>{0, 1, 2, 100} << QList<int>{0, 0, 1, 1};
        // Traced: 21 and 101 end in 1 but not in 11, so they take form 0; 22 and 104 end in 2 to
        // 4, so form 1; 11 to 14, 111 and 112 end in 11 to 14, so form 2 despite their last digit.
        QTest::newRow("Russian: one for 1, 21, 101; few for 2-4, 22-24; many for 0, 5-20, 25, 111-114")
            << "ru" << QList<qint64>{1, 21, 101, 2, 4, 22, 104, 0, 5, 11, 12, 14, 19, 25, 111, 112, 1000000}
            << QList<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
        QTest::newRow("Polish: one for 1 alone, 21 is many")
            << "pl" << QList<qint64>{1, 21, 2, 22, 12, 5} << QList<int>{0, 2, 1, 1, 2, 2};
        QTest::newRow("Czech: few for 2-4 alone") << "cs" << QList<qint64>{1, 2, 4, 5, 22} << QList<int>{0, 1, 1, 2, 2};
        QTest::newRow("Japanese: one form for all") << "ja" << QList<qint64>{1, 2, 5} << QList<int>{0, 0, 0};
        // The leading blank and the region part after the underscore are expected to be ignored,
        // so " RU_ru" gives the Russian results 0, 1 and 2.
        QTest::newRow("a region or a letter case does not matter")
            << " RU_ru" << QList<qint64>{1, 3, 5} << QList<int>{0, 1, 2};
        QTest::newRow("an unknown or empty code goes by English") << "xx" << QList<qint64>{1, 3} << QList<int>{0, 1};
        // Only the size of the count matters: -1 is treated like 1 and -3 like 3.
        QTest::newRow("a negative count by its size") << "ru" << QList<qint64>{-1, -3} << QList<int>{0, 1};
    }
    void FormByLanguageAndCount()
    {
        QFETCH(QString, code);
        QFETCH(QList<qint64>, counts);
        QFETCH(QList<int>, forms);
        QList<int> actual;
        for (const qint64 count : counts)
            actual << PluralFormIndex(code, count);
        QCOMPARE(actual, forms);
        // An empty code with a count of 1 must give form 0; this runs for every data row.
        QCOMPARE(PluralFormIndex(QString(), 1), 0);
    }

    void CountText_data()
    {
        QTest::addColumn<QString>("forms"); // the translation of "%d Tip|%d Tips"; empty: none
        QTest::addColumn<QList<qint64>>("counts");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << "" << QList<qint64>{0, 1, 2} << QStringList{"0 Tips", "1 Tip", "2 Tips"};
        QTest::newRow("Russian, three forms")
            << "%d совет|%d совета|%d советов" << QList<qint64>{1, 3, 5, 21, 12}
            << QStringList{"1 совет", "3 совета", "5 советов", "21 совет", "12 советов"};
        // The Russian rules give 5 form index 2, but only two forms exist, so the last one, index
        // 1, is used and the result is "5 совета".
        QTest::newRow("fewer forms than the rules have: the last stands for the rest")
            << "%d совет|%d совета" << QList<qint64>{1, 3, 5} << QStringList{"1 совет", "3 совета", "5 совета"};
        QTest::newRow("one form only") << "советов: %d" << QList<qint64>{1, 5}
                                       << QStringList{"советов: 1", "советов: 5"};
        // A form without %d comes back as it is, and %d may sit at any place inside a form.
        QTest::newRow("the number may stand anywhere, or nowhere")
            << "ровно один|%d совета|много (%d)" << QList<qint64>{1, 3, 7}
            << QStringList{"ровно один", "3 совета", "много (7)"};
    }
    void CountText()
    {
        QFETCH(QString, forms);
        QFETCH(QList<qint64>, counts);
        QFETCH(QStringList, texts);
        // An empty forms column means a plain table with no translation in force, so CountText
        // must fall back to the English forms.
        const MessageTable messages = forms.isEmpty() ? MessageTable() : Russian(forms);
        QStringList actual;
        for (const qint64 count : counts)
            actual << ::CountText(messages, QStringLiteral("%d Tip|%d Tips"), {count});
        QCOMPARE(actual, texts);
    }

    void EachPlaceTakesTheNextNumber()
    {
        const MessageTable english;
        // The %d places take the numbers in order, and the form is chosen by the first number
        // only: 1 picks the singular, while 100000 picks the plural even though the second number
        // is 1.
        QCOMPARE(::CountText(english, QStringLiteral("%d tip - %d ms|%d tips - %d ms"), {1, 12}),
                 QStringLiteral("1 tip - 12 ms"));
        QCOMPARE(::CountText(english, QStringLiteral("%d tip - %d ms|%d tips - %d ms"), {100000, 1}),
                 QStringLiteral("100000 tips - 1 ms"));
        // Places beyond the numbers stay as they are.
        QCOMPARE(::CountText(english, QStringLiteral("%d tip - %d ms|%d tips - %d ms"), {3}),
                 QStringLiteral("3 tips - %d ms"));
    }
};

QTEST_GUILESS_MAIN(PluralFormsTest)
#include "PluralFormsTest.moc"
