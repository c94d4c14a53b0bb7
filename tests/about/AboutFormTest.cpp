/*
 * Drives the about window with Qt Test. Each test builds a form from maker settings and a setup
 * whose URL opener and language hook record into this object's fields. It then checks layout,
 * which components show, link targets, the payment address and how the window closes. init resets
 * those fields before each test, so every list and count belongs to one test only. Components are
 * found by object name, so the names used here must match the ones the form gives its children.
 * Each data-driven test has a _data slot that adds rows and a slot of the same name that fetches
 * them.
 */
#include "about/widgets/AboutFrm.h"
#include "localization/MessageTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

MakerSettings FullMaker()
{
    MakerSettings maker;
    maker.HomePage1 = "www.maker.example";
    maker.HomePage2 = "maker.example/home";
    maker.Forum = "forum.maker.example";
    maker.Email = "me@maker.example";
    maker.Payee = "maker@example.org";
    maker.PaymentHost = "www.pay.example";
    return maker;
}

} // namespace

// Registers MakerSettings with Qt's meta-type system so it can serve as a QTest::addColumn type in
// WhatTheMakersValuesShow_data.
Q_DECLARE_METATYPE(MakerSettings)

class AboutFormTest final : public QObject
{
    Q_OBJECT

    MessageTable m_messages;
    // Every address the form asked to open, in order of asking; the OpenUrl hook appends to it.
    QList<QUrl> m_opened;
    // Runs of the ApplyLanguage hook; the tests expect one at construction and one more at each
    // showing.
    int m_languageApplied = 0;

    // The hooks capture this test object, so the returned form must not outlive it. Each test
    // holds the form in a local unique_ptr, which keeps that order.
    std::unique_ptr<TAboutForm> MakeForm(const MakerSettings &maker = FullMaker())
    {
        AboutFormSetup setup;
        setup.Maker = maker;
        setup.UpdateHost = "up.example";
        // Both version labels are expected to show the program name followed by this text.
        setup.VersionText = "1.6.0.2";
        setup.OpenUrl = [this](const QUrl &url) {
            m_opened.append(url);
            // Every address is reported as opened.
            return true;
        };
        setup.ApplyLanguage = [this](QWidget &window) {
            ++m_languageApplied;
            // What a language file would do: set captions by component name.
            window.findChild<QLabel *>("L_Translator")->setText("from the language file");
            window.findChild<QLabel *>("L_Donate2")->setText("Qui per donare:");
        };
        return std::make_unique<TAboutForm>(m_messages, setup);
    }

    // Finds a child by type and object name. On a miss it logs the name and returns null, so a
    // following failure can be traced to the component.
    template <typename Widget> static Widget *Child(TAboutForm &form, const char *name)
    {
        auto *widget = form.findChild<Widget *>(name);
        if (!widget)
            qWarning("no component %s", name);
        return widget;
    }

private slots:
    // Qt Test calls this before every test function and before every data row, so recorded
    // addresses and hook counts never carry over.
    void init()
    {
        m_opened.clear();
        m_languageApplied = 0;
    }

