/*
 * Creates QScintilla lexers for the extra colourings and colours their styles from the shared
 * palette. MakeExtraLexer maps each ExtraLexer value to a lexer class; for C++ it uses a subclass
 * that substitutes the colouring's keyword lists. ApplyPaletteLook then walks every style number
 * and reads the lexer's own description of that style. It picks the palette colour, bold and
 * italic from the words in that description.
 */
#include "viewer/widgets/ExtraLexerFactory.h"

#include "viewer/StylePalette.h"
#include "viewer/widgets/EditorLook.h"

#include <Qsci/qscilexerbash.h>
#include <Qsci/qscilexerbatch.h>
#include <Qsci/qscilexercmake.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerdiff.h>
#include <Qsci/qscilexerfortran.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerjson.h>
#include <Qsci/qscilexerlua.h>
#include <Qsci/qscilexermakefile.h>
#include <Qsci/qscilexermarkdown.h>
#include <Qsci/qscilexerpo.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qscilexerpython.h>
#include <Qsci/qscilexerruby.h>
#include <Qsci/qscilexertcl.h>
#include <Qsci/qscilexertex.h>
#include <Qsci/qscilexerverilog.h>
#include <Qsci/qscilexervhdl.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qscilexeryaml.h>
#include <Qsci/qsciscintillabase.h>

#include <optional>

namespace {

// The C++ lexer with the first (keywords) and second (types) word lists of another C-like language.
class KeywordCppLexer final : public QsciLexerCPP
{
public:
    KeywordCppLexer(const ExtraColouring &colouring, QObject *parent) : QsciLexerCPP(parent), m_colouring(colouring) {}

    // A colouring without keyword lists of its own gets the C++ lexer's lists. Otherwise set 1
    // gives the keywords, set 2 the types, and every other set none.
    const char *keywords(int set) const override
    {
        if (!m_colouring.Keywords)
            return QsciLexerCPP::keywords(set);
        if (set == 1)
            return m_colouring.Keywords;
        if (set == 2)
            return m_colouring.Types;
        return nullptr;
    }

private:
    ExtraColouring m_colouring;
};

struct PaletteStyle
{
    std::optional<quint32> Colour; // none: the editor's text colour
    bool Bold = false;
    bool Italic = false;
};

// What a style draws, read from the lexer's description of it: the lexers name their styles plainly
// ("Double-quoted string", "Level 1 header", "Added line"), so one reading serves them all.
PaletteStyle PaletteStyleFor(const QString &description)
{
    namespace P = StylePalette;
    const QString text = description.toLower();
    const auto has = [&text](std::initializer_list<const char *> words) {
        for (const char *word : words) {
            if (text.contains(QLatin1String(word)))
                return true;
        }
        return false;
    };
    // The tests match substrings and the first group that matches wins. So "Secondary keywords"
    // takes the type colour, because that group is checked before the keyword group.
    if (has({"comment", "inactive", "block quote"}))
        return {P::Comment, false, true};
    if (has({"added", "inserted"}))
        return {P::Inserted};
    if (has({"removed", "deleted"}))
        return {P::Removed};
    if (has({"string", "character", "here document", "backtick", "code", "regular expression", "verbatim"}))
        return {P::String};
    if (has({"number", "numeric"}))
        return {P::Number, true};
    if (has({"pre-processor", "preprocessor", "directive"}))
        return {P::Preprocessor, true};
    if (has({"secondary", "type", "class", "property", "attribute"}))
        return {P::Type};
    // For example, "Level 1 header" contains "header" and is drawn in the keyword colour, bold.
    if (has({"keyword", "word", "command", "header", "function", "tag", "section", "key", "target", "instruction"}))
        return {P::Keyword, true};
    if (has({"operator", "delimiter"}))
        return {P::Operator};
    // A style that no group names keeps the editor's text colour and is neither bold nor italic.
    return {};
}

} // namespace

QsciLexer *MakeExtraLexer(const ExtraColouring &colouring, QObject *parent)
{
    using L = ExtraLexer;
    switch (colouring.Lexer) {
    case L::None:
        return nullptr;
    case L::Bash:
        return new QsciLexerBash(parent);
    case L::Batch:
        return new QsciLexerBatch(parent);
    case L::CMake:
        return new QsciLexerCMake(parent);
    case L::Cpp:
        return new KeywordCppLexer(colouring, parent);
    case L::Css:
        return new QsciLexerCSS(parent);
    case L::Diff:
        return new QsciLexerDiff(parent);
    case L::Fortran:
        return new QsciLexerFortran(parent);
    case L::Java:
        return new QsciLexerJava(parent);
    case L::JavaScript:
        return new QsciLexerJavaScript(parent);
    case L::Json:
        return new QsciLexerJSON(parent);
    case L::Lua:
        return new QsciLexerLua(parent);
    case L::Makefile:
        return new QsciLexerMakefile(parent);
    case L::Markdown:
        return new QsciLexerMarkdown(parent);
    case L::Po:
        return new QsciLexerPO(parent);
    case L::Properties:
        return new QsciLexerProperties(parent);
    case L::Python:
        return new QsciLexerPython(parent);
    case L::Ruby:
        return new QsciLexerRuby(parent);
    case L::Tcl:
        return new QsciLexerTCL(parent);
    case L::TeX:
        return new QsciLexerTeX(parent);
    case L::Verilog:
        return new QsciLexerVerilog(parent);
    case L::Vhdl:
        return new QsciLexerVHDL(parent);
    case L::Xml:
        return new QsciLexerXML(parent);
    case L::Yaml:
        return new QsciLexerYAML(parent);
    }
    // This is reached only for a value outside the enumeration, which gets null as None does.
    return nullptr;
}

void ApplyPaletteLook(QsciLexer &lexer, const QColor &paper, const QColor &text, const QFont &font)
{
    lexer.setDefaultPaper(paper);
    lexer.setDefaultColor(text);
    lexer.setDefaultFont(font);
    // Every possible style number is tried; a style the lexer leaves undescribed has an empty
    // description and keeps only the defaults set above.
    for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style) {
        const QString description = lexer.description(style);
        if (description.isEmpty())
            continue;
        const PaletteStyle look = PaletteStyleFor(description);
        QFont styleFont = font;
        styleFont.setBold(look.Bold);
        styleFont.setItalic(look.Italic);
        lexer.setPaper(paper, style);
        // Palette colours pass through ReadableColour against this paper; a style without one
        // takes the text colour as it is.
        lexer.setColor(look.Colour ? ReadableColour(QColor::fromRgb(*look.Colour), paper) : text, style);
        lexer.setFont(styleFont, style);
        // With end-of-line fill off, a style's paper stops at the line's last character.
        lexer.setEolFill(false, style);
    }
}
