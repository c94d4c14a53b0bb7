/*
 * Checks the language-file reader. DecodeLanguageText turns raw bytes into lines whatever the
 * encoding and line breaks. ClassifyLanguageLine sorts lines into comment, ignored, message and
 * component kinds. ParseMessageLine, ParseMainWindowLine, ParseWindowLine and CharsetOfLine each
 * split a single line. LoadLanguageLines and ApplyMessageLines bring whole files into a
 * MessageTable. Most tests are data-driven, comparing each input row with one expected value, and
 * Described flattens a parsed component line into a single string so rows can compare it.
 */
#include "localization/LanguageFile.h"

#include "TestFiles.h"
#include "localization/MessageTable.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Cyrillic letters make the 8-bit row meaningful: they exist in windows-1251 but not in windows-1252.
const QStringList SampleLines{
    QStringLiteral("MainForm.ChrSet.caption=204"),
    QStringLiteral("msg[001]=\"Иван\""),
    QStringLiteral("msg[086]=Текст не найден"),
    QString(),
    QStringLiteral("// конец"),
};

// Builds the raw file bytes in a given encoding, so each row can feed the decoder exactly what a
// file would hold.
QByteArray Encoded(const char *encoding, const QString &text)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

// Every line, the last one included, ends in the break. The row without a final break uses join
// alone.
QString Joined(const QStringList &lines, const char *lineBreak = "\r\n")
{
    return lines.join(QLatin1String(lineBreak)) + QLatin1String(lineBreak);
}

// A component line as one comparable text: window|path/path|property|value.
QString Described(const std::optional<ComponentLine> &line)
{
    // "nothing" stands for an empty optional, so rows that expect no result share the same string
    // column.
    if (!line)
        return QStringLiteral("nothing");
    return QStringList{line->Window, line->Path.join(QLatin1Char('/')), line->Property, line->Value}.join(
        QLatin1Char('|'));
}

} // namespace

