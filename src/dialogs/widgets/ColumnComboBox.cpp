/*
 * A QComboBox whose model has two columns, shown in a headerless QTreeView drop-down.
 * SetColumnWidths hides or sizes each column. SetRows refills the model and then reapplies the
 * widths, since a column's width depends on its texts. paintEvent draws the closed box itself: the
 * style's frame and button, a chevron, then the current row's first column in bold followed by its
 * second. showPopup widens the drop-down to fit both columns and keeps it on the screen.
 */
#include "dialogs/widgets/ColumnComboBox.h"

#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTreeView>

#include <algorithm>

namespace {

// Room a cell needs around its text in the drop-down view.
constexpr int CellPadding = 14;

// Style sheets that restyle the drop-down button leave it without an arrow; draw a chevron ourselves.
void DrawArrow(QPainter &painter, const QRect &button, const QColor &color)
{
    // The chevron is 8 pixels wide, so a narrower button gets no arrow.
    if (button.width() < 8)
        return;
    const QPointF center = QRectF(button).center();
    // Three points make a downward chevron 8 wide and 4 high around the button's centre.
    const QPointF points[] = {center + QPointF(-4, -2), center + QPointF(0, 2), center + QPointF(4, -2)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points, 3);
    painter.restore();
}

} // namespace

ColumnComboBox::ColumnComboBox(QWidget *parent)
    : QComboBox(parent), m_model(new QStandardItemModel(0, 2, this)), m_view(new QTreeView(this))
{
    m_view->setHeaderHidden(true);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The last visible column stretches to fill whatever width the view has left.
    m_view->header()->setStretchLastSection(true);
    setModel(m_model);
    setView(m_view);
}

void ColumnComboBox::SetColumnWidths(int first, int second)
{
    // Negative widths are clamped to 0, which hides the column.
    m_widths[0] = std::max(0, first);
    m_widths[1] = std::max(0, second);
    // Keyboard search in the closed box looks in the first visible column.
    setModelColumn(m_widths[0] > 0 ? 0 : 1);
    for (int column = 0; column < 2; ++column) {
        m_view->setColumnHidden(column, m_widths[column] == 0);
        // ColumnWidth measures the current texts, so these widths are only right for the rows
        // present now.
        m_view->setColumnWidth(column, ColumnWidth(column));
    }
    update();
}

void ColumnComboBox::SetRows(const QList<TwoColumnRow> &rows)
{
    // Clearing first means SetRows replaces the rows instead of adding to them; on an empty model
    // the count is 0 and nothing is removed.
    m_model->removeRows(0, m_model->rowCount());
    for (const TwoColumnRow &row : rows)
        m_model->appendRow({new QStandardItem(row.First), new QStandardItem(row.Second)});
    setCurrentIndex(-1);
    // Reapplying the stored widths resizes the columns to the new texts.
    SetColumnWidths(m_widths[0], m_widths[1]);
}

TwoColumnRow ColumnComboBox::Row(int row) const
{
    // An index of -1, which means no current row, gives an empty row, so the closed box paints no
    // text.
    if (row < 0 || row >= m_model->rowCount())
        return {};
    return {m_model->item(row, 0)->text(), m_model->item(row, 1)->text()};
}

int ColumnComboBox::ColumnWidth(int column) const
{
    if (m_widths[column] == 0)
        return 0;
    const QFontMetrics metrics = m_view->fontMetrics();
    int widest = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(m_model->item(row, column)->text()));
    // A visible column is at least its set width and at least its widest text plus padding. For a
    // set width of 50 and a widest text of 70 pixels, the result is max(50, 84) = 84.
    return std::max(m_widths[column], widest + CellPadding);
}

void ColumnComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Clearing the text makes the style draw only the frame and button; the two columns are
    // painted below instead.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    DrawArrow(painter, style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this),
              option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));

    const TwoColumnRow row = Row(currentIndex());
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    field.adjust(3, 0, -2, 0);
    painter.setPen(option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    if (m_widths[0] > 0 && !row.First.isEmpty()) {
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        const QFontMetrics metrics(bold);
        // The bold part takes its text width plus an 8-pixel gap, capped at the field width and
        // elided if it still does not fit.
        const int width = std::min(field.width(), metrics.horizontalAdvance(row.First) + 8);
        painter.drawText(field.adjusted(0, 0, width - field.width(), 0), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(row.First, Qt::ElideRight, width));
        // The second column starts where the bold part ends, and its text is elided to the
        // remaining width.
        field.setLeft(field.left() + width);
        painter.setFont(font());
    }
    painter.drawText(field, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(row.Second, Qt::ElideRight, field.width()));
}

void ColumnComboBox::showPopup()
{
    QComboBox::showPopup();
    // The base class sizes the drop-down to the box; widen it so both columns show in full.
    QWidget *popup = m_view->window();
    // Chrome is everything in the popup besides the viewport, such as frame and scroll bar, so it
    // is added to the two column widths.
    const int chrome = popup->width() - m_view->viewport()->width();
    const int wanted = ColumnWidth(0) + ColumnWidth(1) + chrome;
    // The drop-down is only ever widened, never narrowed below the width the base class chose.
    if (wanted <= popup->width())
        return;
    QRect geometry = popup->geometry();
    geometry.setWidth(wanted);
    if (const QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        // The right edge is clamped first and then the left, so a popup wider than the screen ends
        // up lined up with the screen's left edge.
        if (geometry.right() > available.right())
            geometry.moveRight(available.right());
        if (geometry.left() < available.left())
            geometry.moveLeft(available.left());
    }
    popup->setGeometry(geometry);
}
