#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The syntax stylers a text tip can be coloured with. `None` is a tip shown without colours.
enum class StylerId
{
    None,
    Pascal,
    Html,
    Web,
    Php,
    JavaScript,
    Basic,
    Cobol,
    Css,
    CSharp,
    Cpp,
    Sql,
    Python,
    Perl,
    Ini,
    Xml,
    Text,
};

// What a style colours, so that tests and exporters can speak of kinds rather than of indices.
enum class StyleKind
{
    Default,
    Comment,
    String,
    Number,
    Keyword,
    Symbol,
};

// One style of a styler. Colours are 0xRRGGBB; no colour means the editor's text colour.
struct TextStyle
{
    QString Name;
    StyleKind Kind = StyleKind::Default;
    std::optional<quint32> Colour;
    bool Bold = false;
    bool Italic = false;
};

// A stretch of text between an opening and a closing mark: a block comment, a string, a bracketed range.
struct Region
{
    std::string Open;
    std::string Close;
    int Style = 0;
    bool MultiLine = false; // carried to the next line when not closed; otherwise it ends with the line
    char Escape = 0;        // a character that makes the next one part of the region (backslash), or 0
};

struct KeywordGroup
{
    std::vector<std::string_view> Words;
    int Style = 0;
};

// One styler: its comments, regions, keyword groups and styles. Style 0 is the default text.
struct StylerDefinition
{
    StylerId Id = StylerId::None;
    QString ComponentName; // the main window's name for it, e.g. "AmsPascal1"
    QString Name;          // e.g. "Pascal"
    QString Description;   // e.g. "Web pages"; empty when the name says it all

    std::string LineComment;
    bool LineCommentOnlyFirst = false; // the comment mark counts only as the first non-blank of a line
    std::vector<Region> Regions;       // tried in order: a block comment before a string it could start
    std::vector<KeywordGroup> Keywords;
    std::vector<std::pair<std::string, int>> Phrases; // keywords holding a blank ("xml version"), with their style
    bool CaseSensitive = false;
    std::string ExtraWordStart;                // characters besides letters and "_" that may start a word ("#")
    std::string ExtraWordChars;                // characters besides letters, digits and "_" inside a word ("-")
    std::vector<std::pair<char, int>> Symbols; // single characters drawn in a style of their own

    std::vector<TextStyle> Styles;
    int CommentStyle = 0;
    int NumberStyle = 0;

    // Byte classes for the tokenizer, filled by BuildIndex.
    enum CharClass : quint8
    {
        WordStart = 1,
        WordChar = 2,
        Digit = 4,
        MarkStart = 8, // may start a comment, a region, a symbol or a phrase
    };
    std::array<quint8, 256> Classes{};

    /// The style of a word, 0 when it is no keyword; the first group holding it wins.
    int KeywordStyle(std::string_view word) const;

    /// Builds the word index and the byte classes; run once after everything else is filled.
    void BuildIndex();

private:
    struct WordHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
    };
    std::unordered_map<std::string, int, WordHash, std::equal_to<>> m_index;
    std::size_t m_longestWord = 0;
};

/// The definition of a styler; `StylerId::None` gives an empty definition that colours nothing.
const StylerDefinition &Styler(StylerId id);

/// Every styler but `None`, in the order of the choice table.
const std::vector<StylerId> &AllStylers();

struct StylerChoice
{
    StylerId Id = StylerId::None;
    bool PlainTextTip = false; // the extension has no styler of its own
};

/// The styler of a tip by its file extension (case ignored). Extensions without a styler of their own get the
/// Text styler when `txtSyntax` is on and none when it is off; both set `PlainTextTip`.
/// Example: "Script.pm" gives Text, not Perl; "Unit.PAS" gives Pascal.
StylerChoice ChooseStyler(const QString &path, bool txtSyntax);

/// The styler for a plain-text tip when the option changes while it is open.
inline StylerId PlainTextStyler(bool txtSyntax)
{
    return txtSyntax ? StylerId::Text : StylerId::None;
}
