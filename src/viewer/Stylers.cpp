/*
 * Builds the fixed set of syntax stylers and picks one for a file by its extension. StylerBuilder
 * fills a StylerDefinition through chained calls: each call adds comment marks, quoted regions,
 * keyword groups or symbols, and appends any style it needs. Build then runs BuildIndex, which
 * prepares the keyword map that KeywordStyle reads and the per-byte character classes.
 * BuildStylers creates the stylers in StylerId order, and Styler builds that list once and indexes
 * it by id. ChooseStyler looks up a file name's extension in ExtensionTable and otherwise falls
 * back to the plain-text styler.
 */
#include "viewer/Stylers.h"

#include "viewer/StylePalette.h"
#include "viewer/StylerKeywords.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cctype>

namespace {

namespace Colour = StylePalette;

class StylerBuilder final
{
public:
    // Every styler starts with the same three styles, Default, Comment and Number, at indices 0, 1
    // and 2. CommentStyle and NumberStyle point at those indices, so any style added later gets
    // index 3 or higher.
    StylerBuilder(StylerId id, const char *component, const char *name, const char *description = "")
    {
        m_styler.Id = id;
        m_styler.ComponentName = QString::fromLatin1(component);
        m_styler.Name = QString::fromLatin1(name);
        m_styler.Description = QString::fromLatin1(description);
        m_styler.Styles = {{QStringLiteral("Default"), StyleKind::Default, std::nullopt, false, false},
                           {QStringLiteral("Comment"), StyleKind::Comment, Colour::Comment, false, true},
                           {QStringLiteral("Number"), StyleKind::Number, Colour::Number, true, false}};
        m_styler.CommentStyle = 1;
        m_styler.NumberStyle = 2;
    }

    // A styler has one line-comment mark, so calling this again replaces the earlier mark. The
    // flag restricts the mark to the start of a line, as COBOL uses it.
    StylerBuilder &LineComment(std::string mark, bool onlyFirstOnLine = false)
    {
        m_styler.LineComment = std::move(mark);
        m_styler.LineCommentOnlyFirst = onlyFirstOnLine;
        return *this;
    }

    // Adds a region drawn in the shared Comment style and flagged as a comment; it has no escape
    // character. Regions are stored in the order of the calls, so Pascal keeps "(*" ahead of "{".
    StylerBuilder &BlockComment(std::string open, std::string close)
    {
        m_styler.Regions.push_back({std::move(open), std::move(close), m_styler.CommentStyle, true, 0});
        return *this;
    }

    /// Strings between each of `quotes`, all in one string style.
    StylerBuilder &Strings(std::string_view quotes, char escape = 0)
    {
        // Adds one style per call even when `quotes` is empty. Every quote character then opens
        // and closes its own region, and all those regions share this one style.
        const int style = AddStyle("String", StyleKind::String, Colour::String, false);
        for (const char quote : quotes)
            m_styler.Regions.push_back({std::string(1, quote), std::string(1, quote), style, false, escape});
        return *this;
    }

    /// Strings between `quote` in a style of their own.
    StylerBuilder &String(char quote, const char *name, std::optional<quint32> colour, bool bold, char escape = 0)
    {
        const int style = AddStyle(name, StyleKind::String, colour, bold);
        m_styler.Regions.push_back({std::string(1, quote), std::string(1, quote), style, false, escape});
        return *this;
    }

    // Adds a delimited region with its own Symbol-kind style and no escape character. The INI
    // styler uses it to draw text between braces.
    StylerBuilder &Range(std::string open, std::string close, const char *name, quint32 colour, bool bold)
    {
        const int style = AddStyle(name, StyleKind::Symbol, colour, bold);
        m_styler.Regions.push_back({std::move(open), std::move(close), style, false, 0});
        return *this;
    }

