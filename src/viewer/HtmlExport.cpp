#include "viewer/HtmlExport.h"

#include "viewer/StyledText.h"

#include <QList>

namespace {

void AppendColour(QByteArray &out, quint32 rgb)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out += '#';
    for (int shift = 20; shift >= 0; shift -= 4)
        out += Hex[(rgb >> shift) & 0xF];
}

// A CSS string for the font family: everything but letters, digits, blanks and hyphens as CSS escapes, so
// that no font name can close the string, the rule or the <style> element.
void AppendCssString(QByteArray &out, const QString &value)
{
    out += '"';
    for (const char32_t c : value.toUcs4()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-')
            out += char(c);
        else
            out += '\\' + QByteArray::number(quint32(c), 16) + ' ';
    }
    out += '"';
}

void AppendEscaped(QByteArray &out, const char *data, qsizetype length)
{
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char *entity = nullptr;
        switch (data[i]) {
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        case '"':
            entity = "&quot;";
            break;
        case '\'':
            entity = "&#39;";
            break;
        case '\0':
            entity = "\xEF\xBF\xBD"; // HTML has no NUL in text; parsers give U+FFFD for it
            break;
        case '\r':
            entity = "&#13;"; // a parser reads CR LF and a lone CR in the page as LF, but not a reference
            break;
        default:
            continue;
        }
        out.append(data + plainFrom, i - plainFrom);
        out += entity;
        plainFrom = i + 1;
    }
    out.append(data + plainFrom, length - plainFrom);
}

void AppendStyleSheet(QByteArray &out, const StyledText &text, bool lineNumbers)
{
    out += "pre.snv{margin:0;padding:4px 6px;font-family:";
    AppendCssString(out, text.FontFamily);
    out += ",monospace;font-size:" + QByteArray::number(text.FontSize) + "pt;background:";
    AppendColour(out, text.Background);
    out += ";color:";
    AppendColour(out, text.Foreground);
    out += ";tab-size:" + QByteArray::number(text.TabWidth) + "}\nbody{margin:0;background:";
    AppendColour(out, text.Background);
    out += "}\n";
    for (int number = 0; number < int(text.Styles.size()); ++number) {
        const ExportStyle &style = text.Styles[number];
        if (!style.Used || text.IsPlain(style))
            continue;
        out += ".s" + QByteArray::number(number) + "{color:";
        AppendColour(out, style.Fore);
        if (style.Back != text.Background) {
            out += ";background:";
            AppendColour(out, style.Back);
        }
        if (style.Bold)
            out += ";font-weight:bold";
        if (style.Italic)
            out += ";font-style:italic";
        out += "}\n";
    }
    if (lineNumbers)
        out += ".ln{color:#8c8c8c;font-weight:normal;font-style:normal;user-select:none}\n";
}

// The lines of the text: a line ends after LF, after CR not followed by LF, or after CR LF.
int CountLines(const QByteArray &text)
{
    int lines = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

class LineNumbers
{
public:
    explicit LineNumbers(const QByteArray &text) : m_width(int(QByteArray::number(CountLines(text)).size())) {}

    void Append(QByteArray &out)
    {
        out += "<span class=\"ln\">" + QByteArray::number(++m_line).rightJustified(m_width, ' ') + " </span>";
    }

private:
    int m_width;
    int m_line = 0;
};

// One run's bytes; with line numbers, a number after every line break.
void AppendRunText(QByteArray &out, const char *data, qsizetype length, LineNumbers *numbers, bool &pendingCr)
{
    if (!numbers) {
        AppendEscaped(out, data, length);
        return;
    }
    qsizetype from = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char c = data[i];
        if (pendingCr && c != '\n') {
            AppendEscaped(out, data + from, i - from);
            from = i;
            numbers->Append(out);
        }
        pendingCr = c == '\r';
        if (c == '\n') {
            AppendEscaped(out, data + from, i + 1 - from);
            from = i + 1;
            numbers->Append(out);
        }
    }
    AppendEscaped(out, data + from, length - from);
}

// The most the document can take, so that it is written without a reallocation (which would hold the old and
// the new copy at once). Pages reserved but never written cost no memory.
qsizetype OutputBound(const StyledText &text, bool lineNumbers)
{
    qsizetype bound = 8192 + text.Title.size() * 18 + text.FontFamily.size() * 12 + 256 * 96;
    qsizetype lines = 1;
    for (const char c : text.Text) {
        if (c == '&' || c == '<' || c == '>' || c == '"' || c == '\'')
            bound += 5;
        else if (c == '\0')
            bound += 2;
        else if (c == '\r')
            bound += 4;
        if (c == '\n' || c == '\r')
            ++lines;
    }
    text.ForEachRun([&bound](const StyleRun &) { bound += 32; });
    if (lineNumbers)
        bound += lines * 48;
    return bound + text.Text.size();
}

} // namespace

QByteArray ExportHtml(const StyledText &text, const HtmlExportOptions &options)
{
    QByteArray out;
    out.reserve(OutputBound(text, options.LineNumbers));
    out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    const QByteArray title = text.Title.toUtf8();
    AppendEscaped(out, title.constData(), title.size());
    out += "</title>\n<style>\n";
    AppendStyleSheet(out, text, options.LineNumbers);
    // The line break after <pre> is one that parsers drop, so a tip that begins with an empty line keeps it.
    out += "</style>\n</head>\n<body>\n<pre class=\"snv\">\n";
    LineNumbers numbers(text.Text);
    LineNumbers *numbering = options.LineNumbers ? &numbers : nullptr;
    if (numbering)
        numbering->Append(out);
    bool pendingCr = false;
    text.ForEachRun([&](const StyleRun &run) {
        const bool plain = text.IsPlain(text.Styles[run.Style]);
        if (!plain)
            out += "<span class=\"s" + QByteArray::number(run.Style) + "\">";
        AppendRunText(out, text.Text.constData() + run.Start, run.Length, numbering, pendingCr);
        if (!plain)
            out += "</span>";
    });
    if (pendingCr && numbering)
        numbering->Append(out);
    out += "</pre>\n</body>\n</html>\n";
    return out;
}