    // The window is frameless and exactly one page in size. The donation page sits directly to the
    // right of the about page, at x = 497, so it starts out of view. Building the form runs the
    // language hook once.
    void TheWindowIsBorderlessWithTwoPagesOfOneSize()
    {
        auto form = MakeForm();
        QCOMPARE(form->objectName(), QString("AboutForm"));
        QVERIFY(form->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(form->size(), QSize(497, 401));
        QCOMPARE(Child<QWidget>(*form, "P_About")->geometry(), QRect(0, 0, 497, 401));
        QCOMPARE(Child<QWidget>(*form, "P_Donate")->geometry(), QRect(497, 0, 497, 401));
        QCOMPARE(Child<QLabel>(*form, "L_Version1")->text(), QString("Snipvault 1.6.0.2"));
        QCOMPARE(Child<QLabel>(*form, "L_Version2")->text(), QString("Snipvault 1.6.0.2"));
        QCOMPARE(Child<QLabel>(*form, "L_Credit1")->text(), QString("Quillmarsh"));
        QCOMPARE(Child<QLineEdit>(*form, "E_Name")->maxLength(), 19);
        QCOMPARE(Child<QLineEdit>(*form, "E_Email")->maxLength(), 25);
        QCOMPARE(Child<QComboBox>(*form, "CB_Currency")->count(), 5);
        // These components must exist whether or not they show; QVERIFY2 reports the missing name.
        for (const char *name : {"I_Logo1", "I_Logo2", "I_Hand", "I_Hand2", "L_Freeware", "L_Donate1", "L_Donate4",
                                 "L_Name", "L_Email", "L_Currency", "I_Secure", "L_Donate6", "B_Ok", "B_Cancel"})
            QVERIFY2(form->findChild<QWidget *>(name), name);
        QCOMPARE(m_languageApplied, 1);
    }

    // Showing brings the requested page into view by moving the donation page from x = 497 to 0.
    // B_Donate moves it the same way from the about page.
    void OpensOnThePageItIsAskedFor()
    {
        auto form = MakeForm();
        form->SetPageToOpen(AboutPage::Donation);
        form->show();
        QVERIFY(form->DonationPageShown());
        QCOMPARE(Child<QWidget>(*form, "P_Donate")->pos(), QPoint(0, 0));
        QVERIFY(!Child<QWidget>(*form, "B_Ok")->isVisible()); // the covered page is out of the focus chain
        form->hide();

        // A later showing follows the new request, not the page that was left open.
        form->SetPageToOpen(AboutPage::About);
        form->show();
        QVERIFY(!form->DonationPageShown());
        QCOMPARE(Child<QWidget>(*form, "P_Donate")->pos(), QPoint(497, 0));
        QTest::mouseClick(Child<QPushButton>(*form, "B_Donate"), Qt::LeftButton);
        QVERIFY(form->DonationPageShown());
    }

    // Four ways of closing; every one is expected to end the modal run with Accepted and open
    // nothing, even Cancel.
    void EveryWayOfClosingAnswersOk_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Esc on the about page") << "Esc";
        QTest::newRow("Esc in the name field") << "EscInName";
        QTest::newRow("OK") << "B_Ok";
        QTest::newRow("CANCEL") << "B_Cancel";
    }

    void EveryWayOfClosingAnswersOk()
    {
        QFETCH(QString, way);
        auto form = MakeForm();
        // The key or click is queued with a zero-delay timer so it runs inside ShowModal's event
        // loop. ShowModal blocks until the window closes, so code placed after it could not reach
        // the open window.
        QTimer::singleShot(0, form.get(), [&form, way] {
            if (way == "Esc") {
                QTest::keyClick(form.get(), Qt::Key_Escape);
            } else if (way == "EscInName") {
                auto *name = form->findChild<QLineEdit *>("E_Name");
                name->setFocus();
                QTest::keyClick(name, Qt::Key_Escape);
            } else {
                QTest::mouseClick(form->findChild<QPushButton *>(way), Qt::LeftButton);
            }
        });
        // Esc and OK are tried from the about page; Cancel and Esc in the name field are tried
        // from the donation page, which holds E_Name.
        const AboutPage page = way == "B_Ok" || way == "Esc" ? AboutPage::About : AboutPage::Donation;
        QCOMPARE(form->ShowModal(page, "English"), int(QDialog::Accepted));
        QVERIFY(!form->isVisible());
        QVERIFY(m_opened.isEmpty());
    }

    // With Italian as the language, the currency starts at Euro. The typed name loses its outer
    // blanks and its inner blank becomes '+'. The e-mail's '&', '=' and '@' are percent-encoded,
    // so they cannot form a parameter of their own. The language code IT comes last, and the form
    // hides after opening the address.
    void DonatingOpensThePaymentPageAndCloses()
    {
        auto form = MakeForm();
        form->SetCurrentLanguage("Italiano (Italian)");
        form->SetPageToOpen(AboutPage::Donation);
        form->show();
        QCOMPARE(Child<QComboBox>(*form, "CB_Currency")->currentText(), QString("Euro"));
        QTest::keyClicks(Child<QLineEdit>(*form, "E_Name"), " Jo Smith ");
        QTest::keyClicks(Child<QLineEdit>(*form, "E_Email"), "jo&lc=US@x.org");

        QTest::mouseClick(Child<QToolButton>(*form, "I_Donate"), Qt::LeftButton);
        QCOMPARE(m_opened.size(), 1);
        // FullyEncoded keeps the percent escapes, so the comparisons see the address exactly as it
        // would be sent.
        const QString address = m_opened.first().toString(QUrl::FullyEncoded);
        QVERIFY2(address.startsWith("https://www.pay.example/cgi-bin/webscr?cmd=_xclick&business=maker%40example.org"),
                 qPrintable(address));
        QVERIFY2(address.contains("&customer=Jo+Smith&invoice=jo%26lc%3DUS%40x.org&currency_code=EUR&"),
                 qPrintable(address));
        QVERIFY2(address.endsWith("&lc=IT"), qPrintable(address));
        QVERIFY(!form->isVisible());
    }

