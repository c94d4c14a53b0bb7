/*
 * Checks the language files shipped in the source tree's data folder with the same listing,
 * loading and parsing functions the program uses. It expects exactly six languages. Each file
 * needs a character-set line (204 in the Russian file, 0 in the others), one message line for
 * every number from 1 to Count with no repeats, and in entry 260 the plural-rule code of its
 * language. Translations must keep the %s and %d places, the plural forms and the quote and path
 * ends of the English texts. The test also rejects wording that names another system outside
 * comment lines, and checks that the English file gives the built-in texts apart from entries 156
 * to 164 and that every flag is a 16 by 12 image.
 */
#include "localization/LanguageFile.h"
#include "localization/LanguageList.h"
#include "localization/MessageTable.h"
#include "localization/PluralForms.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

// The language files and flags in data/SNV.Lng, as the program finds them beside itself.
class ShippedLanguagesTest final : public QObject
{
    Q_OBJECT

    const QString m_folder = QStringLiteral(SNV_SOURCE_DIR "/data/SNV.Lng/");

    // When a file cannot be read, this warns and returns an empty list, so the checks that follow
    // fail on counts and contents.
    static QStringList Lines(const QString &path)
    {
        QStringList lines;
        if (!LoadLanguageLines(path, lines))
            qWarning() << "cannot read" << path;
        return lines;
    }

private slots:
    void TheSixLanguagesShip()
    {
        QStringList names;
        for (const LanguageEntry &language : ListLanguages(m_folder))
            names.append(language.Name);
        // The names come back sorted, with the native name in parentheses, and each one is also
        // its file name without the .lng ending.
        QCOMPARE(names, (QStringList{"English", "French (Français)", "German (Deutsch)", "Italian (Italiano)",
                                     "Russian (Русский)", "Spanish (Español)"}));
    }

