/*
 * Draws item-view captions written in the HTML subset, through QTextDocuments built by
 * HtmlSubsetToRichText and cached by font and caption. paint lets the style draw the item without
 * text, selection or focus, then draws its own rounded selection frame and the document. sizeHint
 * measures the same cached document and adds the style's item frame. UseHtmlCaptions installs a
 * delegate parented to the view.
 */
#include "controls/widgets/HtmlItemDelegate.h"

#include "controls/HtmlSubset.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

HtmlItemDelegate::HtmlItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

HtmlItemDelegate::~HtmlItemDelegate() = default;

QTextDocument *HtmlItemDelegate::Document(const QString &caption, const QFont &font) const
{
    // The font is part of the key, so the same caption in another font gets its own layout.
    const QString key = font.key() + u'\n' + caption;
    if (QTextDocument *document = m_documents.object(key))
        return document;
    auto *document = new QTextDocument;
    document->setDocumentMargin(0);
    document->setDefaultFont(font);
    document->setHtml(HtmlSubsetToRichText(caption));
    m_documents.insert(key, document);
    return document;
}

void HtmlItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString caption = item.text;
    item.text.clear();
    const bool selected = item.state & QStyle::State_Selected;
    // The style's selection would paint over the caption's colours; this delegate frames the caption instead,
    // and that frame also marks the current row.
    const bool focused = item.state & QStyle::State_HasFocus;
    item.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    const QWidget *view = item.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);

    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
    QTextDocument *document = Document(caption, item.font);
    // A cached document can still hold a width set by an earlier paint. Resetting it to −1 turns
    // off wrapping, so idealWidth gives the caption's natural line.
    document->setTextWidth(-1);
    const QSizeF ideal(document->idealWidth(), document->size().height());
    // The layout is never narrower than the natural line, so a narrow column clips the caption
    // instead of wrapping it.
    document->setTextWidth(std::max<qreal>(ideal.width(), textRect.width()));
    const int top = textRect.top() + (textRect.height() - qRound(ideal.height())) / 2;

    painter->save();
    // Two extra pixels on the left let the selection frame start before the text.
    painter->setClipRect(textRect.adjusted(-2, 0, 0, 0));
    if (selected) {
        const bool active = focused || (view && view->hasFocus());
        // Selection colours are light, so a solid fill keeps the caption readable and the choice plain to see.
        QColor fill = item.palette.color(QPalette::Active, QPalette::Highlight);
        QColor edge = fill.darker(160);
        // Without focus on the item or on the view, the frame becomes translucent, so an inactive
        // selection stays visible but weaker.
        fill.setAlpha(active ? 255 : 150);
        edge.setAlpha(active ? 255 : 140);
        // The frame covers the caption plus 2 pixels on each side and is cut to the clip area. Its
        // edges move half a pixel inwards, so the antialiased one-pixel pen lands on whole pixels.
        const QRectF frame = QRectF(textRect.left() - 2, textRect.top(), ideal.width() + 4, textRect.height())
                                 .intersected(QRectF(textRect).adjusted(-2, 0, 0, 0))
                                 .adjusted(0.5, 0.5, -0.5, -0.5);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(edge);
        painter->setBrush(fill);
        painter->drawRoundedRect(frame, 2, 2);
    }
    painter->translate(textRect.left(), top);
    QAbstractTextDocumentLayout::PaintContext context;
    const QPalette::ColorGroup group = (item.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    context.palette = item.palette;
    // A disabled item gives the document the disabled text colour as its default.
    context.palette.setColor(QPalette::Text, item.palette.color(group, QPalette::Text));
    document->documentLayout()->draw(painter, context);
    painter->restore();
}

QSize HtmlItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QTextDocument *document = Document(item.text, item.font);
    document->setTextWidth(-1);
    const QSize caption(qCeil(document->idealWidth()), qCeil(document->size().height()));
    item.text.clear();
    const QWidget *view = item.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    // The style sizes the icon and margins; the caption takes the place of the text.
    const QSize frame = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), view);
    // The 6 pixels of extra width leave room for the selection frame around the caption. A
    // positive item height replaces the measured height; 0 or less keeps it.
    QSize size(frame.width() + caption.width() + 6, std::max(frame.height(), caption.height() + 2));
    if (m_itemHeight > 0)
        size.setHeight(m_itemHeight);
    return size;
}

HtmlItemDelegate *UseHtmlCaptions(QAbstractItemView *view, int itemHeight)
{
    auto *delegate = new HtmlItemDelegate(view);
    delegate->SetItemHeight(itemHeight);
    view->setItemDelegate(delegate);
    // Keeps the view from painting the selection over the item's decoration, which would clash
    // with the delegate's own frame.
    view->setStyleSheet(QStringLiteral("show-decoration-selected: 0;"));
    return delegate;
}
