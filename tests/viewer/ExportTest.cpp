/*
 * Checks the HTML and RTF exports by reading them back with real readers, the Python scripts and
 * unrtf in ExportReaders.h. It compares what comes back with the tip's text, title, line numbers,
 * style classes, colour table and style switches. Painted gives each tip alternating styled runs,
 * so escaping has to hold across span boundaries; Megabyte adds a large tip. The last two tests
 * check WriteExportFile: the message it returns when writing fails, that a failed write leaves an
 * existing file as it was, and that a successful write replaces a longer file completely.
 */
#include "ExportReaders.h"
#include "localization/MessageTable.h"
#include "viewer/ExportFile.h"
#include "viewer/HtmlExport.h"
#include "viewer/RtfExport.h"
#include "viewer/StyledText.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Style numbers shared by Painted and the tests: Keyword is expected bold navy, and Comment italic
// grey.
constexpr quint8 Keyword = 5;
constexpr quint8 Comment = 1;

// A tip painted in turns: a keyword, plain text, a comment, ... cut at character boundaries every few bytes.
StyledText Painted(const QByteArray &utf8, const QString &title = QStringLiteral("Tip"))
{
    StyledText text;
    text.Title = title;
    text.Text = utf8;
    // The colours come first and then bold and italic, as HtmlClassesCarryTheStyles expects: bold
    // for Keyword, italic for Comment.
    text.Styles[Keyword] = {0x000080, 0xFFFFFF, true, false, false};
    text.Styles[Comment] = {0x7A8590, 0xFFFFFF, false, true, false};
    const quint8 turns[] = {Keyword, 0, Comment};
    qsizetype at = 0;
    int turn = 0;
    while (at < utf8.size()) {
        // Runs are about 5 bytes. An end that falls on a UTF-8 continuation byte (10xxxxxx) moves
        // forward until the run ends on a character boundary.
        qsizetype end = qMin(utf8.size(), at + 5);
        // In "Grüße", bytes 0 to 5 are G, r, ü (2 bytes) and the first byte of ß, and byte 5 is
        // ß's second byte. So the first run grows to 6 bytes and no character is split.
        while (end < utf8.size() && (uchar(utf8[end]) & 0xC0) == 0x80)
            ++end;
        // The runs cycle through Keyword, the plain style 0 and Comment, whatever the text's
        // length.
        text.AddRun(end - at, turns[turn++ % 3]);
        at = end;
    }
    return text;
}

QByteArray Megabyte()
{
    QByteArray tip;
    // Adds lines full of <, >, &, quotes, a tab, a Cyrillic letter and CR LF until the tip reaches
    // 1 << 20 bytes (1048576). The last line may go past that size.
    for (int line = 0; tip.size() < 1 << 20; ++line)
        tip += "if (a < b && c > \"d\") { x = 'y'; } // line " + QByteArray::number(line) + "\tЖ\r\n";
    return tip;
}

} // namespace

class ExportTest final : public QObject
{
    Q_OBJECT

private slots:
    void HtmlGivesBackTheTipText_data();
    void HtmlGivesBackTheTipText();
    void HtmlTitleIsTheTipNameAsText();
    void HtmlLineEndsComeBackFromAStandardParser_data();
    void HtmlLineEndsComeBackFromAStandardParser();
    void HtmlLineNumbersCountEveryKindOfLineEnd();
    void HtmlClassesCarryTheStyles();
    void RtfGivesBackTheTipText_data();
    void RtfGivesBackTheTipText();
    void RtfColourTableHoldsTheColoursInUse();
    void RtfLooksOfTheStylesAreSwitched();
    void AFailedWriteSaysWhatAndWhyAndKeepsTheFile_data();
    void AFailedWriteSaysWhatAndWhyAndKeepsTheFile();
    void AnExistingFileIsReplacedWhole();
};

