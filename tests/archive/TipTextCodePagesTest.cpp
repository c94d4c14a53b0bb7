/*
 * Tests how the legacy code page for tip text is chosen. LocaleLegacyCodePage maps a locale's
 * language and script to a code page name; Western languages and the C locale give windows-1252.
 * CodePageNamedByCharset turns a language file's charset number into a name, or an empty one.
 * LegacyCodePageInForce takes the user's choice when Qt knows it, otherwise the page named by the
 * charset, otherwise the locale's page. OfferedLegacyCodePages is the list the setup page offers:
 * it must hold every page those functions can return, contain no duplicates, begin with
 * windows-1250, and keep ASCII in each page.
 */
#include "archive/TipTextCodePages.h"

#include "localization/LanguageFile.h"

#include <QLocale>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

class TipTextCodePagesTest final : public QObject
{
    Q_OBJECT

private slots:
    void TheLocaleNamesTheWindowsCodePageOfItsLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("codePage");
        QTest::newRow("Russian") << "ru_RU" << QByteArray("windows-1251");
        QTest::newRow("Ukrainian") << "uk_UA" << QByteArray("windows-1251");
        QTest::newRow("Polish") << "pl_PL" << QByteArray("windows-1250");
        QTest::newRow("Serbian in Cyrillic") << "sr_RS" << QByteArray("windows-1251");
        QTest::newRow("Serbian in Latin") << "sr_Latn_RS" << QByteArray("windows-1250");
        QTest::newRow("Greek") << "el_GR" << QByteArray("windows-1253");
        QTest::newRow("Turkish") << "tr_TR" << QByteArray("windows-1254");
        QTest::newRow("Hebrew") << "he_IL" << QByteArray("windows-1255");
        QTest::newRow("Arabic") << "ar_EG" << QByteArray("windows-1256");
        QTest::newRow("Lithuanian") << "lt_LT" << QByteArray("windows-1257");
        QTest::newRow("Vietnamese") << "vi_VN" << QByteArray("windows-1258");
        QTest::newRow("Thai") << "th_TH" << QByteArray("windows-874");
        QTest::newRow("Japanese") << "ja_JP" << QByteArray("Shift_JIS");
        QTest::newRow("Korean") << "ko_KR" << QByteArray("windows-949");
        QTest::newRow("Chinese in China") << "zh_CN" << QByteArray("GBK");
        QTest::newRow("Chinese in Taiwan") << "zh_TW" << QByteArray("Big5");
        QTest::newRow("Chinese in Hong Kong") << "zh_HK" << QByteArray("Big5");
        QTest::newRow("German") << "de_DE" << QByteArray("windows-1252");
        QTest::newRow("English") << "en_US" << QByteArray("windows-1252");
        QTest::newRow("the C locale") << "C" << QByteArray("windows-1252");
    }
    void TheLocaleNamesTheWindowsCodePageOfItsLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, codePage);
        QCOMPARE(LocaleLegacyCodePage(QLocale(locale)), codePage);
        QVERIFY(OfferedLegacyCodePages().contains(codePage)); // the setup page can show what Automatic reads in
    }

    void TheCodePageInForce_data()
    {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<int>("charset"); // of the interface language's file
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("codePage");
        // A chosen page wins over both the charset and the locale.
        QTest::newRow("the chosen code page wins") << QByteArray("KOI8-R") << 204 << "ja_JP" << QByteArray("KOI8-R");
        QTest::newRow("Automatic: the Russian file's Cyrillic set")
            << QByteArray() << 204 << "en_US" << QByteArray("windows-1251");
        // Charsets 0, 1 and 77 name no page here, so the locale decides.
        QTest::newRow("Automatic: an English file (ANSI) leaves it to the locale")
            << QByteArray() << 0 << "ru_RU" << QByteArray("windows-1251");
        QTest::newRow("Automatic: a file without a set of its own, locale Japanese")
            << QByteArray() << 1 << "ja_JP" << QByteArray("Shift_JIS");
        QTest::newRow("Automatic: an unknown set leaves it to the locale")
            << QByteArray() << 77 << "el_GR" << QByteArray("windows-1253");
        // The chosen name is unknown to Qt, so charset 238 decides, giving windows-1250 over the
        // Russian locale.
        QTest::newRow("a chosen name Qt does not know counts as Automatic")
            << QByteArray("windows-9999") << 238 << "ru_RU" << QByteArray("windows-1250");
    }
    void TheCodePageInForce()
    {
        QFETCH(QByteArray, chosen);
        QFETCH(int, charset);
        QFETCH(QString, locale);
        QFETCH(QByteArray, codePage);
        QCOMPARE(LegacyCodePageInForce(chosen, CodePageNamedByCharset(charset), QLocale(locale)), codePage);
    }

    void EveryCodePageALanguageFileNamesIsOffered()
    {
        const QList<QByteArray> offered = OfferedLegacyCodePages();
        // Every possible charset byte value is tried; the ones that name nothing give an empty
        // name and are skipped.
        for (int charset = 0; charset < 256; ++charset) {
            const QByteArray named = CodePageNamedByCharset(charset);
            if (!named.isEmpty())
                QVERIFY2(offered.contains(named), named.constData());
        }
        QCOMPARE(offered.first(), QByteArray("windows-1250"));
        // The set is only as large as the list when no name appears twice.
        QCOMPARE(offered.size(), QSet<QByteArray>(offered.begin(), offered.end()).size());
    }

    // ASCII bytes are read as UTF-8 and searched as ASCII whatever the setting: every code page offered must give
    // them the same characters.
    void EveryOfferedCodePageKeepsAscii()
    {
        QByteArray ascii;
        // Printable ASCII, 0x20 to 0x7E, is 95 characters; the loop stops at 0x7F, so the char
        // never overflows.
        for (char c = 0x20; c < 0x7F; ++c)
            ascii.append(c);
        for (const QByteArray &codePage : OfferedLegacyCodePages()) {
            QStringDecoder decoder(codePage.constData());
            // Latin-1 decoding maps each byte to the code point of the same value, which is the
            // reference for ASCII.
            QCOMPARE(QString(decoder.decode(ascii)), QString::fromLatin1(ascii));
        }
    }
};

QTEST_GUILESS_MAIN(TipTextCodePagesTest)
#include "TipTextCodePagesTest.moc"