    void EveryFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("charset");
        QTest::addColumn<QString>("code"); // of the plural rules
        // The lookup key is the first word of the language name, so "Russian (Русский)" is looked
        // up as "Russian" and gives "ru".
        const QHash<QString, QString> codes{{"English", "en"}, {"French", "fr"},  {"German", "de"},
                                            {"Italian", "it"}, {"Russian", "ru"}, {"Spanish", "es"}};
        for (const LanguageEntry &language : ListLanguages(m_folder)) {
            const bool cyrillic = language.Name.startsWith(QLatin1String("Russian"));
            QTest::newRow(qPrintable(language.Name))
                << language.Name << (cyrillic ? 204 : 0) << codes.value(language.Name.section(u' ', 0, 0));
        }
    }

    void EveryFile()
    {
        QFETCH(QString, name);
        QFETCH(int, charset);
        QFETCH(QString, code);
        const QStringList lines = Lines(m_folder + name + QStringLiteral(".lng"));
        // Wrapping the expected value in an engaged optional means the file must actually contain
        // a character-set line.
        QCOMPARE(LanguageCharset(lines), std::optional<int>(charset));

        MessageTable messages;
        QSet<int> numbers;
        for (const QString &line : lines) {
            // Only message lines are parsed here; requiring each number to fall in 1 to Count with
            // no duplicates, and then exactly Count of them, means every entry is present.
            if (ClassifyLanguageLine(line) != LanguageLineKind::Message)
                continue;
            const std::optional<MessageLine> message = ParseMessageLine(line);
            QVERIFY2(message && message->Number >= 1 && message->Number <= MessageTable::Count, qPrintable(line));
            QVERIFY2(!numbers.contains(message->Number), qPrintable(line));
            numbers.insert(message->Number);
        }
        QCOMPARE(numbers.size(), MessageTable::Count);

        ApplyMessageLines(lines, messages);
        // Being in force shows that the file sets the marker entry 1.
        QVERIFY(messages.TranslationInForce());
        QCOMPARE(messages.Translation(260), code);
        for (int number = 1; number <= MessageTable::Count; ++number) {
            const QString text = messages.Translation(number);
            // An entry whose built-in text is empty, such as 170, may stay empty, but every other
            // entry needs a text.
            QVERIFY2(MessageTable::DefaultText(number).isEmpty() || !text.isEmpty(),
                     qPrintable(QString::number(number)));
            // Texts that the program fills in or joins keep their places and their quotes; a count in words has
            // as many forms as the language's plural rules, each with the places of the English ones.
            const QStringList englishForms = MessageTable::DefaultText(number).split(QLatin1Char('|'));
            const QStringList forms = text.split(QLatin1Char('|'));
            if (englishForms.size() > 1) {
                // The form count is 1 plus the highest index reached at 1, 2 and 5: for "ru" that
                // is 0, 1 and 2, giving 3 forms; for "en" it is 0, 1 and 1, giving 2.
                const int wanted =
                    1 + std::max({PluralFormIndex(code, 1), PluralFormIndex(code, 2), PluralFormIndex(code, 5)});
                QVERIFY2(forms.size() == wanted, qPrintable(text));
            }
            for (const QString &form : forms) {
                for (const char *place : {"%s", "%d"})
                    QCOMPARE(form.count(QLatin1String(place)), englishForms.first().count(QLatin1String(place)));
            }
            // A replacement character here would show that part of the file's bytes failed to
            // decode.
            QVERIFY2(!text.contains(QChar::ReplacementCharacter), qPrintable(text));
        }
        // These entries must keep the closing quote that ends their English texts and the ".Tips"
        // path that starts the texts which follow them.
        for (int number : {40, 43, 46})
            QVERIFY2(messages.Translation(number).endsWith(QLatin1Char('"')), qPrintable(messages.Translation(number)));
        for (int number : {41, 44, 47})
            QVERIFY2(messages.Translation(number).startsWith(QLatin1String(".Tips")),
                     qPrintable(messages.Translation(number)));
        // Even the English file must give texts of its own for 156 to 164, which is why
        // EnglishGivesTheBuiltInTexts skips those numbers.
        for (int number = 156; number <= 164; ++number)
            QVERIFY(messages.Translation(number) != MessageTable::DefaultText(number));
    }

    // Every text that ships speaks of this system: "login" and "system tray", the Super key, paths with "/".
    void NoTextSpeaksOfAnotherSystem()
    {
        static const QRegularExpression otherSystem(QStringLiteral(R"(\bWindows\b|\bWin\b|(?i:tray bar)|\\)"));
        for (const LanguageEntry &language : ListLanguages(m_folder)) {
            for (const QString &line : Lines(m_folder + language.Name + QStringLiteral(".lng"))) {
                // Only comment lines are exempt; message lines and component lines are both
                // checked against the pattern.
                if (ClassifyLanguageLine(line) == LanguageLineKind::Comment)
                    continue;
                QVERIFY2(!otherSystem.match(line).hasMatch(), qPrintable(language.Name + ": " + line));
            }
        }
    }

    void EnglishGivesTheBuiltInTexts()
    {
        MessageTable messages;
        ApplyMessageLines(Lines(m_folder + QStringLiteral("English.lng")), messages);
        for (int number = 1; number <= MessageTable::Count; ++number) {
            if (number < 156 || number > 164)
                QCOMPARE(messages.Translation(number), MessageTable::DefaultText(number));
        }
    }

    void EveryLanguageHasItsFlag()
    {
        for (const LanguageEntry &language : ListLanguages(m_folder)) {
            // An empty FlagFile means no .bmp was found beside the .lng file, so this fails before
            // any image is loaded.
            QVERIFY2(!language.FlagFile.isEmpty(), qPrintable(language.Name));
            const QImage flag(language.FlagFile);
            QCOMPARE(flag.size(), QSize(16, 12));
        }
        // The placeholder picture must match the size of the real flags.
        QCOMPARE(QImage(QStringLiteral(SNV_SOURCE_DIR "/src/localization/widgets/PlaceholderFlag.bmp")).size(),
                 QSize(16, 12));
    }
};

QTEST_GUILESS_MAIN(ShippedLanguagesTest)
#include "ShippedLanguagesTest.moc"
