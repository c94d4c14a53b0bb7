/*
 * Tests two pieces of line commenting. CommentMarkerFor picks the comment mark for a styler and an
 * extra lexer, and ToggleLineComments comments or uncomments a list of lines with that mark. A
 * CommentMarker holds either a line mark or a block open/close pair; an empty marker leaves lines
 * unchanged. MarkerOfTip picks the styler and extra lexer for a file name the way the editor does,
 * so the rows check what the user gets for a real file. Toggling decides per selection whether to
 * comment or uncomment, and toggling twice must return the lines unchanged.
 */
#include "viewer/LineComments.h"

#include "viewer/ExtraLexers.h"
#include "viewer/Stylers.h"

#include <QTest>

// Registered so CommentMarker can be a QTest column and fetched with QFETCH.
Q_DECLARE_METATYPE(CommentMarker)

class LineCommentsTest final : public QObject
{
    Q_OBJECT

private:
    // The fields are, in order, Line, BlockOpen and BlockClose; a line marker leaves both block
    // fields empty.
    static CommentMarker Line(const char *mark) { return {QString::fromLatin1(mark), {}, {}}; }
    static CommentMarker Block(const char *open, const char *close)
    {
        return {{}, QString::fromLatin1(open), QString::fromLatin1(close)};
    }

