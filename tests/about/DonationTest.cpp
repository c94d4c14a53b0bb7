/*
 * Checks the payment address built from a donation request, the currency table, the choice of
 * payment language and default currency from the interface language, and the reading of maker
 * values from settings. SampleRequest supplies one fixed request that tests change field by field.
 * Parameter cuts one still-encoded value out of an address, so a row can check a single field.
 */
#include "about/Donation.h"

#include "about/MakerSettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// By the CurrencyCodes rows, index 1 is U.S. Dollar, so this request sends USD.
DonationRequest SampleRequest()
{
    DonationRequest request;
    request.Payee = "maker@example.org";
    request.PaymentHost = "www.pay.example";
    request.UpdateHost = "up.example";
    request.Name = "Jo Smith";
    request.Email = "jo@x.org";
    request.CurrencyIndex = 1;
    request.LanguageCode = "IT";
    return request;
}

// The value of one parameter as the address carries it, still encoded.
QString Parameter(const QString &address, const QString &key)
{
    // Searching for '&key=' instead of 'key=' avoids a match inside a longer key. For example, in
    // "...&customer=a+b&invoice=..." the key customer yields "a+b".
    const QString start = '&' + key + '=';
    const qsizetype from = address.indexOf(start);
    // A marker that cannot equal an expected value, so a missing parameter never passes as an
    // empty one.
    if (from < 0)
        return QStringLiteral("(missing)");
    const qsizetype valueStart = from + start.size();
    const qsizetype end = address.indexOf('&', valueStart);
    // With no later '&', the value runs to the end; mid with -1 takes the rest.
    return address.mid(valueStart, end < 0 ? -1 : end - valueStart);
}

} // namespace

