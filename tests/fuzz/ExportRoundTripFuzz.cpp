// The HTML and RTF exports of any tip text, read back. The first byte says whether the HTML has line numbers and
// how long the style runs are; the rest is the text, which the editor holds as UTF-8. The HTML gives back every
// character (NUL as U+FFFD); the RTF every character but controls, with each line end as one break.
#include "FuzzCheck.h"
#include "viewer/HtmlExport.h"
#include "viewer/RtfExport.h"
#include "viewer/StyledText.h"

#include <QByteArray>
#include <QString>

#include <cctype>
#include <cstdint>
#include <utility>

namespace {

// The text cut into runs of three looks in turn, each run whole characters.
StyledText Painted(const QByteArray &utf8, int runLength)
{
    StyledText text;
    text.Title = QStringLiteral("Tip");
    text.Text = utf8;
    text.Styles[1] = {0x000080, 0xFFFFFF, true, false, false};
    text.Styles[2] = {0x7A8590, 0xFFFFEE, false, true, false};
    qsizetype at = 0;
    for (int turn = 0; at < utf8.size(); ++turn) {
        qsizetype end = qMin(utf8.size(), at + runLength);
        while (end < utf8.size() && (uchar(utf8[end]) & 0xC0) == 0x80)
            ++end;
        text.AddRun(end - at, quint8(turn % 3));
        at = end;
    }
    return text;
}

// The text of the <pre> as a parser that follows the HTML standard reads our pages: tags left out, line numbers
// too, the references we write decoded, the line break right after <pre> dropped, CR LF and CR read as LF.
QByteArray ReadHtml(const QByteArray &html, int &lineNumbers)
{
    const QByteArray start = "<pre class=\"snv\">\n";
    const qsizetype from = html.indexOf(start) + start.size();
    const qsizetype to = html.indexOf("</pre>", from);
    FUZZ_CHECK(from >= start.size() && to >= from && html.indexOf("</pre>", to + 1) < 0);
    QByteArray text;
    lineNumbers = 0;
    static const std::pair<const char *, char> references[] = {{"&amp;", '&'},  {"&lt;", '<'},   {"&gt;", '>'},
                                                               {"&quot;", '"'}, {"&#39;", '\''}, {"&#13;", '\r'}};
    for (qsizetype i = from; i < to;) {
        if (html.mid(i, 17) == "<span class=\"ln\">") {
            const qsizetype close = html.indexOf("</span>", i);
            FUZZ_CHECK(close > i && close < to);
            ++lineNumbers;
            i = close + 7;
            continue;
        }
        if (html[i] == '<') {
            const qsizetype close = html.indexOf('>', i);
            FUZZ_CHECK(close > i && close < to);
            i = close + 1;
            continue;
        }
        if (html[i] == '&') {
            bool known = false;
            for (const auto &[name, c] : references) {
                if (html.mid(i, qsizetype(qstrlen(name))) == name) {
                    text += c;
                    i += qsizetype(qstrlen(name));
                    known = true;
                    break;
                }
            }
            FUZZ_CHECK(known);
            continue;
        }
        // A CR in the page itself would come back as LF.
        FUZZ_CHECK(html[i] != '\r' && html[i] != '>' && html[i] != '"' && html[i] != '\'');
        text += html[i++];
    }
    return text;
}

// The text of our RTF: the body after the header's last control word, its control words decoded.
QString ReadRtf(const QByteArray &rtf)
{
    const QByteArray header = "\\chcbpat";
    qsizetype i = rtf.indexOf(' ', rtf.indexOf(header)) + 1;
    FUZZ_CHECK(i > 0 && rtf.endsWith("\n}\n"));
    const qsizetype end = rtf.size() - 3;
    QString text;
    while (i < end) {
        const char c = rtf[i];
        FUZZ_CHECK(uchar(c) < 0x80 && c != '{' && c != '}');
        if (c != '\\') {
            text += QLatin1Char(c);
            ++i;
            continue;
        }
        const char next = rtf[i + 1];
        if (next == '\\' || next == '{' || next == '}') {
            text += QLatin1Char(next);
            i += 2;
            continue;
        }
        qsizetype word = i + 1;
        while (word < end && std::isalpha(uchar(rtf[word])))
            ++word;
        const QByteArray name = rtf.mid(i + 1, word - i - 1);
        qsizetype number = word;
        while (number < end && (rtf[number] == '-' || std::isdigit(uchar(rtf[number]))))
            ++number;
        const int value = rtf.mid(word, number - word).toInt();
        i = number;
        if (name == "u") {
            text += QChar(char16_t(value < 0 ? value + 65536 : value));
            FUZZ_CHECK(rtf.mid(i, 4) == "\\'3f");
            i += 4;
            continue;
        }
        if (name == "par") {
            text += u'\n';
            FUZZ_CHECK(rtf[i] == '\n');
        } else if (name == "tab") {
            text += u'\t';
        } else {
            FUZZ_CHECK(name == "cf" || name == "cb" || name == "chcbpat" || name == "b" || name == "i");
        }
        if (i < end && (rtf[i] == ' ' || rtf[i] == '\n'))
            ++i; // the delimiter of the control word
    }
    return text;
}

// What RTF can carry of the text: each line end one break, controls but tab left out.
QString RtfExpected(const QString &text)
{
    QString expected;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            expected += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n' || c == u'\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7F)) {
            expected += c;
        }
    }
    return expected;
}

int CountLines(const QByteArray &text)
{
    int lines = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool lineNumbers = data[0] & 1;
    const int runLength = 1 + (data[0] >> 1) % 16;
    const QString decoded = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);
    const QByteArray utf8 = decoded.toUtf8();
    const StyledText text = Painted(utf8, runLength);

    int numbers = 0;
    QByteArray expectedHtml = utf8;
    expectedHtml.replace('\0', "\xEF\xBF\xBD");
    FUZZ_CHECK(ReadHtml(ExportHtml(text, {lineNumbers}), numbers) == expectedHtml);
    FUZZ_CHECK(numbers == (lineNumbers ? CountLines(utf8) : 0));

    FUZZ_CHECK(ReadRtf(ExportRtf(text)) == RtfExpected(decoded));
    return 0;
}
