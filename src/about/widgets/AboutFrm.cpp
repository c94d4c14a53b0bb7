/*
 * Builds the frameless, modal about window from two shaded pages of the same size, the about page
 * and the donation page. It switches between them by moving the donation page onto the window and
 * hiding the other page. The constructor builds both pages and then runs FormCreate, which places
 * them and shows or hides the donation controls depending on whether the maker can donate. Each
 * non-spontaneous showing runs FormShow, which reapplies the language, fills texts from the
 * message table and picks the payment language and currency. Links and the donation address all go
 * through OpenUrl.
 */
#include "about/widgets/AboutFrm.h"

#include "about/AboutTexts.h"
#include "about/Donation.h"
#include "about/widgets/AboutPictures.h"
#include "controls/HtmlSubset.h"
#include "controls/widgets/DialogLook.h"
#include "controls/widgets/WindowDragger.h"
#include "localization/MessageTable.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// The size of one page. FormCreate fixes the window to it and parks the donation page one page
// width to the right, out of view.
const QSize PageSize(497, 401);
const QColor WindowColor(230, 237, 238);
const QColor PageTopColor(255, 255, 255);
const QColor PageBottomColor(201, 214, 233);
const QColor PageFrameColor(114, 154, 163);
const QColor Navy(0, 0, 128);

// The tool tip of the donate controls; FormShow later copies the DONATE button's tip onto both
// badges.
const QString DonateHint = QStringLiteral("Donate to support the freeware development");
const QString Donate3Text =
    QStringLiteral("Please, fill some fields before continuing with donation: ( Donate as much as you want.)");

// A page of the window: a shaded panel with a frame line around it.
class AboutPagePanel final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Fills the page with a top-to-bottom gradient, then draws a 3-pixel frame. The rectangle is
    // inset by half the pen width, 1.5, so the whole line lands inside the widget instead of half
    // of it being clipped at the edges.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, PageTopColor);
        shade.setColorAt(1, PageBottomColor);
        painter.fillRect(rect(), shade);
        painter.setPen(QPen(PageFrameColor, 3));
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
};

// Sets the object name, and the tool tip only when one is given. It returns the same pointer with
// its own type, so it can wrap a new expression directly.
template <typename Widget> Widget *Named(Widget *widget, const char *name, const QString &hint = QString())
{
    widget->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    return widget;
}

