/*
 * Table-driven checks of ExtraColouringFor, which maps a path to an ExtraLexer, a language name
 * and, for some languages, keyword and type lists. Known whole file names are matched before
 * extensions, and extensions are matched without regard to case. Several languages share the C++
 * lexer and differ only in Language and their word lists. Extensions that own stylers claim
 * (checked through ChooseStyler) never get an extra lexer. No widgets are needed, so it runs
 * without a GUI.
 */
#include "viewer/ExtraLexers.h"

#include "viewer/Stylers.h"

#include <QTest>

// ExtraLexer must be a registered metatype to serve as a QTest column and to be fetched with
// QFETCH.
Q_DECLARE_METATYPE(ExtraLexer)

class ExtraLexersTest final : public QObject
{
    Q_OBJECT

private slots:
    void ColouringByNameOrExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<ExtraLexer>("lexer");
        QTest::addColumn<QString>("language");
        using L = ExtraLexer;
        // The first argument becomes the row tag; the path is read as UTF-8 and the language as
        // Latin-1.
        const auto row = [](const char *name, const char *path, L lexer, const char *language) {
            QTest::newRow(name) << QString::fromUtf8(path) << lexer << QString::fromLatin1(language);
        };
        row("shell script", "/a/run.sh", L::Bash, "Bash");
        row("extension case ignored", "/a/RUN.SH", L::Bash, "Bash");
        // Dot files are matched by their whole name, because ".bashrc" has no extension for the
        // lookup to use.
        row("dot file without extension", "/home/u/.bashrc", L::Bash, "Bash");
        row(".profile", "/x/.profile", L::Bash, "Bash");
        row(".zshrc", "/x/.zshrc", L::Bash, "Bash");
        row("Dockerfile", "/x/Dockerfile", L::Bash, "Bash");
        row("Makefile", "/x/Makefile", L::Makefile, "Makefile");
        row("makefile", "/x/makefile", L::Makefile, "Makefile");
        row("GNUmakefile", "/x/GNUmakefile", L::Makefile, "Makefile");
        row(".mk", "/x/rules.mk", L::Makefile, "Makefile");
        // The whole-name match decides before the .txt extension, which on its own would give
        // None.
        row("CMakeLists.txt wins over .txt", "/x/CMakeLists.txt", L::CMake, "CMake");
        row(".cmake", "/x/Find.cmake", L::CMake, "CMake");
        row("Markdown", "/x/README.md", L::Markdown, "Markdown");
        row("JSON", "/x/package.json", L::Json, "JSON");
        row("YAML", "/x/ci.yml", L::Yaml, "YAML");
        // Language names the lexer used, not the file format, as the TOML row shows.
        row("TOML as properties", "/x/Cargo.toml", L::Properties, "Properties");
        row(".gitignore", "/x/.gitignore", L::Properties, "Properties");
        row("patch", "/x/fix.patch", L::Diff, "Diff");
        // Language gives the file's language while Lexer gives the lexer that draws it: SCSS goes
        // through the CSS lexer.
        row("SCSS", "/x/site.scss", L::Css, "SCSS");
        row("modules", "/x/app.mjs", L::JavaScript, "JavaScript");
        // TypeScript, Rust, Go, Kotlin, Swift, Dart and Zig all use the Cpp lexer; only Language
        // tells them apart.
        row("TypeScript through C++", "/x/app.ts", L::Cpp, "TypeScript");
        row("Rust through C++", "/x/main.rs", L::Cpp, "Rust");
        row("Go through C++", "/x/main.go", L::Cpp, "Go");
        // Upper-case ".KT" still matches, like "RUN.SH" above.
        row("Kotlin through C++", "/x/App.KT", L::Cpp, "Kotlin");
        row("Swift through C++", "/x/App.swift", L::Cpp, "Swift");
        row("Dart through C++", "/x/app.dart", L::Cpp, "Dart");
        row("Zig through C++", "/x/build.zig", L::Cpp, "Zig");
        row("C++ the own styler leaves", "/x/a.cc", L::Cpp, "C++");
        row("Lua", "/x/init.lua", L::Lua, "Lua");
        row("Ruby", "/x/Rakefile", L::Ruby, "Ruby");
        row("TCL", "/x/a.tcl", L::Tcl, "TCL");
        row("TeX", "/x/paper.tex", L::TeX, "TeX");
        row("Fortran", "/x/solve.f90", L::Fortran, "Fortran");
        row("Batch", "/x/build.bat", L::Batch, "Batch");
        row("PO", "/x/de.po", L::Po, "PO");
        row("Verilog", "/x/cpu.v", L::Verilog, "Verilog");
        row("VHDL", "/x/cpu.vhd", L::Vhdl, "VHDL");
        // "makefile" counts only as a whole name; as an extension it matches nothing.
        row("a name is no extension: notes.makefile", "/x/notes.makefile", L::None, "");
        row("a dot file elsewhere is unknown", "/x/.unknownrc", L::None, "");
        // .txt is left to the plain-text option, so no lexer claims it.
        row("plain text stays for the text option", "/x/Readme.txt", L::None, "");
        row("no extension, no known name", "/x/LICENSE", L::None, "");
        row("Script.pm keeps the Text styler", "/x/Script.pm", L::None, "");
    }

    void ColouringByNameOrExtension()
    {
        QFETCH(QString, path);
        QFETCH(ExtraLexer, lexer);
        QFETCH(QString, language);
        const ExtraColouring colouring = ExtraColouringFor(path);
        QCOMPARE(colouring.Lexer, lexer);
        // For None rows the expected language is the empty string.
        QCOMPARE(QString::fromLatin1(colouring.Language), language);
    }

    // Keywords and Types are single space-separated lists, hence the split on ' '.
    void CLikeLanguagesBringTheirOwnKeywords()
    {
        const ExtraColouring rust = ExtraColouringFor("main.rs");
        QVERIFY(QByteArray(rust.Keywords).split(' ').contains("fn"));
        QVERIFY(QByteArray(rust.Types).split(' ').contains("u32"));
        QVERIFY(QByteArray(ExtraColouringFor("main.go").Keywords).split(' ').contains("func"));
        // A null list leaves the C++ lexer with its built-in words.
        QCOMPARE(ExtraColouringFor("a.cc").Keywords, nullptr); // the C++ lexer's own words
    }

    void AnExtensionOfAnOwnStylerIsNeverTaken_data()
    {
        QTest::addColumn<QString>("name");
        // Twenty names, one per extension that an own styler handles, some written in upper case.
        for (const char *name :
             {"a.pas", "a.INC", "a.html", "a.resources", "a.php", "a.js", "a.bas", "a.cob", "a.css", "a.cs",
              "a.c",   "a.CPP", "a.h",    "a.hpp",       "a.sql", "a.py", "a.pl",  "a.ini", "a.reg", "a.xml"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void AnExtensionOfAnOwnStylerIsNeverTaken()
    {
        QFETCH(QString, name);
        // ChooseStyler must claim the name for a styler, and the extra lexers must then leave it
        // alone, so the two choices never overlap.
        QVERIFY(!ChooseStyler(name, true).PlainTextTip);
        QCOMPARE(ExtraColouringFor(name).Lexer, ExtraLexer::None);
    }
};

// QCoreApplication suffices, since the test only calls lookup functions.
QTEST_GUILESS_MAIN(ExtraLexersTest)
#include "ExtraLexersTest.moc"
