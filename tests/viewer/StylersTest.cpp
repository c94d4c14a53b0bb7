/*
 * Tests the styler table and the line tokenizer. ChooseStyler picks a styler from a path's last
 * extension and the TxtSyntax flag. Every styler in AllStylers must follow the same shared rules,
 * and some stylers have fixed keyword group sizes. TokenizeLine splits one line into styled runs
 * and returns the state carried into the next line. Render turns the runs into "Style(text)" words
 * and reports gaps or bytes the runs leave out, so each expected string checks both the styles and
 * full coverage. A state of 0 means nothing is open. Values such as 1, 2 and 4 stand for comments
 * that carry over to the next line.
 */
#include "viewer/Stylers.h"

#include "viewer/Tokenizer.h"

#include <QTest>

// Needed so that StylerId can be used as a QTest data column.
Q_DECLARE_METATYPE(StylerId)

namespace {

// The styled parts of a line as "Style name(text)", default text left out.
QString Render(const StylerDefinition &styler, const QByteArray &line, int state, int *outgoing = nullptr)
{
    std::vector<StyledRun> runs;
    // TokenizeLine appends to `runs` and returns the state the next line starts in.
    const int next = TokenizeLine(styler, std::string_view(line.constData(), line.size()), state, runs);
    if (outgoing)
        *outgoing = next;
    QStringList parts;
    int covered = 0;
    for (const StyledRun &run : runs) {
        // Each run must start where the previous one ended. For example, runs (0,3) and (4,2) give
        // "gap at 4".
        if (run.Start != covered)
            return QStringLiteral("gap at %1").arg(run.Start);
        covered += run.Length;
        // Style 0 is the styler's default text.
        if (run.Style != 0)
            parts << styler.Styles[run.Style].Name + '(' + QString::fromUtf8(line.mid(run.Start, run.Length)) + ')';
    }
    // The runs must end exactly at the end of the line. For example, 5 bytes covered out of 6 is
    // reported.
    if (covered != line.size())
        return QStringLiteral("runs cover %1 of %2 bytes").arg(covered).arg(line.size());
    return parts.join(' ');
}

} // namespace

