#pragma once

#include <QString>

// QScintilla's own lexers, for the tips no styler of ours claims. `Cpp` with keyword lists of its own colours
// the C-like languages QScintilla has no lexer for.
enum class ExtraLexer
{
    None,
    Bash,
    Batch,
    CMake,
    Cpp,
    Css,
    Diff,
    Fortran,
    Java,
    JavaScript,
    Json,
    Lua,
    Makefile,
    Markdown,
    Po,
    Properties,
    Python,
    Ruby,
    Tcl,
    TeX,
    Verilog,
    Vhdl,
    Xml,
    Yaml,
};

// How a tip nothing of ours claims is coloured. Keywords and Types are blank-separated word lists that
// replace the lexer's own (the C++ lexer's first and second keyword sets); null keeps the lexer's own.
struct ExtraColouring
{
    ExtraLexer Lexer = ExtraLexer::None;
    const char *Language = ""; // e.g. "Rust", "Makefile"
    const char *Keywords = nullptr;
    const char *Types = nullptr;
};

/// The colouring for a tip by its file name (well-known names such as "Makefile" or ".bashrc") or else by its
/// extension, both compared without regard to case. None for names an own styler claims and for unknown ones.
/// Example: "main.rs" gives Cpp with the Rust keywords; "Unit.pas" gives None (Pascal is ours).
ExtraColouring ExtraColouringFor(const QString &path);
