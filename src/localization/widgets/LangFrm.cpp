/*
 * Builds the frameless, always-on-top language dialog and keeps its menu, the shared LanguageState
 * and the shared flag list in step. The constructor creates the widgets with built-in English
 * texts, centres the window and builds the menu from the language folder, which already picks and
 * applies a language. Every pick, from a menu item or from showEvent, goes through PickLanguage.
 * It records the language and flag in the state and calls the apply callback. It then re-reads the
 * window's own two texts from the message table, so they appear in the new language.
 */
#include "localization/widgets/LangFrm.h"

#include "controls/widgets/DialogLook.h"
#include "controls/widgets/WindowDragger.h"
#include "localization/LanguageList.h"
#include "localization/LanguageState.h"
#include "localization/MessageTable.h"
#include "localization/widgets/LanguageFlags.h"
#include "localization/widgets/WindowLanguage.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fixed client size; the drag hand's position is worked out from its width.
constexpr QSize ClientSize(289, 126);

// Menu and button texts show "&" as it stands; a single one would become a mnemonic.
QString Literal(QString text)
{
    // For example, "A&B" becomes "A&&B", which the menu shows as "A&B".
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

TLangForm::TLangForm(LanguageState &state, const MessageTable &messages, QList<QPixmap> &flags,
                     ApplyInterfaceLanguage applyInterfaceLanguage, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_state(state),
      m_messages(messages), m_flags(flags), m_applyInterfaceLanguage(std::move(applyInterfaceLanguage))
{
    setObjectName(QStringLiteral("LangForm"));
    setFixedSize(ClientSize);
    CreateComponents();
    // screen() can be null, and then the window is left where it is.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The menu is built after the widgets exist, because picking a language writes to the button,
    // the label and the OK button.
    BuildLanguageMenu();
}

void TLangForm::CreateComponents()
{
    // Built-in English until PickLanguage replaces it with the looked-up translation.
    m_language = new QLabel(MessageTable::DefaultText(139), this);
    m_language->setObjectName(QStringLiteral("L_Language"));
    m_language->setAlignment(Qt::AlignCenter);
    m_language->setWordWrap(true);
    QFont bold = m_language->font();
    bold.setBold(true);
    m_language->setFont(bold);

    m_languageMenu = new QMenu(this);
    m_languageMenu->setObjectName(QStringLiteral("AdvPopupLang"));
    m_languageButton = new QToolButton(this);
    m_languageButton->setObjectName(QStringLiteral("AGMB_Language"));
    m_languageButton->setMenu(m_languageMenu);
    // InstantPopup opens the menu on any click on the button, with no separate arrow.
    m_languageButton->setPopupMode(QToolButton::InstantPopup);
    m_languageButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_languageButton->setIconSize(FlagSize);
    m_languageButton->setMinimumWidth(180);

    m_ok = new QPushButton(MessageTable::DefaultText(57), this);
    m_ok->setObjectName(QStringLiteral("B_OK"));
    m_ok->setProperty("accent", true);
    m_ok->setStyleSheet(DialogLook::StyleSheet());
    m_ok->setFont(DialogLook::Font(12, true));
    m_ok->setDefault(true);
    m_ok->setMinimumWidth(96);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *placeholder = new QLabel(this);
    placeholder->setObjectName(QStringLiteral("Img_Trans"));
    placeholder->setPixmap(PlaceholderFlag());
    // Kept hidden; it holds the placeholder flag picture without showing it.
    placeholder->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 10, 24, 8);
    column->addWidget(m_language);
    column->addWidget(m_languageButton, 0, Qt::AlignHCenter);
    column->addStretch();
    column->addWidget(m_ok, 0, Qt::AlignHCenter);

    // The hand lies over the layout in the top right corner, outside the flow of the other components.
    m_hand = new QLabel(this);
    m_hand->setObjectName(QStringLiteral("I_Hand"));
    m_hand->setPixmap(DragHandlePicture(QColor(0x40, 0x40, 0x40)));
    m_hand->setCursor(Qt::SizeAllCursor);
    // 289 - 20 is 269, so the 16-pixel hand ends 4 pixels from the right edge, the same as its top
    // inset.
    m_hand->setGeometry(ClientSize.width() - 20, 4, 16, 16);
    WindowDragger::MakeDragHandle(m_hand);
}

void TLangForm::BuildLanguageMenu()
{
    m_languageButton->setText(Literal(m_state.CurrentLanguage));
    // All three are cleared first, so a rebuild starts again from position 0, which the item
    // positions rely on.
    m_languageMenu->clear();
    m_names.clear();
    m_flagIndexes.clear();

    const auto addItem = [this](const QString &name, int flagIndex) {
        QAction *item = m_languageMenu->addAction(QIcon(Flag(flagIndex)), Literal(name));
        // Taken before the append, so it is this item's index in m_names and in m_flagIndexes.
        const int position = static_cast<int>(m_names.size());
        connect(item, &QAction::triggered, this, [this, position] { PickLanguage(position); });
        m_names.append(name);
        m_flagIndexes.append(flagIndex);
    };

    const QList<LanguageEntry> languages = ListLanguages(m_state.LanguageFolder);
    int chosen = -1;
    if (languages.isEmpty()) {
        // Without language files the one item stands for the built-in English texts.
        const int lastFlag = static_cast<int>(m_flags.size()) - 1;
        addItem(QStringLiteral("English"), lastFlag);
        m_state.CurrentFlagIndex = lastFlag;
        chosen = lastFlag;
    } else {
        // Replaces the caller's flag list through the reference. The loop below gives the item at
        // position i flag index i.
        m_flags = LoadFlagPictures(languages);
        // An empty current language is taken as English before the list is searched for it.
        if (m_state.CurrentLanguage.isEmpty())
            m_state.CurrentLanguage = QStringLiteral("English");
        for (qsizetype i = 0; i < languages.size(); ++i)
            addItem(languages.at(i).Name, static_cast<int>(i));
        chosen = ChosenLanguagePosition(languages, m_state.CurrentLanguage);
    }
    // Applies the chosen language at once, before the window is shown; a position outside the menu
    // changes nothing.
    PickLanguage(chosen);
}

QPixmap TLangForm::Flag(int index) const
{
    // A null pixmap for any index outside the list, which gives an empty icon.
    return index >= 0 && index < m_flags.size() ? m_flags.at(index) : QPixmap();
}

void TLangForm::PickLanguage(int position)
{
    // Positions outside the menu, such as -1, leave the state and the texts unchanged.
    if (position < 0 || position >= m_names.size())
        return;
    m_state.CurrentLanguage = m_names.at(position);
    m_state.CurrentFlagIndex = m_flagIndexes.at(position);
    // The callback runs before the texts below are looked up, so they come from the language it
    // just made current.
    if (m_applyInterfaceLanguage)
        m_applyInterfaceLanguage(m_state.CurrentLanguage);
    m_languageButton->setText(Literal(m_state.CurrentLanguage));
    m_languageButton->setIcon(QIcon(Flag(m_state.CurrentFlagIndex)));
    m_language->setText(m_messages.LookupMessage(QStringLiteral("Please, select your language:")));
    m_ok->setText(m_messages.LookupMessage(QStringLiteral("OK")));
}

void TLangForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ApplyLanguageToWindow(this, m_state);
    // Passes the flag index as a position. For a list built from language files, the item at
    // position i has flag index i.
    PickLanguage(m_state.CurrentFlagIndex);
    // Brought to the front and given keyboard focus once it is shown.
    raise();
    activateWindow();
}

void TLangForm::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Without a system frame the window needs an edge of its own to stand out from what lies below.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // Shrunk by one pixel because a one-pixel outline of a rect reaches one pixel past its right
    // and bottom edges. For 289 by 126, it draws columns 0 to 288 and rows 0 to 125.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ShowLanguageWindow(LanguageState &state, const MessageTable &messages, QList<QPixmap> &flags,
                        const TLangForm::ApplyInterfaceLanguage &applyInterfaceLanguage, QWidget *parent)
{
    // On the stack, so the dialog is freed when exec returns; exec blocks until accept or until
    // the window is closed.
    TLangForm form(state, messages, flags, applyInterfaceLanguage, parent);
    form.exec();
}