    // The marker of a tip as the editor colours it: one of QScintilla's lexers where one claims the name,
    // else the styler of the extension.
    static CommentMarker MarkerOfTip(const QString &name)
    {
        // A lexer found by name takes precedence over the extension's styler: CMakeLists.txt gets
        // "#" from the CMake lexer rather than the Text styler's ";;".
        const ExtraLexer lexer = ExtraColouringFor(name).Lexer;
        return CommentMarkerFor(ChooseStyler(name, true).Id, lexer);
    }

private slots:
    void MarkerByFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<CommentMarker>("marker");
        QTest::newRow("C++ comments with //") << "a.cpp" << Line("//");
        QTest::newRow("Pascal with //") << "a.PAS" << Line("//");
        QTest::newRow("Visual Basic with a quote") << "a.bas" << Line("'");
        QTest::newRow("SQL with --") << "a.sql" << Line("--");
        QTest::newRow("Python with #") << "a.py" << Line("#");
        QTest::newRow("INI with ;") << "a.ini" << Line(";");
        QTest::newRow("COBOL with *") << "a.cbl" << Line("*");
        // .txt has no extra lexer, so the Text styler's mark is used.
        QTest::newRow("plain text with the Text styler's ;;") << "notes.txt" << Line(";;");
        QTest::newRow("HTML only with its block form") << "a.html" << Block("<!--", "-->");
        QTest::newRow("XML only with its block form") << "a.xml" << Block("<!--", "-->");
        QTest::newRow("CSS only with its block form") << "a.css" << Block("/*", "*/");
        QTest::newRow("SCSS through the CSS lexer, block form") << "a.scss" << Block("/*", "*/");
        QTest::newRow("Markdown with an HTML comment") << "README.md" << Block("<!--", "-->");
        QTest::newRow("shell script with #") << "run.sh" << Line("#");
        QTest::newRow("Makefile by its name with #") << "Makefile" << Line("#");
        QTest::newRow("CMakeLists.txt by its name with #, not ;;") << "CMakeLists.txt" << Line("#");
        QTest::newRow("YAML with #") << "a.yaml" << Line("#");
        QTest::newRow("Rust through the C++ lexer with //") << "main.rs" << Line("//");
        QTest::newRow("Go with //") << "main.go" << Line("//");
        QTest::newRow("Lua with --") << "a.lua" << Line("--");
        QTest::newRow("batch file with REM") << "a.bat" << Line("REM");
        QTest::newRow("TeX with %") << "a.tex" << Line("%");
        // An empty marker means the toggle leaves lines as they are.
        QTest::newRow("JSON has no comments") << "a.json" << CommentMarker{};
        QTest::newRow("a diff gets none: it would change the patch") << "a.diff" << CommentMarker{};
    }
    void MarkerByFileName()
    {
        QFETCH(QString, name);
        QFETCH(CommentMarker, marker);
        QCOMPARE(MarkerOfTip(name), marker);
    }

    void PlainTextWithoutColouringHasNoMarker()
    {
        // No styler and no lexer gives an empty marker, so commenting changes nothing.
        QVERIFY(CommentMarkerFor(StylerId::None, ExtraLexer::None).IsEmpty());
    }

    void EveryStylerWritesAMarkItColoursAsAComment()
    {
        // Whatever the toggle writes, the styler must show as a comment, or the user sees no change of colour.
        for (const StylerId id : AllStylers()) {
            // ExtraLexer::None makes the styler's own choice visible.
            const CommentMarker marker = CommentMarkerFor(id, ExtraLexer::None);
            const StylerDefinition &styler = Styler(id);
            if (!marker.Line.isEmpty()) {
                // A line mark must equal the styler's LineComment exactly.
                QCOMPARE(marker.Line.toStdString(), styler.LineComment);
                continue;
            }
            bool found = false;
            // The || keeps a found match, so later regions that do not match cannot reset it.
            for (const Region &region : styler.Regions)
                found =
                    found || (region.Open == marker.BlockOpen.toStdString() &&
                              region.Close == marker.BlockClose.toStdString() && region.Style == styler.CommentStyle);
            QVERIFY2(found, qPrintable(styler.Name));
        }
    }

    void Toggle_data()
    {
        QTest::addColumn<CommentMarker>("marker");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("toggled");
        const QStringList empty;
        QTest::newRow("a line is commented at its indentation")
            << Line("//") << QStringList{"    x = 1;"} << QStringList{"    // x = 1;"};
        QTest::newRow("a commented line comes back, its blank after the mark too")
            << Line("//") << QStringList{"    // x = 1;"} << QStringList{"    x = 1;"};
        QTest::newRow("a mark without a blank after it comes off alone")
            << Line("#") << QStringList{"#x", "  #  y"} << QStringList{"x", "   y"};
        // The smallest indentation is two blanks, so the mark and one blank go in at column 2: "
        // b" becomes "  #   b".
        QTest::newRow("the block keeps its shape: the mark at the smallest indentation")
            << Line("#") << QStringList{"  a", "    b", "  c"} << QStringList{"  # a", "  #   b", "  # c"};
        // A tab and four blanks share no common prefix, so the indentation is zero and the mark
        // goes at column 0.
        QTest::newRow("a tab and blanks share no indentation: the mark goes before both")
            << Line("#") << QStringList{"\ta", "    b"} << QStringList{"# \ta", "#     b"};
        QTest::newRow("blank lines stay as they are, both ways")
            << Line("#") << QStringList{"a", "", "   ", "b"} << QStringList{"# a", "", "   ", "# b"};
        QTest::newRow("uncommenting skips blank lines too")
            << Line("#") << QStringList{"# a", "", "# b"} << QStringList{"a", "", "b"};
        // One uncommented line makes the whole selection count as code, so the already commented
        // line gains a second mark.
        QTest::newRow("a mixed selection is commented as a whole")
            << Line("//") << QStringList{"// a", "b"} << QStringList{"// // a", "// b"};
        QTest::newRow("only blank lines: nothing to do")
            << Line("//") << QStringList{"", "  "} << QStringList{"", "  "};
        QTest::newRow("a block marker wraps each line") << Block("<!--", "-->") << QStringList{"  <p>a</p>", "<br>"}
                                                        << QStringList{"  <!-- <p>a</p> -->", "<!-- <br> -->"};
        QTest::newRow("a block marker comes off again, trailing blanks kept")
            << Block("/*", "*/") << QStringList{"  /* a { } */  ", "/*b*/"} << QStringList{"  a { }  ", "b"};
        // U+3000 is not counted as indentation, so the mark goes in before it at column 0.
        QTest::newRow("other white space before the text is text: the mark goes in before it")
            << Line("//") << QStringList{"\u3000// note"} << QStringList{"// \u3000// note"};
        QTest::newRow("other white space around a block is wrapped with it")
            << Block("<!--", "-->") << QStringList{"\u3000<p>text</p>\u00a0\f\v"}
            << QStringList{"<!-- \u3000<p>text</p>\u00a0\f\v -->"};
        // Trailing U+3000 means the line does not end in "-->", so it counts as code and is
        // wrapped again.
        QTest::newRow("a block comment ending in other white space is no comment")
            << Block("<!--", "-->") << QStringList{"<!-- a -->\u3000"} << QStringList{"<!-- <!-- a -->\u3000 -->"};
        QTest::newRow("a word mark followed by more word is code")
            << Line("REM") << QStringList{"REMARK=1", "REM_X"} << QStringList{"REM REMARK=1", "REM REM_X"};
        // U+1D400 is a surrogate pair in UTF-16, yet it still counts as a letter that joins the
        // mark into a word.
        QTest::newRow("a word mark followed by a letter beyond the BMP is code")
            << Line("REM") << QStringList{"REM\U0001D400"} << QStringList{"REM REM\U0001D400"};
        // A bare "REM" becomes an empty line, and ".bat" keeps its sign since only a blank after
        // the mark is removed.
        QTest::newRow("a word mark alone, before a blank or a sign is a comment")
            << Line("REM") << QStringList{"REM", "REM x", "REM.bat"} << QStringList{"", "x", ".bat"};
        QTest::newRow("no marker changes nothing") << CommentMarker{} << QStringList{"a"} << QStringList{"a"};
    }
    void Toggle()
    {
        QFETCH(CommentMarker, marker);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, toggled);
        QCOMPARE(ToggleLineComments(lines, marker), toggled);
    }

    void ToggleTwiceGivesTheLinesBack_data()
    {
        QTest::addColumn<CommentMarker>("marker");
        QTest::newRow("line mark") << Line("--");
        QTest::newRow("block marks") << Block("<!--", "-->");
        QTest::newRow("a word mark") << Line("REM");
    }
    void ToggleTwiceGivesTheLinesBack()
    {
        QFETCH(CommentMarker, marker);
        // These lines cover blank lines, trailing blanks, a tab, Unicode and form-feed white
        // space, and a word that starts with "REM", so each marker kind meets all the edge cases.
        const QStringList lines{"if (a)", "", "    b();  ", "\t c", "\u3000x\u3000", "\f// y\v", "REMARK=1"};
        const QStringList once = ToggleLineComments(lines, marker);
        // The first toggle must change something; otherwise the round trip would prove nothing.
        QVERIFY(once != lines);
        QCOMPARE(ToggleLineComments(once, marker), lines);
    }
};

// Only plain functions are called, so QCoreApplication suffices.
QTEST_GUILESS_MAIN(LineCommentsTest)
#include "LineCommentsTest.moc"