    // The currency is set again from the language at every showing. A choice made by hand (index
    // 3) is dropped, and an unknown language falls back to U.S. Dollar.
    void TheCurrencyStartsFromTheLanguageAtEachShowing()
    {
        auto form = MakeForm();
        auto *currency = Child<QComboBox>(*form, "CB_Currency");
        form->SetCurrentLanguage("Japanese");
        form->show();
        QCOMPARE(currency->currentText(), QString("Japanese Yen"));
        currency->setCurrentIndex(3);
        form->hide();
        form->SetCurrentLanguage("Klingon");
        form->show();
        QCOMPARE(currency->currentText(), QString("U.S. Dollar"));
    }

    void LinksOpenTheirAddresses()
    {
        auto form = MakeForm();
        form->show();
        const auto activate = [&form](const char *name) {
            auto *label = form->findChild<QLabel *>(name);
            QVERIFY(label->isVisible());
            // Emitting linkActivated directly means no click has to land on the link text.
            emit label->linkActivated(QString());
        };
        activate("L_URL1");
        activate("L_URL2");
        activate("L_ZORforum");
        activate("L_ZORmail");
        QCOMPARE(m_opened, (QList<QUrl>{QUrl("http://www.maker.example"), QUrl("http://maker.example/home"),
                                        QUrl("http://forum.maker.example"),
                                        QUrl("mailto:me@maker.example?subject=SNV%20feedback")}));
        QVERIFY(Child<QLabel>(*form, "L_URL1")->text().contains("<b>www.maker.example</b>"));
        QVERIFY(Child<QLabel>(*form, "L_ZORmail")->text().contains("<b>me@maker.example</b>"));
    }

    // With no maker values, the contact links and their icons hide and all three ways into
    // donating are disabled, while OK still shows.
    void WithoutTheMakersValuesLinksHideAndDonatingIsOff()
    {
        auto form = MakeForm(MakerSettings());
        form->show();
        for (const char *name : {"L_URL1", "L_URL2", "L_ZORforum", "L_ZORmail", "I_Home", "I_Forum", "I_Mail"})
            QVERIFY2(!Child<QWidget>(*form, name)->isVisible(), name);
        QVERIFY(!Child<QWidget>(*form, "B_Donate")->isEnabled());
        QVERIFY(!Child<QWidget>(*form, "I_Paypal")->isEnabled());
        QVERIFY(!Child<QWidget>(*form, "I_Donate")->isEnabled());
        QVERIFY(Child<QWidget>(*form, "B_Ok")->isVisible());
    }

