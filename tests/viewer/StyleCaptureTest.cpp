/*
 * Checks that capturing the tip editor's styled text keeps the text, the style of each span and
 * the colours the editor paints, and that the HTML, RTF and clipboard exports built from it agree.
 * Each test uses Open to write a file to the temporary directory, apply a look and show it in a
 * TipEditor and ImageViewer. It then calls CaptureStyledText and reads the exports back through
 * ExportReaders. The helpers get the foreground colour Scintilla uses at a byte position, the
 * class of the exported span holding a mark, a class's CSS colour and the colours in the RTF
 * colour table.
 */
#include "viewer/widgets/StyleCapture.h"

#include "ExportReaders.h"
#include "TestFiles.h"
#include "localization/MessageTable.h"
#include "viewer/HtmlExport.h"
#include "viewer/RtfExport.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/RichCopy.h"
#include "viewer/widgets/ScintillaCalls.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipViews.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gets the style at byte `at` and then that style's foreground. The value holds red in its low
// byte, green in the next and blue in the third, so 0x2233FF becomes #ff3322.
QColor ForeAt(const TipEditor &editor, qsizetype at)
{
    const long bgr =
        SciCall(editor, QsciScintillaBase::SCI_STYLEGETFORE, SciCall(editor, QsciScintillaBase::SCI_GETSTYLEAT, at));
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The class of the exported span whose text holds `mark`; empty when the mark is plain text.
QString ClassOf(const QJsonObject &read, const QString &mark)
{
    // Each span is a two-element array of class and text. The first span whose text contains the
    // mark decides the class.
    for (const QJsonValue &span : read.value(QLatin1String("spans")).toArray()) {
        if (span.toArray()[1].toString().contains(mark))
            return span.toArray()[0].toString();
    }
    return {};
}

// Looks for `.cls{color:#rrggbb` with no spaces and lowercase hex, which is the form
// QColor::name() gives. It returns an empty string when no rule matches. `cls` goes into the
// pattern as it is.
QString CssColourOf(const QByteArray &html, const QString &cls)
{
    const QRegularExpression rule(QStringLiteral("\\.") + cls + QStringLiteral("\\{color:(#[0-9a-f]{6})"));
    return rule.match(QString::fromUtf8(html)).captured(1);
}

// Takes the text from `{\colortbl;` up to the next `}` and turns each `\redN\greenN\blueN;` entry
// into a colour name. For example, `\red30\green31\blue34;` gives #1e1f22.
QSet<QString> RtfColours(const QByteArray &rtf)
{
    QSet<QString> colours;
    const qsizetype start = rtf.indexOf("{\\colortbl;");
    const QString table = QString::fromLatin1(rtf.mid(start, rtf.indexOf('}', start) - start));
    // Static, so the pattern is compiled only once for all calls.
    static const QRegularExpression entry(QStringLiteral("\\\\red(\\d+)\\\\green(\\d+)\\\\blue(\\d+);"));
    for (auto it = entry.globalMatch(table); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        colours.insert(QColor(found.captured(1).toInt(), found.captured(2).toInt(), found.captured(3).toInt()).name());
    }
    return colours;
}

} // namespace

class StyleCaptureTest final : public QObject
{
    Q_OBJECT

private:
    MessageTable m_messages;
    QTemporaryDir m_dir;

