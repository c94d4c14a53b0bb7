/*
 * Checks that the extra lexers colour keywords, strings and comments in distinct, readable colours
 * on both a light and a dark editor look. It also checks that a colour change made after a tip is
 * open reaches the active lexer, and that opening an own-styler file after a lexer file drops the
 * lexer again. Each test writes a tip into a temporary directory and opens it through
 * OpenTipInViews in a TipEditor with an ImageViewer. It forces colourising with SCI_COLOURISE,
 * then reads styles and colours back with Scintilla messages at byte offsets of known marks.
 */
#include "TestFiles.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/ScintillaCalls.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipLexer.h"
#include "viewer/widgets/TipViews.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <tuple>

class ExtraLexerColoursTest final : public QObject
{
    Q_OBJECT

private:
    // One message table serves every editor of the test object, which owns it for the whole run.
    MessageTable m_messages;
    // Removed with the test object. Light and dark rows write the same file name, so the second
    // row overwrites the first row's file.
    QTemporaryDir m_dir;

    // The colour the editor draws the byte at the first occurrence of `mark` in.
    static QColor ForeAt(TipEditor &editor, const QByteArray &text, const char *mark)
    {
        // All sample texts are ASCII, so this byte index is also the document position that
        // SCI_GETSTYLEAT expects; a missing mark yields an invalid QColor.
        const qsizetype at = text.indexOf(mark);
        if (at < 0)
            return {};
        const long style = SciCall(editor, QsciScintillaBase::SCI_GETSTYLEAT, at);
        const long bgr = SciCall(editor, QsciScintillaBase::SCI_STYLEGETFORE, style);
        // Scintilla packs a colour as 0xBBGGRR with red in the low byte, so 0x221F1E unpacks to
        // red 0x1E, green 0x1F, blue 0x22.
        return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    }

private slots:
    // Each language gets two rows, one per look. Each mark is the first occurrence of its token;
    // string marks start at the opening quote or backtick, so the style read is the string's own.
    void KeywordStringAndCommentDifferOnLightAndDark_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("keyword");
        QTest::addColumn<QByteArray>("string");
        QTest::addColumn<QByteArray>("comment");
        QTest::addColumn<QColor>("paper");
        QTest::addColumn<QColor>("ink");
        const QByteArray bash = "if true; then echo \"hi\"; fi # note\n";
        const QByteArray markdown = "# Title\n\n> quoted\n\nsome `code` here\n";
        const QByteArray json = "{\"k\": true, \"s\": \"text\" // note\n}\n";
        const QByteArray rust = "fn main() { let s = \"x\"; } // note\n";
        const QColor white(Qt::white), black(Qt::black), dark(0x1E, 0x1F, 0x22), light(0xDC, 0xDC, 0xDC);
        // The tuples give background, ink and row suffix, so the rows are tagged e.g. "Bash on
        // light" and "Bash on dark".
        for (const auto &[background, text, look] : {std::tuple{white, black, "light"}, {dark, light, "dark"}}) {
            const auto row = [&](const char *what, const char *name, const QByteArray &tip, const char *keyword,
                                 const char *string, const char *comment) {
                QTest::addRow("%s on %s", what, look)
                    << QString::fromLatin1(name) << tip << QByteArray(keyword) << QByteArray(string)
                    << QByteArray(comment) << background << text;
            };
            row("Bash", "run.sh", bash, "if", "\"hi", "# note");
            // Markdown has no keywords or strings, so the header stands in the keyword column, the
            // code span in the string column and the block quote in the comment column.
            row("Markdown: header, code span, block quote", "doc.md", markdown, "# Title", "`code", "> quoted");
            row("JSON", "data.json", json, "true", "\"text", "// note");
            row("Rust through C++", "main.rs", rust, "fn", "\"x", "// note");
        }
    }

    void KeywordStringAndCommentDifferOnLightAndDark()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, keyword);
        QFETCH(QByteArray, string);
        QFETCH(QByteArray, comment);
        QFETCH(QColor, paper);
        QFETCH(QColor, ink);
        const QString path = m_dir.filePath(name);
        QVERIFY(TestFiles::Write(path, text));
        TipEditor editor(m_messages);
        ImageViewer viewer;
        // The look is applied before the tip opens; ALaterColourChangeReachesTheLexer covers the
        // opposite order.
        EditorLook look;
        look.Background = paper;
        look.Text = ink;
        ApplyEditorColours(editor, viewer, look);
        const OpenedTip opened = OpenTipInViews(editor, viewer, path, false);
        // A plain-text fallback or a missing extra lexer would leave nothing coloured to compare.
        QVERIFY(!opened.PlainTextTip);
        QVERIFY(editor.ActiveExtraLexer());
        // The editor is never shown, so nothing has drawn it; styling from 0 to the end (-1) makes
        // every style readable now.
        SciCall(editor, QsciScintillaBase::SCI_COLOURISE, 0, -1);

        const QColor keywordColour = ForeAt(editor, text, keyword);
        const QColor stringColour = ForeAt(editor, text, string);
        const QColor commentColour = ForeAt(editor, text, comment);
        // All three pairs must differ; the message lists the three colour names on failure.
        QVERIFY2(keywordColour != stringColour && stringColour != commentColour && keywordColour != commentColour,
                 qPrintable(keywordColour.name() + ' ' + stringColour.name() + ' ' + commentColour.name()));
        for (const QColor &colour : {keywordColour, stringColour, commentColour}) {
            QVERIFY2(colour != paper && colour != ink, qPrintable(colour.name())); // "fn" is no plain word
            // Readable: not lost in the background (dark keywords give way to the text colour).
            QVERIFY2(std::abs(colour.lightnessF() - paper.lightnessF()) > 0.2, qPrintable(colour.name()));
        }
        // Whatever style the first byte has, its background must be the paper, so the lexer's
        // styles inherit the look's background.
        const long paperBgr =
            SciCall(editor, QsciScintillaBase::SCI_STYLEGETBACK, SciCall(editor, QsciScintillaBase::SCI_GETSTYLEAT, 0));
        QCOMPARE(QColor(int(paperBgr & 0xFF), int((paperBgr >> 8) & 0xFF), int((paperBgr >> 16) & 0xFF)), paper);
    }

    void ALaterColourChangeReachesTheLexer()
    {
        const QByteArray text = "if true; then myvar=1; fi\n";
        const QString path = m_dir.filePath("later.sh");
        QVERIFY(TestFiles::Write(path, text));
        TipEditor editor(m_messages);
        ImageViewer viewer;
        // This time the tip opens first and the dark look is applied afterwards, so the lexer
        // already in place must pick the colours up.
        OpenTipInViews(editor, viewer, path, true);
        EditorLook dark;
        dark.Background = QColor(0x10, 0x10, 0x10);
        dark.Text = QColor(0xE0, 0xE0, 0xE0);
        ApplyEditorColours(editor, viewer, dark);
        SciCall(editor, QsciScintillaBase::SCI_COLOURISE, 0, -1);
        const QColor keyword = ForeAt(editor, text, "if");
        QVERIFY2(keyword.lightnessF() > 0.5, qPrintable(keyword.name())); // navy gives way on black
        // A plain identifier gets no lexer colour of its own and must be drawn exactly in the
        // look's text colour.
        QCOMPARE(ForeAt(editor, text, "myvar"), dark.Text);
        // The background of the identifier's style must also follow the later look.
        const long back = SciCall(editor, QsciScintillaBase::SCI_STYLEGETBACK,
                                  SciCall(editor, QsciScintillaBase::SCI_GETSTYLEAT, text.indexOf("myvar")));
        QCOMPARE(QColor(int(back & 0xFF), int((back >> 8) & 0xFF), int((back >> 16) & 0xFF)), dark.Background);
    }

    // A .sh tip is handled by an extra lexer with no styler; a .pas tip then switches to the
    // Pascal styler, clears the extra lexer and puts the editor's own Lexer object back in place.
    void AStylerAfterALexerColoursAgain()
    {
        const QString script = m_dir.filePath("again.sh");
        const QString unit = m_dir.filePath("again.pas");
        QVERIFY(TestFiles::Write(script, "echo 1\n"));
        QVERIFY(TestFiles::Write(unit, "begin end.\n"));
        TipEditor editor(m_messages);
        ImageViewer viewer;
        OpenTipInViews(editor, viewer, script, true);
        QVERIFY(editor.ActiveExtraLexer());
        QCOMPARE(editor.CurrentStyler(), StylerId::None);
        OpenTipInViews(editor, viewer, unit, true);
        QCOMPARE(editor.ActiveExtraLexer(), nullptr);
        QCOMPARE(editor.CurrentStyler(), StylerId::Pascal);
        QVERIFY(editor.lexer() == &editor.Lexer());
    }
};

// QTEST_MAIN creates a full QApplication, which the editor and viewer widgets need.
QTEST_MAIN(ExtraLexerColoursTest)
#include "ExtraLexerColoursTest.moc"
