/*
 * Holds the reserved-word lists that the stylers pass to StylerBuilder::Keywords, one function per
 * list. Each function builds its vector only on its first call, as a function-local static, and
 * returns a reference to it. Every caller therefore shares one list for the life of the program,
 * and C++ makes that first construction thread-safe. The entries are string_views over string
 * literals, which live as long as the program, so a keyword group may keep the views without
 * copying any text. Whether case matters is up to the styler: BuildIndex lowercases every entry
 * for a case-insensitive styler and keeps it as written otherwise.
 */
#include "viewer/StylerKeywords.h"

namespace StylerKeywords {

// Reserved words for the Pascal styler. That styler never calls CaseSensitive, so "Begin" and
// "BEGIN" both find the lowercase entry "begin". The list also holds calling-convention words such
// as "cdecl" and "stdcall".
const List &Pascal()
{
    // Built on the first call only. Later calls return this same vector, so a reference that a
    // caller keeps stays valid.
    static const List words = {
        "begin",          "break",     "case",      "cdecl",    "class",   "const",  "constructor",    "continue",
        "destructor",     "do",        "downto",    "else",     "end",     "except", "exit",           "file",
        "finalization",   "finally",   "for",       "function", "goto",    "if",     "implementation", "inherited",
        "initialization", "inline",    "interface", "label",    "library", "nil",    "object",         "of",
        "packed",         "procedure", "program",   "property", "raise",   "record", "repeat",         "set",
        "stdcall",        "string",    "then",      "to",       "try",     "type",   "unit",           "until",
        "uses",           "var",       "virtual",   "while",    "with",
    };
    return words;
}

// Tag names for the HTML styler, followed by common attribute names such as "alt", "src" and
// "class" in the same group, so attributes share the tag colour. The styler is case-insensitive,
// so "TABLE" finds "table".
const List &HtmlTags()
{
    // Keep "a" out of this list. BuildIndex keeps the first group's style for a repeated word, and
    // this group is added before the HTML styler's Links group, so "a" would lose the link colour.
    static const List words = {
        "abbr",     "acronym",    "address",  "applet",  "area",   "b",        "base",     "basefont", "bdo",
        "big",      "blockquote", "body",     "br",      "button", "caption",  "center",   "cite",     "code",
        "col",      "colgroup",   "dd",       "del",     "dfn",    "dir",      "div",      "dl",       "dt",
        "em",       "embed",      "fieldset", "font",    "form",   "frame",    "frameset", "h1",       "h2",
        "h3",       "h4",         "h5",       "h6",      "head",   "hr",       "html",     "i",        "iframe",
        "img",      "input",      "ins",      "isindex", "kbd",    "label",    "legend",   "li",       "link",
        "map",      "marquee",    "menu",     "meta",    "nobr",   "noframes", "noscript", "object",   "ol",
        "optgroup", "option",     "p",        "param",   "pre",    "q",        "s",        "samp",     "script",
        "select",   "small",      "span",     "strike",  "strong", "style",    "sub",      "sup",      "table",
        "tbody",    "td",         "textarea", "tfoot",   "th",     "thead",    "title",    "tr",       "tt",
        "u",        "ul",         "var",      "alt",     "src",    "name",     "id",       "class",    "type",
        "value",    "content",    "action",   "method",  "target", "color",    "size",     "face",
    };
    return words;
}

// Table and layout attribute words for the HTML styler's second group, coloured olive rather than
// navy. None of them also appears in HtmlTags, so each keeps this group's style.
const List &HtmlTableWords()
{
    static const List words = {"align",       "valign",      "bgcolor", "background", "border",
                               "cellpadding", "cellspacing", "colspan", "rowspan",    "width"};
    return words;
}

// Script words for the Web styler's first group. A word listed both here and in WebHtmlTags would
// take this group's style, because this group is added first. Both groups use the same colour and
// are both bold, so such a word would look the same either way.
const List &WebScriptWords()
{
    static const List words = {"function", "var", "if",   "else", "for",   "while",
                               "return",   "new", "this", "true", "false", "null"};
    return words;
}

// A shorter tag list than HtmlTags, used only by the Web styler and without attribute names.
// Unlike HtmlTags, it includes "a".
const List &WebHtmlTags()
{
    static const List words = {
        "a",     "b",     "body",   "br",    "button", "center", "div",   "em",     "font",   "form",
        "frame", "h1",    "h2",     "h3",    "head",   "hr",     "html",  "i",      "iframe", "img",
        "input", "li",    "link",   "meta",  "ol",     "option", "p",     "pre",    "script", "select",
        "small", "span",  "strong", "style", "sub",    "sup",    "table", "tbody",  "td",     "textarea",
        "th",    "thead", "title",  "tr",    "u",      "ul",     "label", "object",
    };
    return words;
}

// PHP keywords for the PHP styler's first group. That styler is case-insensitive, so "ECHO" and
// "Echo" both find "echo".
const List &PhpWords()
{
    static const List words = {
        "abstract",     "and",          "array",     "as",         "break",   "case",       "catch",      "class",
        "clone",        "const",        "continue",  "declare",    "default", "die",        "do",         "echo",
        "else",         "elseif",       "empty",     "enddeclare", "endfor",  "endforeach", "endif",      "endswitch",
        "endwhile",     "eval",         "exit",      "extends",    "false",   "final",      "finally",    "fn",
        "for",          "foreach",      "function",  "global",     "goto",    "if",         "implements", "include",
        "include_once", "instanceof",   "insteadof", "interface",  "isset",   "list",       "match",      "namespace",
        "new",          "null",         "or",        "print",      "private", "protected",  "public",     "readonly",
        "require",      "require_once", "return",    "static",     "switch",  "throw",      "trait",      "true",
        "try",          "unset",        "use",       "var",        "while",   "xor",        "yield",
    };
    return words;
}

// Function names for the PHP styler's second group, coloured olive rather than green. BuildIndex
// treats '_' as a word character in every styler, so "db_select" is looked up as one whole word
// rather than as "db" and "select".
const List &PhpE107Functions()
{
    // At 19 bytes, "admin_purge_related" is the longest entry here, well under the 64-byte limit
    // beyond which KeywordStyle finds no keyword.
    static const List words = {
        "e107_require",
        "e107_require_once",
        "e107_include",
        "e107_include_once",
        "e107_redirect",
        "e107_parse",
        "e107_event",
        "e107_getvar",
        "e107_setvar",
        "check_class",
        "check_email",
        "getperms",
        "getcachedvars",
        "cachevars",
        "save_prefs",
        "admin_update",
        "admin_purge_related",
        "message_handler",
        "tablerender",
        "ns_tablerender",
        "parseheader",
        "checkvalidtheme",
        "init_session",
        "ban",
        "table_exists",
        "db_select",
        "db_insert",
        "db_update",
        "db_delete",
        "db_count",
        "db_fetch",
        "db_rows",
        "db_query",
        "db_gen",
        "db_close",
        "db_connect",
        "db_mysql_error",
        "db_field",
        "db_escape",
        "db_table",
        "tp_toHTML",
        "tp_toDB",
        "tp_toForm",
        "tp_toAttribute",
        "tp_post_toHTML",
        "tp_parseTemplate",
        "tp_textclean",
        "tp_html_truncate",
        "tp_text_truncate",
        "tp_toJS",
        "tp_toRss",
        "tp_dataFilter",
        "user_get",
        "user_set",
        "user_class",
        "user_extended",
        "get_user_data",
        "get_userclass_list",
        "defset",
        "pref_get",
        "pref_set",
        "plugin_installed",
        "plugin_path",
        "theme_head",
        "theme_foot",
        "sitelinks",
        "render_newsitem",
    };
    return words;
}

// JavaScript keywords. The JavaScript styler calls CaseSensitive, so only these exact lowercase
// spellings match; "True" or "NULL" stays plain text.
const List &JavaScriptWords()
{
    static const List words = {
        "async",  "await", "break",      "case",   "catch",   "class", "const",   "continue", "debugger", "default",
        "delete", "do",    "else",       "export", "extends", "false", "finally", "for",      "function", "if",
        "import", "in",    "instanceof", "let",    "new",     "null",  "return",  "static",   "super",    "switch",
        "this",   "throw", "true",       "try",    "typeof",  "var",   "void",    "while",    "with",     "yield",
    };
    return words;
}

// Visual Basic keywords, including the type-conversion names such as "cint" and "cstr". The Basic
// styler is case-insensitive, so "Dim", "DIM" and "dim" all match.
const List &BasicWords()
{
    static const List words = {
        "addressof", "alias",      "and",      "any",     "as",         "base",   "binary",     "boolean",  "byref",
        "byte",      "byval",      "call",     "case",    "cbool",      "cbyte",  "ccur",       "cdate",    "cdbl",
        "cint",      "clng",       "close",    "compare", "const",      "csng",   "cstr",       "currency", "cvar",
        "date",      "debug",      "declare",  "defint",  "deflng",     "defstr", "dim",        "do",       "double",
        "each",      "else",       "elseif",   "empty",   "end",        "enum",   "eqv",        "erase",    "error",
        "event",     "exit",       "explicit", "false",   "for",        "friend", "function",   "get",      "global",
        "gosub",     "goto",       "if",       "imp",     "implements", "in",     "input",      "integer",  "is",
        "let",       "lib",        "like",     "line",    "lock",       "long",   "loop",       "me",       "mod",
        "new",       "next",       "not",      "nothing", "null",       "object", "on",         "open",     "option",
        "optional",  "or",         "print",    "private", "property",   "public", "raiseevent", "redim",    "resume",
        "return",    "select",     "set",      "single",  "static",     "step",   "stop",       "string",   "sub",
        "then",      "to",         "true",     "type",    "typeof",     "until",  "variant",    "wend",     "while",
        "with",      "withevents", "xor",
    };
    return words;
}

// Compiler directives, the first of the four COBOL groups. Because BuildIndex keeps the first
// group's style, a word that also appeared in a later COBOL group would stay green. Entries such
// as "skip1" are single words because digits are word characters.
const List &CobolDirectives()
{
    static const List words = {"copy", "replace", "eject", "skip1", "skip2", "skip3"};
    return words;
}

// Division words, the second COBOL group, coloured blue. A heading such as "PROCEDURE DIVISION" is
// styled as two separate keywords, each found here.
const List &CobolDivisions()
{
    static const List words = {"division", "identification", "environment", "data", "procedure"};
    return words;
}

// Section words, the third COBOL group. "input-output" can only match as a single word because the
// COBOL styler adds '-' to its word characters.
const List &CobolSections()
{
    // "file" is both a Pascal keyword and a COBOL section word. Each styler builds its own index,
    // so the two lists never conflict.
    static const List words = {"section", "configuration", "input-output", "file",
                               "control", "working",       "storage",      "linkage"};
    return words;
}

// Reserved words, the last COBOL group, in black. The hyphenated entries "end-if", "end-perform"
// and "program-id" rely on the same '-' word character as "input-output".
const List &CobolReserved()
{
    static const List words = {
        "accept",      "access",    "add",          "advancing", "after",      "all",     "alphabetic", "alter",
        "and",         "are",       "ascending",    "assign",    "at",         "author",  "before",     "blank",
        "by",          "call",      "cancel",       "close",     "comp",       "compute", "continue",   "corresponding",
        "delete",      "depending", "descending",   "display",   "divide",     "else",    "end",        "end-if",
        "end-perform", "equal",     "evaluate",     "exit",      "fd",         "filler",  "from",       "giving",
        "go",          "greater",   "if",           "in",        "initialize", "inspect", "into",       "is",
        "key",         "less",      "line",         "move",      "multiply",   "not",     "occurs",     "of",
        "open",        "or",        "organization", "output",    "perform",    "pic",     "picture",    "program-id",
        "read",        "record",    "redefines",    "remainder", "rewrite",    "run",     "search",     "select",
        "sentence",    "set",       "sort",         "space",     "spaces",     "stop",    "string",     "subtract",
        "than",        "then",      "thru",         "times",     "to",         "until",   "usage",      "using",
        "value",       "values",    "varying",      "when",      "with",       "write",   "zero",       "zeros",
    };
    return words;
}

// Element selectors for the CSS styler. There are only seven, and they are matched
// case-insensitively.
const List &CssSelectors()
{
    static const List words = {"a", "body", "div", "p", "span", "table", "td"};
    return words;
}

// C# keywords, the first of CFamily's three groups. CFamily always calls CaseSensitive, so
// "String" does not match "string".
const List &CSharpWords()
{
    static const List words = {
        "abstract",  "as",       "base",   "bool",     "break",     "byte",      "case",       "catch",    "char",
        "checked",   "class",    "const",  "continue", "decimal",   "default",   "delegate",   "do",       "double",
        "else",      "enum",     "event",  "explicit", "extern",    "false",     "finally",    "fixed",    "float",
        "for",       "foreach",  "get",    "goto",     "if",        "implicit",  "in",         "int",      "interface",
        "internal",  "is",       "lock",   "long",     "namespace", "new",       "null",       "object",   "operator",
        "out",       "override", "params", "partial",  "private",   "protected", "public",     "readonly", "ref",
        "return",    "sbyte",    "sealed", "set",      "short",     "sizeof",    "stackalloc", "static",   "string",
        "struct",    "switch",   "this",   "throw",    "true",      "try",       "typeof",     "uint",     "ulong",
        "unchecked", "unsafe",   "ushort", "using",    "value",     "var",       "virtual",    "void",     "volatile",
        "while",
    };
    return words;
}

// Region markers that CFamily passes as the second group to both the C# and C++ stylers. Each
// marker can be found with its leading '#' because CFamily makes '#' a word-start character.
const List &CSharpRegions()
{
    static const List words = {"#region", "#endregion"};
    return words;
}

// C# preprocessor directives, the third CFamily group. "#region" is not here because CSharpRegions
// already styles it, and the Regions group comes before this group.
const List &CSharpPreprocessor()
{
    static const List words = {"#if", "#else", "#elif", "#endif", "#define", "#undef", "#include", "#pragma"};
    return words;
}

// C++ keywords, including the newer ones such as "char8_t", "concept", "consteval" and "co_await".
// At 16 bytes, "reinterpret_cast" is the longest entry, well within the 64-byte limit of
// KeywordStyle.
const List &CppWords()
{
    static const List words = {
        "alignas",       "alignof",     "asm",       "auto",      "bool",      "break",    "case",
        "catch",         "char",        "char16_t",  "char32_t",  "char8_t",   "class",    "concept",
        "const",         "const_cast",  "consteval", "constexpr", "constinit", "continue", "co_await",
        "co_return",     "co_yield",    "decltype",  "default",   "delete",    "do",       "double",
        "dynamic_cast",  "else",        "enum",      "explicit",  "export",    "extern",   "false",
        "final",         "float",       "for",       "friend",    "goto",      "if",       "inline",
        "int",           "long",        "mutable",   "namespace", "new",       "noexcept", "nullptr",
        "operator",      "override",    "private",   "protected", "public",    "register", "reinterpret_cast",
        "requires",      "restrict",    "return",    "short",     "signed",    "sizeof",   "static",
        "static_assert", "static_cast", "struct",    "switch",    "template",  "this",     "thread_local",
        "throw",         "true",        "try",       "typedef",   "typeid",    "typename", "union",
        "unsigned",      "using",       "virtual",   "void",      "volatile",  "wchar_t",  "while",
    };
    return words;
}

// C++ directives for CFamily's third group, each with its leading '#', including "#elifdef" and
// "#elifndef". Like the region markers, they match only in exactly this lowercase spelling.
const List &CppPreprocessor()
{
    static const List words = {"#define", "#elif",   "#elifdef", "#elifndef", "#else",   "#endif", "#error",  "#if",
                               "#ifdef",  "#ifndef", "#include", "#line",     "#pragma", "#undef", "#warning"};
    return words;
}

// SQL keywords. The SQL styler is case-insensitive, so "SELECT" and "Select" both match "select".
const List &SqlWords()
{
    static const List words = {
        "add",   "all",        "alter",  "and",      "any",     "as",      "asc",    "between",  "by",
        "case",  "constraint", "create", "database", "default", "delete",  "desc",   "distinct", "drop",
        "else",  "end",        "exists", "foreign",  "from",    "group",   "having", "in",       "index",
        "inner", "insert",     "into",   "is",       "join",    "key",     "left",   "like",     "not",
        "null",  "on",         "or",     "order",    "outer",   "primary", "right",  "select",   "set",
        "table", "union",      "update", "values",   "view",    "where",
    };
    return words;
}

// Python keywords. The Python styler is case-sensitive, so "False", "None" and "True" must keep
// their capitals, and "true" stays plain.
const List &PythonWords()
{
    static const List words = {"False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
                               "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
                               "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
                               "or",    "pass",     "raise", "return", "try",  "while",  "with",   "yield"};
    return words;
}

// Perl keywords, matched case-sensitively. Markers such as "BEGIN", "END" and "__END__" must
// therefore keep their exact capitals, and BuildIndex counts the underscores as word characters.
const List &PerlWords()
{
    static const List words = {
        "if",   "elsif",    "else",    "unless",  "while",    "until",    "for",      "foreach",     "do",
        "last", "next",     "redo",    "return",  "my",       "our",      "local",    "sub",         "package",
        "use",  "no",       "require", "BEGIN",   "END",      "and",      "or",       "not",         "xor",
        "eq",   "ne",       "lt",      "gt",      "le",       "ge",       "cmp",      "qw",          "q",
        "qq",   "continue", "goto",    "__END__", "__DATA__", "__FILE__", "__LINE__", "__PACKAGE__", "defined",
    };
    return words;
}

// Perl built-in functions, the second Perl group. It has the same colour and boldness as
// PerlWords, so a word found in either group looks alike.
const List &PerlFunctions()
{
    static const List words = {
        "abs",
        "accept",
        "alarm",
        "atan2",
        "bind",
        "binmode",
        "bless",
        "caller",
        "chdir",
        "chmod",
        "chomp",
        "chop",
        "chown",
        "chr",
        "chroot",
        "close",
        "closedir",
        "connect",
        "cos",
        "crypt",
        "dbmclose",
        "dbmopen",
        "delete",
        "die",
        "each",
        "endgrent",
        "endhostent",
        "endnetent",
        "endprotoent",
        "endpwent",
        "endservent",
        "eof",
        "eval",
        "exec",
        "exists",
        "exit",
        "exp",
        "fcntl",
        "fileno",
        "flock",
        "fork",
        "format",
        "formline",
        "getc",
        "getgrent",
        "getgrgid",
        "getgrnam",
        "gethostbyaddr",
        "gethostbyname",
        "gethostent",
        "getlogin",
        "getnetbyaddr",
        "getnetbyname",
        "getnetent",
        "getpeername",
        "getpgrp",
        "getppid",
        "getpriority",
        "getprotobyname",
        "getprotobynumber",
        "getprotoent",
        "getpwent",
        "getpwnam",
        "getpwuid",
        "getservbyname",
        "getservbyport",
        "getservent",
        "getsockname",
        "getsockopt",
        "glob",
        "gmtime",
        "grep",
        "hex",
        "index",
        "int",
        "ioctl",
        "join",
        "keys",
        "kill",
        "lc",
        "lcfirst",
        "length",
        "link",
        "listen",
        "localtime",
        "log",
        "lstat",
        "map",
        "mkdir",
        "msgctl",
        "msgget",
        "msgrcv",
        "msgsnd",
        "oct",
        "open",
        "opendir",
        "ord",
        "pack",
        "pipe",
        "pop",
        "pos",
        "print",
        "printf",
        "prototype",
        "push",
        "quotemeta",
        "rand",
        "read",
        "readdir",
        "readline",
        "readlink",
        "readpipe",
        "recv",
        "ref",
        "rename",
        "reset",
        "reverse",
        "rewinddir",
        "rindex",
        "rmdir",
        "scalar",
        "seek",
        "seekdir",
        "select",
        "semctl",
        "semget",
        "semop",
        "send",
        "setgrent",
        "sethostent",
        "setnetent",
        "setpgrp",
        "setpriority",
        "setprotoent",
        "setpwent",
        "setservent",
        "setsockopt",
        "shift",
        "shmctl",
        "shmget",
        "shmread",
        "shmwrite",
        "shutdown",
        "sin",
        "sleep",
        "socket",
        "socketpair",
        "sort",
        "splice",
        "split",
        "sprintf",
        "sqrt",
        "srand",
        "stat",
        "study",
        "substr",
        "symlink",
        "syscall",
        "sysopen",
        "sysread",
        "sysseek",
        "system",
        "syswrite",
        "tell",
        "telldir",
        "tie",
        "tied",
        "time",
        "times",
        "truncate",
        "uc",
        "ucfirst",
        "umask",
        "undef",
        "unlink",
        "unpack",
        "unshift",
        "untie",
        "utime",
        "values",
        "vec",
        "wait",
        "waitpid",
        "wantarray",
        "warn",
        "write",
    };
    return words;
}

} // namespace StylerKeywords
