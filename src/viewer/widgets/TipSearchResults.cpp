#include "viewer/widgets/TipSearchResults.h"

#include "controls/HtmlSubset.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace {

// The line's indentation is no use in a narrow list.
QString LeftTrimmed(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

} // namespace

QString TipSearchResultCaption(const TipSearchResult &result)
{
    QString caption =
        QStringLiteral(R"(<FONT color="#606060">%1 / %2 / </FONT><B>%3</B> <FONT color="#804040">(%4)</FONT>)")
            .arg(result.Language.toHtmlEscaped(), result.Category.toHtmlEscaped(), result.Name().toHtmlEscaped(),
                 QString::number(result.Hits));
    if (result.Line < 0)
        return caption;
    const QString &text = result.LineText;
    const qsizetype hit = qBound(qsizetype(0), qsizetype(result.LineTextHit), text.size());
    const qsizetype length = qBound(qsizetype(0), qsizetype(result.Length), text.size() - hit);
    caption += QStringLiteral(R"(<br><FONT color="#206040">%1:</FONT> %2<FONT color="#C00000"><B>%3</B></FONT>%4)")
                   .arg(QString::number(result.Line + 1), LeftTrimmed(text.left(hit)).toHtmlEscaped(),
                        text.mid(hit, length).toHtmlEscaped(), text.mid(hit + length).toHtmlEscaped());
    return caption;
}

void TipSearchResultModel::Clear()
{
    beginResetModel();
    m_results.clear();
    endResetModel();
}

void TipSearchResultModel::Merge(const QList<TipSearchResult> &batch)
{
    if (batch.isEmpty())
        return;
    // A reset is cheaper than moving rows one by one, and the view keeps its current row by number.
    beginResetModel();
    const auto middle = std::ptrdiff_t(m_results.size());
    m_results.insert(m_results.end(), batch.cbegin(), batch.cend());
    std::inplace_merge(m_results.begin(), m_results.begin() + middle, m_results.end(), TipSearchRankLess);
    endResetModel();
}

int TipSearchResultModel::RowOfPath(const QString &path) const
{
    for (std::size_t row = 0; row < m_results.size(); ++row) {
        if (m_results[row].Path() == path)
            return int(row);
    }
    return -1;
}

int TipSearchResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_results.size());
}

QVariant TipSearchResultModel::data(const QModelIndex &index, int role) const
{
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

namespace {

constexpr int CaptionMargin = 3;

} // namespace

void TipSearchResultDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString caption = item.text;
    item.text.clear();
    const QWidget *view = item.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view); // the row and its selection

    QTextDocument document;
    document.setDocumentMargin(CaptionMargin);
    document.setDefaultFont(item.font);
    QTextOption noWrap;
    noWrap.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(noWrap);
    document.setHtml(HtmlSubsetToRichText(caption));
    painter->save();
    painter->setClipRect(item.rect);
    painter->translate(item.rect.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = item.palette;
    document.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize TipSearchResultDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index) // every row has the room of two lines, so that the list may take them as uniform
    return {option.rect.width(), 2 * option.fontMetrics.lineSpacing() + 2 * CaptionMargin + 2};
}