    StylerBuilder &Keywords(const StylerKeywords::List &words, const char *name, quint32 colour, bool bold)
    {
        const int style = AddStyle(name, StyleKind::Keyword, colour, bold);
        // Words containing a space cannot be found by a single-word lookup, so they become phrases
        // with this group's style. In the XML styler, for example, "xml version" becomes a phrase.
        // The group is pushed even if every word moved to Phrases.
        KeywordGroup group{{}, style};
        for (const std::string_view word : words) {
            if (word.find(' ') != std::string_view::npos)
                m_styler.Phrases.emplace_back(std::string(word), style);
            else
                group.Words.push_back(word);
        }
        m_styler.Keywords.push_back(std::move(group));
        return *this;
    }

    StylerBuilder &Symbol(char symbol, const char *name, quint32 colour, bool bold)
    {
        // Adds a single character that gets its own style, as the INI styler does for '='.
        // BuildIndex marks this character as the start of a mark.
        m_styler.Symbols.emplace_back(symbol, AddStyle(name, StyleKind::Symbol, colour, bold));
        return *this;
    }

    StylerBuilder &CaseSensitive()
    {
        m_styler.CaseSensitive = true;
        return *this;
    }

    StylerBuilder &WordStart(std::string characters)
    {
        m_styler.ExtraWordStart = std::move(characters);
        return *this;
    }

    StylerBuilder &WordCharacters(std::string characters)
    {
        m_styler.ExtraWordChars = std::move(characters);
        return *this;
    }

    // BuildIndex must run before the styler is handed out, because KeywordStyle and Classes depend
    // on it. Moving out m_styler leaves the builder spent, so call Build only once.
    StylerDefinition Build()
    {
        m_styler.BuildIndex();
        return std::move(m_styler);
    }

private:
    // Returns the index of the new style. After the constructor's three styles, the first call
    // returns 3. Pascal, for example, gets String as 3 and Reserved words as 4.
    int AddStyle(const char *name, StyleKind kind, std::optional<quint32> colour, bool bold)
    {
        m_styler.Styles.push_back({QString::fromLatin1(name), kind, colour, bold, false});
        return int(m_styler.Styles.size()) - 1;
    }

