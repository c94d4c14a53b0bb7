#include "dialogs/widgets/DialogFrm.h"

#include "controls/AppIdentity.h"
#include "controls/widgets/DialogLook.h"
#include "controls/widgets/WindowDragger.h"
#include "dialogs/NameDialogRules.h"
#include "dialogs/widgets/ColumnComboBox.h"
#include "localization/MessageTable.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <utility>

namespace {

constexpr QSize ClientSize{489, 161};
constexpr int LabelWidth = 124;
constexpr int LabelHeight = 18;
constexpr int ExtListWidth = 201;
// The panel's vertical gradient and the strip behind its title.
const QColor PanelTop(0xF7, 0xF9, 0xFC);
const QColor PanelBottom(0xDC, 0xE5, 0xF2);
const QColor TitleStrip(0xC4, 0xD3, 0xEA);

template <typename Widget> Widget *Place(Widget *widget, const char *name, const QRect &geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

QLabel *CaptionLabel(QWidget *parent, const char *name, QPoint topLeft, int width = LabelWidth)
{
    auto *label = Place(new QLabel(parent), name, QRect(topLeft, QSize(width, LabelHeight)));
    label->setFont(DialogLook::Font(13, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit *Field(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *field = Place(new QLineEdit(parent), name, geometry);
    field->setFont(DialogLook::Font(13, false));
    return field;
}

QPushButton *Button(QWidget *parent, const char *name, int left)
{
    auto *button = Place(new QPushButton(parent), name, QRect(left, 120, 137, 33));
    button->setFont(DialogLook::Font(12, true));
    // Enter belongs to the dialog, which confirms whichever control has the focus.
    button->setAutoDefault(false);
    return button;
}

bool IsEnterOrEscape(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

TDialogForm::TDialogForm(const MessageTable &messages, ImageFileTest isImageFile, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_messages(messages), m_isImageFile(std::move(isImageFile))
{
    setObjectName(QStringLiteral("DialogForm"));
    setWindowTitle(AppIdentity::ApplicationTitle); // what task bars and window lists show
    setModal(true);
    setFixedSize(ClientSize);
    setStyleSheet(DialogLook::StyleSheet());
    BuildLayout();
}

void TDialogForm::BuildLayout()
{
    m_title = Place(new QLabel(AppIdentity::ApplicationTitle, this), "L_Title", QRect(4, 3, 480, 16));
    m_title->setFont(DialogLook::Font(12, true));
    m_title->setAlignment(Qt::AlignCenter);
    // The title strip stands in for the missing caption bar: dragging it moves the window.
    WindowDragger::MakeDragHandle(m_title);

    m_fromLabel = CaptionLabel(this, "L_From", {8, 26});
    m_from = Field(this, "E_From", QRect(136, 24, 345, 22));
    m_from->setReadOnly(true);
    m_toLabel = CaptionLabel(this, "L_To", {8, 58});
    m_to = Field(this, "E_To", QRect(136, 56, 345, 22));
    m_extLabel = CaptionLabel(this, "L_Ext", {8, 90});
    m_ext = Place(new ColumnComboBox(this), "CB_Ext", QRect(136, 88, ExtListWidth, 22));
    m_ext->setFont(DialogLook::Font(13, false));
    m_ext->setMaxVisibleItems(12); // a drop-down about 200 pixels high
    m_custLabel = CaptionLabel(this, "L_Cust", {340, 90}, 96);
    m_custLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cust = Field(this, "E_Cust", QRect(440, 88, 40, 22));
    m_cancel = Button(this, "B_Cancel", 8);
    m_ok = Button(this, "B_Ok", 344);

    for (QWidget *control : std::initializer_list<QWidget *>{m_from, m_to, m_ext, m_cust, m_cancel, m_ok})
        control->installEventFilter(this);

    connect(m_to, &QLineEdit::textChanged, this, &TDialogForm::E_ToChange);
    connect(m_cust, &QLineEdit::textChanged, this, &TDialogForm::E_CustChange);
    connect(m_ext, &QComboBox::activated, this, &TDialogForm::CB_ExtChange);
    connect(m_ok, &QPushButton::clicked, this, &TDialogForm::B_OkClick);
    connect(m_cancel, &QPushButton::clicked, this, &TDialogForm::B_CancelClick);
}

void TDialogForm::SetRequest(const NameRequest &request)
{
    m_request = request;
}

bool TDialogForm::AskName(NameRequest &request)
{
    SetRequest(request);
    if (exec() != Accepted)
        return false;
    request.NewName = m_request.NewName;
    request.Extension = m_request.Extension;
    return true;
}

void TDialogForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, PanelTop);
    gradient.setColorAt(1, PanelBottom);
    painter.fillRect(rect(), gradient);
    // Without a frame the window needs its own edge to stand apart from what lies below it.
    painter.setPen(PanelBottom.darker(140));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TitleStrip);
    painter.drawRoundedRect(QRectF(m_title->geometry()), 3, 3);
}

void TDialogForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    emit Showing();
    FormActivate();
    CenterOverParent();
}

void TDialogForm::FormActivate()
{
    m_cust->setEnabled(true);
    m_title->setText(AppIdentity::ApplicationTitle);
    m_cancel->show();
    m_ok->show();
    m_cancel->setText(m_messages.LookupMessage(QStringLiteral("CANCEL")));

    const NameDialogPresentation presentation = PresentationForMode(m_request.Mode);
    m_ok->setText(m_messages.LookupMessage(presentation.OkCaption));
    m_fromLabel->setText(m_messages.LookupMessage(presentation.FromCaption));
    m_toLabel->setText(m_messages.LookupMessage(presentation.ToCaption));
    m_extLabel->setText(m_messages.LookupMessage(presentation.ExtCaption));
    if (!presentation.CustCaption.isEmpty())
        m_custLabel->setText(m_messages.LookupMessage(presentation.CustCaption));
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_fromLabel, m_from, m_toLabel, m_to, m_extLabel, m_ext, m_custLabel, m_cust})
        control->setVisible(presentation.ShownControls.contains(control->objectName()));
    // Alone on its row, L_From is the heading of a create mode and may use the whole width.
    m_fromLabel->resize(presentation.ShowsOldName ? LabelWidth : width() - 16, LabelHeight);

    if (presentation.ShowsOldName)
        m_from->setText(m_request.OldName);
    m_to->setText(m_request.NewName);
    E_ToChange();
    FillList(presentation);

    if (m_request.Mode == DialogMode::RenameTip && m_isImageFile && m_isImageFile("." + m_request.Extension)) {
        // A picture stays a picture: its extension is shown but cannot be changed.
        m_extLabel->hide();
        m_ext->hide();
        m_custLabel->show();
        m_cust->show();
        m_cust->setText(m_request.Extension.toUpper());
        m_cust->setEnabled(false);
    }
    FitExtensionList();

    m_to->setFocus();
}

void TDialogForm::FitExtensionList()
{
    // The list keeps its narrow width only while the custom-extension field shares its row; alone it lines up
    // with the name field, so that its descriptions are not cut.
    m_ext->resize(m_cust->isVisibleTo(this) ? ExtListWidth : m_to->width(), m_ext->height());
}

void TDialogForm::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // QDialog hands its focus widget a Tab focus event on showing, which selects the whole name; the caret
    // belongs after the last character with nothing selected.
    if (visible) {
        m_to->deselect();
        m_to->setCursorPosition(int(m_to->text().size()));
    }
}