class StylersTest final : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds a path, the TxtSyntax flag, the expected styler and whether the tip counts as
    // plain text. The case of the extension does not matter (.PAS), and .ifs is Pascal even with
    // TxtSyntax off.
    void ChoiceByExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("txtSyntax");
        QTest::addColumn<StylerId>("styler");
        QTest::addColumn<bool>("plainText");
        const auto row = [](const char *name, const char *path, bool txt, StylerId id, bool plain) {
            QTest::newRow(name) << QString::fromUtf8(path) << txt << id << plain;
        };
        row("upper-case .PAS is Pascal", "/t/Unit.PAS", true, StylerId::Pascal, false);
        row(".dpr is Pascal", "/t/Project.dpr", true, StylerId::Pascal, false);
        row(".ifs is Pascal", "/t/Script.ifs", false, StylerId::Pascal, false);
        row(".asp is HTML", "/t/Page.asp", true, StylerId::Html, false);
        row(".dhtml is HTML", "/t/Page.dhtml", true, StylerId::Html, false);
        row(".resources is Web", "/t/Strings.resources", true, StylerId::Web, false);
        row(".phps is PHP", "/t/Source.phps", true, StylerId::Php, false);
        row(".js is JavaScript", "/t/app.js", true, StylerId::JavaScript, false);
        row(".frm is Basic", "/t/Form1.frm", true, StylerId::Basic, false);
        row(".cpy is COBOL", "/t/Copybook.cpy", true, StylerId::Cobol, false);
        row(".css is CSS", "/t/site.css", true, StylerId::Css, false);
        row(".cs is C#", "/t/Program.cs", true, StylerId::CSharp, false);
        row(".hpp is C++", "/t/Thing.hpp", true, StylerId::Cpp, false);
        row(".rss is C++", "/t/App.rss", true, StylerId::Cpp, false);
        row(".sql is SQL", "/t/query.sql", true, StylerId::Sql, false);
        row(".py is Python", "/t/tool.py", true, StylerId::Python, false);
        row(".pl is Perl", "/t/tool.pl", true, StylerId::Perl, false);
        row(".reg is INI", "/t/keys.reg", true, StylerId::Ini, false);
        row(".xml is XML", "/t/data.xml", true, StylerId::Xml, false);
        // For a plain-text file, TxtSyntax decides between the Text styler and none; PlainTextTip
        // is true either way.
        row("Readme.txt with TxtSyntax on is Text", "/t/Readme.txt", true, StylerId::Text, true);
        row("Readme.txt with TxtSyntax off has no styler", "/t/Readme.txt", false, StylerId::None, true);
        row("Script.pm is Text, not Perl", "/t/Script.pm", true, StylerId::Text, true);
        row("Logo.png is plain text for the styler", "/t/Logo.png", true, StylerId::Text, true);
        row("no extension is plain text", "/t/Makefile", true, StylerId::Text, true);
        // The dot in the folder "v1.pas" is not read as an extension, so the file gets no styler
        // when TxtSyntax is off.
        row("a dot in the folder is no extension", "/t/v1.pas/Makefile", false, StylerId::None, true);
        // Only ".bak" counts, so this is not Pascal.
        row("only the last extension counts", "/t/unit.pas.bak", true, StylerId::Text, true);
    }
    void ChoiceByExtension()
    {
        QFETCH(QString, path);
        QFETCH(bool, txtSyntax);
        QFETCH(StylerId, styler);
        QFETCH(bool, plainText);
        const StylerChoice choice = ChooseStyler(path, txtSyntax);
        QCOMPARE(choice.Id, styler);
        QCOMPARE(choice.PlainTextTip, plainText);
    }

    void EveryStylerIsComplete()
    {
        // Exactly 16 stylers; each must have an italic comment style of kind Comment and a bold
        // number style.
        QCOMPARE(AllStylers().size(), std::size_t(16));
        for (const StylerId id : AllStylers()) {
            const StylerDefinition &styler = Styler(id);
            QVERIFY2(styler.ComponentName.startsWith("Ams"), qPrintable(styler.Name));
            QVERIFY(styler.Styles.size() < 32); // QScintilla's predefined styles start at 32
            QCOMPARE(styler.Styles[styler.CommentStyle].Kind, StyleKind::Comment);
            QVERIFY(styler.Styles[styler.CommentStyle].Italic);
            QVERIFY(styler.Styles[styler.NumberStyle].Bold);
        }
        QCOMPARE(Styler(StylerId::Web).Name, QString("HTML document"));
        QCOMPARE(Styler(StylerId::Web).Description, QString("Web pages"));
    }

    void KeywordListSizes_data()
    {
        QTest::addColumn<StylerId>("styler");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("Pascal") << StylerId::Pascal << QList<int>{53};
        QTest::newRow("HTML") << StylerId::Html << QList<int>{107, 10, 2};
        QTest::newRow("Web") << StylerId::Web << QList<int>{12, 48};
        QTest::newRow("PHP") << StylerId::Php << QList<int>{71, 67};
        QTest::newRow("Basic") << StylerId::Basic << QList<int>{111};
        QTest::newRow("C#") << StylerId::CSharp << QList<int>{82, 2, 8};
        QTest::newRow("SQL") << StylerId::Sql << QList<int>{51};
        QTest::newRow("Python") << StylerId::Python << QList<int>{35};
        QTest::newRow("Perl") << StylerId::Perl << QList<int>{45, 186};
    }
    // Compares the sizes of the keyword groups in order, so both the number of groups and their
    // order matter. Stylers not listed here are not checked.
    void KeywordListSizes()
    {
        QFETCH(StylerId, styler);
        QFETCH(QList<int>, sizes);
        QList<int> actual;
        for (const KeywordGroup &group : Styler(styler).Keywords)
            actual << int(group.Words.size());
        QCOMPARE(actual, sizes);
    }

    // Each row holds a styler, one line, the state it starts in, the expected Render output and
    // the state expected after the line.
    void Tokenize_data()
    {
        QTest::addColumn<StylerId>("styler");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("styled");
        QTest::addColumn<int>("outgoing");
        const auto row = [](const char *name, StylerId id, const char *line, int state, const char *styled,
                            int outgoing) {
            QTest::newRow(name) << id << QByteArray(line) << state << QString::fromUtf8(styled) << outgoing;
        };
        using S = StylerId;
        // Pascal keywords ignore case, so "BEGIN" is a reserved word.
        row("Pascal: keywords ignore case, strings, line comment", S::Pascal, "BEGIN x := 'a'; // end", 0,
            "Reserved words(BEGIN) String('a') Comment(// end)", 0);
        // An unclosed "(*" comment hands state 1 to the next line; an unclosed "{" comment hands
        // state 4.
        row("Pascal: a block comment stays open", S::Pascal, "x (* note", 0, "Comment((* note)", 1);
        row("Pascal: a block comment carried in ends", S::Pascal, "still *) end", 1,
            "Comment(still *)) Reserved words(end)", 0);
        // With state 1 and no "*)", the whole line is comment, so "begin" and "42" get no style of
        // their own and state 1 carries on.
        row("Pascal: a carried comment fills a line", S::Pascal, "begin 42", 1, "Comment(begin 42)", 1);
        row("Pascal: brace comment", S::Pascal, "{ note } begin", 0, "Comment({ note }) Reserved words(begin)", 0);
        row("Pascal: compiler directive reads as a comment", S::Pascal, "{$R *.res} end", 0,
            "Comment({$R *.res}) Reserved words(end)", 0);
        row("Pascal: brace comment stays open", S::Pascal, "x { note", 0, "Comment({ note)", 4);
        row("Pascal: brace comment carried in ends", S::Pascal, "more } end", 4, "Comment(more }) Reserved words(end)",
            0);
        // State 4 can be closed only by "}", so "*)" leaves the line all comment.
        row("Pascal: a star-paren close does not end a brace comment", S::Pascal, "*) end", 4, "Comment(*) end)", 4);
        row("Pascal: a brace in a string is text", S::Pascal, "s := '{' + x", 0, "String('{')", 0);
        row("Pascal: numbers", S::Pascal, "x := 3.14 + 2", 0, "Number(3.14) Number(2)", 0);
        // Keywords must be whole words, so neither "beginning" nor "endx" is styled.
        row("Pascal: identifiers holding keywords are no keywords", S::Pascal, "beginning endx", 0, "", 0);
        row("Pascal: digits inside a word are no number", S::Pascal, "x2y", 0, "", 0);
        row("HTML: tags, table words, links", S::Html, "<table border=1><a href=\"x\">", 0,
            "Tags(table) Table and style words(border) Number(1) Links(a) Links(href) String(\"x\")", 0);
        row("HTML: comment across lines", S::Html, "<!-- open", 0, "Comment(<!-- open)", 1);
        row("HTML: comment end", S::Html, "done --> <p>", 1, "Comment(done -->) Tags(p)", 0);
        row("Web: script words and tags", S::Web, "function f() { <body>", 0, "Script words(function) Tags(body)", 0);
        row("PHP: words and E107 functions", S::Php, "if (check_class($c)) echo 'ok';", 0,
            "PHP words(if) E107 functions(check_class) PHP words(echo) String('ok')", 0);
        row("PHP: escaped quote stays in the string", S::Php, "$s = \"a\\\"b\"; /* c */", 0,
            "String(\"a\\\"b\") Comment(/* c */)", 0);
        // JavaScript keywords keep their case, so "VAR" is plain text.
        row("JavaScript: case matters", S::JavaScript, "var x; VAR y; // c", 0, "Script words(var) Comment(// c)", 0);
        row("JavaScript: block comment opens", S::JavaScript, "a /* b", 0, "Comment(/* b)", 1);
        row("Basic: apostrophe comment", S::Basic, "Dim x As Integer ' note", 0,
            "Keywords(Dim) Keywords(As) Keywords(Integer) Comment(' note)", 0);
        row("Basic: brace comment across lines", S::Basic, "x = 1 { open", 0, "Number(1) Comment({ open)", 1);
        row("Basic: double-quoted string", S::Basic, "s = \"Sub\"", 0, "String(\"Sub\")", 0);
        row("COBOL: groups and two string styles", S::Cobol, "PROCEDURE DIVISION. COPY 'a' \"b\"", 0,
            "Divisions(PROCEDURE) Divisions(DIVISION) Compiler directives(COPY) Single-quoted string('a') "
            "Double-quoted string(\"b\")",
            0);
        row("COBOL: sections hold hyphens", S::Cobol, "INPUT-OUTPUT SECTION.", 0,
            "Sections(INPUT-OUTPUT) Sections(SECTION)", 0);
        // A star counts as a comment only when it is the first non-blank character or sits in
        // column 7. For example, "000100*" has the star at byte 6, but "B * 2" has no comment.
        row("COBOL: star first on the line is a comment", S::Cobol, "   * MOVE A", 0, "Comment(* MOVE A)", 0);
        row("COBOL: star in column 7 is a comment", S::Cobol, "000100* MOVE", 0, "Number(000100) Comment(* MOVE)", 0);
        row("COBOL: star between operands is no comment", S::Cobol, "COMPUTE A = B * 2", 0,
            "Reserved words(COMPUTE) Number(2)", 0);
        row("CSS: selectors and block comment", S::Css, "body { color: red; } /* c */", 0,
            "Selectors(body) Comment(/* c */)", 0);
        // In CSS, "//" does not start a comment, so the address stays plain text.
        row("CSS: a double slash in an address is no comment", S::Css, "a { background: url(http://x/y.png) }", 0,
            "Selectors(a)", 0);
        row("CSS: a block comment stays open", S::Css, "p /* c", 0, "Selectors(p) Comment(/* c)", 1);
        row("C#: keywords, regions, preprocessor", S::CSharp, "#region x\tpublic class A #if", 0,
            "Regions(#region) Keywords(public) Keywords(class) Preprocessor(#if)", 0);
        row("C++: preprocessor word, char string", S::Cpp, "#define N 'x' // n", 0,
            "Preprocessor(#define) String('x') Comment(// n)", 0);
        row("C++: #ifdef and #ifndef are preprocessor words", S::Cpp, "#ifdef A #ifndef B #endif", 0,
            "Preprocessor(#ifdef) Preprocessor(#ifndef) Preprocessor(#endif)", 0);
        row("C++: #include and #pragma", S::Cpp, "#include <vector> #pragma once", 0,
            "Preprocessor(#include) Preprocessor(#pragma)", 0);
        // The C++ word list differs from the C# one, so "string" is plain here, and "#ifdef" is
        // plain in the C# row below.
        row("C++: C words, not C# words", S::Cpp, "typedef unsigned value; string get;", 0,
            "Keywords(typedef) Keywords(unsigned)", 0);
        row("C++: templates and nullptr", S::Cpp, "template <typename T> T *p = nullptr;", 0,
            "Keywords(template) Keywords(typename) Keywords(nullptr)", 0);
        row("C#: #ifdef is no C# directive", S::CSharp, "#ifdef #if", 0, "Preprocessor(#if)", 0);
        row("C++: hexadecimal number", S::Cpp, "int m = 0xFFu;", 0, "Keywords(int) Number(0xFFu)", 0);
        row("C++: block comment inside a line", S::Cpp, "a /* b */ return", 0, "Comment(/* b */) Keywords(return)", 0);
        row("SQL: a quote starts a string, not a comment", S::Sql, "WHERE n = 'a' AND m = \"b\"", 0,
            "Keywords(WHERE) String('a') Keywords(AND) String(\"b\")", 0);
        // A doubled quote inside an SQL string does not end it.
        row("SQL: a doubled quote stays in the string", S::Sql, "SET n = 'O''Brien' WHERE", 0,
            "Keywords(SET) String('O''Brien') Keywords(WHERE)", 0);
        row("SQL: double dash comment", S::Sql, "SELECT 1 -- from here", 0,
            "Keywords(SELECT) Number(1) Comment(-- from here)", 0);
        row("SQL: a double dash in a string is text", S::Sql, "SELECT '--x' FROM t", 0,
            "Keywords(SELECT) String('--x') Keywords(FROM)", 0);
        row("SQL: a single dash is subtraction", S::Sql, "SELECT a - 1", 0, "Keywords(SELECT) Number(1)", 0);
        // Strings do not carry over lines: an unclosed one is styled up to the end of the line,
        // and the outgoing state is 0.
        row("SQL: an unclosed string ends with the line", S::Sql, "SELECT 'open", 0, "Keywords(SELECT) String('open)",
            0);
        row("SQL: slash-star comment open", S::Sql, "select /* x", 0, "Keywords(select) Comment(/* x)", 1);
        row("SQL: slash-star comment closes", S::Sql, "x */ from", 1, "Comment(x */) Keywords(from)", 0);
        row("SQL: brace comment open", S::Sql, "where { x", 0, "Keywords(where) Comment({ x)", 2);
        // In Python, '"""' carries state 1 and "'''" carries state 2.
        row("Python: triple quotes open a block comment", S::Python, "def f(): \"\"\"doc", 0,
            "Keywords(def) Comment(\"\"\"doc)", 1);
        // The closed block comment and the "#" comment are two separate runs, so Render shows two
        // Comment words.
        row("Python: triple quotes close it", S::Python, "end\"\"\" # c", 1, "Comment(end\"\"\") Comment(# c)", 0);
        row("Python: with, async and await", S::Python, "async def f(): await g() with x", 0,
            "Keywords(async) Keywords(def) Keywords(await) Keywords(with)", 0);
        row("Python: None, True and False", S::Python, "x = None or True and False", 0,
            "Keywords(None) Keywords(or) Keywords(True) Keywords(and) Keywords(False)", 0);
        // Python's None, True and False are case-sensitive, so lower- and upper-case forms are
        // plain text.
        row("Python: constants keep their case", S::Python, "none true false NONE", 0, "", 0);
        row("Python: nonlocal", S::Python, "nonlocal n", 0, "Keywords(nonlocal)", 0);
        row("Python: single triple quotes open a block comment", S::Python, "x = '''doc", 0, "Comment('''doc)", 2);
        row("Python: single triple quotes close it", S::Python, "end''' pass", 2, "Comment(end''') Keywords(pass)", 0);
        // Two quotes with nothing between them are an empty string, not the start of a triple
        // quote.
        row("Python: an empty string is no triple quote", S::Python, "x = '' + \"\"", 0, "String('') String(\"\")", 0);
        row("Python: strings and numbers", S::Python, "return 'a' + \"b\" * 10", 0,
            "Keywords(return) String('a') String(\"b\") Number(10)", 0);
        row("Perl: words and functions", S::Perl, "my @a = split(/,/, $s); # c", 0,
            "Keywords(my) Functions(split) Comment(# c)", 0);
        // A name after the $, @ or % sigil is a variable, even when it matches a function or
        // keyword.
        row("Perl: variables named like functions are variables", S::Perl, "my $sort = sort @keys, %values;", 0,
            "Keywords(my) Functions(sort)", 0);
        row("PHP: variables named like keywords are variables", S::Php, "$list = list($echo, true);", 0,
            "PHP words(list) PHP words(true)", 0);
        row("JavaScript: loops, declarations and constants", S::JavaScript, "while (x === null) { let y = true; }", 0,
            "Script words(while) Script words(null) Script words(let) Script words(true)", 0);
        row("Basic: While, Wend and True", S::Basic, "While True: Wend", 0,
            "Keywords(While) Keywords(True) Keywords(Wend)", 0);
        row("INI: braces, equals, header, comment", S::Ini, "REGEDIT4 {x}=\"v\" ; c", 0,
            "Header(REGEDIT4) Braces({x}) Assignment(=) String(\"v\") Comment(; c)", 0);
        // "xml version" is a single keyword that contains a space.
        row("XML: phrase keyword and bold double quotes", S::Xml, "<?xml version=\"1.0\" encoding='u'?>", 0,
            "Keywords(xml version) Double-quoted string(\"1.0\") Keywords(encoding) Single-quoted string('u')", 0);
        row("XML: comment opens", S::Xml, "<!-- c", 0, "Comment(<!-- c)", 1);
        row("XML: a double slash is text", S::Xml, "<url>http://example.org/</url>", 0, "", 0);
        row("Text: double semicolon comment and numbers", S::Text, "x 12 ; y ;; note", 0, "Number(12) Comment(;; note)",
            0);
        row("Text: strings are not coloured", S::Text, "say \"hi\" 'there'", 0, "", 0);
        row("None colours nothing", S::None, "begin 'a' // 1", 0, "", 0);
        // The UTF-8 bytes of "été" are part of a word, so nothing inside it is styled.
        row("UTF-8 letters belong to words", S::Pascal, "été begin", 0, "Reserved words(begin)", 0);
        row("an unclosed string ends with the line", S::Cpp, "s = \"open", 0, "String(\"open)", 0);
        // An empty line gives no runs and returns the state it was given, here 2.
        row("an empty line keeps the state", S::Cpp, "", 2, "", 2);
    }
    void Tokenize()
    {
        QFETCH(StylerId, styler);
        QFETCH(QByteArray, line);
        QFETCH(int, state);
        QFETCH(QString, styled);
        QFETCH(int, outgoing);
        int next = -1;
        // Render writes the outgoing state into `next` before returning, and that state is checked
        // separately from the styling.
        QCOMPARE(Render(Styler(styler), line, state, &next), styled);
        QCOMPARE(next, outgoing);
    }

    void RunsOfEveryLineAreAppendedWithoutMerging()
    {
        std::vector<StyledRun> runs;
        const StylerDefinition &cpp = Styler(StylerId::Cpp);
        int state = TokenizeLine(cpp, "/* a", 0, runs);
        state = TokenizeLine(cpp, "b */", state, runs);
        QCOMPARE(state, 0);
        QCOMPARE(runs.size(), std::size_t(2));
        QCOMPARE(runs[1], (StyledRun{0, 4, cpp.CommentStyle}));
    }
};

QTEST_GUILESS_MAIN(StylersTest)
#include "StylersTest.moc"