class DonationTest final : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the full order of parameters. The return and cancel addresses are built from
    // UpdateHost and percent-encoded, and even the hyphen in the charset is escaped.
    void TheAddressKeepsItsParametersInOrder()
    {
        QCOMPARE(DonationAddress(SampleRequest()),
                 QString("https://www.pay.example/cgi-bin/webscr?cmd=_xclick&business=maker%40example.org"
                         "&no_shipping=1&no_note=1&return=http%3A%2F%2Fup.example%2Fpaypal_si.html"
                         "&cancel_return=http%3A%2F%2Fup.example%2Fpaypal_no.html&tax=0"
                         "&item_name=Donation+to+support+the+freeware+development&customer=Jo+Smith"
                         "&invoice=jo%40x.org&currency_code=USD&charset=UTF%2d8&lc=IT"));
    }

    // Name and e-mail get the same treatment: outer blanks and control characters are trimmed and
    // inner blanks become '+'. Everything except letters, digits and -_.~ is percent-encoded as
    // UTF-8 bytes, so typed text can neither add a parameter nor end the address early.
    void TypedFieldsAreEncoded_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");

        QTest::newRow("two words are joined by a plus sign") << "Jo Smith"
                                                             << "Jo+Smith";
        QTest::newRow("blanks and control characters at both ends are dropped") << "\t Jo Smith \r\n"
                                                                                << "Jo+Smith";
        QTest::newRow("an ampersand cannot add a parameter") << "x&business=y"
                                                             << "x%26business%3Dy";
        QTest::newRow("a hash cannot cut the address short") << "a#b"
                                                             << "a%23b";
        QTest::newRow("a plus sign is not read as a blank") << "a+b"
                                                            << "a%2Bb";
        QTest::newRow("slash, question mark and colon are encoded") << "a/b?c:d"
                                                                    << "a%2Fb%3Fc%3Ad";
        QTest::newRow("the percent sign is encoded") << "100%"
                                                     << "100%25";
        QTest::newRow("an accented letter is sent as its UTF-8 bytes") << "José"
                                                                       << "Jos%C3%A9";
        QTest::newRow("letters, digits and -_.~ stay") << "aZ09-_.~"
                                                       << "aZ09-_.~";
        QTest::newRow("an empty field is sent empty") << "  "
                                                      << "";
    }

    void TypedFieldsAreEncoded()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        DonationRequest request = SampleRequest();
        request.Name = typed;
        request.Email = typed;
        const QString address = DonationAddress(request);
        QCOMPARE(Parameter(address, "customer"), sent);
        QCOMPARE(Parameter(address, "invoice"), sent);
        // The payee is expected to read as set, whatever was typed.
        QCOMPARE(Parameter(address, "business"), QString("maker%40example.org"));
    }

    void CurrencyCodes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        QTest::newRow("Euro") << 0 << "EUR";
        QTest::newRow("U.S. Dollar") << 1 << "USD";
        QTest::newRow("Japanese Yen") << 2 << "JPY";
        QTest::newRow("Pound Sterling") << 3 << "GBP";
        QTest::newRow("Canadian Dollar") << 4 << "CAD";
        // -1 is what a combo box with no selection reports as its current index.
        QTest::newRow("no choice is Euro") << -1 << "EUR";
    }

    void CurrencyCodes()
    {
        QFETCH(int, index);
        QFETCH(QString, code);
        QCOMPARE(CurrencyCode(index), code);
        // Names exist only for valid indices, so -1 is not looked up.
        if (index >= 0)
            QVERIFY(!CurrencyNames().value(index).isEmpty());
    }

    // Language names, in English or in their own form, map to a two-letter code; for example,
    // Galego gives ES and Triestin gives IT. A name not recognised, including one in another
    // alphabet, gives US. The code then chooses the default currency.
    void PaymentLanguageAndCurrency_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("currency");

        QTest::newRow("Italiano (Italian) gives IT and Euro") << "Italiano (Italian)"
                                                              << "IT"
                                                              << "Euro";
        QTest::newRow("Triestin gives IT") << "Triestin"
                                           << "IT"
                                           << "Euro";
        QTest::newRow("Français (French) gives FR") << "Français (French)"
                                                    << "FR"
                                                    << "Euro";
        QTest::newRow("German (Deutsch) gives DE") << "German (Deutsch)"
                                                   << "DE"
                                                   << "Euro";
        QTest::newRow("Galego gives ES") << "Galego"
                                         << "ES"
                                         << "Euro";
        QTest::newRow("Nederlands gives NL") << "Nederlands"
                                             << "NL"
                                             << "Euro";
        QTest::newRow("Greek gives GR") << "Greek"
                                        << "GR"
                                        << "Euro";
        QTest::newRow("Japanese gives JP and Japanese Yen") << "Japanese"
                                                            << "JP"
                                                            << "Japanese Yen";
        QTest::newRow("Simplified Chinese gives CN and U.S. Dollar") << "Simplified Chinese"
                                                                     << "CN"
                                                                     << "U.S. Dollar";
        QTest::newRow("Russian gives RU and U.S. Dollar") << "Russian"
                                                          << "RU"
                                                          << "U.S. Dollar";
        QTest::newRow("a name in another alphabet gives US") << "Русский"
                                                             << "US"
                                                             << "U.S. Dollar";
        QTest::newRow("English gives US") << "English"
                                          << "US"
                                          << "U.S. Dollar";
        QTest::newRow("an unknown name gives US") << "Klingon"
                                                  << "US"
                                                  << "U.S. Dollar";
    }

    void PaymentLanguageAndCurrency()
    {
        QFETCH(QString, language);
        QFETCH(QString, code);
        QFETCH(QString, currency);
        QCOMPARE(PaymentLanguageCode(language), code);
        // DefaultCurrencyIndex returns a position in CurrencyNames, so both must keep the same
        // order as the CurrencyCodes rows.
        QCOMPARE(CurrencyNames().value(DefaultCurrencyIndex(code)), currency);
    }

    // Maker values come only from the Maker group, so a top-level Payee is ignored. With nothing
    // stored, the contacts are empty, the credit line has a default and donating is off. Once a
    // payee and a payment host are stored, CanDonate turns true.
    void MakerValuesComeFromTheirOwnGroup()
    {
        QTemporaryDir dir;
        // An INI file in a fresh temporary folder starts empty, so the first read sees only
        // defaults.
        QSettings store(dir.filePath("store.conf"), QSettings::IniFormat);
        const MakerSettings defaults = ReadMakerSettings(store);
        QCOMPARE(defaults.CreditLine, QString("Quillmarsh"));
        QVERIFY(defaults.HomePage1.isEmpty() && defaults.Forum.isEmpty() && defaults.Email.isEmpty());
        QVERIFY(!defaults.CanDonate());

        store.setValue("Payee", "not in the group");
        store.setValue("Maker/Payee", "maker@example.org");
        store.setValue("Maker/PaymentHost", "www.pay.example");
        store.setValue("Maker/HomePage2", "www.maker.example");
        const MakerSettings read = ReadMakerSettings(store);
        QCOMPARE(read.Payee, QString("maker@example.org"));
        QCOMPARE(read.HomePage2, QString("www.maker.example"));
        QCOMPARE(read.CreditLine, QString("Quillmarsh"));
        QVERIFY(read.CanDonate());
    }
};

QTEST_GUILESS_MAIN(DonationTest)
#include "DonationTest.moc"
