#include "controls/HtmlSubset.h"

#include <QList>
#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>

namespace {

struct NamedColor
{
    const char *Name;
    const char *Value;
};

// The colour names a caption may use ("clMaroon"), also without the "cl" prefix.
constexpr std::array<NamedColor, 22> NamedColors{{
    {"black", "#000000"},   {"maroon", "#800000"},  {"green", "#008000"},   {"olive", "#808000"},
    {"navy", "#000080"},    {"purple", "#800080"},  {"teal", "#008080"},    {"gray", "#808080"},
    {"silver", "#c0c0c0"},  {"red", "#ff0000"},     {"lime", "#00ff00"},    {"yellow", "#ffff00"},
    {"blue", "#0000ff"},    {"fuchsia", "#ff00ff"}, {"aqua", "#00ffff"},    {"white", "#ffffff"},
    {"ltgray", "#c0c0c0"},  {"dkgray", "#808080"},  {"medgray", "#a4a0a0"}, {"moneygreen", "#c0dcc0"},
    {"skyblue", "#a6caf0"}, {"cream", "#fffbf0"},
}};

constexpr std::array<const char *, 11> KnownEntities{"amp",  "lt",  "gt",    "quot", "apos", "nbsp",
                                                     "copy", "reg", "trade", "euro", "shy"};

struct Attribute
{
    QString Name;
    QString Value;
};

struct Tag
{
    QString Name;
    bool Closing = false;
    QList<Attribute> Attributes;
    qsizetype End = 0; // index just after the closing '>'
};

bool IsTagName(const QString &name)
{
    static const QStringList names{"a", "b", "br", "font", "hr", "i", "p", "u"};
    return names.contains(name);
}

bool IsNameChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-' || c == u'_';
}

// Reads attributes up to the closing '>'. Whatever cannot be read as name="value" is skipped, so a sloppy
// tag such as <font=1> still counts as <font>.
QList<Attribute> ReadAttributes(const QString &html, qsizetype pos, qsizetype end)
{
    QList<Attribute> attributes;
    while (pos < end) {
        if (!IsNameChar(html[pos])) {
            ++pos;
            continue;
        }
        const qsizetype nameStart = pos;
        while (pos < end && IsNameChar(html[pos]))
            ++pos;
        Attribute attribute{html.mid(nameStart, pos - nameStart).toLower(), QString()};
        while (pos < end && html[pos].isSpace())
            ++pos;
        if (pos < end && html[pos] == u'=') {
            ++pos;
            while (pos < end && html[pos].isSpace())
                ++pos;
            if (pos < end && (html[pos] == u'"' || html[pos] == u'\'')) {
                const QChar quote = html[pos++];
                const qsizetype close = QStringView(html).first(end).indexOf(quote, pos);
                const qsizetype valueEnd = close < 0 ? end : close;
                attribute.Value = html.mid(pos, valueEnd - pos);
                pos = valueEnd + 1;
            } else {
                const qsizetype valueStart = pos;
                while (pos < end && !html[pos].isSpace())
                    ++pos;
                attribute.Value = html.mid(valueStart, pos - valueStart);
            }
        }
        attributes.append(attribute);
    }
    return attributes;
}

// A tag of the subset starting at `pos` (which holds '<'), or nothing when the text there is not one.
std::optional<Tag> ReadTag(const QString &html, qsizetype pos)
{
    Tag tag;
    qsizetype p = pos + 1;
    if (p < html.size() && html[p] == u'/') {
        tag.Closing = true;
        ++p;
    }
    const qsizetype nameStart = p;
    while (p < html.size() && html[p].isLetter())
        ++p;
    tag.Name = html.mid(nameStart, p - nameStart).toLower();
    if (!IsTagName(tag.Name))
        return std::nullopt;
    // A quoted '>' would end the tag early; attribute values of the subset never hold one. The '>' is sought
    // only up to the next '<', so that no stretch of the text is searched twice.
    const qsizetype nextOpen = html.indexOf(u'<', p);
    const qsizetype searchEnd = nextOpen < 0 ? html.size() : nextOpen;
    const qsizetype close = QStringView(html).first(searchEnd).indexOf(u'>', p);
    if (close < 0)
        return std::nullopt;
    if (p < close && !html[p].isSpace() && html[p] != u'/' && html[p] != u'=')
        return std::nullopt; // "<bx>" is not "<b>"
    tag.Attributes = ReadAttributes(html, p, close);
    tag.End = close + 1;
    return tag;
}

QString AttributeValue(const Tag &tag, const char *name)
{
    for (const Attribute &attribute : tag.Attributes) {
        if (attribute.Name == QLatin1String(name))
            return attribute.Value.trimmed();
    }
    return QString();
}