    StylerDefinition m_styler;
};

// Holds a reference rather than a copy. This is sound because every list comes from a
// StylerKeywords accessor whose vector lives for the whole program.
struct CFamilyGroup
{
    const StylerKeywords::List &Words;
    quint32 Colour;
};

// The C-family stylers share their comments, strings and the shape of their three keyword groups.
StylerDefinition CFamily(StylerId id, const char *component, const char *name, CFamilyGroup words, quint32 regions,
                         CFamilyGroup preprocessor)
{
    namespace K = StylerKeywords;
    // The groups are added in this order, so a word in both the main list and the preprocessor
    // list takes the main list's style. '#' is made a word-start character so that directives such
    // as "#if" can match.
    return StylerBuilder(id, component, name)
        .LineComment("//")
        .BlockComment("/*", "*/")
        .Strings("\"'", '\\')
        .Keywords(words.Words, "Keywords", words.Colour, true)
        .Keywords(K::CSharpRegions(), "Regions", regions, true)
        .Keywords(preprocessor.Words, "Preprocessor", preprocessor.Colour, true)
        .CaseSensitive()
        .WordStart("#")
        .Build();
}

std::vector<StylerDefinition> BuildStylers()
{
    namespace K = StylerKeywords;
    using C = StylerId;
    // Styler() indexes this vector by StylerId, so the push order below must follow the enum,
    // starting with the unstyled entry at index 0.
    std::vector<StylerDefinition> stylers;
    StylerDefinition none;
    // The unstyled entry has only the Default style and is never passed through BuildIndex.
    none.Styles = {{QStringLiteral("Default"), StyleKind::Default, std::nullopt, false, false}};
    stylers.push_back(std::move(none));
    stylers.push_back(StylerBuilder(C::Pascal, "AmsPascal1", "Pascal")
                          .LineComment("//")
                          .BlockComment("(*", "*)")
                          .Strings("'\"")
                          .BlockComment("{", "}")
                          .Keywords(K::Pascal(), "Reserved words", Colour::Black, true)
                          .Build());
    stylers.push_back(StylerBuilder(C::Html, "AmsHTML1", "HTML document")
                          .LineComment("//")
                          .BlockComment("<!--", "-->")
                          .Strings("\"'")
                          .Keywords(K::HtmlTags(), "Tags", Colour::Navy, false)
                          .Keywords(K::HtmlTableWords(), "Table and style words", Colour::Olive, false)
                          .Keywords({"a", "href"}, "Links", Colour::Red, false)
                          .Build());
    stylers.push_back(StylerBuilder(C::Web, "AmsWeb1", "HTML document", "Web pages")
                          .LineComment("//")
                          .BlockComment("<!--", "-->")
                          .Strings("\"'")
                          .Keywords(K::WebScriptWords(), "Script words", Colour::Fuchsia, true)
                          .Keywords(K::WebHtmlTags(), "Tags", Colour::Fuchsia, true)
                          .Build());
    stylers.push_back(StylerBuilder(C::Php, "AmsPHP1", "PHP and E107")
                          .LineComment("//")
                          .BlockComment("/*", "*/")
                          .Strings("\"'", '\\')
                          .Keywords(K::PhpWords(), "PHP words", Colour::Green, true)
                          .Keywords(K::PhpE107Functions(), "E107 functions", Colour::Olive, true)
                          .WordStart("$") // a variable named like a keyword is no keyword
                          .Build());
    stylers.push_back(StylerBuilder(C::JavaScript, "AmsJS1", "JavaScript")
                          .LineComment("//")
                          .BlockComment("/*", "*/")
                          .Strings("\"'", '\\')
                          .Keywords(K::JavaScriptWords(), "Script words", Colour::Fuchsia, true)
                          .CaseSensitive()
                          .Build());
    stylers.push_back(StylerBuilder(C::Basic, "AmsBasic1", "MS Visual Basic")
                          .LineComment("'")
                          .BlockComment("{", "}")
                          .Strings("\"'")
                          .Keywords(K::BasicWords(), "Keywords", Colour::Green, false)
                          .Build());
    // COBOL gives each quote character its own string style and colour, so it uses String twice
    // instead of Strings once.
    stylers.push_back(StylerBuilder(C::Cobol, "AmsCOBOL1", "COBOL")
                          .LineComment("*", true)
                          .String('\'', "Single-quoted string", Colour::Red, false)
                          .String('"', "Double-quoted string", Colour::Fuchsia, false)
                          .Keywords(K::CobolDirectives(), "Compiler directives", Colour::Green, true)
                          .Keywords(K::CobolDivisions(), "Divisions", Colour::Blue, true)
                          .Keywords(K::CobolSections(), "Sections", Colour::Teal, true)
                          .Keywords(K::CobolReserved(), "Reserved words", Colour::Black, true)
                          .WordCharacters("-")
                          .Build());
    // CSS knows only block comments; a line comment would swallow "url(http://...)".
    stylers.push_back(StylerBuilder(C::Css, "AmsCSS1", "Cascading Style Sheets")
                          .BlockComment("/*", "*/")
                          .Strings("\"'", '\\')
                          .Keywords(K::CssSelectors(), "Selectors", Colour::Green, false)
                          .WordCharacters("-")
                          .Build());
    stylers.push_back(CFamily(C::CSharp, "AmsCSharp1", "C# Styler", {K::CSharpWords(), Colour::Green}, Colour::Blue,
                              {K::CSharpPreprocessor(), Colour::Navy}));
    stylers.push_back(CFamily(C::Cpp, "AmsCpp1", "Cpp Styler", {K::CppWords(), Colour::Black}, Colour::Blue,
                              {K::CppPreprocessor(), Colour::Green}));
    // Quotes delimit strings ('it''s' reads as two adjacent strings, one colour); "--" starts a comment.
    stylers.push_back(StylerBuilder(C::Sql, "AmsSQL1", "SQL")
                          .LineComment("--")
                          .BlockComment("/*", "*/")
                          .BlockComment("{", "}")
                          .Strings("'\"")
                          .Keywords(K::SqlWords(), "Keywords", Colour::Green, false)
                          .Build());
    stylers.push_back(StylerBuilder(C::Python, "AmsPython1", "Python")
                          .LineComment("#")
                          .BlockComment("\"\"\"", "\"\"\"")
                          .BlockComment("'''", "'''")
                          .Strings("\"'", '\\')
                          .Keywords(K::PythonWords(), "Keywords", Colour::Green, true)
                          .CaseSensitive()
                          .Build());
    stylers.push_back(StylerBuilder(C::Perl, "AmsPerl1", "Perl")
                          .LineComment("#")
                          .BlockComment("\"\"\"", "\"\"\"")
                          .Strings("\"'", '\\')
                          .Keywords(K::PerlWords(), "Keywords", Colour::Green, true)
                          .Keywords(K::PerlFunctions(), "Functions", Colour::Green, true)
                          .CaseSensitive()
                          .WordStart("$@%") // "$sort" and "@keys" are variables, not functions
                          .Build());
    stylers.push_back(StylerBuilder(C::Ini, "AmsINI1", "Configuration Styler")
                          .LineComment(";")
                          .Strings("\"")
                          .Range("{", "}", "Braces", Colour::Maroon, true)
                          .Symbol('=', "Assignment", Colour::Red, true)
                          .Keywords({"REGEDIT4"}, "Header", Colour::Green, true)
                          .Build());
    // XML has no line comments: "//" in a text such as an address is text.
    stylers.push_back(StylerBuilder(C::Xml, "AmsXML1", "XML Files")
                          .BlockComment("<!--", "-->")
                          .String('"', "Double-quoted string", Colour::Black, true)
                          .String('\'', "Single-quoted string", Colour::String, false)
                          .Keywords({"val", "encoding", "xml version"}, "Keywords", Colour::Green, false)
                          .Build());
    // Text only marks ";;" comments and the base number style; it has no strings or keywords.
    stylers.push_back(StylerBuilder(C::Text, "AmsText1", "Text").LineComment(";;").Build());
    return stylers;
}

// The extensions are string literals, and each is compared with the dot included and in lowercase.
struct ExtensionRow
{
    std::initializer_list<const char *> Extensions;
    StylerId Id;
};

// The first row holding the extension wins.
const std::array<ExtensionRow, 15> ExtensionTable = {{
    {{".pas", ".dpr", ".dpk", ".inc", ".ifs"}, StylerId::Pascal},
    {{".htm", ".html", ".dhtml", ".asp"}, StylerId::Html},
    {{".resources"}, StylerId::Web},
    {{".php", ".phps"}, StylerId::Php},
    {{".js"}, StylerId::JavaScript},
    {{".bas", ".vbp", ".frm"}, StylerId::Basic},
    {{".cbl", ".cob", ".cpy"}, StylerId::Cobol},
    {{".css"}, StylerId::Css},
    {{".cs"}, StylerId::CSharp},
    {{".c", ".cpp", ".h", ".hpp", ".hrh", ".mmp", ".pref", ".rss"}, StylerId::Cpp},
    {{".sql"}, StylerId::Sql},
    {{".py"}, StylerId::Python},
    {{".pl"}, StylerId::Perl},
    {{".ini", ".inf", ".reg"}, StylerId::Ini},
    {{".xml"}, StylerId::Xml},
}};

} // namespace

