/*
 * Exercises MessageTable: built-in English texts by number, translations set per number, and
 * lookup by English text with a log of texts that found no translation. The tests treat entry 1 as
 * the marker that puts a translation in force; until it is set, LookupMessage returns its argument
 * and writes nothing. Once a translation is in force, a text that matches no entry, matches only
 * with another letter case, or whose entry was set empty comes back unchanged. Such a text is
 * appended to the log once, ending in a newline, and lines already in the file from an earlier run
 * count as logged. The log is removed before each test so that no lines carry over from one test
 * to the next.
 */
#include "localization/MessageTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class MessageTableTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString LogPath() const { return m_dir.filePath("Missing Translations.log"); }

    QByteArray Log() const
    {
        QFile file(LogPath());
        // A missing log reads as an empty array, the same as an empty file, so a test that needs
        // to tell the two apart must check whether the file exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // QtTest calls init before every test function and every data row, so each one begins without
    // a log.
    void init() { QFile::remove(LogPath()); }

    void DefaultTexts_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("1 is the marker") << 1 << "ZOR";
        QTest::newRow("5 asks to save") << 5 << "Tip has been edited... save changes?";
        // Entry 40 ends on an opening quote and entry 47 supplies the closing one, so both quote
        // marks must survive in the built-in texts.
        QTest::newRow("40 keeps its inner quotes") << 40
                                                   << "To add new language: simply put a folder named as language "
                                                      "(\"ASP\", in this case) into \"";
        QTest::newRow("47 names the folders with this system's slash") << 47 << ".Tips/ASP/Server Side\" folder.";
        QTest::newRow("86") << 86 << "Text not found";
        QTest::newRow("154 keeps its double blank") << 154 << "%s: select a  category...";
        QTest::newRow("165") << 165 << "SNV Resizing: %d x %d";
        // Entry 170 lies inside the table but is empty, whereas 0 and 301 lie outside it; all
        // three must give an empty string.
        QTest::newRow("170 is empty") << 170 << "";
        QTest::newRow("0 is outside the table") << 0 << "";
        QTest::newRow("301 is outside the table") << 301 << "";
    }
    void DefaultTexts()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(MessageTable::DefaultText(number), text);
    }

    void WithoutTranslationTextsComeBackAndNothingIsLogged()
    {
        MessageTable table(LogPath());
        table.SetTranslation(86, "Testo non trovato"); // no marker: not in force
        QCOMPARE(table.LookupMessage("Text not found"), QString("Text not found"));
        // This checks for the file itself rather than using Log(), because an empty log and a
        // missing one would read the same.
        QVERIFY(!QFile::exists(LogPath()));
    }

    void WithTranslationMissingTextsAreLoggedOnce()
    {
        MessageTable table(LogPath());
        table.SetTranslation(1, "ITA");
        table.SetTranslation(86, "Testo non trovato");
        QCOMPARE(table.LookupMessage("Text not found"), QString("Testo non trovato"));
        // Traced: "Text not found" matches entry 86 and comes back translated; "Tips" is asked for
        // three times but logged once; "text not found" differs only in case, so it counts as
        // unmatched. The log therefore holds three lines, in the order they were first seen.
        QCOMPARE(table.LookupMessage("Tips"), QString("Tips"));
        QCOMPARE(table.LookupMessage("Tips"), QString("Tips"));
        QCOMPARE(table.LookupMessage("text not found"), QString("text not found"));
        QCOMPARE(table.LookupMessage("a text of no entry"), QString("a text of no entry"));
        QCOMPARE(table.LookupMessage("Tips"), QString("Tips"));
        QCOMPARE(Log(), QByteArray("Tips\ntext not found\na text of no entry\n"));
    }

    void ATextAnEarlierRunLoggedIsNotLoggedAgain_data()
    {
        QTest::addColumn<QByteArray>("earlier");
        QTest::addColumn<QByteArray>("now");
        // Earlier lines ending in LF or in CR LF both count as already logged; only OK is new, and
        // it is appended with a bare LF even after CR LF lines.
        QTest::newRow("in a log with LF") << QByteArray("Tips\nLanguages\n") << QByteArray("Tips\nLanguages\nOK\n");
        QTest::newRow("in a log with CR LF")
            << QByteArray("Tips\r\nLanguages\r\n") << QByteArray("Tips\r\nLanguages\r\nOK\n");
        // A line must equal the text as a whole, so "Tips of the day" does not cover "Tips", and
        // Tips, Languages and OK are all appended.
        QTest::newRow("a line that only begins with the text does not count")
            << QByteArray("Tips of the day\n") << QByteArray("Tips of the day\nTips\nLanguages\nOK\n");
    }
    void ATextAnEarlierRunLoggedIsNotLoggedAgain()
    {
        QFETCH(QByteArray, earlier);
        QFile log(LogPath());
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write(earlier);
        log.close();
        MessageTable table(LogPath());
        table.SetTranslation(1, "ITA");
        // Tips is looked up a second time to show that a text logged during this same run is not
        // written again.
        for (const char *text : {"Tips", "Languages", "OK", "Tips"})
            QCOMPARE(table.LookupMessage(text), QString(text));
        QTEST(Log(), "now");
    }

    void TheTextOfAnEntryTheLanguageLeavesOutIsLogged()
    {
        MessageTable table(LogPath());
        table.SetTranslation(1, "DEU");
        table.SetTranslation(7, "Tipps");
        table.SetTranslation(6, ""); // "msg[006]=" with nothing after it
        QCOMPARE(table.LookupMessage("Tips"), QString("Tipps"));
        // Entry 6 is present but was set empty, so its English text "Languages" comes back
        // untranslated and is logged just as a text with no entry would be.
        QCOMPARE(table.LookupMessage("Languages"), QString("Languages"));
        QCOMPARE(Log(), QByteArray("Languages\n"));
    }

    void TheLogsFolderIsMadeWhenMissing()
    {
        // On a first start the data folder comes later than the window's first texts.
        const QString path = m_dir.filePath("not/yet/Missing Translations.log");
        // The test expects the missing folders on this path to be created when the first line is
        // written.
        MessageTable table(path);
        table.SetTranslation(1, "DEU");
        QCOMPARE(table.LookupMessage("Tips"), QString("Tips"));
        QFile log(path);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), QByteArray("Tips\n"));
    }

    void AnUnwritableLogIsIgnored()
    {
        QFile blocker(m_dir.filePath("a file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // One step of this path is an existing regular file, so no folder can be made under it;
        // the lookup must still return its text and must not fail.
        MessageTable table(m_dir.filePath("a file/no/such/folder/log"));
        table.SetTranslation(1, "x");
        QCOMPARE(table.LookupMessage("Tips"), QString("Tips"));
    }

    void NumbersOutsideTheTableAreIgnored()
    {
        MessageTable table;
        table.SetTranslation(0, "zero");
        // Count + 1 is the first number past the table; neither it nor 0 may be stored, and
        // setting them must not put a translation in force.
        table.SetTranslation(MessageTable::Count + 1, "too far");
        QVERIFY(!table.TranslationInForce());
        QCOMPARE(table.Translation(MessageTable::Count + 1), QString());
    }

    void NoBuiltInTextSpeaksOfAnotherSystem()
    {
        // This system's words: "login" and "system tray", the Super key, paths with "/".
        static const QRegularExpression otherSystem(QStringLiteral(R"(\bWindows\b|\bWin\b|(?i:tray bar)|\\)"));
        for (int number = 1; number <= MessageTable::Count; ++number) {
            const QString text = MessageTable::DefaultText(number);
            // The failure message gives the number and the text of the entry that matched the
            // pattern.
            QVERIFY2(!otherSystem.match(text).hasMatch(), qPrintable(QString::number(number) + ": " + text));
        }
    }
};

QTEST_GUILESS_MAIN(MessageTableTest)
#include "MessageTableTest.moc"