QLabel *PlainLabel(QWidget *page, const char *name, const QString &text)
{
    auto *label = Named(new QLabel(text, page), name);
    // Plain text, so a '<' or '&' in the caption shows as typed instead of being read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *Picture(QWidget *page, const char *name, const QPixmap &pixmap)
{
    auto *label = Named(new QLabel(page), name);
    label->setPixmap(pixmap);
    // Fixed to the pixmap's size so the layouts neither stretch nor squeeze the picture.
    label->setFixedSize(pixmap.size());
    return label;
}

QLabel *FramedBox(QLabel *label)
{
    label->setWordWrap(true);
    label->setFrameShape(QFrame::Box);
    label->setMargin(4);
    return label;
}

QPushButton *ActionButton(QWidget *page, const char *name, const QString &text, const QString &hint)
{
    auto *button = Named(new QPushButton(text, page), name, hint);
    // The same buttons as the program's other dialogs; OK is drawn as the main action.
    button->setStyleSheet(DialogLook::StyleSheet());
    button->setFont(DialogLook::Font(12, true));
    button->setMinimumWidth(96);
    // Keeps the button from becoming the dialog's default when it takes focus, so Enter in a line
    // edit does not press it.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QToolButton *DonateBadgeButton(QWidget *page, const char *name, bool large)
{
    auto *button = Named(new QToolButton(page), name, DonateHint);
    const QPixmap badge = DonateBadge(large);
    button->setIcon(badge);
    button->setIconSize(badge.size());
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLineEdit *BoldEdit(QWidget *page, const char *name, int maxLength, const QString &hint)
{
    auto *edit = Named(new QLineEdit(page), name, hint);
    edit->setMaxLength(maxLength);
    QFont font = edit->font();
    font.setBold(true);
    edit->setFont(font);
    return edit;
}

QLabel *VersionLabel(QWidget *page, const char *name)
{
    QLabel *label = PlainLabel(page, name, QString());
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(19);
    label->setFont(font);
    // The move cursor marks the version label as a place to drag the frameless window from; both
    // Build methods make it a drag handle.
    label->setCursor(Qt::SizeAllCursor);
    return label;
}

QLabel *CreditLabel(QWidget *page, const char *name, const QString &creditLine)
{
    QLabel *label = PlainLabel(page, name, creditLine);
    // An empty credit line hides the label, leaving only the version in the heading.
    label->setVisible(!creditLine.isEmpty());
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Navy);
    label->setPalette(palette);
    return label;
}

QUrl WebUrl(const QString &address)
{
    return address.isEmpty() ? QUrl() : QUrl(QStringLiteral("http://") + address, QUrl::TolerantMode);
}

QUrl MailUrl(const QString &address)
{
    if (address.isEmpty())
        return QUrl();
    // Built from parts, so the address becomes the mailto path and the subject a query item, each
    // encoded by QUrl.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("SNV feedback"));
    url.setQuery(query);
    return url;
}

QString BoldLinkText(const QString &address)
{
    // Escaped, so an address that holds '<' or '&' shows as text inside the rich-text link.
    return QStringLiteral("<b>") + address.toHtmlEscaped() + QStringLiteral("</b>");
}

// A line break in front of the first "(", or at the start of a text without one.
QString BreakBeforeBracket(const QString &text)
{
    QString broken = text;
    // indexOf gives -1 when there is no bracket, and max turns that into 0, putting the break
    // first. Example: "Fill fields: (Donate)" becomes "Fill fields: " then a break, then
    // "(Donate)".
    broken.insert(std::max<qsizetype>(broken.indexOf(QLatin1Char('(')), 0), QLatin1Char('\n'));
    return broken;
}

void SetHtmlText(QLabel *label, const QString &html)
{
    label->setTextFormat(Qt::RichText);
    // The message texts carry tags such as P align and font=1; they are converted by
    // HtmlSubsetToRichText before the label reads them as rich text.
    label->setText(HtmlSubsetToRichText(html));
}

} // namespace

// With no title bar, the window is moved through drag handles on its pages, and Esc is bound as a
// shortcut.
TAboutForm::TAboutForm(const MessageTable &messages, AboutFormSetup setup, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_messages(messages), m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("AboutForm"));
    setModal(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, WindowColor);
    setPalette(background);
    // Without this, the window colour set on the palette would not be painted behind the pages.
    setAutoFillBackground(true);

    // Both pages must exist before FormCreate, which places them and reads their controls.
    m_aboutPage = BuildAboutPage();
    m_donationPage = BuildDonationPage();

    // Shortcuts reach the window before any of its controls, so Esc closes it from everywhere.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QDialog::accept);

    FormCreate();
}