QString ColorValue(const QString &text)
{
    const QString value = text.trimmed().toLower();
    if (value.startsWith(u'#')) {
        const QStringView digits = QStringView(value).mid(1);
        if (digits.size() != 6 && digits.size() != 3)
            return QString();
        for (QChar c : digits) {
            if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
                return QString();
        }
        return value;
    }
    const QStringView name = value.startsWith(QLatin1String("cl")) ? QStringView(value).mid(2) : QStringView(value);
    for (const NamedColor &color : NamedColors) {
        if (name == QLatin1String(color.Name))
            return QLatin1String(color.Value);
    }
    return QString();
}

QString FontFamilyValue(const QString &face)
{
    QString family;
    for (QChar c : face) {
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_')
            family.append(c);
    }
    family = family.simplified();
    if (family.isEmpty())
        return QString();
    // The fixed-pitch faces the shipped texts name are rarely installed on Linux; a generic fallback keeps the
    // column diagrams of the help page aligned.
    static const QStringList fixedFaces{"courier", "courier new", "lucida console", "consolas", "fixedsys", "terminal"};
    QString value = u'\'' + family + u'\'';
    if (fixedFaces.contains(family.toLower()))
        value += QLatin1String(",monospace");
    return value;
}

QString FontOpening(const Tag &tag)
{
    QStringList style;
    if (const QString color = ColorValue(AttributeValue(tag, "color")); !color.isEmpty())
        style << QLatin1String("color:") + color;
    if (const QString color = ColorValue(AttributeValue(tag, "bgcolor")); !color.isEmpty())
        style << QLatin1String("background-color:") + color;
    bool sizeOk = false;
    const int size = AttributeValue(tag, "size").toInt(&sizeOk);
    if (sizeOk && size > 0 && size <= 96)
        style << QStringLiteral("font-size:%1pt").arg(size);
    if (const QString family = FontFamilyValue(AttributeValue(tag, "face")); !family.isEmpty())
        style << QLatin1String("font-family:") + family;
    if (style.isEmpty())
        return QStringLiteral("<span>");
    return QLatin1String("<span style=\"") + style.join(u';') + QLatin1String("\">");
}

QString ParagraphOpening(const Tag &tag)
{
    static const QStringList alignments{"left", "right", "center", "justify"};
    const QString align = AttributeValue(tag, "align").toLower();
    // The subset knows no paragraph spacing; Qt's default would add a blank line around each paragraph.
    const QString margins = QStringLiteral(" style=\"margin-top:0;margin-bottom:0\"");
    if (alignments.contains(align))
        return QLatin1String("<p align=\"") + align + u'"' + margins + u'>';
    return QLatin1String("<p") + margins + u'>';
}

// The length of a character or known named entity at `pos` (which holds '&'), or 0 when there is none.
qsizetype EntityLength(const QString &html, qsizetype pos)
{
    // Entities are short; looking no further keeps a text full of '&' linear.
    const qsizetype semicolon = QStringView(html).first(std::min(html.size(), pos + 11)).indexOf(u';', pos + 1);
    if (semicolon < 0)
        return 0;
    const QStringView body = QStringView(html).mid(pos + 1, semicolon - pos - 1);
    if (body.startsWith(u'#')) {
        bool ok = false;
        const uint code = (body.size() > 1 && (body[1] == u'x' || body[1] == u'X')) ? body.mid(2).toUInt(&ok, 16)
                                                                                    : body.mid(1).toUInt(&ok, 10);
        return (ok && code > 0 && code <= 0x10FFFF) ? semicolon - pos + 1 : 0;
    }
    for (const char *entity : KnownEntities) {
        if (body == QLatin1String(entity))
            return semicolon - pos + 1;
    }
    return 0;
}

