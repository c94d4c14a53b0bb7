/*
 * Builds the donation page's address and the defaults the donation form starts with.
 * PaymentLanguageCode maps the interface language to a two-letter payment-page code.
 * DefaultCurrencyIndex turns that code into an index into the list CurrencyNames gives, and
 * CurrencyCode turns the index into a currency code. DonationAddress joins fixed query fields with
 * values passed through EncodeDonationField, trimming the typed name and email first. The name
 * list and the code list keep the same order, because one index serves both.
 */
#include "about/Donation.h"

#include <QHash>

namespace {

// True for code units 0 to 0x20 and for 0x7F, which are the ASCII control characters, the space
// and DEL. Other whitespace, such as a no-break space, is kept.
bool IsTrimmed(QChar ch)
{
    return ch.unicode() <= 0x20 || ch.unicode() == 0x7F;
}

// Drops such characters only at the two ends. The indexes close in from both sides, so an empty
// text, or one made only of them, gives an empty string. Example: "\t Jo Smith \n" gives "Jo
// Smith".
QString TrimBlanksAndControls(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsTrimmed(text[first]))
        ++first;
    while (last > first && IsTrimmed(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

// Only A to Z: the language names hold letters of other alphabets that must stay as they are.
QString AsciiLower(const QString &text)
{
    // Changes a copy one code unit at a time and leaves non-ASCII letters alone, so "Español"
    // gives "español".
    QString lower = text;
    for (QChar &ch : lower) {
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            ch = QChar(ch.unicode() + ('a' - 'A'));
    }
    return lower;
}

} // namespace

// Index 0 is Euro, 1 U.S. Dollar and 2 Japanese Yen; CurrencyCode and DefaultCurrencyIndex depend
// on this order.
QStringList CurrencyNames()
{
    return {QStringLiteral("Euro"), QStringLiteral("U.S. Dollar"), QStringLiteral("Japanese Yen"),
            QStringLiteral("Pound Sterling"), QStringLiteral("Canadian Dollar")};
}

QString CurrencyCode(int index)
{
    static const QStringList codes = {QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("JPY"),
                                      QStringLiteral("GBP"), QStringLiteral("CAD")};
    // QStringList::value gives the default for an index below 0 or past the end, so -1 or 5 give
    // "EUR".
    return codes.value(index, codes.first());
}

QString PaymentLanguageCode(const QString &currentLanguage)
{
    // The keys are lower case because the name is lowered before lookup. They hold both the native
    // and the English name, and both Chinese entries give "CN".
    static const QHash<QString, QString> codes = {
        {QStringLiteral("español"), QStringLiteral("ES")},
        {QStringLiteral("spanish"), QStringLiteral("ES")},
        {QStringLiteral("galego"), QStringLiteral("ES")},
        {QStringLiteral("galician"), QStringLiteral("ES")},
        {QStringLiteral("italiano"), QStringLiteral("IT")},
        {QStringLiteral("italian"), QStringLiteral("IT")},
        {QStringLiteral("triestin"), QStringLiteral("IT")},
        {QStringLiteral("simplified chinese"), QStringLiteral("CN")},
        {QStringLiteral("traditional chinese"), QStringLiteral("CN")},
        {QStringLiteral("french"), QStringLiteral("FR")},
        {QStringLiteral("français"), QStringLiteral("FR")},
        {QStringLiteral("deutsch"), QStringLiteral("DE")},
        {QStringLiteral("german"), QStringLiteral("DE")},
        {QStringLiteral("greek"), QStringLiteral("GR")},
        {QStringLiteral("japanese"), QStringLiteral("JP")},
        {QStringLiteral("russian"), QStringLiteral("RU")},
        {QStringLiteral("dutch"), QStringLiteral("NL")},
        {QStringLiteral("nederlands"), QStringLiteral("NL")},
    };
    // Example: "Italiano (Italian)" is lowered to "italiano (italian)", cut at " (" to "italiano"
    // and found as "IT". A name without " (" is looked up whole, and any miss gives "US".
    QString name = AsciiLower(currentLanguage);
    const qsizetype bracket = name.indexOf(QLatin1String(" ("));
    if (bracket >= 0)
        name.truncate(bracket);
    return codes.value(name, QStringLiteral("US"));
}

int DefaultCurrencyIndex(const QString &languageCode)
{
    static const QStringList euroCountries = {QStringLiteral("IT"), QStringLiteral("FR"), QStringLiteral("DE"),
                                              QStringLiteral("ES"), QStringLiteral("GR"), QStringLiteral("NL")};
    // Returns an index into CurrencyNames: 0 is Euro. "JP" gives 2, and any other code, "US"
    // included, gives 1.
    if (euroCountries.contains(languageCode))
        return 0;
    return languageCode == QLatin1String("JP") ? 2 : 1;
}

QString EncodeDonationField(const QString &text)
{
    // Walks the UTF-8 bytes rather than the QChars, so a non-ASCII character becomes several
    // escapes: "é" is the bytes C3 A9 and gives "%C3%A9".
    static const char hex[] = "0123456789ABCDEF";
    QString encoded;
    for (const char c : text.toUtf8()) {
        // The cast to unsigned makes bytes of 0x80 and above compare and shift as 128 to 255
        // instead of as negative values.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '~';
        if (plain)
            encoded += QLatin1Char(char(byte));
        else if (byte == ' ')
            encoded += QLatin1Char('+');
        else {
            // The high four bits pick the first hex digit and the low four bits the second, so '&'
            // (0x26) gives "%26".
            encoded += QLatin1Char('%');
            encoded += QLatin1Char(hex[byte >> 4]);
            encoded += QLatin1Char(hex[byte & 0xF]);
        }
    }
    return encoded;
}

QString DonationAddress(const DonationRequest &request)
{
    // Each page address is built in full and then encoded as one value, so its ':' and '/' become
    // %3A and %2F inside the query.
    const QString returnPage = QStringLiteral("http://") + request.UpdateHost + QStringLiteral("/paypal_si.html");
    const QString cancelPage = QStringLiteral("http://") + request.UpdateHost + QStringLiteral("/paypal_no.html");
    const QString itemName = QStringLiteral("Donation to support the freeware development");
    // Only the name and the email are trimmed before encoding. The payment host and the currency
    // code go in as they stand, and "charset=UTF%2d8" is written pre-escaped, with '-' as %2d.
    return QStringLiteral("https://") + request.PaymentHost + QStringLiteral("/cgi-bin/webscr?cmd=_xclick") +
           QStringLiteral("&business=") + EncodeDonationField(request.Payee) + QStringLiteral("&no_shipping=1") +
           QStringLiteral("&no_note=1") + QStringLiteral("&return=") + EncodeDonationField(returnPage) +
           QStringLiteral("&cancel_return=") + EncodeDonationField(cancelPage) + QStringLiteral("&tax=0") +
           QStringLiteral("&item_name=") + EncodeDonationField(itemName) + QStringLiteral("&customer=") +
           EncodeDonationField(TrimBlanksAndControls(request.Name)) + QStringLiteral("&invoice=") +
           EncodeDonationField(TrimBlanksAndControls(request.Email)) + QStringLiteral("&currency_code=") +
           CurrencyCode(request.CurrencyIndex) + QStringLiteral("&charset=UTF%2d8") + QStringLiteral("&lc=") +
           EncodeDonationField(request.LanguageCode);
}