QWidget *TAboutForm::BuildAboutPage()
{
    // Parented to the dialog but put in no layout: FormCreate gives both pages absolute geometry.
    auto *page = Named(new AboutPagePanel(this), "P_About");
    m_version1 = VersionLabel(page, "L_Version1");
    auto *hand = Picture(page, "I_Hand", DragHandlePicture(Navy));
    hand->setCursor(Qt::SizeAllCursor);
    m_translator = Named(new QLabel(page), "L_Translator");
    m_freeware = FramedBox(Named(new QLabel(page), "L_Freeware"));
    m_donate1 = FramedBox(PlainLabel(page, "L_Donate1", QString()));
    m_donate1->setAlignment(Qt::AlignCenter);
    m_donate2 = PlainLabel(page, "L_Donate2", QStringLiteral("Click here to donate:"));
    m_donateButton = ActionButton(page, "B_Donate", QStringLiteral("DONATE"), DonateHint);
    m_smallDonateBadge = DonateBadgeButton(page, "I_Paypal", false);
    auto *ok = ActionButton(page, "B_Ok", QStringLiteral("OK"), QStringLiteral("Close the About window"));

    const MakerSettings &maker = m_setup.Maker;
    auto *forum =
        AddLinkLabel(page, "L_ZORforum", QStringLiteral("Forum of Quillmarsh"), maker.Forum, WebUrl(maker.Forum));
    auto *mail = AddLinkLabel(page, "L_ZORmail", QStringLiteral("Email address of Quillmarsh"), maker.Email,
                              MailUrl(maker.Email));
    auto *url1 = AddLinkLabel(page, "L_URL1", QStringLiteral("Quillmarsh home page (URL 1)"), maker.HomePage1,
                              WebUrl(maker.HomePage1));
    auto *url2 = AddLinkLabel(page, "L_URL2", QStringLiteral("Quillmarsh home page (URL 2)"), maker.HomePage2,
                              WebUrl(maker.HomePage2));
    auto *forumPicture = Picture(page, "I_Forum", LinkPicture(LinkKind::Forum));
    auto *mailPicture = Picture(page, "I_Mail", LinkPicture(LinkKind::Email));
    auto *homePicture = Picture(page, "I_Home", LinkPicture(LinkKind::HomePage));
    // An empty forum, email or home page hides its picture here and its link label in
    // AddLinkLabel. The home picture stays while either home page is set.
    forumPicture->setVisible(!maker.Forum.isEmpty());
    mailPicture->setVisible(!maker.Email.isEmpty());
    homePicture->setVisible(!maker.HomePage1.isEmpty() || !maker.HomePage2.isEmpty());

    auto *heading = new QVBoxLayout;
    heading->addWidget(m_version1);
    heading->addWidget(CreditLabel(page, "L_Credit1", maker.CreditLine));
    auto *top = new QHBoxLayout;
    top->addWidget(Picture(page, "I_Logo1", LogoPicture()));
    top->addLayout(heading, 1);
    top->addWidget(hand, 0, Qt::AlignTop);

    auto *forumRow = new QHBoxLayout;
    forumRow->addWidget(forumPicture);
    forumRow->addWidget(forum, 1);
    auto *mailRow = new QHBoxLayout;
    mailRow->addWidget(mailPicture);
    mailRow->addWidget(mail, 1);
    auto *donateRow = new QHBoxLayout;
    donateRow->addWidget(m_donate2);
    donateRow->addWidget(m_donateButton);
    donateRow->addWidget(m_smallDonateBadge);
    donateRow->addStretch(1);
    auto *urls = new QVBoxLayout;
    urls->addWidget(url1);
    urls->addWidget(url2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(homePicture, 0, Qt::AlignTop);
    bottom->addLayout(urls, 1);
    bottom->addWidget(ok, 0, Qt::AlignBottom);

    // This column becomes the page's own layout; the stretch before the bottom row keeps the home
    // links and OK at the page's foot.
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(12, 10, 12, 10);
    column->addLayout(top);
    column->addWidget(m_translator);
    column->addWidget(m_freeware);
    column->addLayout(forumRow);
    column->addLayout(mailRow);
    column->addWidget(m_donate1);
    column->addLayout(donateRow);
    column->addStretch(1);
    column->addLayout(bottom);

    WindowDragger::MakeDragHandle(page);
    WindowDragger::MakeDragHandle(m_version1);
    WindowDragger::MakeDragHandle(hand);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Both donate controls only bring the donation page into view. The large badge on that page is
    // what opens the payment address.
    connect(m_donateButton, &QPushButton::clicked, this, [this] { ShowDonationPage(true); });
    connect(m_smallDonateBadge, &QToolButton::clicked, this, [this] { ShowDonationPage(true); });
    return page;
}

QWidget *TAboutForm::BuildDonationPage()
{
    auto *page = Named(new AboutPagePanel(this), "P_Donate");
    m_version2 = VersionLabel(page, "L_Version2");
    auto *hand = Picture(page, "I_Hand2", DragHandlePicture(Navy));
    hand->setCursor(Qt::SizeAllCursor);
    m_donate3 = PlainLabel(page, "L_Donate3", Donate3Text);
    m_donate3->setWordWrap(true);
    auto *donate4 = PlainLabel(page, "L_Donate4",
                               QStringLiteral("NOTE: Name and Email will be used only for communications about "
                                              "program news and updates."));
    donate4->setWordWrap(true);
    // Input is capped at 19 and 25 characters. DonationAddress trims blanks and control characters
    // at the ends.
    m_name = BoldEdit(page, "E_Name", 19, QStringLiteral("Fill in Name or Nickname of donor"));
    m_email = BoldEdit(page, "E_Email", 25, QStringLiteral("Fill in Email address of donor"));
    m_currency = Named(new QComboBox(page), "CB_Currency", QStringLiteral("Currency of donation"));
    // Added in CurrencyNames' order, so the combo's index is the index that CurrencyCode and
    // DefaultCurrencyIndex use.
    m_currency->addItems(CurrencyNames());
    // Left empty here. FormShow copies L_Donate2's text into it after the language is applied, so
    // both pages show the same invitation.
    m_donate5 = PlainLabel(page, "L_Donate5", QString());
    m_largeDonateBadge = DonateBadgeButton(page, "I_Donate", true);
    auto *cancel = ActionButton(page, "B_Cancel", QStringLiteral("CANCEL"), QString());

    auto *heading = new QVBoxLayout;
    heading->addWidget(m_version2);
    heading->addWidget(CreditLabel(page, "L_Credit2", m_setup.Maker.CreditLine));
    auto *top = new QHBoxLayout;
    top->addWidget(Picture(page, "I_Logo2", LogoPicture()));
    top->addLayout(heading, 1);
    top->addWidget(hand, 0, Qt::AlignTop);

    auto *fields = new QFormLayout;
    auto *nameLabel = PlainLabel(page, "L_Name", QStringLiteral("Name or Nickname:"));
    auto *emailLabel = PlainLabel(page, "L_Email", QStringLiteral("Email:"));
    auto *currencyLabel = PlainLabel(page, "L_Currency", QStringLiteral("Currency:"));
    nameLabel->setBuddy(m_name);
    emailLabel->setBuddy(m_email);
    currencyLabel->setBuddy(m_currency);
    fields->addRow(nameLabel, m_name);
    fields->addRow(emailLabel, m_email);
    fields->addRow(currencyLabel, m_currency);

    auto *donateRow = new QHBoxLayout;
    donateRow->addWidget(m_donate5);
    donateRow->addWidget(m_largeDonateBadge);
    donateRow->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Picture(page, "I_Secure", PadlockPicture()));
    bottom->addWidget(PlainLabel(page, "L_Donate6", QStringLiteral("(SSL - HTTPS)")), 1);
    bottom->addWidget(cancel);

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(12, 10, 12, 10);
    column->addLayout(top);
    column->addWidget(m_donate3);
    column->addWidget(donate4);
    column->addLayout(fields);
    column->addLayout(donateRow);
    column->addStretch(1);
    column->addLayout(bottom);

    WindowDragger::MakeDragHandle(page);
    WindowDragger::MakeDragHandle(m_version2);
    WindowDragger::MakeDragHandle(hand);
    // CANCEL closes the whole window, as Esc does, rather than going back to the about page.
    connect(cancel, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_largeDonateBadge, &QToolButton::clicked, this, &TAboutForm::Donate);
    return page;
}