// Returns the style index of the first keyword group that holds `word`, or 0 (Default) when none
// does. For example, in the case-insensitive Pascal styler, "BEGIN" is lowercased to "begin" and
// returns 4.
int StylerDefinition::KeywordStyle(std::string_view word) const
{
    // This check also keeps the copy below within its 64-byte buffer, because BuildIndex caps
    // m_longestWord at 64. Longer words are never keywords.
    if (word.size() > m_longestWord)
        return 0;
    if (CaseSensitive) {
        const auto found = m_index.find(word);
        return found == m_index.end() ? 0 : found->second;
    }
    // The lowercased copy goes into a fixed stack buffer, so no allocation happens per lookup.
    // Only the first word.size() bytes are read back.
    std::array<char, 64> lower{};
    std::transform(word.begin(), word.end(), lower.begin(),
                   [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    const auto found = m_index.find(std::string_view(lower.data(), word.size()));
    return found == m_index.end() ? 0 : found->second;
}

// Rebuilds everything from scratch, so it can run again after the definition changes. Keys are
// lowercased only for case-insensitive stylers, which is how KeywordStyle's lowercasing finds
// them.
void StylerDefinition::BuildIndex()
{
    m_index.clear();
    m_longestWord = 0;
    for (const KeywordGroup &group : Keywords) {
        for (const std::string_view word : group.Words) {
            std::string key(word);
            if (!CaseSensitive)
                std::transform(key.begin(), key.end(), key.begin(),
                               [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
            m_longestWord = std::max(m_longestWord, key.size());
            m_index.emplace(std::move(key), group.Style); // emplace keeps the first group's style
        }
    }
    // The cap keeps KeywordStyle's buffer from overflowing, and it means that an entry longer than
    // 64 bytes can never match.
    m_longestWord = std::min<std::size_t>(m_longestWord, 64);

    Classes.fill(0);
    for (int c = 0; c < 256; ++c) {
        // Every byte of 0x80 and above counts as a letter, so a multi-byte UTF-8 character, such
        // as an accented letter, stays inside one word.
        const bool letter = std::isalpha(c) || c == '_' || c >= 0x80; // UTF-8 bytes belong to words
        if (letter)
            Classes[c] |= WordStart | WordChar;
        if (std::isdigit(c))
            Classes[c] |= Digit | WordChar;
    }
    // Extra start characters such as '$' or '#' may begin a word but are not word characters
    // themselves. Extra word characters such as '-' may continue a word but not begin one.
    for (const char c : ExtraWordStart)
        Classes[static_cast<unsigned char>(c)] |= WordStart;
    for (const char c : ExtraWordChars)
        Classes[static_cast<unsigned char>(c)] |= WordChar;
    // Only the first byte of each mark is flagged, as a hint that a comment, region, symbol or
    // phrase may begin at that byte.
    const auto markStart = [this](std::string_view mark) {
        if (!mark.empty())
            Classes[static_cast<unsigned char>(mark.front())] |= MarkStart;
    };
    markStart(LineComment);
    for (const Region &region : Regions)
        markStart(region.Open);
    for (const auto &[symbol, style] : Symbols)
        markStart(std::string_view(&symbol, 1));
    for (const auto &[phrase, style] : Phrases) {
        markStart(phrase);
        if (!CaseSensitive)
            Classes[std::toupper(static_cast<unsigned char>(phrase.front()))] |= MarkStart;
    }
}

// Builds all stylers on the first call and returns a reference into that vector. This relies on
// each StylerId's value being its position in BuildStylers.
const StylerDefinition &Styler(StylerId id)
{
    static const std::vector<StylerDefinition> stylers = BuildStylers();
    return stylers[static_cast<std::size_t>(id)];
}

const std::vector<StylerId> &AllStylers()
{
    // Lists every id from Pascal through Text, which skips the unstyled entry at index 0. It
    // assumes the ids in between are contiguous.
    static const std::vector<StylerId> ids = [] {
        std::vector<StylerId> all;
        for (int id = int(StylerId::Pascal); id <= int(StylerId::Text); ++id)
            all.push_back(StylerId(id));
        return all;
    }();
    return ids;
}

// Only the file name counts, and its extension runs from the last dot, dot included, lowercased.
// "Main.CPP" gives ".cpp", which selects Cpp with the flag false. "archive.tar.py" gives ".py". A
// name without a dot, or with an unknown extension, falls back to the plain-text styler with the
// flag true.
StylerChoice ChooseStyler(const QString &path, bool txtSyntax)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot).toLower();
    if (!extension.isEmpty()) {
        for (const ExtensionRow &row : ExtensionTable) {
            for (const char *candidate : row.Extensions) {
                if (extension == QLatin1String(candidate))
                    return {row.Id, false};
            }
        }
    }
    return {PlainTextStyler(txtSyntax), true};
}
