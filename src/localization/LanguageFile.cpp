/*
 * Turns the bytes of a language file into lines and pulls out the message translations and the
 * component lines of each window. LoadLanguageLines reads the file and hands the bytes to
 * DecodeLanguageText, which picks the encoding and splits the text with SplitLines.
 * ApplyMessageLines and the two component-line functions then pass every line through
 * ClassifyLanguageLine and parse only the kind they want. The character-set line matters only for
 * files that are neither UTF-16 nor valid UTF-8: its number chooses the code page.
 */
#include "localization/LanguageFile.h"

#include "localization/LocalizationLog.h"
#include "localization/MessageTable.h"

#include <QFile>
#include <QStringDecoder>

namespace {

const QLatin1String CharsetLinePrefix("MainForm.ChrSet.caption=");

bool IsBlank(QChar c)
{
    // Every code point up to the space counts, so tabs, CR and other controls are trimmed like
    // spaces; a non-breaking space (0xA0) is not.
    return c.unicode() <= 0x20;
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    // A CR LF pair ends one line, not two: "a\r\nb\n" gives "a" and "b", while "a\n\nb" keeps its
    // empty middle line; a final terminator adds no empty last line.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QString UpToZero(QString text)
{
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

// The 16-bit text after the byte-order mark; a lone last byte is no character.
QStringList DecodeUtf16(const QByteArray &bytes, QStringConverter::Encoding encoding)
{
    QByteArrayView body = QByteArrayView(bytes).sliced(2);
    // The mark's two bytes are gone; clearing the lowest bit rounds the rest down to even, so 7
    // remaining bytes leave 6, three characters.
    body = body.first(body.size() & ~qsizetype(1));
    QStringDecoder decoder(encoding);
    return SplitLines(UpToZero(decoder.decode(body)));
}

QString DecodeEightBit(const QByteArray &bytes)
{
    // The character-set line is plain ASCII, so it can be found before the code page is known.
    const int charset = LanguageCharset(SplitLines(QString::fromLatin1(bytes))).value_or(1);
    const QByteArray codePage = CodePageForCharset(charset);
    QStringDecoder decoder(codePage.constData());
    // A code-page name this Qt build cannot decode falls back to Latin-1, which turns every byte
    // into a character.
    if (!decoder.isValid()) {
        qCWarning(lcLocalization) << "no decoder for" << codePage << "- reading the language file as Latin-1";
        return QString::fromLatin1(bytes);
    }
    return decoder.decode(bytes);
}

} // namespace

QStringList DecodeLanguageText(const QByteArray &bytes)
{
    const auto byteAt = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes.at(i)); };
    if (bytes.size() >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE)
        return DecodeUtf16(bytes, QStringConverter::Utf16LE);
    if (bytes.size() >= 2 && byteAt(0) == 0xFE && byteAt(1) == 0xFF)
        return DecodeUtf16(bytes, QStringConverter::Utf16BE);

    QByteArray text = bytes;
    // The zero cut comes before the mark check and the decoding, so bytes after a zero can neither
    // make the text invalid UTF-8 nor reach the eight-bit decoding.
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString decoded = utf8.decode(text);
    // Plain ASCII is valid UTF-8 and takes this path; only bytes that do not form UTF-8 fall back
    // to the code page.
    if (!utf8.hasError())
        return SplitLines(decoded);
    return SplitLines(DecodeEightBit(text));
}

bool LoadLanguageLines(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcLocalization) << "cannot read the language file" << path << file.errorString();
        return false;
    }
    lines = DecodeLanguageText(file.readAll());
    return true;
}

QByteArray CodePageNamedByCharset(int charset)
{
    switch (charset) {
    case 204:
        return "windows-1251";
    case 238:
        return "windows-1250";
    case 161:
        return "windows-1253";
    case 162:
        return "windows-1254";
    case 177:
        return "windows-1255";
    case 178:
        return "windows-1256";
    case 186:
        return "windows-1257";
    case 163:
        return "windows-1258";
    case 222:
        return "windows-874";
    case 128:
        return "Shift_JIS";
    case 129:
        return "windows-949";
    case 134:
        return "GBK";
    case 136:
        return "Big5";
    default:
        return {};
    }
}

QByteArray CodePageForCharset(int charset)
{
    const QByteArray named = CodePageNamedByCharset(charset);
    return named.isEmpty() ? QByteArrayLiteral("windows-1252") : named;
}

