#pragma once

#include <QString>

class QSettings;

// The maker's own values shown by the about window, kept in the group "Maker" of the settings store.
// An empty address hides its link; without a payee and a payment host nobody can donate.
struct MakerSettings
{
    QString CreditLine = QStringLiteral("Quillmarsh");
    QString HomePage1; // without "http://"
    QString HomePage2; // without "http://"
    QString Forum;     // without "http://"
    QString Email;
    QString Payee;       // the payment service's account that receives donations
    QString PaymentHost; // the payment service's host, reached over https

    bool CanDonate() const { return !Payee.isEmpty() && !PaymentHost.isEmpty(); }
};

/// Reads the group "Maker" ("CreditLine", "HomePage1", "HomePage2", "Forum", "Email", "Payee", "PaymentHost");
/// a missing value keeps its default.
MakerSettings ReadMakerSettings(QSettings &store);
