/*
 * Shows search results as rows of seven parts on two lines. The model keeps the results in a
 * TipSearchRanking and turns each batch into row insertions. The delegate paints each row itself
 * from QStaticText parts, which FitTipSearchResult fits to the row's width; the layouts are cached
 * by result address until the model resets or the cache grows past MaxLaidOutRows. The DisplayRole
 * caption is an unfitted HTML rendering of the same parts. The list writes its empty text over the
 * viewport while it has no rows.
 */
#include "viewer/widgets/TipSearchResults.h"

#include "viewer/TipSearchResultLines.h"

#include <QApplication>
#include <QPainter>

#include <limits>

namespace {

// Pixels left free on each side of a row's painted area.
constexpr int CaptionMargin = 3;
constexpr qsizetype MaxLaidOutRows = 2000;
// The parts of TipSearchResultLines in their order: place, name, hits, then line number, before, hit, after.
constexpr std::size_t LineNumberPart = 3;

bool IsBold(std::size_t part)
{
    // Parts 1 and 5 are the name and the hit.
    return part == 1 || part == 5;
}

// The colours of the parts of a row, as its caption gives them.
const QColor PlaceColour(0x60, 0x60, 0x60);
const QColor HitsColour(0x80, 0x40, 0x40);
const QColor LineNumberColour(0x20, 0x60, 0x40);
const QColor HitColour(0xC0, 0x00, 0x00);

QString HtmlLines(const TipSearchResultLines &lines)
{
    // Place, name and the line's texts are HTML-escaped; the second line appears only when there
    // is a line number.
    QString caption = QStringLiteral(R"(<FONT color="#606060">%1</FONT><B>%2</B> <FONT color="#804040">%3</FONT>)")
                          .arg(lines.Place.toHtmlEscaped(), lines.Name.toHtmlEscaped(), lines.Hits.trimmed());
    if (lines.LineNumber.isEmpty())
        return caption;
    return caption + QStringLiteral(R"(<br><FONT color="#206040">%1</FONT> %2<FONT color="#C00000"><B>%3</B></FONT>%4)")
                         .arg(lines.LineNumber.trimmed(), lines.Before.toHtmlEscaped(), lines.Hit.toHtmlEscaped(),
                              lines.After.toHtmlEscaped());
}

} // namespace

QString TipSearchResultCaption(const TipSearchResult &result)
{
    // Unfitted: every part whole.
    return HtmlLines(
        FitTipSearchResult(result, std::numeric_limits<int>::max() / 4, [](QStringView, bool) { return 0; }));
}

void TipSearchResultModel::Clear()
{
    // The reset also makes the delegate drop its cached layouts, whose keys point into the
    // results.
    beginResetModel();
    m_results.Clear();
    endResetModel();
}

void TipSearchResultModel::Merge(const QList<TipSearchResult> &batch)
{
    // The two callbacks turn the ranking's insertions into beginInsertRows and endInsertRows, so
    // views keep their current row.
    m_results.Insert(
        batch, [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); },
        [this] { endInsertRows(); });
}

int TipSearchResultModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : m_results.Size();
}

QVariant TipSearchResultModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end give an empty QVariant.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TipSearchResult &result = Result(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return TipSearchResultCaption(result);
    case Qt::ToolTipRole:
        return result.Path();
    default:
        return {};
    }
}

TipSearchResultDelegate::TipSearchResultDelegate(const TipSearchResultModel &model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model)
{
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_rows.clear(); });
}

const TipSearchResultDelegate::LaidOutRow &TipSearchResultDelegate::LaidOut(const TipSearchResult &result,
                                                                            const QFont &font, int width) const
{
    // operator[] adds a default entry whose Width of -1 never matches, so a new result is always
    // laid out.
    LaidOutRow &row = m_rows[&result];
    if (row.Width == width && row.Font == font)
        return row;
    // The rows seen lately are what a repaint needs; the rest can be laid out again when scrolled to.
    if (m_rows.size() > MaxLaidOutRows) {
        m_rows.clear();
        // After clearing, the recursive call finds an empty cache, so it recurses only once.
        return LaidOut(result, font, width);
    }
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics normalMetrics(font);
    const QFontMetrics boldMetrics(bold);
    const auto widthOf = [&](QStringView text, bool isBold) {
        return (isBold ? boldMetrics : normalMetrics).horizontalAdvance(text.toString());
    };
    const TipSearchResultLines lines = FitTipSearchResult(result, width, widthOf);
    const std::array<const QString *, PartCount> texts{&lines.Place,  &lines.Name, &lines.Hits, &lines.LineNumber,
                                                       &lines.Before, &lines.Hit,  &lines.After};
    row.Width = width;
    row.Font = font;
    int left = 0;
    for (std::size_t part = 0; part < PartCount; ++part) {
        if (part == LineNumberPart)
            left = 0;
        QStaticText &text = row.Parts[part];
        text.setTextFormat(Qt::PlainText);
        text.setText(*texts[part]);
        text.prepare(QTransform(), IsBold(part) ? bold : font);
        row.Left[part] = left;
        // Each part starts where the ones before it on its line end: a place 40 px wide and a name
        // 60 px wide put the hits at 100.
        left += widthOf(*texts[part], IsBold(part));
    }
    return row;
}

void TipSearchResultDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // Only the row and its selection come from the style: the model's caption is for those who read the list
    // without seeing it, and building it for every paint would be wasted.
    QStyleOptionViewItem item = option;
    item.index = index;
    const QWidget *view = item.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view); // the row and its selection
    // For another model or a row past the end, only the style's background is drawn.
    if (index.model() != &m_model || index.row() >= m_model.rowCount())
        return;

    // A 200 px wide row gives an area 194 px wide.
    const QRect area = item.rect.adjusted(CaptionMargin, CaptionMargin, -CaptionMargin, -CaptionMargin);
    const LaidOutRow &row = LaidOut(m_model.Result(index.row()), item.font, area.width());
    // On a selected row every part takes the selection's text colour; bold still marks the name and the hit.
    const bool selected = item.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QColor text = item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const std::array<QColor, PartCount> colours{PlaceColour, text, HitsColour, LineNumberColour, text, HitColour, text};
    QFont bold = item.font;
    bold.setBold(true);
    const int lineSpacing = QFontMetrics(item.font).lineSpacing();

    painter->save();
    painter->setClipRect(item.rect);
    for (std::size_t part = 0; part < PartCount; ++part) {
        if (row.Parts[part].text().isEmpty())
            continue;
        painter->setFont(IsBold(part) ? bold : item.font);
        painter->setPen(selected ? text : colours[part]);
        // Parts from the line number on are drawn one line lower.
        const int top = area.top() + (part >= LineNumberPart ? lineSpacing : 0);
        painter->drawStaticText(QPoint(area.left() + row.Left[part], top), row.Parts[part]);
    }
    painter->restore();
}

QSize TipSearchResultDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index) // every row has the room of two lines, so that the list may take them as uniform
    return {option.rect.width(), 2 * option.fontMetrics.lineSpacing() + 2 * CaptionMargin + 2};
}

void TipSearchResultList::SetEmptyText(const QString &text)
{
    if (text == m_emptyText)
        return;
    m_emptyText = text;
    viewport()->update();
}

void TipSearchResultList::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    // Drawn only when a text is set and the model has no rows.
    if (m_emptyText.isEmpty() || (model() != nullptr && model()->rowCount(rootIndex()) > 0))
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    // The text begins two text heights down, with one on each side.
    const int margin = 2 * fontMetrics().height();
    painter.drawText(viewport()->rect().adjusted(margin / 2, margin, -margin / 2, 0),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_emptyText);
}
