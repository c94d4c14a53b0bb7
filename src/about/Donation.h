#pragma once

#include <QString>
#include <QStringList>

// The donation page's address and the defaults the donation form starts with.

/// The items of the currency list, in their order: "Euro", "U.S. Dollar", "Japanese Yen", "Pound Sterling",
/// "Canadian Dollar".
QStringList CurrencyNames();

/// The payment service's code of the currency at `index` of the list: "EUR", "USD", "JPY", "GBP", "CAD";
/// any other index gives "EUR".
QString CurrencyCode(int index);

/// The payment page's two-letter language code for an interface language: "Italiano (Italian)" gives "IT";
/// a language the table does not hold gives "US".
QString PaymentLanguageCode(const QString &currentLanguage);

/// The index in the currency list that a payment-page language starts with: Euro for IT, FR, DE, ES, GR and NL,
/// Japanese Yen for JP, U.S. Dollar for any other.
int DefaultCurrencyIndex(const QString &languageCode);

/// A text as one value of the donation address: its UTF-8 bytes, each percent-encoded except ASCII letters,
/// digits and "-_.~", with a space as "+". "Jo Smith" gives "Jo+Smith", "x&b=y" gives "x%26b%3Dy".
QString EncodeDonationField(const QString &text);

// What the donation address is made of.
struct DonationRequest
{
    QString Payee;
    QString PaymentHost;
    QString UpdateHost; // holds the return and cancel pages
    QString Name;       // as typed; blanks and control characters at both ends are dropped
    QString Email;      // as typed; likewise
    int CurrencyIndex = 0;
    QString LanguageCode;
};

/// "https://" + payment host + "/cgi-bin/webscr?cmd=_xclick&business=…&no_shipping=1&no_note=1&return=…
/// &cancel_return=…&tax=0&item_name=…&customer=…&invoice=…&currency_code=…&charset=UTF%2d8&lc=…"
QString DonationAddress(const DonationRequest &request);
