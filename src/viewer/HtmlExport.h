#pragma once

#include <QByteArray>

struct StyledText;

struct HtmlExportOptions
{
    bool LineNumbers = false;
};

/// One self-contained HTML5 document in UTF-8: the title, a <pre> in the editor's font and colours and one
/// CSS class per style used ("s" + the style number). Every byte of the text comes back from an HTML parser
/// as it was, except NUL, which HTML cannot carry (U+FFFD instead); CR goes in as "&#13;", as a parser reads
/// CR LF and a lone CR in the page as LF. Line numbers, when asked for, are spans of
/// class "ln" that a selection in a browser leaves out.
QByteArray ExportHtml(const StyledText &text, const HtmlExportOptions &options = {});
