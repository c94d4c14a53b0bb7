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

/// A byte-order mark decides first; then valid UTF-8 is UTF-8; anything else is the legacy code page.
DecodedText DecodeTipBytes(const QByteArray &bytes, const QByteArray &legacyCodePage = DefaultLegacyCodePage);

/// The bytes of `text` in `encoding`, byte-order mark included.
QByteArray EncodeTipText(const QString &text, TextEncoding encoding,
                         const QByteArray &legacyCodePage = DefaultLegacyCodePage);

/// The encoding to save in: the one the text was read in, except that text the legacy code page cannot
/// hold is saved as UTF-8 rather than losing characters.
TextEncoding SavingEncoding(const QString &text, TextEncoding readEncoding,
                            const QByteArray &legacyCodePage = DefaultLegacyCodePage);