    // Writes `text` to `name` in the temporary directory, applies `look` (a default EditorLook
    // when none is passed) to both views, then opens the file. If the write fails, QVERIFY returns
    // only from Open, so the calling test goes on after it has already failed.
    void Open(TipEditor &editor, ImageViewer &viewer, const QString &name, const QByteArray &text,
              const EditorLook &look = {})
    {
        const QString path = m_dir.filePath(name);
        QVERIFY(TestFiles::Write(path, text));
        ApplyEditorColours(editor, viewer, look);
        OpenTipInViews(editor, viewer, path, true);
    }

private slots:
    void KeywordAndCommentGetTheirOwnClassesAndColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("comment");
        QTest::newRow("own styler: Pascal") << "unit.pas" << QByteArray("begin x := 1; end. // done\n") << "begin"
                                            << "// done";
        QTest::newRow("own styler: C++") << "main.cpp" << QByteArray("int main() { return 0; } /* c */\n") << "return"
                                         << "/* c */";
        QTest::newRow("own styler: Python") << "run.py" << QByteArray("def f():\n    pass # why\n") << "def"
                                            << "# why";
        QTest::newRow("own styler: HTML") << "page.html" << QByteArray("<table> <!-- note --> x\n") << "table"
                                          << "<!-- note -->";
        QTest::newRow("own styler: SQL") << "q.sql" << QByteArray("SELECT a FROM b ' note\n") << "SELECT"
                                         << "' note";
        // The Text styler has no keywords here, so a number plays that part; its class must still
        // differ from the comment's.
        QTest::newRow("own styler: Text (a number for the keyword)")
            << "read.txt" << QByteArray("x 42 ;; note\n") << "42"
            << ";; note";
        QTest::newRow("QScintilla lexer: Bash") << "run.sh" << QByteArray("if true; then x=1; fi # note\n") << "if"
                                                << "# note";
        QTest::newRow("QScintilla lexer: Rust through C++")
            << "main.rs" << QByteArray("fn main() { let s = 1; } // note\n") << "fn"
            << "// note";
        QTest::newRow("QScintilla lexer: JSON") << "data.json" << QByteArray("{\"k\": true // note\n}\n") << "true"
                                                << "// note";
    }
    void KeywordAndCommentGetTheirOwnClassesAndColours()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(QString, keyword);
        QFETCH(QString, comment);
        TipEditor editor(m_messages);
        ImageViewer viewer;
        Open(editor, viewer, name, text);
        // With false the whole document is captured; the third argument only limits the capture to
        // a selection (see OnlyTheSelectionWhenThereIsOne).
        const StyledText styled = CaptureStyledText(editor, name, false);
        QCOMPARE(styled.Text, text);
        const QByteArray html = ExportHtml(styled);
        const QJsonObject read = ExportReaders::ReadHtml(html);
        QCOMPARE(read.value(QLatin1String("text")).toString().toUtf8(), text);
        const QString keywordClass = ClassOf(read, keyword);
        const QString commentClass = ClassOf(read, comment);
        QVERIFY2(!keywordClass.isEmpty() && !commentClass.isEmpty() && keywordClass != commentClass,
                 qPrintable(keywordClass + u' ' + commentClass));
        // Each class has the colour the editor paints its text in; the RTF colour table holds both.
        const QColor keywordColour = ForeAt(editor, text.indexOf(keyword.toUtf8()));
        const QColor commentColour = ForeAt(editor, text.indexOf(comment.toUtf8()));
        QCOMPARE(CssColourOf(html, keywordClass), keywordColour.name());
        QCOMPARE(CssColourOf(html, commentClass), commentColour.name());
        const QSet<QString> rtfColours = RtfColours(ExportRtf(styled));
        QVERIFY(rtfColours.contains(keywordColour.name()) && rtfColours.contains(commentColour.name()));
    }

    void TheEditorsFontAndColoursAreTaken()
    {
        TipEditor editor(m_messages);
        ImageViewer viewer;
        EditorLook look;
        look.Background = QColor(0x1E, 0x1F, 0x22);
        look.Text = QColor(0xDC, 0xDC, 0xDC);
        look.FontSize = 13;
        Open(editor, viewer, "dark.pas", "begin end.\n", look);
        const StyledText styled = CaptureStyledText(editor, QStringLiteral("dark"), false);
        // rgb() includes the alpha byte, which the mask drops. For example, 0xFF1E1F22 becomes
        // 0x1E1F22.
        QCOMPARE(styled.Background, look.Background.rgb() & 0xFFFFFF);
        QCOMPARE(styled.Foreground, look.Text.rgb() & 0xFFFFFF);
        QCOMPARE(styled.FontSize, 13);
        QCOMPARE(styled.FontFamily, look.EditorFont().family());
    }

    void OnlyTheSelectionWhenThereIsOne()
    {
        TipEditor editor(m_messages);
        ImageViewer viewer;
        const QByteArray text = "begin\n  Ж := 'x';\nend.\n";
        Open(editor, viewer, "sel.pas", text);
        // Scintilla positions are bytes, and Ж takes two bytes in UTF-8, so the positions come
        // from the QByteArray. Here that is 8 to 19, giving "Ж := 'x';\n".
        editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, text.indexOf("Ж"), text.indexOf("end"));
        QCOMPARE(CaptureStyledText(editor, {}, true).Text, QByteArray("Ж := 'x';\n"));
        QCOMPARE(CaptureStyledText(editor, {}, false).Text, text);
        // Collapses the selection to a caret at 3, so a selection-only capture falls back to the
        // whole text.
        editor.SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, 3);
        QCOMPARE(CaptureStyledText(editor, {}, true).Text, text);
    }

    void CopyAsRichTextOffersHtmlRtfAndPlainText()
    {
        TipEditor editor(m_messages);
        ImageViewer viewer;
        const QByteArray text = "begin\n  s := 'Grüße';\nend.\n";
        Open(editor, viewer, "copy.pas", text);
        const qsizetype from = text.indexOf("s :=");
        const qsizetype to = text.indexOf("\nend");
        editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, from, to);
        CopyAsRichText(editor, QStringLiteral("copy"));
        const QMimeData *data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        // The selection stops before the newline that comes before "end", and it holds the
        // non-ASCII "Grüße".
        const QByteArray selected = text.mid(from, to - from);
        QCOMPARE(data->text().toUtf8(), selected);
        QCOMPARE(ExportReaders::ReadHtml(data->data(QStringLiteral("text/html")))
                     .value(QLatin1String("text"))
                     .toString()
                     .toUtf8(),
                 selected);
        // Both RTF MIME types must carry the same text; whitespace around the text read back is
        // ignored.
        for (const QString &rtfType : {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")})
            QCOMPARE(ExportReaders::ReadRtfText(data->data(rtfType)).trimmed(), QString::fromUtf8(selected));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets and the clipboard need.
QTEST_MAIN(StyleCaptureTest)
#include "StyleCaptureTest.moc"
