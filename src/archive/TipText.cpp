#include "archive/TipText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

QString DecodeWith(QStringDecoder &decoder, QByteArrayView bytes)
{
    return decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
}

} // namespace

DecodedText DecodeTipBytes(const QByteArray &bytes, const QByteArray &legacyCodePage)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return {utf8.decode(QByteArrayView(bytes).sliced(3)), TextEncoding::Utf8Bom};
    }
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return {utf16.decode(QByteArrayView(bytes).sliced(2)), TextEncoding::Utf16LE};
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        return {utf16.decode(QByteArrayView(bytes).sliced(2)), TextEncoding::Utf16BE};
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return {text, TextEncoding::Utf8};
    QStringDecoder legacy(legacyCodePage.constData());
    return {DecodeWith(legacy, bytes), TextEncoding::Legacy};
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
    if (readEncoding != TextEncoding::Legacy)
        return readEncoding;
    QStringEncoder encoder(legacyCodePage.constData(), QStringEncoder::Flag::ConvertInvalidToNull);
    if (!encoder.isValid())
        return TextEncoding::Utf8;
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return TextEncoding::Utf8;
    QStringDecoder decoder(legacyCodePage.constData());
    return decoder.decode(bytes) == text ? TextEncoding::Legacy : TextEncoding::Utf8;
}