std::optional<int> DecimalNumber(const QString &text)
{
    // Nine digits at most keep the value inside int, so no overflow check is needed; leading zeros
    // are allowed, "007" gives 7.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text.at(begin)))
        ++begin;
    while (end > begin && IsBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

LanguageLineKind ClassifyLanguageLine(const QString &line)
{
    const QString trimmed = TrimBlanks(line);
    if (trimmed.isEmpty())
        return LanguageLineKind::Ignored;
    // The order of the tests matters: "// a=b" and "; a=b" are comments, and "msg[1]=x" is a
    // message though it holds "="; "MSG[" counts as a component, since the tests keep case.
    if (trimmed.startsWith(QLatin1String("//")) || trimmed.startsWith(QLatin1Char(';')))
        return LanguageLineKind::Comment;
    if (trimmed.startsWith(QLatin1String("msg[")))
        return LanguageLineKind::Message;
    if (trimmed.contains(QLatin1Char('=')))
        return LanguageLineKind::Component;
    return LanguageLineKind::Ignored;
}

std::optional<int> CharsetOfLine(const QString &line)
{
    if (!line.startsWith(CharsetLinePrefix))
        return std::nullopt;
    // At most three characters are read: "204" gives 204, "1 " gives 1, "2040" is read as 204, and
    // "300" or "abc" give 1.
    const std::optional<int> number = DecimalNumber(TrimBlanks(line.mid(CharsetLinePrefix.size(), 3)));
    return number && *number <= 255 ? *number : 1;
}

std::optional<int> LanguageCharset(const QStringList &lines)
{
    std::optional<int> charset;
    for (const QString &line : lines) {
        if (const std::optional<int> found = CharsetOfLine(line))
            charset = found;
    }
    return charset;
}

QString UnquoteMessageText(const QString &text)
{
    const auto isQuote = [](QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); };
    if (text.size() > 1 && isQuote(text.front()) && isQuote(text.back()))
        return text.mid(1, text.size() - 2);
    return text;
}

std::optional<MessageLine> ParseMessageLine(const QString &line)
{
    const qsizetype open = line.indexOf(QLatin1Char('['));
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (open < 0 || equals < 0)
        return std::nullopt;
    // The number must fill the three characters after "[": "msg[005]=Hi" gives 5 and "Hi", but
    // "msg[5]=x" reads "5]=" and gives nothing.
    const std::optional<int> number = DecimalNumber(TrimBlanks(line.mid(open + 1, 3)));
    if (!number)
        return std::nullopt;
    // The text starts after the first "=", so "msg[010]=a=b" keeps "a=b".
    return MessageLine{*number, UnquoteMessageText(line.mid(equals + 1))};
}

bool LoadLanguageMessages(const QString &path, MessageTable &messages)
{
    QStringList lines;
    if (!LoadLanguageLines(path, lines))
        return false;
    ApplyMessageLines(lines, messages);
    return true;
}

void ApplyMessageLines(const QStringList &lines, MessageTable &messages)
{
    for (const QString &line : lines) {
        if (ClassifyLanguageLine(line) != LanguageLineKind::Message)
            continue;
        const std::optional<MessageLine> message = ParseMessageLine(line);
        // Lines go in file order, so a later line with the same number replaces the earlier text.
        if (!message || message->Number < 1 || message->Number > MessageTable::Count) {
            qCWarning(lcLocalization) << "a message line that addresses no entry:" << line;
            continue;
        }
        messages.SetTranslation(message->Number, message->Text);
    }
}

std::optional<ComponentLine> ParseMainWindowLine(const QString &line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    const QStringList segments = line.left(equals).split(QLatin1Char('.'));
    if (segments.size() < 2)
        return std::nullopt;
    // mid(1, size - 2) takes the segments between the first and the last: "MainForm.caption=X" has
    // two segments and an empty path.
    return ComponentLine{segments.first(), segments.mid(1, segments.size() - 2), segments.last(), line.mid(equals + 1)};
}

std::optional<ComponentLine> ParseWindowLine(const QString &line, const QString &windowName)
{
    if (!line.startsWith(windowName))
        return std::nullopt;
    const qsizetype firstDot = line.indexOf(QLatin1Char('.'));
    const qsizetype secondDot = firstDot < 0 ? -1 : line.indexOf(QLatin1Char('.'), firstDot + 1);
    // The "=" is looked for only after the second dot, so "AboutForm.caption=x" gives nothing, and
    // so does "AboutForm.caption=a.b", whose second dot lies in the value.
    const qsizetype equals = secondDot < 0 ? -1 : line.indexOf(QLatin1Char('='), secondDot + 1);
    if (equals < 0)
        return std::nullopt;
    const auto part = [&line](qsizetype from, qsizetype to) { return TrimBlanks(line.mid(from, to - from)).toLower(); };
    QString value = line.mid(equals + 1);
    const qsizetype secondEquals = value.indexOf(QLatin1Char('='));
    // Only the first "=" of the value goes, before trimming: " a=b=c" gives "ab=c".
    if (secondEquals >= 0)
        value.remove(secondEquals, 1);
    return ComponentLine{
        part(0, firstDot), {part(firstDot + 1, secondDot)}, part(secondDot + 1, equals), TrimBlanks(value)};
}

QList<ComponentLine> MainWindowComponentLines(const QStringList &lines)
{
    QList<ComponentLine> result;
    for (const QString &line : lines) {
        // The window name may stand anywhere in the line, but its case must match.
        if (ClassifyLanguageLine(line) != LanguageLineKind::Component || !line.contains(MainWindowName))
            continue;
        if (std::optional<ComponentLine> parsed = ParseMainWindowLine(line))
            result.append(std::move(*parsed));
    }
    return result;
}

QList<ComponentLine> WindowComponentLines(const QStringList &lines, const QString &windowName)
{
    QList<ComponentLine> result;
    for (const QString &line : lines) {
        if (ClassifyLanguageLine(line) != LanguageLineKind::Component)
            continue;
        if (std::optional<ComponentLine> parsed = ParseWindowLine(line, windowName))
            result.append(std::move(*parsed));
    }
    return result;
}