QLabel *TAboutForm::AddLinkLabel(QWidget *page, const char *name, const QString &hint, const QString &text,
                                 const QUrl &url)
{
    auto *label = Named(new QLabel(page), name, hint);
    label->setTextFormat(Qt::RichText);
    // The href holds the fully encoded URL, HTML-escaped so a '"' or '&' cannot end the attribute.
    // The visible part is the address itself, in bold.
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), BoldLinkText(text)));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // A label with no address is hidden, so it takes no room in its row.
    label->setVisible(!text.isEmpty());
    // The address kept here is the one opened, whatever the label's text turns into.
    connect(label, &QLabel::linkActivated, this, [this, url] { OpenUrl(url); });
    return label;
}

void TAboutForm::FormCreate()
{
    // ApplyLanguage runs before the lines below, so the version text, the page geometry and the
    // donation state set here replace whatever it set on those controls.
    if (m_setup.ApplyLanguage)
        m_setup.ApplyLanguage(*this);
    setFixedSize(PageSize);
    // The about page fills the window, and the donation page sits exactly one page width to its
    // right, outside the window.
    m_aboutPage->setGeometry(QRect(QPoint(0, 0), PageSize));
    m_donationPage->setGeometry(QRect(QPoint(PageSize.width(), 0), PageSize));
    const QString version = QStringLiteral("Snipvault ") + m_setup.VersionText;
    m_version1->setText(version);
    m_version2->setText(version);
    m_currency->setCurrentIndex(0);
    // What has no value is left out: without a payee, the about page does not invite to donate.
    const bool canDonate = m_setup.Maker.CanDonate();
    m_donateButton->setEnabled(canDonate);
    m_smallDonateBadge->setEnabled(canDonate);
    m_largeDonateBadge->setEnabled(canDonate);
    // Without a payee and a payment host, the invitation on the about page is hidden as well as
    // disabled. The large badge on the donation page is only disabled.
    const QList<QWidget *> invitation{m_donate1, m_donate2, m_donateButton, m_smallDonateBadge};
    for (QWidget *widget : invitation)
        widget->setVisible(canDonate);
}

int TAboutForm::ShowModal(AboutPage page, const QString &currentLanguage)
{
    // The page and the language are handed over before exec, because the showing that exec causes
    // runs FormShow, which uses them.
    SetPageToOpen(page);
    SetCurrentLanguage(currentLanguage);
    return exec();
}

bool TAboutForm::DonationPageShown() const
{
    // ShowDonationPage moves the donation page to x 0 when showing it and back to one page width
    // when hiding it, so its position tells which page is in view.
    return m_donationPage->x() == 0;
}

void TAboutForm::reject()
{
    // A request to reject, such as a close from the window system, ends as accept, so exec returns
    // Accepted here just as for OK and Esc.
    accept();
}