class LanguageFileTest final : public QObject
{
    Q_OBJECT

private slots:
    void EveryEncodingGivesTheSameLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = Joined(SampleLines);
        // FF FE and FE FF are the UTF-16 byte-order marks. The expected lines carry no mark, so
        // the decoder must both pick the byte order from it and drop it.
        QTest::newRow("UTF-16 little-endian") << QByteArray("\xFF\xFE") + Encoded("UTF-16LE", text);
        QTest::newRow("UTF-16 big-endian") << QByteArray("\xFE\xFF") + Encoded("UTF-16BE", text);
        QTest::newRow("UTF-8 without a byte-order mark") << text.toUtf8();
        // The UTF-8 mark must be dropped too, otherwise the first line would begin with U+FEFF and
        // differ from SampleLines.
        QTest::newRow("UTF-8 with its byte-order mark dropped") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        // These bytes carry no mark. Only the first line, MainForm.ChrSet.caption=204, lets the
        // Cyrillic bytes decode to the same lines.
        QTest::newRow("windows-1251 through the character-set line") << Encoded("windows-1251", text);
        QTest::newRow("LF line breaks") << Joined(SampleLines, "\n").toUtf8();
        QTest::newRow("CR line breaks") << Joined(SampleLines, "\r").toUtf8();
        // All rows expect the same five lines. So a final break adds no empty line, while the
        // empty line in the middle is kept.
        QTest::newRow("no break after the last line") << SampleLines.join(QLatin1String("\r\n")).toUtf8();
    }
    void EveryEncodingGivesTheSameLines()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(DecodeLanguageText(bytes), SampleLines);
    }

    void EightBitTextFollowsItsCharacterSet_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("secondLine");
        // E9 is é in windows-1252, which the decoder is expected to use when no character-set line
        // is present.
        QTest::newRow("no character-set line reads windows-1252")
            << QByteArray("msg[001]=x\r\ncaf\xE9\r\n") << QStringLiteral("café");
        QTest::newRow("238 reads windows-1250")
            << QByteArray("MainForm.ChrSet.caption=238\r\n\x9A\xE8\r\n") << QStringLiteral("šč");
        // The C0 byte comes before the 204 line yet decodes as Cyrillic А. The decoder must
        // therefore take the character set from the last such line before it decodes any text.
        QTest::newRow("the last character-set line counts")
            << QByteArray("MainForm.ChrSet.caption=238\r\n\xC0\r\nMainForm.ChrSet.caption=204\r\n")
            << QStringLiteral("А");
    }
    void EightBitTextFollowsItsCharacterSet()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, secondLine);
        QCOMPARE(DecodeLanguageText(bytes).value(1), secondLine);
    }

    void TextEndsAtTheFirstZero_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Turns the "b" code unit into a zero. Decoding stops there, and the break before it
        // yields no empty line, leaving only "a=1".
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE") + Encoded("UTF-16LE", QStringLiteral("a=1\r\nb=2"))
                                                                .replace(QByteArray("b\0", 2), QByteArray("\0\0", 2));
        QTest::newRow("UTF-8") << QByteArray("a=1\r\n\0b=2", 10);
        // A big-endian mark, three code units for "a=1" (6 bytes), then one lone zero byte, 9
        // bytes in all. The odd byte must neither add a character nor break the decoding.
        QTest::newRow("UTF-16 with a lone last byte") << QByteArray("\xFE\xFF\0a\0=\0\x31\0", 9);
    }
    void TextEndsAtTheFirstZero()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(DecodeLanguageText(bytes), QStringList{QStringLiteral("a=1")});
    }

    void AMissingFileLeavesTheLinesAlone()
    {
        QTemporaryDir folder;
        QStringList lines{QStringLiteral("kept")};
        // A missing file returns false and leaves the list untouched. A readable file replaces the
        // whole list, so "kept" is gone afterwards.
        QVERIFY(!LoadLanguageLines(folder.filePath(QStringLiteral("Nobody.lng")), lines));
        QCOMPARE(lines, QStringList{QStringLiteral("kept")});

        QVERIFY(TestFiles::Write(folder.filePath(QStringLiteral("Some.lng")), "msg[001]=x\r\n"));
        QVERIFY(LoadLanguageLines(folder.filePath(QStringLiteral("Some.lng")), lines));
        QCOMPARE(lines, QStringList{QStringLiteral("msg[001]=x")});
    }

    void LineKinds_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<LanguageLineKind>("kind");
        // Blanks and tabs before // or ; are skipped, and a comment stays a comment whatever
        // follows it.
        QTest::newRow("a comment after blanks is a comment even with = and MainForm")
            << "   // MainForm.L_Lang.caption=x" << LanguageLineKind::Comment;
        QTest::newRow("a semicolon after a tab begins a comment")
            << "\t; MainForm.L_Lang.caption=x" << LanguageLineKind::Comment;
        QTest::newRow("a line of blanks is ignored") << "   \t " << LanguageLineKind::Ignored;
        QTest::newRow("an empty line is ignored") << "" << LanguageLineKind::Ignored;
        QTest::newRow("a [ line without = is ignored") << "[MainForm]" << LanguageLineKind::Ignored;
        // A [ line is ignored only for lacking =. Once it has one, it is classed like any other
        // component line.
        QTest::newRow("a [ line with = is a component line") << "[MainForm]=x" << LanguageLineKind::Component;
        QTest::newRow("a message line") << "msg[086]=\"Testo\"" << LanguageLineKind::Message;
        QTest::newRow("a message line after blanks") << "  msg[086]= Testo" << LanguageLineKind::Message;
        // The msg prefix is matched case-sensitively, so MSG falls through to the component kind.
        QTest::newRow("MSG in capitals is no message line") << "MSG[086]=x" << LanguageLineKind::Component;
        QTest::newRow("a component line") << "MainForm.L_Lang.caption=Language" << LanguageLineKind::Component;
        QTest::newRow("a line without = is ignored") << "MainForm.L_Lang.caption" << LanguageLineKind::Ignored;
    }
    void LineKinds()
    {
        QFETCH(QString, line);
        QFETCH(LanguageLineKind, kind);
        QCOMPARE(ClassifyLanguageLine(line), kind);
    }

    void MessageLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("number"); // -1: the line gives nothing
        QTest::addColumn<QString>("text");
        QTest::newRow("double quotes are removed") << "msg[086]=\"Testo\"" << 86 << "Testo";
        QTest::newRow("apostrophes are removed") << "msg[086]='Testo'" << 86 << "Testo";
        // Quotes are stripped only when the text is at least two characters long and both its
        // first and last characters are quotes, of either kind. That is why one quote alone, or a
        // quote only at the start, stays.
        QTest::newRow("the two quotes need not match") << "msg[086]=\"Testo'" << 86 << "Testo";
        QTest::newRow("one quote alone stays") << "msg[086]=\"" << 86 << "\"";
        QTest::newRow("a leading blank is kept") << "msg[086]= Testo" << 86 << " Testo";
        QTest::newRow("a trailing blank is kept") << "msg[086]=Testo " << 86 << "Testo ";
        QTest::newRow("a leading quote alone stays") << "msg[092]=\"Find\" Text" << 92 << "\"Find\" Text";
        // Only the outer pair is removed, so the inner doubled quote leaves one quote at the end.
        QTest::newRow("quotes inside quoted text stay") << "msg[040]=\"into \"\"" << 40 << "into \"";
        QTest::newRow("everything after the first =") << "msg[010]=a=b" << 10 << "a=b";
        QTest::newRow("an empty text") << "msg[010]=" << 10 << "";
        // ParseMessageLine does not check the range: 301 comes back as written.
        QTest::newRow("a number outside the table comes back as written") << "msg[301]=x" << 301 << "x";
        // A single digit between the brackets gives no message.
        QTest::newRow("one digit is no number") << "msg[1]=x" << -1 << "";
        QTest::newRow("no = gives nothing") << "msg[010]" << -1 << "";
    }
    void MessageLines()
    {
        QFETCH(QString, line);
        QFETCH(int, number);
        QFETCH(QString, text);
        const std::optional<MessageLine> message = ParseMessageLine(line);
        QCOMPARE(message ? message->Number : -1, number);
        if (message)
            QCOMPARE(message->Text, text);
    }

    void MainWindowLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        // Main-window lines split at the first =. Left of it, the part before the first dot is the
        // window, the part after the last dot is the property and the parts between form the path.
        // The value is kept exactly as written.
        QTest::newRow("the value keeps its dots and further =") << "MainForm.L_Lang.caption=a.b=c"
                                                                << "MainForm|L_Lang|caption|a.b=c";
        QTest::newRow("a deeper path") << "MainForm.P_SB.GB_Language.caption=x"
                                       << "MainForm|P_SB/GB_Language|caption|x";
        QTest::newRow("the window itself") << "MainForm.caption=Snipvault"
                                           << "MainForm||caption|Snipvault";
        // Nothing is trimmed here, so the property keeps its trailing blank and the value its
        // leading one.
        QTest::newRow("blanks stay, so the property ends in one") << "MainForm.L_Lang.caption = Language"
                                                                  << "MainForm|L_Lang|caption | Language";
        QTest::newRow("no dot before the = gives nothing") << "MainForm=x.y"
                                                           << "nothing";
    }
    void MainWindowLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        QCOMPARE(Described(ParseMainWindowLine(line)), parts);
    }

    void OtherWindowLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parts");
        // For other windows the value is expected to lose its first =, so "a.b=c" becomes "a.bc".
        // The window, path and property are trimmed and lower-cased, and the value is trimmed.
        QTest::newRow("the value loses its first =") << "AboutForm.L_Name.caption=a.b=c"
                                                     << "aboutform|l_name|caption|a.bc";
        QTest::newRow("a=b becomes ab") << "AboutForm.L_Name.caption=a=b"
                                        << "aboutform|l_name|caption|ab";
        QTest::newRow("parts are trimmed and lower-cased") << "AboutForm . L_Name . Caption =  Name: "
                                                           << "aboutform|l_name|caption|Name:";
        QTest::newRow("an item number") << "AboutForm.CB_Currency.1=Dollar"
                                        << "aboutform|cb_currency|1|Dollar";
        QTest::newRow("another window's line gives nothing") << "DialogForm.L_Name.caption=x"
                                                             << "nothing";
        // Only lines that start with the exact window name given count. A line with a single dot,
        // naming just the window and a property, gives nothing.
        QTest::newRow("the name is compared case-sensitively") << "aboutform.L_Name.caption=x"
                                                               << "nothing";
        QTest::newRow("no line for the window's own caption") << "AboutForm.caption=x"
                                                              << "nothing";
        // The second dot lies after the =, so the left side has only one dot and the line gives
        // nothing.
        QTest::newRow("no = after the second dot gives nothing") << "AboutForm.L_Name=a.b"
                                                                 << "nothing";
    }
    void OtherWindowLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, parts);
        QCOMPARE(Described(ParseWindowLine(line, QStringLiteral("AboutForm"))), parts);
    }

    void MainWindowLinesAreThoseHoldingItsName()
    {
        // Comments, msg lines and lines starting with the lower-case name drop out. The AboutForm
        // line whose value holds "MainForm" is kept, and the AboutForm line without the name is
        // not, so only "one" and "MainForm" remain, in file order.
        const QStringList lines{
            QStringLiteral("// MainForm.L_Lang.caption=comment"), QStringLiteral("msg[001]=MainForm"),
            QStringLiteral("mainform.L_Lang.caption=lower case"), QStringLiteral("MainForm.L_Lang.caption=one"),
            QStringLiteral("AboutForm.L_Name.caption=MainForm"),  QStringLiteral("AboutForm.L_Name.caption=x"),
        };
        QStringList values;
        for (const ComponentLine &line : MainWindowComponentLines(lines))
            values.append(line.Value);
        QCOMPARE(values, (QStringList{QStringLiteral("one"), QStringLiteral("MainForm")}));
    }

    void CharacterSetLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("charset"); // -1: not a character-set line
        QTest::newRow("204") << "MainForm.ChrSet.caption=204" << 204;
        // The first three characters after the = are trimmed and read as a number. Text that is
        // not a number, an empty value or a value over 255 gives 1. For example, " 20 " reads as
        // 20 and "2040" as 204.
        QTest::newRow("letters give 1") << "MainForm.ChrSet.caption=abc" << 1;
        QTest::newRow("nothing after = gives 1") << "MainForm.ChrSet.caption=" << 1;
        QTest::newRow("three characters, trimmed") << "MainForm.ChrSet.caption= 20 " << 20;
        QTest::newRow("only three characters count") << "MainForm.ChrSet.caption=2040" << 204;
        QTest::newRow("more than a byte gives 1") << "MainForm.ChrSet.caption=999" << 1;
        // The line must begin exactly with "MainForm.ChrSet.caption=": a different case, a leading
        // blank or a blank before the = all make it no character-set line.
        QTest::newRow("lower case is no character-set line") << "mainform.ChrSet.caption=204" << -1;
        QTest::newRow("a leading blank is no character-set line") << " MainForm.ChrSet.caption=204" << -1;
        QTest::newRow("a blank before = is no character-set line") << "MainForm.ChrSet.caption =204" << -1;
    }
    void CharacterSetLine()
    {
        QFETCH(QString, line);
        QFETCH(int, charset);
        // The -1 default marks rows where CharsetOfLine returns no value.
        QCOMPARE(CharsetOfLine(line).value_or(-1), charset);
    }

    void ASecondFileKeepsTheMessagesItLacks()
    {
        QTemporaryDir folder;
        const QString italian = folder.filePath(QStringLiteral("Italiano.lng"));
        const QString german = folder.filePath(QStringLiteral("Deutsch.lng"));
        // Italian goes in first and German second, into the same table. German overwrites messages
        // 1 and 86, while 72, which German lacks, keeps the Italian text.
        QVERIFY(TestFiles::Write(italian, "msg[001]=Mario\r\nmsg[072]=\"Aggiornamento disponibile\"\r\n"
                                          "msg[086]=Testo non trovato\r\n"));
        QVERIFY(TestFiles::Write(german, "msg[001]=Hans\r\nmsg[086]=Text nicht gefunden\r\n"
                                         "msg[000]=nothing\r\nmsg[301]=nothing\r\n"));
        MessageTable messages;
        for (const QString &file : {italian, german}) {
            QStringList lines;
            QVERIFY(LoadLanguageLines(file, lines));
            ApplyMessageLines(lines, messages);
        }
        // LookupMessage takes the English default text and returns whatever translation the table
        // now holds for it.
        QCOMPARE(messages.LookupMessage(QStringLiteral("Update available")),
                 QStringLiteral("Aggiornamento disponibile"));
        QCOMPARE(messages.LookupMessage(QStringLiteral("Text not found")), QStringLiteral("Text nicht gefunden"));
        QCOMPARE(messages.Translation(1), QStringLiteral("Hans"));
    }
};

QTEST_GUILESS_MAIN(LanguageFileTest)
#include "LanguageFileTest.moc"
