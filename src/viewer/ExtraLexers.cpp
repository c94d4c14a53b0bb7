/*
 * Maps a tip's file name to one of QScintilla's lexers. C-like languages without a lexer of their
 * own get the C++ lexer with replacement word lists. A lookup first gives way to the stylers of
 * ours, then tries the whole lowercased file name, then the text from its last dot. Each table is
 * a constexpr array searched in order, and the first match wins.
 */
#include "viewer/ExtraLexers.h"

#include "viewer/Stylers.h"

#include <QFileInfo>

#include <array>

namespace {

namespace Words {
// These words replace the C++ lexer's first keyword set for Rust. The pieces are adjacent literals
// joined by the compiler, so a blank must sit at each seam or two words fuse into one.
constexpr const char *Rust =
    "as async await break const continue crate dyn else enum extern false fn for if impl in let "
    "loop match mod move mut pub ref return self Self static struct super trait true type "
    "union unsafe use where while macro_rules";
// The second set, coloured as types, mixes built-in types with common library names such as Vec,
// Option and Result.
constexpr const char *RustTypes = "bool char str i8 i16 i32 i64 i128 isize u8 u16 u32 u64 u128 usize f32 f64 String "
                                  "Vec Option Some None Result Ok Err Box";
constexpr const char *Go = "break case chan const continue default defer else fallthrough for func go goto if import "
                           "interface map package range return select struct switch type var true false nil iota";
constexpr const char *GoTypes = "bool byte complex64 complex128 error float32 float64 int int8 int16 int32 int64 rune "
                                "string uint uint8 uint16 uint32 uint64 uintptr any";
// Modifier words such as data, open, sealed or suspend are listed with the reserved ones, so they
// take keyword colour as well.
constexpr const char *Kotlin = "as break class continue do else false for fun if in interface is null object package "
                               "return super this throw true try typealias typeof val var when while by catch "
                               "constructor finally get import init set where abstract data enum open override "
                               "private protected public internal sealed suspend companion lateinit inline";
constexpr const char *KotlinTypes = "Any Unit Nothing Boolean Byte Short Int Long Float Double Char String Array List "
                                    "Map Set";
constexpr const char *Swift = "associatedtype class deinit enum extension fileprivate func import init inout internal "
                              "let open operator private protocol public static struct subscript typealias var break "
                              "case continue default defer do else fallthrough for guard if in repeat return switch "
                              "where while as catch false is nil rethrows super self Self throw throws true try async "
                              "await";
constexpr const char *SwiftTypes =
    "Int Int8 Int16 Int32 Int64 UInt Double Float Bool String Character Array Dictionary "
    "Set Optional Any AnyObject Void";
constexpr const char *Dart = "abstract as assert async await break case catch class const continue default deferred do "
                             "dynamic else enum export extends extension external factory false final finally for get "
                             "if implements import in is late library mixin new null on operator part required "
                             "rethrow return set static super switch sync this throw true try typedef var while with "
                             "yield";
constexpr const char *DartTypes = "void int double num bool String List Map Set Future Stream Object Never";
// In Zig, and, or and orelse are words rather than symbols, so they appear here as keywords.
constexpr const char *Zig = "addrspace align allowzero and anyframe anytype asm async await break callconv catch "
                            "comptime const continue defer else enum errdefer error export extern fn for if inline "
                            "noalias noinline nosuspend opaque or orelse packed pub resume return linksection struct "
                            "suspend switch test threadlocal try union unreachable usingnamespace var volatile while "
                            "true false null undefined";
constexpr const char *ZigTypes = "i8 u8 i16 u16 i32 u32 i64 u64 i128 u128 isize usize f16 f32 f64 f128 bool void "
                                 "noreturn type anyerror comptime_int comptime_float";
// The list holds the reserved words of JavaScript plus TypeScript's own, such as interface,
// declare, readonly and keyof.
constexpr const char *TypeScript = "break case catch class const continue debugger default delete do else enum export "
                                   "extends false finally for function if import in instanceof new null return super "
                                   "switch this throw true try typeof var void while with as implements interface let "
                                   "package private protected public static yield async await of type namespace "
                                   "declare abstract readonly keyof";
// undefined is coloured as a type here, while null and void stay in the keyword list.
constexpr const char *TypeScriptTypes = "any boolean never number object string symbol undefined unknown bigint";
} // namespace Words

// One table row: a key compared with the lowercased name, and the colouring it selects.
struct NameRow
{
    const char *Name; // a whole file name, or an extension with its dot
    ExtraColouring Colouring;
};

using L = ExtraLexer;

// Languages that borrow the C++ lexer carry both word lists. The entries from Bash on leave
// Keywords and Types null, so their lexer keeps its own words.
constexpr ExtraColouring Rust{L::Cpp, "Rust", Words::Rust, Words::RustTypes};
constexpr ExtraColouring Go{L::Cpp, "Go", Words::Go, Words::GoTypes};
constexpr ExtraColouring Kotlin{L::Cpp, "Kotlin", Words::Kotlin, Words::KotlinTypes};
constexpr ExtraColouring Swift{L::Cpp, "Swift", Words::Swift, Words::SwiftTypes};
constexpr ExtraColouring Dart{L::Cpp, "Dart", Words::Dart, Words::DartTypes};
constexpr ExtraColouring Zig{L::Cpp, "Zig", Words::Zig, Words::ZigTypes};
constexpr ExtraColouring TypeScript{L::Cpp, "TypeScript", Words::TypeScript, Words::TypeScriptTypes};
// Named once so that the Names and Extensions tables give the same lexer and language name.
constexpr ExtraColouring Bash{L::Bash, "Bash"};
constexpr ExtraColouring Make{L::Makefile, "Makefile"};
constexpr ExtraColouring CMake{L::CMake, "CMake"};
// Also serves key-value and ini-like files such as .gitignore, .env, .toml and .conf in the tables
// below.
constexpr ExtraColouring Properties{L::Properties, "Properties"};
constexpr ExtraColouring Ruby{L::Ruby, "Ruby"};

// Whole file names first: they win over their extension ("CMakeLists.txt" is no plain text).
constexpr std::array Names = {
    NameRow{"makefile", Make},
    NameRow{"gnumakefile", Make},
    NameRow{"cmakelists.txt", CMake},
    NameRow{"dockerfile", Bash},
    NameRow{".bashrc", Bash},
    NameRow{".bash_profile", Bash},
    NameRow{".bash_logout", Bash},
    NameRow{".bash_aliases", Bash},
    NameRow{".profile", Bash},
    NameRow{".zshrc", Bash},
    NameRow{".zprofile", Bash},
    NameRow{".zshenv", Bash},
    NameRow{".kshrc", Bash},
    NameRow{".gitignore", Properties},
    NameRow{".gitattributes", Properties},
    NameRow{".gitmodules", Properties},
    NameRow{".gitconfig", Properties},
    NameRow{".editorconfig", Properties},
    NameRow{".env", Properties},
    NameRow{".npmrc", Properties},
    NameRow{"rakefile", Ruby},
    NameRow{"gemfile", Ruby},
};

// Keys carry their dot, as name.mid(dot) does, and are all lowercase because the name is lowered
// first; a key with a capital letter would never match. Only the last extension counts, so
// "types.d.ts" is looked up as ".ts".
constexpr std::array Extensions = {
    NameRow{".sh", Bash},
    NameRow{".bash", Bash},
    NameRow{".zsh", Bash},
    NameRow{".ksh", Bash},
    NameRow{".bat", {L::Batch, "Batch"}},
    NameRow{".cmd", {L::Batch, "Batch"}},
    NameRow{".cmake", CMake},
    NameRow{".mk", Make},
    NameRow{".mak", Make},
    NameRow{".cc", {L::Cpp, "C++"}},
    NameRow{".cxx", {L::Cpp, "C++"}},
    NameRow{".hh", {L::Cpp, "C++"}},
    NameRow{".hxx", {L::Cpp, "C++"}},
    NameRow{".rs", Rust},
    NameRow{".go", Go},
    NameRow{".kt", Kotlin},
    NameRow{".kts", Kotlin},
    NameRow{".swift", Swift},
    NameRow{".dart", Dart},
    NameRow{".zig", Zig},
    NameRow{".ts", TypeScript},
    NameRow{".tsx", TypeScript},
    NameRow{".mts", TypeScript},
    NameRow{".scss", {L::Css, "SCSS"}},
    NameRow{".less", {L::Css, "Less"}},
    NameRow{".diff", {L::Diff, "Diff"}},
    NameRow{".patch", {L::Diff, "Diff"}},
    NameRow{".f", {L::Fortran, "Fortran"}},
    NameRow{".for", {L::Fortran, "Fortran"}},
    NameRow{".f90", {L::Fortran, "Fortran"}},
    NameRow{".f95", {L::Fortran, "Fortran"}},
    NameRow{".f03", {L::Fortran, "Fortran"}},
    NameRow{".java", {L::Java, "Java"}},
    NameRow{".mjs", {L::JavaScript, "JavaScript"}},
    NameRow{".cjs", {L::JavaScript, "JavaScript"}},
    NameRow{".jsx", {L::JavaScript, "JavaScript"}},
    NameRow{".json", {L::Json, "JSON"}},
    NameRow{".jsonc", {L::Json, "JSON"}},
    NameRow{".geojson", {L::Json, "JSON"}},
    NameRow{".lua", {L::Lua, "Lua"}},
    NameRow{".md", {L::Markdown, "Markdown"}},
    NameRow{".markdown", {L::Markdown, "Markdown"}},
    NameRow{".mkd", {L::Markdown, "Markdown"}},
    NameRow{".po", {L::Po, "PO"}},
    NameRow{".pot", {L::Po, "PO"}},
    NameRow{".properties", Properties},
    NameRow{".toml", Properties},
    NameRow{".cfg", Properties},
    NameRow{".conf", Properties},
    NameRow{".desktop", Properties},
    NameRow{".pyw", {L::Python, "Python"}},
    NameRow{".pyi", {L::Python, "Python"}},
    NameRow{".rb", Ruby},
    NameRow{".rake", Ruby},
    NameRow{".gemspec", Ruby},
    NameRow{".tcl", {L::Tcl, "TCL"}},
    NameRow{".tk", {L::Tcl, "TCL"}},
    NameRow{".tex", {L::TeX, "TeX"}},
    NameRow{".sty", {L::TeX, "TeX"}},
    NameRow{".cls", {L::TeX, "TeX"}},
    NameRow{".ltx", {L::TeX, "TeX"}},
    NameRow{".v", {L::Verilog, "Verilog"}},
    NameRow{".sv", {L::Verilog, "Verilog"}},
    NameRow{".svh", {L::Verilog, "Verilog"}},
    NameRow{".vh", {L::Verilog, "Verilog"}},
    NameRow{".vhd", {L::Vhdl, "VHDL"}},
    NameRow{".vhdl", {L::Vhdl, "VHDL"}},
    NameRow{".xsd", {L::Xml, "XML"}},
    NameRow{".xsl", {L::Xml, "XML"}},
    NameRow{".xslt", {L::Xml, "XML"}},
    NameRow{".plist", {L::Xml, "XML"}},
    NameRow{".yaml", {L::Yaml, "YAML"}},
    NameRow{".yml", {L::Yaml, "YAML"}},
};

// This is a linear scan on whole keys, and the template takes either table size. The returned
// pointer refers into a static table, so it stays valid after return; null means no row matched.
template <std::size_t N> const ExtraColouring *Find(const std::array<NameRow, N> &rows, const QString &key)
{
    for (const NameRow &row : rows) {
        // An exact, case-sensitive comparison, so the caller must lowercase the key.
        if (key == QLatin1String(row.Name))
            return &row.Colouring;
    }
    return nullptr;
}

} // namespace

// Every miss returns a default ExtraColouring: lexer None, empty language, null word lists.
ExtraColouring ExtraColouringFor(const QString &path)
{
    // An own styler keeps every extension it claims.
    if (!ChooseStyler(path, false).PlainTextTip)
        return {};
    // Only the last path component counts, lowered so that "Makefile" and "MAKEFILE" both hit the
    // "makefile" row.
    const QString name = QFileInfo(path).fileName().toLower();
    // Dotfiles such as ".bashrc" are found here. Otherwise lastIndexOf would give dot 0 and the
    // whole name would be tried as an extension.
    if (const ExtraColouring *byName = Find(Names, name))
        return *byName;
    // The last dot wins: "build.config.mk" gives ".mk".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name with no dot, such as "README", has no extension to look up.
    if (dot < 0)
        return {};
    // mid(dot) keeps the dot: "main.rs" gives ".rs", which gives Rust.
    if (const ExtraColouring *byExtension = Find(Extensions, name.mid(dot)))
        return *byExtension;
    return {};
}