void TAboutForm::showEvent(QShowEvent *event)
{
    // Only a show sent by the application, such as the one exec causes, refills the texts; a show
    // from the window system, as after restoring it, does not.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TAboutForm::FormShow()
{
    // The break below goes into the caption as the language file leaves it; without a line for it in the
    // language file, the caption would otherwise collect one more break at every showing.
    m_donate3->setText(Donate3Text);
    if (m_setup.ApplyLanguage)
        m_setup.ApplyLanguage(*this);

    // The translator line: the "Translation" message, then the "ZOR" message in bold,
    // right-aligned, converted through SetHtmlText.
    SetHtmlText(m_translator, QStringLiteral("<P align=\"right\"><font=1>") +
                                  m_messages.LookupMessage(QStringLiteral("Translation")) + QStringLiteral(": <b>") +
                                  m_messages.LookupMessage(QStringLiteral("ZOR")) + QStringLiteral("</b></font></P>"));
    // Each showing starts on the about page. The donation page is brought forward only at the end,
    // and only when asked for, after all texts are set.
    ShowDonationPage(false);
    QString freeware = m_messages.LookupMessage(
        QStringLiteral("This program is <b>TOTALLY FREE</b>. You can free distribute this programs to Your friends "
                       "without any permission. For suggestions, feedbacks, bugs notify or translation in other "
                       "language... You are welcome! Free contact me at:"));
    // The text leads to the forum and mail links below it; without them it must not end in "contact me at:".
    if (m_setup.Maker.Forum.isEmpty() && m_setup.Maker.Email.isEmpty())
        freeware = FreewareTextWithoutContact(freeware);
    // The check below is on the message, not on the wrapped HTML, which is never empty: a text
    // that is a single sentence ending in ':' comes back empty and hides the box.
    SetHtmlText(m_freeware, QStringLiteral("<P align=\"center\">") + freeware + QStringLiteral("</P>"));
    m_freeware->setVisible(!freeware.isEmpty());
    // Two messages joined into one text; each half is looked up on its own.
    m_donate1->setText(
        m_messages.LookupMessage(QStringLiteral(
            "Dear friend, thank You for using this program... if You think that my work is useful for You, and want "
            "to support his future development, free donate through PayPal and become a user with highest priority "
            "for: bug resolution")) +
        m_messages.LookupMessage(QStringLiteral(
            ", enhancement request consideration and information for the newest releases of program (about one week "
            "before the web pubblication). Donate as much as you want.")));
    // The badges take whatever tool tip the DONATE button has after the language is applied.
    m_smallDonateBadge->setToolTip(m_donateButton->toolTip());
    m_largeDonateBadge->setToolTip(m_donateButton->toolTip());
    m_donate5->setText(m_donate2->text());
    // Example: "…donation: ( Donate as much as you want.)" gets a line break before "( Donate", so
    // the bracketed part starts its own line.
    m_donate3->setText(BreakBeforeBracket(m_donate3->text()));

    // Recomputed at each FormShow, so a currency picked at an earlier showing is replaced by the
    // language's default. Donate sends this same m_languageCode.
    m_languageCode = PaymentLanguageCode(m_currentLanguage);
    m_currency->setCurrentIndex(DefaultCurrencyIndex(m_languageCode));
    if (m_pageToOpen == AboutPage::Donation)
        ShowDonationPage(true);
}

void TAboutForm::ShowDonationPage(bool shown)
{
    // The about page is PageSize wide, so hiding puts the donation page back just outside the
    // window.
    m_donationPage->move(shown ? 0 : m_aboutPage->width(), 0);
    // The covered page stays out of the focus chain, and so does the page out of view.
    m_donationPage->setVisible(shown);
    m_aboutPage->setVisible(!shown);
    // Focus goes to the name field so typing starts there. On hiding, no control is focused here.
    if (shown)
        m_name->setFocus();
}

void TAboutForm::Donate()
{
    DonationRequest request;
    request.Payee = m_setup.Maker.Payee;
    request.PaymentHost = m_setup.Maker.PaymentHost;
    request.UpdateHost = m_setup.UpdateHost;
    // Name and email are taken as typed; DonationAddress trims and encodes them.
    request.Name = m_name->text();
    request.Email = m_email->text();
    request.CurrencyIndex = m_currency->currentIndex();
    request.LanguageCode = m_languageCode;
    // Parsed in strict mode, since DonationAddress has already encoded every value. The window
    // closes once the address has been handed on.
    OpenUrl(QUrl(DonationAddress(request), QUrl::StrictMode));
    accept();
}

void TAboutForm::OpenUrl(const QUrl &url)
{
    // An opener given in the setup replaces the desktop's default handler for every link and for
    // the donation address.
    if (m_setup.OpenUrl)
        m_setup.OpenUrl(url);
    else
        QDesktopServices::openUrl(url);
}
