/*
 * Checks the functions that build the tab captions, both help lists, the status counts, the
 * welcome panel and the developer-name placeholder from a MessageTable. A default MessageTable
 * serves as the English table. Italian() returns a table with only a few numbers translated. Each
 * test compares the two cases, which shows that translated numbers replace text while every other
 * number falls back to MessageTable::DefaultText.
 */
#include "localization/InterfaceTexts.h"

#include "localization/MessageTable.h"

#include <QTest>

class InterfaceTextsTest final : public QObject
{
    Q_OBJECT

    static MessageTable Italian()
    {
        // Only these numbers get translations. The expectations below depend on the untranslated
        // parts staying English, such as " - 120 Tips" in the status counts.
        MessageTable messages;
        messages.SetTranslation(1, QStringLiteral("Mario"));
        messages.SetTranslation(260, QStringLiteral("it"));
        // The text holds a singular and a plural split at '|' plus a literal %2. StatusCounts
        // expects "%2" to come out unchanged, so the count fills only %d.
        messages.SetTranslation(261, QStringLiteral("%d Linguaggio|%d Linguaggi %2"));
        // The translation ends in an opening quote. The first help list is expected to add the
        // tips folder name and the English rest after it, as in "Metti una cartella in "SNV.Tips"
        // folder.".
        messages.SetTranslation(40, QStringLiteral("Metti una cartella in \""));
        messages.SetTranslation(76, QStringLiteral("Scrivi qui il tuo nome."));
        messages.SetTranslation(155, QStringLiteral("Benvenuto in %s"));
        messages.SetTranslation(160, QStringLiteral("Come iniziare"));
        return messages;
    }

private slots:
    // Skins 0 and 2 expect four trailing blanks, while skin 3 and -1, meaning no skin, expect one.
    // Skin 1 has no row.
    void TabCaptions_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QString>("caption");
        QTest::newRow("the first skin ends in four blanks") << 0 << " SETUP    ";
        QTest::newRow("the third skin ends in four blanks") << 2 << " SETUP    ";
        QTest::newRow("the fourth skin ends in one blank") << 3 << " SETUP ";
        QTest::newRow("no skin ends in one blank") << -1 << " SETUP ";
    }
    void TabCaptions()
    {
        QFETCH(int, skin);
        QFETCH(QString, caption);
        QCOMPARE(PaddedTabCaption(QStringLiteral("SETUP"), skin), caption);
        // The menu tab caption does not depend on the skin: it is always 22 blanks.
        QCOMPARE(MenuTabCaption(), QString(22, QLatin1Char(' ')));
    }

    void TheFirstHelpListNamesTheTipsFolder()
    {
        const MessageTable english;
        const QStringList lines = FirstHelpLines(english, QStringLiteral("SNV"));
        // The list holds 31 lines. The tests below fix the heading at index 0, the two folder
        // instructions at 4 and 7, a tree-drawing line at 15, an empty line at 29 and the closing
        // note at 30.
        QCOMPARE(lines.size(), 31);
        QCOMPARE(lines.at(0), QStringLiteral(R"(<FONT color="#0080C0" size="10"><B>Some notes about the manual )"
                                             R"(managing of the Tips collection<hr></B></FONT>)"));
        QCOMPARE(lines.at(4), QStringLiteral(R"(<FONT color="#604040" size="8">To add new language: simply put a )"
                                             R"(folder named as language ("ASP", in this case) into "SNV.Tips" )"
                                             R"(folder.</FONT>)"));
        QCOMPARE(lines.at(7), QStringLiteral(R"(<FONT color="#604040" size="8">To add this new category: simply )"
                                             R"(put a folder named "Server Side" into "SNV.Tips/ASP" folder.</FONT>)"));
        QCOMPARE(lines.at(15), QStringLiteral(R"(<FONT face="Courier New" color="#000080" size="8">    |         )"
                                              R"(|         :</FONT>)"));
        for (const QString &line : lines)
            QVERIFY2(!line.contains(QLatin1Char('\\')), qPrintable(line)); // paths here use this system's slash
        QCOMPARE(lines.at(29), QString());
        QCOMPARE(lines.at(30), QStringLiteral(R"(<FONT bgcolor="#E56767" color="#FFFFFF" size="8"><b>NOTE: Changes )"
                                              R"(made to the folders with the file manager or by other programs )"
                                              R"(show in the tree within moments.</b></FONT>)"));
        // The tips folder name is built from the program name passed in, here "SNV" plus ".Tips".
        QCOMPARE(FirstHelpLines(Italian(), QStringLiteral("SNV")).at(4),
                 QStringLiteral(R"(<FONT color="#604040" size="8">Metti una cartella in "SNV.Tips" folder.</FONT>)"));
    }

    void TheSecondHelpListHasElevenKeys()
    {
        const QStringList lines = SecondHelpLines(MessageTable());
        // The expected size is written as one line plus 12 plus 11, 24 lines in all. Index 2 is an
        // empty line between the first two entries.
        QCOMPARE(lines.size(), 1 + 12 + 11);
        QCOMPARE(lines.at(1), QStringLiteral(R"(<FONT color="#804040" size="8"><B>Ctrl F</B></FONT><br>)"
                                             R"(<FONT color="#206040" size="8">"Find" Text)"));
        QCOMPARE(lines.at(2), QString());
        QCOMPARE(lines.at(7), QStringLiteral(R"(<FONT color="#804040" size="8"><B>Shift Ctrl Z</B><br></FONT>)"
                                             R"(<FONT color="#206040" size="8">"Redo" (edit mode only))"));
        QCOMPARE(lines.at(9), QStringLiteral(R"(<FONT color="#804040" size="8"><B>Ctrl Y</B><br></FONT>)"
                                             R"(<FONT color="#206040" size="8">"Redo" (edit mode only))"));
        QCOMPARE(lines.at(11), QStringLiteral(R"(<FONT color="#804040" size="8"><B>Shift Ctrl L</B></FONT><br>)"
                                              R"(<FONT color="#206040" size="8">Delete line (edit mode only))"));
        // With no translations, the last line ends in the default text of message 101.
        QVERIFY(lines.last().endsWith(MessageTable::DefaultText(101)));
    }

    void StatusCounts()
    {
        // English picks the singular only for a count of 1, so 0 gets the plural, as in "0 Tips".
        QCOMPARE(StatusCountsText(MessageTable(), 3, 120), QStringLiteral("3 Languages - 120 Tips"));
        QCOMPARE(StatusCountsText(MessageTable(), 1, 1), QStringLiteral("1 Language - 1 Tip"));
        QCOMPARE(StatusCountsText(Italian(), 3, 120), QStringLiteral("3 Linguaggi %2 - 120 Tips"));
        QCOMPARE(StatusCountsText(Italian(), 1, 0), QStringLiteral("1 Linguaggio - 0 Tips"));
    }

    void WelcomePanel()
    {
        QCOMPARE(WelcomeCaption(MessageTable(), QStringLiteral("SNV"), QStringLiteral("Snipvault")),
                 QStringLiteral(R"(<P align="center"><B>Welcome to SNV - Snipvault</B></P>)"));
        // Message 155 puts the program name where %s stands. A "%s" inside the second argument is
        // not formatted and comes out as given after " - ".
        QCOMPARE(WelcomeCaption(Italian(), QStringLiteral("SNV"), QStringLiteral("Snipvault %s")),
                 QStringLiteral(R"(<P align="center"><B>Benvenuto in SNV - Snipvault %s</B></P>)"));
        // English gives the placeholder keys Info<n>A/B/C. In Italian, for page 2 only the middle
        // line comes from message 160. Page 4 gives no lines at all.
        QCOMPARE(WelcomeInfoLines(MessageTable(), 3), (QStringList{"Info3A", "Info3B", "Info3C"}));
        QCOMPARE(WelcomeInfoLines(Italian(), 2), (QStringList{"Info2A", "Come iniziare", "Info2C"}));
        QVERIFY(WelcomeInfoLines(MessageTable(), 4).isEmpty());
    }

    void TheDeveloperPlaceholderFollowsTheLanguage()
    {
        const MessageTable english;
        const MessageTable italian = Italian();
        const QString englishPlaceholder = MessageTable::DefaultText(76);
        // Models a language switch: the text is saved against the English table, then restored
        // against the Italian one. The English placeholder and an empty text both turn into the
        // Italian placeholder, while a real name passes through unchanged.
        const auto switched = [&](const QString &text) {
            return DeveloperTextAfterSwitch(DeveloperTextBeforeSwitch(text, english), italian);
        };
        QCOMPARE(switched(englishPlaceholder), QStringLiteral("Scrivi qui il tuo nome."));
        QCOMPARE(switched(QStringLiteral("Ada Lovelace")), QStringLiteral("Ada Lovelace"));
        QCOMPARE(switched(QString()), QStringLiteral("Scrivi qui il tuo nome."));
    }
};

QTEST_GUILESS_MAIN(InterfaceTextsTest)
#include "InterfaceTextsTest.moc"
