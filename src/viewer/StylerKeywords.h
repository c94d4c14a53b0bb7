/*
 * Declares one accessor per keyword list of the stylers. Each accessor returns a reference to a
 * vector that lives for the whole program, so callers may keep the reference. A List holds
 * string_views, which copy cheaply into a styler's keyword groups without owning the text.
 */
#pragma once

#include <string_view>
#include <vector>

// The keyword lists of the stylers, each the reserved words of its language.
namespace StylerKeywords {

using List = std::vector<std::string_view>;

const List &Pascal();
const List &HtmlTags();
const List &HtmlTableWords();
const List &WebScriptWords();
const List &WebHtmlTags();
const List &PhpWords();
const List &PhpE107Functions();
const List &JavaScriptWords();
const List &BasicWords();
const List &CobolDirectives();
const List &CobolDivisions();
const List &CobolSections();
const List &CobolReserved();
const List &CssSelectors();
const List &CSharpWords();
const List &CSharpRegions();
const List &CSharpPreprocessor();
const List &CppWords();
const List &CppPreprocessor();
const List &SqlWords();
const List &PythonWords();
const List &PerlWords();
const List &PerlFunctions();

} // namespace StylerKeywords