void ExportTest::HtmlGivesBackTheTipText_data()
{
    QTest::addColumn<QByteArray>("tip");
    // The closing pre and the script tag must come back as characters, not end the block or add an
    // element.
    QTest::newRow("a closing pre and a script stay text") << QByteArray("x</pre><script>alert(1)</script>y");
    // Entities already in the tip must be escaped again, so "&amp;" reads back as "&amp;" and not
    // as "&".
    QTest::newRow("an entity already escaped stays as typed") << QByteArray("&amp; &lt; &#39; &");
    QTest::newRow("quotes of both kinds") << QByteArray("say \"hi\" and 'bye'");
    QTest::newRow("tabs are kept") << QByteArray("\tone\t\ttwo\t");
    QTest::newRow("CR LF, CR and LF line ends are kept") << QByteArray("a\r\nb\rc\nd\r\n");
    QTest::newRow("an empty tip") << QByteArray();
    QTest::newRow("a tip that begins with an empty line") << QByteArray("\n\nx\n");
    QTest::newRow("a tip that begins with CR LF") << QByteArray("\r\nx");
    QTest::newRow("German, Cyrillic and an emoji") << QByteArray("Grüße Привет 😀");
    QTest::newRow("one megabyte") << Megabyte();
}

void ExportTest::HtmlGivesBackTheTipText()
{
    QFETCH(QByteArray, tip);
    const QJsonObject read = ExportReaders::ReadHtml(ExportHtml(Painted(tip)));
    // A byte-for-byte comparison, so any lost, added or converted line end, tab or character fails
    // the row.
    QCOMPARE(read.value(QLatin1String("text")).toString().toUtf8(), tip);
}

void ExportTest::HtmlTitleIsTheTipNameAsText()
{
    // The name holds markup, an ampersand, quotes and a Cyrillic letter, and must come back as the
    // same text.
    const QString name = QStringLiteral("</title><b>A & B</b> \"Ж\"");
    const QJsonObject read = ExportReaders::ReadHtml(ExportHtml(Painted("x", name)));
    QCOMPARE(read.value(QLatin1String("title")).toString(), name);
}

void ExportTest::HtmlLineEndsComeBackFromAStandardParser_data()
{
    QTest::addColumn<QByteArray>("tip");
    QTest::addColumn<bool>("lineNumbers");
    QTest::newRow("LF, CR LF and a lone CR") << QByteArray("a\nb\r\nc\rd\r") << false;
    QTest::newRow("the same with line numbers") << QByteArray("a\nb\r\nc\rd\r") << true;
    QTest::newRow("CR CR LF and LF CR") << QByteArray("a\r\r\nb\n\rc") << false;
    QTest::newRow("a tip that begins with CR LF") << QByteArray("\r\nx") << false;
    QTest::newRow("a tip that begins with a lone CR") << QByteArray("\rx") << true;
}

void ExportTest::HtmlLineEndsComeBackFromAStandardParser()
{
    QFETCH(QByteArray, tip);
    QFETCH(bool, lineNumbers);
    // A title with a lone CR and a CR LF checks that the browser-style parser keeps the line ends
    // of the title too.
    const QString name = QStringLiteral("one\rtwo\r\nthree");
    QString missing;
    const QJsonObject read = ExportReaders::ReadHtmlAsBrowsers(ExportHtml(Painted(tip, name), {lineNumbers}), missing);
    // Without html5lib the reason is reported as a skip rather than a failure.
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    QCOMPARE(read.value(QLatin1String("text")).toString().toUtf8(), tip);
    QCOMPARE(read.value(QLatin1String("title")).toString(), name);
}

void ExportTest::HtmlLineNumbersCountEveryKindOfLineEnd()
{
    // Five lines: "a", "b" after a CR LF counted once, "c" after a lone CR, an empty line, and
    // "d".
    const QByteArray tip = "a\r\nb\rc\n\nd";
    const QJsonObject read = ExportReaders::ReadHtml(ExportHtml(Painted(tip), {true}));
    QCOMPARE(read.value(QLatin1String("text")).toString().toUtf8(), tip);
    QStringList numbers;
    for (const QJsonValue &number : read.value(QLatin1String("numbers")).toArray())
        numbers.append(number.toString().trimmed());
    QCOMPARE(numbers, QStringList({"1", "2", "3", "4", "5"}));
    // Off by default.
    QVERIFY(ExportReaders::ReadHtml(ExportHtml(Painted(tip))).value(QLatin1String("numbers")).toArray().isEmpty());
}

