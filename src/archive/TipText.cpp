#include "archive/TipText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace {

QString DecodeWith(QStringDecoder &decoder, QByteArrayView bytes)
{
    return decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
}

// The text of `bytes` when they are valid in `encoding`. A mark at their start stays in the text, so that it is
// written back; an odd byte of UTF-16 or an unpaired surrogate is no valid text (Qt's decoder lets both pass).
std::optional<QString> DecodeValid(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    if (encoding != QStringConverter::Utf8 && bytes.size() % 2 != 0)
        return std::nullopt;
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || !text.isValidUtf16())
        return std::nullopt;
    return text;
}

struct ByteOrderMark
{
    QByteArrayView Bytes;
    QStringConverter::Encoding Encoding;
    TextEncoding Tip;
};

const ByteOrderMark ByteOrderMarks[] = {
    {"\xEF\xBB\xBF", QStringConverter::Utf8, TextEncoding::Utf8Bom},
    {"\xFF\xFE", QStringConverter::Utf16LE, TextEncoding::Utf16LE},
    {"\xFE\xFF", QStringConverter::Utf16BE, TextEncoding::Utf16BE},
};

// True when the legacy code page has a byte sequence for every character of `text`.
bool LegacyCodePageEncodes(const QString &text, const QByteArray &legacyCodePage)
{
    QStringEncoder encoder(legacyCodePage.constData(), QStringEncoder::Flag::ConvertInvalidToNull);
    if (!encoder.isValid())
        return false;
    encoder.encode(text);
    return !encoder.hasError();
}

} // namespace

DecodedText DecodeTipBytes(const QByteArray &bytes, const QByteArray &legacyCodePage)
{
    const QByteArrayView view(bytes);
    bool marked = false;
    for (const ByteOrderMark &mark : ByteOrderMarks) {
        if (!view.startsWith(mark.Bytes))
            continue;
        marked = true;
        if (std::optional<QString> text = DecodeValid(mark.Encoding, view.sliced(mark.Bytes.size())))
            return {std::move(*text), mark.Tip};
        break;
    }
    if (!marked) {
        if (std::optional<QString> text = DecodeValid(QStringConverter::Utf8, view))
            return {std::move(*text), TextEncoding::Utf8};
    }
    // The legacy code page gives every byte a character of its own, so such a tip is written back unchanged.
    QStringDecoder legacy(legacyCodePage.constData());
    return {DecodeWith(legacy, bytes), TextEncoding::Legacy};
}

QString TextFromEditorBytes(QByteArrayView utf8)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

bool WritesBackExactly(const DecodedText &decoded, const QByteArray &bytes, const QByteArray &legacyCodePage)
{
    return decoded.Text.isValidUtf16() && TextFromEditorBytes(decoded.Text.toUtf8()) == decoded.Text &&
           EncodeTipText(decoded.Text, decoded.Encoding, legacyCodePage) == bytes;
}

bool TipBytesRoundTrip(const QByteArray &bytes, const QByteArray &legacyCodePage)
{
    return WritesBackExactly(DecodeTipBytes(bytes, legacyCodePage), bytes, legacyCodePage);
}

QByteArray EncodeTipText(const QString &text, TextEncoding encoding, const QByteArray &legacyCodePage)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8Bom:
        return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LE: {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        return QByteArrayLiteral("\xFF\xFE") + QByteArray(encoder.encode(text));
    }
    case TextEncoding::Utf16BE: {
        QStringEncoder encoder(QStringEncoder::Utf16BE);
        return QByteArrayLiteral("\xFE\xFF") + QByteArray(encoder.encode(text));
    }
    case TextEncoding::Legacy: {
        QStringEncoder encoder(legacyCodePage.constData());
        return encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
    }
    }
    return text.toUtf8();
}

TextEncoding SavingEncoding(const QString &text, TextEncoding readEncoding, const QByteArray &legacyCodePage)
{
    // The encoding read in first; then UTF-8, which holds every text; then UTF-8 behind a mark, which reads back
    // even a text that begins with U+FEFF. Whichever is chosen must give the same text at the next open, which
    // decides by the bytes: a windows-1252 text beginning "þÿ" is UTF-16 there as soon as its length is even.
    const TextEncoding candidates[] = {readEncoding, TextEncoding::Utf8, TextEncoding::Utf8Bom};
    for (const TextEncoding encoding : candidates) {
        if (encoding == TextEncoding::Legacy && !LegacyCodePageEncodes(text, legacyCodePage))
            continue;
        if (DecodeTipBytes(EncodeTipText(text, encoding, legacyCodePage), legacyCodePage).Text == text)
            return encoding;
    }
    return TextEncoding::Utf8Bom;
}
