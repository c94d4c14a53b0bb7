#pragma once

#include <QByteArray>
#include <QString>

// How a tip's bytes were written, so that saving writes them back the same way.
enum class TextEncoding
{
    Utf8,
    Utf8Bom,
    Utf16LE, // with its byte-order mark
    Utf16BE, // with its byte-order mark
    Legacy,  // the legacy 8-bit code page (archives written on Windows)
};

struct DecodedText
{
    QString Text;
    TextEncoding Encoding = TextEncoding::Utf8;
};

/// The code page of archives written on Windows, used for bytes that are not valid UTF-8.
inline const QByteArray DefaultLegacyCodePage = QByteArrayLiteral("windows-1252");

/// A byte-order mark decides first, when the bytes after it are valid in its encoding (a second mark is text);
/// then valid UTF-8 is UTF-8; anything else is the legacy code page. Example: "EF BB BF 99 E9" is no valid UTF-8
/// after its mark, so it is windows-1252 "ï»¿™é"; "FF FE FF" has an odd byte for UTF-16, so it is "ÿþÿ".
DecodedText DecodeTipBytes(const QByteArray &bytes, const QByteArray &legacyCodePage = DefaultLegacyCodePage);

/// The bytes of `text` in `encoding`, byte-order mark included.
QByteArray EncodeTipText(const QString &text, TextEncoding encoding,
                         const QByteArray &legacyCodePage = DefaultLegacyCodePage);

/// The text of the editor's UTF-8 bytes. A U+FEFF at the start is text like any other and stays (QString::fromUtf8
/// would drop it, and a tip whose text begins with one would lose it at the next save).
QString TextFromEditorBytes(QByteArrayView utf8);

/// True when `decoded`, the decoding of `bytes`, encodes back to exactly `bytes`, also after the editor has held
/// it as UTF-8. A tip for which this is false cannot be saved without changing bytes the user never touched.
bool WritesBackExactly(const DecodedText &decoded, const QByteArray &bytes,
                       const QByteArray &legacyCodePage = DefaultLegacyCodePage);

/// Decodes `bytes` as a tip and tells whether encoding the text again gives `bytes` back: the whole round trip
/// that saving an unedited tip makes. Example: "A\0B" in UTF-8 does; Shift_JIS "\x82" (cut in half) does not.
bool TipBytesRoundTrip(const QByteArray &bytes, const QByteArray &legacyCodePage = DefaultLegacyCodePage);

/// The encoding to save in: the one the text was read in, unless the next open would read those bytes as another
/// text (or the legacy code page cannot hold it); then UTF-8, or UTF-8 with its mark for a text beginning with
/// U+FEFF. Example: windows-1252 "þÿA\n" is FE FF 41 0A, which reads as UTF-16, so it is saved as UTF-8.
TextEncoding SavingEncoding(const QString &text, TextEncoding readEncoding,
                            const QByteArray &legacyCodePage = DefaultLegacyCodePage);
