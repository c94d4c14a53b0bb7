/*
 * Tests reading and writing tip text. DecodeTipBytes chooses an encoding from a byte-order mark
 * and from whether the bytes are valid. A UTF-8 or UTF-16 mark counts only when the rest decodes
 * cleanly; valid UTF-8 without a mark is UTF-8; anything else is the legacy code page,
 * windows-1252 unless another is passed. EncodeTipText must give back the original bytes, and
 * TipBytesRoundTrip says whether a legacy page keeps every byte. SavingEncoding chooses an
 * encoding under which the saved text reads back unchanged. It switches to UTF-8 or a marked form
 * when legacy bytes would be taken for another encoding.
 */
#include "archive/TipText.h"

#include <QTest>

class TipTextTest final : public QObject
{
    Q_OBJECT

private slots:
    void BytesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain ASCII is UTF-8") << QByteArray("a = 1;\r\n") << int(TextEncoding::Utf8) << "a = 1;\r\n";
        QTest::newRow("valid UTF-8") << QByteArray("caf\xC3\xA9") << int(TextEncoding::Utf8) << "café";
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBFx") << int(TextEncoding::Utf8Bom) << "x";
        QTest::newRow("windows-1252 bytes") << QByteArray("caf\xE9 \x80") << int(TextEncoding::Legacy) << "café €";
        QTest::newRow("UTF-16 little-endian") << QByteArray("\xFF\xFEh\0i\0", 6) << int(TextEncoding::Utf16LE) << "hi";
        QTest::newRow("UTF-16 big-endian") << QByteArray("\xFE\xFF\0h\0i", 6) << int(TextEncoding::Utf16BE) << "hi";
        QTest::newRow("empty") << QByteArray() << int(TextEncoding::Utf8) << "";
        // NUL bytes do not make the content binary; they decode as U+0000.
        QTest::newRow("NUL bytes are text")
            << QByteArray("a\0b", 3) << int(TextEncoding::Utf8) << QString("a") + QChar(0) + "b";
        // Once the bytes after the mark fail as UTF-8, the whole input, mark bytes included, is
        // read as windows-1252.
        QTest::newRow("a mark before bytes that are no UTF-8 is windows-1252")
            << QByteArray("\xEF\xBB\xBF\x99\xE9\r\n") << int(TextEncoding::Legacy) << "ï»¿™é\r\n";
        // Only the first mark is taken off; a second one stays in the text as U+FEFF.
        QTest::newRow("a second UTF-8 mark is text")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") << int(TextEncoding::Utf8Bom) << QString(QChar(0xFEFF));
        // Three bytes are an odd length and cannot be UTF-16.
        QTest::newRow("UTF-16 with an odd byte is windows-1252")
            << QByteArray("\xFF\xFE\xFF") << int(TextEncoding::Legacy) << "ÿþÿ";
        QTest::newRow("UTF-16 with an unpaired surrogate is windows-1252")
            << QByteArray("\xFF\xFE\x00\xD8\x41\x00", 6) << int(TextEncoding::Legacy)
            << QString("ÿþ") + QChar(0) + "ØA" + QChar(0);
        QTest::newRow("a second UTF-16 mark is text")
            << QByteArray("\xFF\xFE\xFF\xFEh\0", 6) << int(TextEncoding::Utf16LE) << QString(QChar(0xFEFF)) + "h";
    }
    void BytesRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QString, text);
        const DecodedText decoded = DecodeTipBytes(bytes);
        QCOMPARE(decoded.Text, text);
        QCOMPARE(int(decoded.Encoding), encoding);
        // Encoding with the detected encoding must reproduce the input exactly, mark included.
        QCOMPARE(EncodeTipText(decoded.Text, decoded.Encoding), bytes);
    }

    void RoundTripCheck_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("codePage");
        QTest::addColumn<bool>("roundTrips");
        QByteArray everyByte;
        // All 256 byte values, from 0 to 255.
        for (int i = 0; i < 256; ++i)
            everyByte.append(char(i));
        QTest::newRow("every byte in windows-1252") << everyByte << QByteArray("windows-1252") << true;
        QTest::newRow("a mark before invalid UTF-8")
            << QByteArray("\xEF\xBB\xBF\x99\xE9\r\n") << QByteArray("windows-1252") << true;
        QTest::newRow("two UTF-8 marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") << QByteArray("windows-1252")
                                         << true;
        QTest::newRow("UTF-16 with an odd trailing byte")
            << QByteArray("\xFF\xFE\xFF") << QByteArray("windows-1252") << true;
        QTest::newRow("UTF-16 big-endian with NUL characters")
            << QByteArray("\xFE\xFF\0a\0\0\0b", 8) << QByteArray("windows-1252") << true;
        QTest::newRow("valid Shift_JIS") << QByteArray("\x82\xA0") << QByteArray("Shift_JIS") << true;
        // A lead byte with no byte after it cannot decode, so the round trip fails.
        QTest::newRow("Shift_JIS cut in the middle of a character")
            << QByteArray("\x82\xA0\x82") << QByteArray("Shift_JIS") << false;
        QTest::newRow("a byte Shift_JIS does not map") << QByteArray("a\x80") << QByteArray("Shift_JIS") << false;
        QTest::newRow("valid GBK") << QByteArray("\xC4\xE3\xBA\xC3\r\n") << QByteArray("GBK") << true;
        QTest::newRow("valid Big5") << QByteArray("\xA7\x41\xA6\x6E") << QByteArray("Big5") << true;
        QTest::newRow("valid EUC-KR") << QByteArray("\xC7\xD1\xB1\xDB") << QByteArray("EUC-KR") << true;
        QTest::newRow("windows-1252 text read as Big5 ends in half a character")
            << QByteArray("caf\xE9") << QByteArray("Big5") << false;
        // An unknown page name still keeps every byte, so no content is lost.
        QTest::newRow("an unknown code page keeps every byte") << everyByte << QByteArray("no-such-page") << true;
    }
    void RoundTripCheck()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, codePage);
        QFETCH(bool, roundTrips);
        QCOMPARE(TipBytesRoundTrip(bytes, codePage), roundTrips);
        const DecodedText decoded = DecodeTipBytes(bytes, codePage);
        // Decoding and then encoding with the same page must agree with TipBytesRoundTrip's
        // answer.
        QCOMPARE(EncodeTipText(decoded.Text, decoded.Encoding, codePage) == bytes, roundTrips);
    }

    void SavedTextOpensAgainUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("readEncoding");
        QTest::addColumn<int>("savingEncoding");
        const int legacy = int(TextEncoding::Legacy);
        const int utf8 = int(TextEncoding::Utf8);
        QTest::newRow("windows-1252 text stays windows-1252") << "café\n" << legacy << legacy;
        QTest::newRow("ASCII read as windows-1252 stays so") << "a = 1;\n" << legacy << legacy;
        QTest::newRow("characters windows-1252 lacks are saved as UTF-8") << "Жук" << legacy << utf8;
        QTest::newRow("UTF-16 stays UTF-16") << "Жук" << int(TextEncoding::Utf16LE) << int(TextEncoding::Utf16LE);
        // "þÿA\n" is four bytes in windows-1252, an even length that begins with the UTF-16
        // big-endian mark, so it is saved as UTF-8 instead.
        QTest::newRow("windows-1252 þÿ of even length would read as UTF-16 big-endian") << "þÿA\n" << legacy << utf8;
        QTest::newRow("windows-1252 ÿþ of even length would read as UTF-16 little-endian") << "ÿþA\n\n\n"
                                                                                           << legacy << utf8;
        // With three bytes the length is odd, so it cannot be taken for UTF-16 and stays
        // windows-1252.
        QTest::newRow("windows-1252 ÿþ of odd length is no UTF-16") << "ÿþA" << legacy << legacy;
        QTest::newRow("windows-1252 ÿþ with an unpaired surrogate is no UTF-16")
            << QString("ÿþ") + QChar(0) + "ØA" + QChar(0) << legacy << legacy;
        QTest::newRow("windows-1252 ï»¿ before valid UTF-8 would read as a UTF-8 mark") << "ï»¿a\n" << legacy << utf8;
        QTest::newRow("windows-1252 ï»¿ before invalid UTF-8 stays") << "ï»¿™é\n" << legacy << legacy;
        // These windows-1252 bytes happen to be valid UTF-8 and would open as different text, so
        // UTF-8 is chosen.
        QTest::newRow("windows-1252 whose bytes are valid UTF-8 would read as UTF-8") << "cafÃ©\n" << legacy << utf8;
        // Saved as UTF-8 without a mark, a leading U+FEFF would be read as the mark and lost, so a
        // real mark is put in front.
        QTest::newRow("UTF-8 beginning with U+FEFF keeps it behind a mark")
            << QString(QChar(0xFEFF)) + "x" << utf8 << int(TextEncoding::Utf8Bom);
        QTest::newRow("UTF-8 with its mark beginning with U+FEFF")
            << QString(QChar(0xFEFF)) + "x" << int(TextEncoding::Utf8Bom) << int(TextEncoding::Utf8Bom);
        QTest::newRow("UTF-16 beginning with U+FEFF")
            << QString(QChar(0xFEFF)) + "x" << int(TextEncoding::Utf16BE) << int(TextEncoding::Utf16BE);
    }
    void SavedTextOpensAgainUnchanged()
    {
        QFETCH(QString, text);
        QFETCH(int, readEncoding);
        QFETCH(int, savingEncoding);
        const TextEncoding encoding = SavingEncoding(text, TextEncoding(readEncoding));
        QCOMPARE(int(encoding), savingEncoding);
        // Encoding and then decoding must give the text back, which checks SavingEncoding's choice
        // independently.
        QCOMPARE(DecodeTipBytes(EncodeTipText(text, encoding)).Text, text);
    }

    void AnotherLegacyCodePage()
    {
        // Passing a code page changes the legacy decoding, and encoding with the same page gives
        // the original bytes back.
        const DecodedText decoded = DecodeTipBytes("\xC6\xF3\xEA", "windows-1251");
        QCOMPARE(decoded.Text, QString("Жук"));
        QCOMPARE(EncodeTipText(decoded.Text, decoded.Encoding, "windows-1251"), QByteArray("\xC6\xF3\xEA"));
    }
};

QTEST_GUILESS_MAIN(TipTextTest)
#include "TipTextTest.moc"
