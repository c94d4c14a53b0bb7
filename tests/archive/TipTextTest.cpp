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
    }
    void BytesRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QString, text);
        const DecodedText decoded = DecodeTipBytes(bytes);
        QCOMPARE(decoded.Text, text);
        QCOMPARE(int(decoded.Encoding), encoding);
        QCOMPARE(EncodeTipText(decoded.Text, decoded.Encoding), bytes);
    }

    void LegacyTextThatCannotHoldNewCharactersIsSavedAsUtf8()
    {
        QCOMPARE(SavingEncoding("café", TextEncoding::Legacy), TextEncoding::Legacy);
        QCOMPARE(SavingEncoding("Жук", TextEncoding::Legacy), TextEncoding::Utf8);
        QCOMPARE(SavingEncoding("Жук", TextEncoding::Utf16LE), TextEncoding::Utf16LE);
    }

    void AnotherLegacyCodePage()
    {
        const DecodedText decoded = DecodeTipBytes("\xC6\xF3\xEA", "windows-1251");
        QCOMPARE(decoded.Text, QString("Жук"));
        QCOMPARE(EncodeTipText(decoded.Text, decoded.Encoding, "windows-1251"), QByteArray("\xC6\xF3\xEA"));
    }
};

QTEST_GUILESS_MAIN(TipTextTest)
#include "TipTextTest.moc"
