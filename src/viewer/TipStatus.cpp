/*
 * Builds the status line text from a TipStatus. Each English label is looked up in the message
 * table, numbers are filled into its "%d" marks in order, and the parts are joined by two blanks.
 * The line-end names and most encoding names are fixed strings; only "UTF-8 with BOM" goes through
 * translation.
 */
#include "viewer/TipStatus.h"

#include "localization/MessageTable.h"

#include <QStringList>

namespace {

QString Translated(const MessageTable &messages, const char *english)
{
    return messages.LookupMessage(QString::fromLatin1(english));
}

QString LineEndName(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf:
        return QStringLiteral("CR LF");
    case LineEnd::Cr:
        return QStringLiteral("CR");
    case LineEnd::Lf:
        // LF, and any value outside the enum, fall through to "LF".
        break;
    }
    return QStringLiteral("LF");
}

// Each "%d" in turn takes the next number, as a translation keeps them in their order.
QString WithNumbers(QString text, std::initializer_list<int> numbers)
{
    for (const int number : numbers) {
        // Each search starts again from the front, so the next "%d" left is the next one in order.
        // Example: "Ln %d, Col %d" with {3, 7} gives "Ln 3, Col 7". Any "%d" beyond the numbers
        // stays as it is.
        const qsizetype at = text.indexOf(QLatin1String("%d"));
        if (at < 0)
            break;
        text.replace(at, 2, QString::number(number));
    }
    return text;
}

} // namespace

QString EncodingName(const MessageTable &messages, TextEncoding encoding, const QByteArray &legacyCodePage)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return Translated(messages, "UTF-8 with BOM");
    case TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    case TextEncoding::Legacy:
        // The code page name is shown from its bytes, read as Latin-1.
        return QString::fromLatin1(legacyCodePage);
    case TextEncoding::Utf8:
        // UTF-8, and any value outside the enum, fall through to "UTF-8".
        break;
    }
    return QStringLiteral("UTF-8");
}

QString TipStatusText(const MessageTable &messages, const TipStatus &status)
{
    QStringList parts;
    parts << WithNumbers(Translated(messages, "Ln %d, Col %d"), {status.Line, status.Column});
    if (status.SelectionLength > 0)
        parts << WithNumbers(Translated(messages, "Sel %d"), {status.SelectionLength});
    parts << EncodingName(messages, status.Encoding, status.LegacyCodePage) << LineEndName(status.LineEnds);
    // Read-only takes precedence: a read-only tip never shows "Modified".
    if (status.ReadOnly)
        parts << Translated(messages, "Read-only");
    else if (status.Edited)
        parts << Translated(messages, "Modified");
    return parts.join(QLatin1String("  "));
}