// Texts come from language files too; a link may lead to a web page or an e-mail, never to a file or a script.
bool IsWebAddress(const QString &href)
{
    static const QStringList schemes{"http://", "https://", "mailto:"};
    for (const QString &scheme : schemes) {
        if (href.startsWith(scheme, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

struct OpenElement
{
    QString Name;
    QString Opening;
};

// The end tag of an element; a font of the subset is a span here.
QString ClosingTag(const QString &name)
{
    return QLatin1String("</") + (name == QLatin1String("font") ? QStringLiteral("span") : name) + u'>';
}

// Builds balanced rich text: elements are closed in order, and a closing tag out of order closes the
// elements above it and opens them again, so a stray </font> can never close markup it did not open.
// Reopening is paid from a budget of the input's size; once it is spent, the elements above simply end
// there. With the depth limit this keeps the result linear in the input, however the tags are crossed.
class RichTextWriter final
{
public:
    explicit RichTextWriter(qsizetype reopenBudget) : m_reopenBudget(reopenBudget) {}

    void Open(const QString &name, const QString &opening)
    {
        if (name == QLatin1String("p"))
            Close(name);
        if (m_open.size() >= MaxOpenElements)
            return;
        m_text += opening;
        m_open.append({name, opening});
        m_lineStart = name == QLatin1String("p");
        m_lastBlank = false;
    }

    void Close(const QString &name)
    {
        qsizetype index = m_open.size() - 1;
        while (index >= 0 && m_open[index].Name != name)
            --index;
        if (index < 0)
            return;
        const QList<OpenElement> reopen = m_open.mid(index + 1);
        while (m_open.size() > index)
            CloseLast();
        qsizetype cost = 0;
        for (const OpenElement &element : reopen)
            cost += element.Opening.size() + ClosingTag(element.Name).size();
        if (cost <= m_reopenBudget) {
            m_reopenBudget -= cost;
            for (const OpenElement &element : reopen)
                Open(element.Name, element.Opening);
        }
        if (name == QLatin1String("p"))
            m_lineStart = true;
    }

    void Break(const char *markup)
    {
        m_text += QLatin1String(markup);
        m_lineStart = true;
        m_lastBlank = false;
    }

    void Blank()
    {
        // Blanks count in the subset (the help page draws folder diagrams with them), where rich text would
        // fold them into one.
        m_text += (m_lineStart || m_lastBlank) ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
        m_lastBlank = true;
    }

    void Text(QStringView text)
    {
        m_text += text;
        m_lineStart = false;
        m_lastBlank = false;
    }

    QString Finish()
    {
        while (!m_open.isEmpty())
            CloseLast();
        return m_text;
    }

private:
    void CloseLast() { m_text += ClosingTag(m_open.takeLast().Name); }

    QString m_text;
    QList<OpenElement> m_open;
    qsizetype m_reopenBudget = 0;
    bool m_lineStart = true;
    bool m_lastBlank = false;
};

void WriteTag(RichTextWriter &writer, const Tag &tag)
{
    if (tag.Name == QLatin1String("br")) {
        if (!tag.Closing)
            writer.Break("<br>");
    } else if (tag.Name == QLatin1String("hr")) {
        if (!tag.Closing)
            writer.Break("<hr>");
    } else if (tag.Closing) {
        writer.Close(tag.Name);
    } else if (tag.Name == QLatin1String("font")) {
        writer.Open(tag.Name, FontOpening(tag));
    } else if (tag.Name == QLatin1String("p")) {
        writer.Open(tag.Name, ParagraphOpening(tag));
    } else if (tag.Name == QLatin1String("a")) {
        const QString href = AttributeValue(tag, "href");
        writer.Open(tag.Name, IsWebAddress(href) ? QLatin1String("<a href=\"") + href.toHtmlEscaped() + "\">"
                                                 : QStringLiteral("<a>"));
    } else {
        writer.Open(tag.Name, u'<' + tag.Name + u'>');
    }
}

} // namespace

QString HtmlSubsetToRichText(const QString &html)
{
    RichTextWriter writer(html.size());
    qsizetype pos = 0;
    while (pos < html.size()) {
        const QChar c = html[pos];
        if (c == u'<') {
            if (QStringView(html).mid(pos).startsWith(QLatin1String("<!--"))) {
                // An unterminated comment hides the rest, as the hidden path of a caption would.
                const qsizetype end = html.indexOf(QLatin1String("-->"), pos + 4);
                pos = end < 0 ? html.size() : end + 3;
                continue;
            }
            if (const std::optional<Tag> tag = ReadTag(html, pos)) {
                WriteTag(writer, *tag);
                pos = tag->End;
                continue;
            }
            writer.Text(u"&lt;");
        } else if (c == u'>') {
            writer.Text(u"&gt;");
        } else if (c == u'"') {
            writer.Text(u"&quot;");
        } else if (c == u'&') {
            const qsizetype length = EntityLength(html, pos);
            if (length > 0) {
                writer.Text(QStringView(html).mid(pos, length));
                pos += length;
                continue;
            }
            writer.Text(u"&amp;");
        } else if (c == u'\r') {
            writer.Break("<br>");
            if (pos + 1 < html.size() && html[pos + 1] == u'\n')
                ++pos;
        } else if (c == u' ' || c == u'\n' || c == u'\t') {
            writer.Blank();
        } else {
            writer.Text(QStringView(&html.constData()[pos], 1));
        }
        ++pos;
    }
    return writer.Finish();
}