void TDialogForm::FillList(const NameDialogPresentation &presentation)
{
    m_ext->SetColumnWidths(presentation.FirstColumnWidth, presentation.SecondColumnWidth);
    m_ext->SetRows(NameListRows(presentation.List));
    // Selecting from the program never runs the list-change step, so the name field keeps NewName.
    if (!IsTipMode(m_request.Mode)) {
        m_ext->setCurrentIndex(0);
        return;
    }
    const int row = TipTypeRowForExtension(m_request.Extension);
    m_ext->setCurrentIndex(row);
    if (row == CustomTypeRow())
        CB_ExtChange(row);
}

void TDialogForm::CenterOverParent()
{
    QRect area;
    if (const QWidget *owner = parentWidget(); owner && owner->isVisible())
        area = owner->window()->frameGeometry();
    else if (const QScreen *screen = this->screen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - rect().center());
}

void TDialogForm::CB_ExtChange(int row)
{
    if (!IsTipMode(m_request.Mode)) {
        m_to->setText(m_ext->Row(row).Second);
        return;
    }
    if (row == CustomTypeRow()) {
        m_custLabel->show();
        m_cust->show();
        m_cust->setText(m_request.Extension.toUpper());
        E_CustChange();
        m_cust->setFocus();
    } else {
        m_custLabel->hide();
        m_cust->hide();
        m_request.Extension = m_ext->Row(row).First.toLower();
        setFocus();
    }
    FitExtensionList();
}

void TDialogForm::E_ToChange()
{
    m_request.NewName = TrimControlCharacters(m_to->text());
}

void TDialogForm::E_CustChange()
{
    m_request.Extension = CustomFieldExtension(m_cust->text());
}

void TDialogForm::B_OkClick()
{
    accept();
}

void TDialogForm::B_CancelClick()
{
    reject();
}

bool TDialogForm::FormKeyDown(int key)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_ok->isVisibleTo(this)) {
        B_OkClick();
        return true;
    }
    if (key == Qt::Key_Escape && m_cancel->isVisibleTo(this)) {
        B_CancelClick();
        return true;
    }
    return false;
}

void TDialogForm::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape are the dialog's alone: no default-button or reject behaviour beside them.
    if (IsEnterOrEscape(event->key())) {
        FormKeyDown(event->key());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TDialogForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // The window sees Enter and Escape before its controls and the controls never see them.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (IsEnterOrEscape(key)) {
            FormKeyDown(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
