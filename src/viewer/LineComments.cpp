#include "viewer/LineComments.h"

#include <algorithm>

namespace {

CommentMarker LineMark(const char *mark)
{
    return {QString::fromLatin1(mark), {}, {}};
}

CommentMarker BlockMarks(const char *open, const char *close)
{
    return {{}, QString::fromLatin1(open), QString::fromLatin1(close)};
}

// The own stylers write the mark they colour as a comment. HTML and its "Web pages" variant colour "//" too,
// but only script knows it there: outside a script it is text, so they get the block form that is a comment
// anywhere in the page. CSS and XML know block comments only. Plain text (no colouring) has no comments.
CommentMarker StylerMarker(StylerId styler)
{
    switch (styler) {
    case StylerId::Pascal:
    case StylerId::Php:
    case StylerId::JavaScript:
    case StylerId::CSharp:
    case StylerId::Cpp:
        return LineMark("//");
    case StylerId::Html:
    case StylerId::Web:
    case StylerId::Xml:
        return BlockMarks("<!--", "-->");
    case StylerId::Css:
        return BlockMarks("/*", "*/");
    case StylerId::Basic:
        return LineMark("'");
    case StylerId::Cobol:
        return LineMark("*");
    case StylerId::Sql:
        return LineMark("--");
    case StylerId::Python:
    case StylerId::Perl:
        return LineMark("#");
    case StylerId::Ini:
        return LineMark(";");
    case StylerId::Text:
        return LineMark(";;");
    case StylerId::None:
        break;
    }
    return {};
}

// JSON has no comments at all, and a mark in a diff would change what the patch does: both get nothing.
// Markdown, CSS (also SCSS and Less) and XML get their block form.
CommentMarker LexerMarker(ExtraLexer lexer)
{
    switch (lexer) {
    case ExtraLexer::Bash:
    case ExtraLexer::CMake:
    case ExtraLexer::Makefile:
    case ExtraLexer::Po:
    case ExtraLexer::Properties:
    case ExtraLexer::Python:
    case ExtraLexer::Ruby:
    case ExtraLexer::Tcl:
    case ExtraLexer::Yaml:
        return LineMark("#");
    case ExtraLexer::Cpp:
    case ExtraLexer::Java:
    case ExtraLexer::JavaScript:
    case ExtraLexer::Verilog:
        return LineMark("//");
    case ExtraLexer::Lua:
    case ExtraLexer::Vhdl:
        return LineMark("--");
    case ExtraLexer::Batch:
        return LineMark("REM");
    case ExtraLexer::Fortran:
        return LineMark("!");
    case ExtraLexer::TeX:
        return LineMark("%");
    case ExtraLexer::Css:
        return BlockMarks("/*", "*/");
    case ExtraLexer::Markdown:
    case ExtraLexer::Xml:
        return BlockMarks("<!--", "-->");
    case ExtraLexer::Diff:
    case ExtraLexer::Json:
    case ExtraLexer::None:
        break;
    }
    return {};
}

bool IsBlankOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

qsizetype Indentation(const QString &line)
{
    qsizetype column = 0;
    while (column < line.size() && IsBlankOrTab(line.at(column)))
        ++column;
    return column;
}

// What the indentations of two lines have in common: a tab and four blanks share nothing.
qsizetype CommonIndentation(const QString &a, qsizetype aIndent, const QString &b)
{
    qsizetype column = 0;
    const qsizetype limit = std::min(aIndent, Indentation(b));
    while (column < limit && a.at(column) == b.at(column))
        ++column;
    return column;
}

bool IsBlank(const QString &line)
{
    return Indentation(line) == line.size();
}

// The line's text after its indentation and before trailing blanks. Only blanks and tabs count on both ends:
// other white space (U+3000, a form feed) is text, or a toggle would cut into what it does not count.
QStringView Body(const QString &line)
{
    QStringView body = QStringView(line).mid(Indentation(line));
    while (!body.isEmpty() && IsBlankOrTab(body.back()))
        body.chop(1);
    return body;
}

bool IsWordCharacter(char32_t c)
{
    return QChar::isLetterOrNumber(c) || c == U'_';
}

char32_t CodePointAt(QStringView text, qsizetype i)
{
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    return text.at(i).unicode();
}

bool IsCommented(const QString &line, const CommentMarker &marker)
{
    const QStringView body = Body(line);
    if (!marker.Line.isEmpty()) {
        // A mark that is a word ("REM") is one only when a word does not go on: "REMARK=1" is code.
        return body.startsWith(marker.Line) &&
               (!IsWordCharacter(marker.Line.back().unicode()) || body.size() == marker.Line.size() ||
                !IsWordCharacter(CodePointAt(body, marker.Line.size())));
    }
    return body.size() >= marker.BlockOpen.size() + marker.BlockClose.size() && body.startsWith(marker.BlockOpen) &&
           body.endsWith(marker.BlockClose);
}

QString Uncommented(const QString &line, const CommentMarker &marker)
{
    const qsizetype indent = Indentation(line);
    if (!marker.Line.isEmpty()) {
        qsizetype rest = indent + marker.Line.size();
        if (rest < line.size() && line.at(rest) == QLatin1Char(' '))
            ++rest;
        return line.left(indent) + line.mid(rest);
    }
    // Trailing blanks after the closing mark stay where they are.
    const qsizetype end = indent + Body(line).size();
    const qsizetype open = indent + marker.BlockOpen.size();
    QString inner = line.mid(open, end - marker.BlockClose.size() - open);
    if (inner.startsWith(QLatin1Char(' ')))
        inner.remove(0, 1);
    if (inner.endsWith(QLatin1Char(' ')))
        inner.chop(1);
    return line.left(indent) + inner + line.mid(end);
}

QString Commented(const QString &line, const CommentMarker &marker, qsizetype column)
{
    if (!marker.Line.isEmpty())
        return line.left(column) + marker.Line + QLatin1Char(' ') + line.mid(column);
    const qsizetype indent = Indentation(line);
    const qsizetype end = indent + Body(line).size();
    return line.left(indent) + marker.BlockOpen + QLatin1Char(' ') + line.mid(indent, end - indent) + QLatin1Char(' ') +
           marker.BlockClose + line.mid(end);
}

} // namespace

CommentMarker CommentMarkerFor(StylerId styler, ExtraLexer lexer)
{
    return lexer != ExtraLexer::None ? LexerMarker(lexer) : StylerMarker(styler);
}

QStringList ToggleLineComments(const QStringList &lines, const CommentMarker &marker)
{
    if (marker.IsEmpty())
        return lines;
    bool allCommented = true;
    bool anyText = false;
    // The line mark goes in after the indentation all lines share, so that the block keeps its shape.
    const QString *first = nullptr;
    qsizetype column = 0;
    for (const QString &line : lines) {
        if (IsBlank(line))
            continue;
        if (!first) {
            first = &line;
            column = Indentation(line);
        }
        anyText = true;
        allCommented = allCommented && IsCommented(line, marker);
        column = CommonIndentation(*first, column, line);
    }
    if (!anyText)
        return lines;
    QStringList result;
    result.reserve(lines.size());
    for (const QString &line : lines) {
        if (IsBlank(line))
            result << line;
        else
            result << (allCommented ? Uncommented(line, marker) : Commented(line, marker, column));
    }
    return result;
}