    // Each row pairs maker values with the components expected shown and hidden and with the end
    // of the freeware paragraph. The closing invitation to get in touch stays only when an e-mail
    // or forum contact shows; a home page alone does not keep it.
    void WhatTheMakersValuesShow_data()
    {
        QTest::addColumn<MakerSettings>("maker");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("freewareEnd");

        const QStringList links{"L_ZORforum", "I_Forum", "L_ZORmail", "I_Mail", "L_URL1", "L_URL2", "I_Home"};
        const QStringList invitation{"L_Donate1", "L_Donate2", "B_Donate", "I_Paypal"};
        MakerSettings none;
        // CreditLine has a non-empty default, so it is cleared here to hide L_Credit1.
        none.CreditLine.clear();
        QTest::newRow("without values only the program's own texts show")
            << none << QStringList{"L_Version1", "L_Freeware", "B_Ok"} << links + invitation + QStringList{"L_Credit1"}
            << "You are welcome!";
        MakerSettings mailOnly;
        mailOnly.Email = "me@maker.example";
        QTest::newRow("an e-mail address alone is what the text leads to")
            << mailOnly << QStringList{"L_Credit1", "L_ZORmail", "I_Mail"}
            << QStringList{"L_ZORforum", "I_Forum", "L_URL1", "I_Home"} + invitation << "Free contact me at:";
        MakerSettings homeOnly;
        homeOnly.HomePage2 = "maker.example/home";
        QTest::newRow("a home page is no contact the text leads to")
            << homeOnly << QStringList{"L_URL2", "I_Home"} << QStringList{"L_URL1", "L_ZORmail", "L_ZORforum"}
            << "You are welcome!";
        QTest::newRow("with every value everything shows")
            << FullMaker() << links + invitation + QStringList{"L_Credit1", "L_Freeware"} << QStringList{}
            << "Free contact me at:";
    }
    void WhatTheMakersValuesShow()
    {
        QFETCH(MakerSettings, maker);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QString, freewareEnd);
        auto form = MakeForm(maker);
        form->show();
        for (const QString &name : shown)
            QVERIFY2(Child<QWidget>(*form, qPrintable(name))->isVisible(), qPrintable(name + " is hidden"));
        for (const QString &name : hidden)
            QVERIFY2(!Child<QWidget>(*form, qPrintable(name))->isVisible(), qPrintable(name + " shows"));
        const QString freeware = Child<QLabel>(*form, "L_Freeware")->text();
        // The label holds HTML, so its text is expected to end with the closing paragraph tag.
        QVERIFY2(freeware.endsWith(freewareEnd + "</p>"), qPrintable(freeware));
    }

    // The form is built straight from a table with two translated messages, so its composed texts
    // must use those messages and keep what the language hook set. The translator line is
    // right-aligned, and L_Donate5 repeats the caption the hook gave L_Donate2.
    void ShowingComposesTextsAfterTheLanguageFile()
    {
        MessageTable translated;
        translated.SetTranslation(1, "Mario Rossi");
        translated.SetTranslation(75, "Traduzione");
        AboutFormSetup setup;
        setup.ApplyLanguage = [this](QWidget &window) {
            ++m_languageApplied;
            window.findChild<QLabel *>("L_Translator")->setText("from the language file");
            window.findChild<QLabel *>("L_Donate2")->setText("Qui per donare:");
        };
        // No maker values are set here, so the default settings apply.
        TAboutForm form(translated, setup);
        form.show();
        form.hide();
        form.show();
        QCOMPARE(m_languageApplied, 3); // at creation and at each showing

        const QString translator = form.findChild<QLabel *>("L_Translator")->text();
        QVERIFY2(translator.contains("Traduzione: <b>Mario Rossi</b>"), qPrintable(translator));
        QVERIFY(translator.contains("align=\"right\""));
        QCOMPARE(form.findChild<QLabel *>("L_Donate5")->text(), QString("Qui per donare:"));
        // Messages the table does not translate come out in English.
        QCOMPARE(form.findChild<QLabel *>("L_Donate3")->text(),
                 QString("Please, fill some fields before continuing with donation: \n( Donate as much as you want.)"));
        QVERIFY(form.findChild<QLabel *>("L_Freeware")->text().contains("<b>TOTALLY FREE</b>"));
        QCOMPARE(form.findChild<QToolButton *>("I_Donate")->toolTip(),
                 QString("Donate to support the freeware development"));
    }

    // Pressing on I_Hand and moving by (20, 30) moves the frameless window by the same (20, 30).
    void TheHandPictureDragsTheWindow()
    {
        auto form = MakeForm();
        form->show();
        // Waits until the window is exposed, so the start position is the one the window system
        // settled on.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QPoint start = form->pos();
        QWidget *hand = Child<QWidget>(*form, "I_Hand");
        // The drag is measured in screen coordinates, so each event carries the grip point mapped
        // to global.
        const QPoint grip = hand->mapToGlobal(QPoint(4, 4));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), grip, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(hand, &press);
        // The move reports LeftButton as held, which marks it as a drag rather than a hover.
        QMouseEvent drag(QEvent::MouseMove, QPointF(24, 34), grip + QPoint(20, 30), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(hand, &drag);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(24, 34), grip + QPoint(20, 30), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(hand, &release);
        QCOMPARE(form->pos(), start + QPoint(20, 30));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(AboutFormTest)
#include "AboutFormTest.moc"