void ExportTest::HtmlClassesCarryTheStyles()
{
    StyledText text;
    text.Text = "begin // note";
    text.Styles[Keyword] = {0x000080, 0xFFFFFF, true, false, false};
    text.Styles[Comment] = {0x7A8590, 0xFFFFFF, false, true, false};
    text.AddRun(5, Keyword);
    text.AddRun(1, 0);
    // The runs of 5, 1 and 7 bytes cover "begin", the blank and "// note", all 13 bytes of the
    // text.
    text.AddRun(7, Comment);
    const QByteArray html = ExportHtml(text);
    const QJsonArray spans = ExportReaders::ReadHtml(html).value(QLatin1String("spans")).toArray();
    QCOMPARE(spans.size(), 2); // the plain blank needs no span
    QCOMPARE(spans[0].toArray()[1].toString(), QStringLiteral("begin"));
    QCOMPARE(spans[1].toArray()[1].toString(), QStringLiteral("// note"));
    const QString keywordClass = spans[0].toArray()[0].toString();
    const QString commentClass = spans[1].toArray()[0].toString();
    QVERIFY(keywordClass != commentClass);
    // Finds the CSS rule ".class{...}" in the exported page and returns what is between its
    // braces.
    const auto rule = [&html](const QString &cls) {
        const QRegularExpression pattern(QStringLiteral("\\.") + cls + QStringLiteral("\\{([^}]*)\\}"));
        return pattern.match(QString::fromUtf8(html)).captured(1);
    };
    QCOMPARE(rule(keywordClass), QStringLiteral("color:#000080;font-weight:bold"));
    // Colours are expected as lowercase hex and the rule body has no trailing semicolon, because
    // the whole body is compared.
    QCOMPARE(rule(commentClass), QStringLiteral("color:#7a8590;font-style:italic"));
}

void ExportTest::RtfGivesBackTheTipText_data()
{
    QTest::addColumn<QByteArray>("tip");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ASCII") << QByteArray("int main() { return 0; }") << QStringLiteral("int main() { return 0; }");
    QTest::newRow("backslash and braces are escaped")
        << QByteArray("\\par {x} \\u123") << QStringLiteral("\\par {x} \\u123");
    QTest::newRow("German") << QByteArray("Grüße aus der Straße") << QStringLiteral("Grüße aus der Straße");
    QTest::newRow("Cyrillic") << QByteArray("Привет, мир") << QStringLiteral("Привет, мир");
    QTest::newRow("an emoji above U+FFFF as a surrogate pair")
        << QByteArray("smile 😀 end") << QStringLiteral("smile 😀 end");
    // unrtf prints each paragraph on its own line, so all three kinds of line end read back as
    // "\n".
    QTest::newRow("CR LF, CR and LF are one paragraph each")
        << QByteArray("one\r\ntwo\rthree\nfour") << QStringLiteral("one\ntwo\nthree\nfour");
}

void ExportTest::RtfGivesBackTheTipText()
{
    QFETCH(QByteArray, tip);
    QFETCH(QString, expected);
    // trimmed drops whitespace that unrtf adds around the body.
    QCOMPARE(ExportReaders::ReadRtfText(ExportRtf(Painted(tip))).trimmed(), expected);
}

