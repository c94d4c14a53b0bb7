#pragma once

#include "about/MakerSettings.h"

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>

class MessageTable;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

enum class AboutPage
{
    About = 0,
    Donation = 1,
};

// What the about window is given at start-up.
struct AboutFormSetup
{
    MakerSettings Maker;
    QString UpdateHost;                           // holds the donation's return and cancel pages
    QString VersionText;                          // the program's four-part version, "1.6.0.2"
    std::function<void(QWidget &)> ApplyLanguage; // the language file's component lines; empty: none
    std::function<bool(const QUrl &)> OpenUrl;    // empty: the system's default handler
};

// The borderless about window: version, maker, translator and contact links on one page, and the donation
// page that opens the payment service's page in the browser. Created once; shown modally each time.
class TAboutForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TAboutForm)

public:
    TAboutForm(const MessageTable &messages, AboutFormSetup setup, QWidget *parent = nullptr);

    /// The page the next showing opens on.
    void SetPageToOpen(AboutPage page) { m_pageToOpen = page; }

    /// The interface language (CurrentLanguage) that the payment page's language follows.
    void SetCurrentLanguage(const QString &language) { m_currentLanguage = language; }

    /// Sets both and shows the window modally. The about tab and the tray's "About" open AboutPage::About,
    /// the tray's "Donate..." AboutPage::Donation.
    int ShowModal(AboutPage page, const QString &currentLanguage);

    bool DonationPageShown() const;

    /// Every way of closing answers OK.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *BuildAboutPage();
    QWidget *BuildDonationPage();
    QLabel *AddLinkLabel(QWidget *page, const char *name, const QString &hint, const QString &text, const QUrl &url);
    void FormCreate();
    void FormShow();
    void ShowDonationPage(bool shown);
    void Donate();
    void OpenUrl(const QUrl &url);

    const MessageTable &m_messages;
    AboutFormSetup m_setup;
    AboutPage m_pageToOpen = AboutPage::About;
    QString m_currentLanguage;
    QString m_languageCode;

    QWidget *m_aboutPage = nullptr;
    QWidget *m_donationPage = nullptr;
    QLabel *m_version1 = nullptr;
    QLabel *m_version2 = nullptr;
    QLabel *m_translator = nullptr;
    QLabel *m_freeware = nullptr;
    QLabel *m_donate1 = nullptr;
    QLabel *m_donate2 = nullptr;
    QLabel *m_donate3 = nullptr;
    QLabel *m_donate5 = nullptr;
    QPushButton *m_donateButton = nullptr;
    QToolButton *m_smallDonateBadge = nullptr;
    QToolButton *m_largeDonateBadge = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_email = nullptr;
    QComboBox *m_currency = nullptr;
};
