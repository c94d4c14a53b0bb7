#include "viewer/RtfExport.h"

#include "viewer/StyledText.h"

#include <array>
#include <vector>

namespace {

// The colour table: index 0 is RTF's automatic colour, so the colours in use count from 1.
class ColourTable
{
public:
    int IndexOf(quint32 rgb)
    {
        for (std::size_t i = 0; i < m_colours.size(); ++i) {
            if (m_colours[i] == rgb)
                return int(i) + 1;
        }
        m_colours.push_back(rgb);
        return int(m_colours.size());
    }

    QByteArray Rtf() const
    {
        QByteArray out = "{\\colortbl;";
        for (quint32 rgb : m_colours) {
            out += "\\red" + QByteArray::number((rgb >> 16) & 0xFF) + "\\green" +
                   QByteArray::number((rgb >> 8) & 0xFF) + "\\blue" + QByteArray::number(rgb & 0xFF) + ';';
        }
        return out + '}';
    }

private:
    std::vector<quint32> m_colours;
};

void AppendUnit(QByteArray &out, char16_t unit)
{
    // RTF's \u takes a signed 16-bit number, followed by the one character readers without Unicode show: a '?',
    // written as \'3f because some readers (unrtf) skip the whole word after a bare one.
    out += "\\u" + QByteArray::number(unit > 32767 ? int(unit) - 65536 : int(unit)) + "\\'3f";
}

void AppendCodePoint(QByteArray &out, char32_t c)
{
    if (c > 0xFFFF) {
        c -= 0x10000;
        AppendUnit(out, char16_t(0xD800 + (c >> 10)));
        AppendUnit(out, char16_t(0xDC00 + (c & 0x3FF)));
    } else {
        AppendUnit(out, char16_t(c));
    }
}

// Decodes one UTF-8 sequence at `data[i]`; malformed bytes give U+FFFD one at a time.
char32_t DecodeUtf8(const char *data, qsizetype length, qsizetype &i)
{
    const auto lead = uchar(data[i]);
    int extra = 0;
    char32_t c = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
    } else if (lead >= 0xE0) {
        extra = lead <= 0xEF ? 2 : 0;
        c = lead & 0x0F;
    } else if (lead >= 0xC2) {
        extra = 1;
        c = lead & 0x1F;
    }
    if (extra == 0 || i + extra >= length) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto next = uchar(data[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    const bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return c;
}

void AppendText(QByteArray &out, const char *data, qsizetype length, bool &pendingCr)
{
    qsizetype i = 0;
    while (i < length) {
        const char c = data[i];
        if (pendingCr && c == '\n') { // the LF of a CR LF that ended the run before
            pendingCr = false;
            ++i;
            continue;
        }
        pendingCr = false;
        if (uchar(c) >= 0x80) {
            AppendCodePoint(out, DecodeUtf8(data, length, i));
            continue;
        }
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c == '\r' || c == '\n') {
            out += "\\par\n";
            if (c == '\r') {
                if (i + 1 < length && data[i + 1] == '\n')
                    ++i;
                else
                    pendingCr = i + 1 == length;
            }
        } else if (uchar(c) >= 0x20 && c != 0x7F) {
            out += c;
        }
        ++i;
    }
}

QByteArray FontName(const QString &family)
{
    QByteArray out;
    for (const QChar c : family) {
        if (c == u'\\' || c == u'{' || c == u'}' || c == u';')
            continue; // a font table entry cannot carry them
        if (c.unicode() >= 0x20 && c.unicode() < 0x80)
            out += char(c.unicode());
        else if (c.unicode() >= 0x80)
            AppendUnit(out, c.unicode());
    }
    return out.isEmpty() ? QByteArrayLiteral("Courier New") : out;
}

// The control words that turn the current look into `style`'s; empty when nothing changes.
QByteArray Switch(const ExportStyle &from, const ExportStyle &to, ColourTable &colours)
{
    QByteArray out;
    if (to.Fore != from.Fore)
        out += "\\cf" + QByteArray::number(colours.IndexOf(to.Fore));
    if (to.Back != from.Back) {
        const QByteArray index = QByteArray::number(colours.IndexOf(to.Back));
        out += "\\cb" + index + "\\chcbpat" + index; // \chcbpat for Word, \cb for the rest
    }
    if (to.Bold != from.Bold)
        out += to.Bold ? "\\b" : "\\b0";
    if (to.Italic != from.Italic)
        out += to.Italic ? "\\i" : "\\i0";
    if (!out.isEmpty())
        out += ' ';
    return out;
}

} // namespace

QByteArray ExportRtf(const StyledText &text)
{
    // The table is complete before the body is written, so the document is built in one buffer.
    ColourTable colours;
    ExportStyle base;
    base.Fore = text.Foreground;
    base.Back = text.Background;
    const int fore = colours.IndexOf(base.Fore);
    const QByteArray back = QByteArray::number(colours.IndexOf(base.Back));
    std::array<bool, 256> inUse{};
    inUse[0] = text.StyleBytes.size() < text.Text.size(); // unstyled bytes are style 0
    for (const char style : text.StyleBytes)
        inUse[quint8(style)] = true;
    for (std::size_t number = 0; number < inUse.size(); ++number) {
        if (inUse[number]) {
            colours.IndexOf(text.Styles[number].Fore);
            colours.IndexOf(text.Styles[number].Back);
        }
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fmodern\\fcharset0 " +
                     FontName(text.FontFamily) + ";}}\n" + colours.Rtf() + "\n\\pard\\plain\\f0\\fs" +
                     QByteArray::number(text.FontSize * 2) + "\\cf" + QByteArray::number(fore) + "\\cb" + back +
                     "\\chcbpat" + back + ' ';
    // The most the body can take: 5 bytes for an ASCII byte ("\\tab "), 12 for any other ("\\u-32768\\'3f"), a
    // change of every look for each run. Written without a reallocation; pages never written cost no memory.
    qsizetype bound = out.size() + 16;
    for (const char c : text.Text)
        bound += uchar(c) < 0x80 ? 5 : 12;
    text.ForEachRun([&bound](const StyleRun &) { bound += 48; });
    out.reserve(bound);
    ExportStyle current = base;
    bool pendingCr = false;
    text.ForEachRun([&](const StyleRun &run) {
        const ExportStyle &style = text.Styles[run.Style];
        out += Switch(current, style, colours);
        current = style;
        AppendText(out, text.Text.constData() + run.Start, run.Length, pendingCr);
    });
    out += Switch(current, base, colours);
    out += "\n}\n";
    return out;
}