void ExportTest::RtfColourTableHoldsTheColoursInUse()
{
    StyledText text = Painted("begin x // note");
    text.Background = 0x1E1E1E;
    text.Foreground = 0xD4D4D4;
    // Style 0 is set to the tip's own foreground and background, so those two colours are in use.
    text.Styles[0] = {0xD4D4D4, 0x1E1E1E, false, false, true};
    // 0x123456 must be missing from the table, because only the colours of styles that are used
    // belong in it.
    text.Styles[7] = {0x123456, 0x1E1E1E, false, false, false}; // defined, never used
    const QString rtf = QString::fromLatin1(ExportRtf(text));
    // Matches "{\colortbl;" followed by any number of "\redR\greenG\blueB;" entries and the
    // closing brace.
    const QRegularExpression table(QStringLiteral("\\{\\\\colortbl;((?:\\\\red\\d+\\\\green\\d+\\\\blue\\d+;)*)\\}"));
    const QRegularExpressionMatch match = table.match(rtf);
    QVERIFY2(match.hasMatch(), qPrintable(rtf.left(300)));
    QSet<quint32> colours;
    static const QRegularExpression entry(QStringLiteral("\\\\red(\\d+)\\\\green(\\d+)\\\\blue(\\d+);"));
    for (auto it = entry.globalMatch(match.captured(1)); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        // Packs each entry as 0xRRGGBB; for example \red30\green30\blue30 becomes 0x1E1E1E.
        // Collecting them in a set ignores order and duplicates.
        colours.insert(found.captured(1).toUInt() << 16 | found.captured(2).toUInt() << 8 | found.captured(3).toUInt());
    }
    // The white is the background of the Keyword and Comment styles that Painted sets.
    QCOMPARE(colours, QSet<quint32>({0x1E1E1E, 0xD4D4D4, 0x000080, 0x7A8590, 0xFFFFFF}));
}

void ExportTest::RtfLooksOfTheStylesAreSwitched()
{
    StyledText text;
    text.Text = "begin x";
    text.Styles[Keyword] = {0x000080, 0xFFFFFF, true, true, false};
    text.AddRun(5, Keyword);
    text.AddRun(2, 0);
    // The expected text has two spaces after "\i0": the first ends the control word and the second
    // is the tip's own blank.
    const QByteArray rtf = ExportRtf(text);
    // Navy is the third colour (after text and background); bold and italic end with the keyword.
    QVERIFY2(rtf.contains("\\cf3\\b\\i begin\\cf1\\b0\\i0  x"), rtf.constData());
}

void ExportTest::AFailedWriteSaysWhatAndWhyAndKeepsTheFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    // The folder is static so that it still exists when the test function uses the paths the data
    // rows hold.
    static QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("folder"));
    QTest::newRow("a folder that does not exist")
        << dir.filePath(QStringLiteral("missing/tip.html")) << QStringLiteral("No such file or directory");
    // An empty reason accepts any reason that is not empty.
    QTest::newRow("a name that is a folder") << dir.filePath(QStringLiteral("folder")) << QString();
    // Nothing can be created in /proc, not even by root: the file there stays as it was.
    QTest::newRow("a file where no file can be made") << QStringLiteral("/proc/version") << QString();
}

void ExportTest::AFailedWriteSaysWhatAndWhyAndKeepsTheFile()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QFile before(path);
    // The file's contents before the write, or empty if it cannot be read, are what it must still
    // hold afterwards.
    const QByteArray old = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
    before.close();
    MessageTable messages;
    const QString error = WriteExportFile(messages, path, "<!DOCTYPE html>");
    // The message must be "Can't save: " plus the path, then "\r\r", then the reason. The split
    // must give exactly these two parts.
    const QStringList parts = error.split(QStringLiteral("\r\r"));
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0], QStringLiteral("Can't save: ") + path);
    QVERIFY2(!parts[1].isEmpty() && (reason.isEmpty() || parts[1].contains(reason)), qPrintable(parts[1]));
    QFile after(path);
    QCOMPARE(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), old);
}

void ExportTest::AnExistingFileIsReplacedWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tip.rtf"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old file is longer than the new contents, so any bytes left behind from it would show in
    // the comparison.
    old.write(QByteArray(4096, 'x'));
    old.close();
    MessageTable messages;
    // An empty string means the write succeeded.
    QCOMPARE(WriteExportFile(messages, path, "{\\rtf1 new}"), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("{\\rtf1 new}"));
}

// No widgets are needed, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(ExportTest)
#include "ExportTest.moc"
