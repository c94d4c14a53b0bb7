#pragma once

#include <QCache>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QTextDocument;

/// Draws each item's display text as an HTML-subset caption (HtmlSubsetToRichText), beside the item's icon.
/// The selection is a soft frame behind the caption that keeps the caption's own colours and stays visible
/// while the view has no focus.
class HtmlItemDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HtmlItemDelegate)

public:
    explicit HtmlItemDelegate(QObject *parent = nullptr);
    ~HtmlItemDelegate() override;

    /// A fixed item height in pixels; 0 (the default) fits each item to its caption.
    void SetItemHeight(int height) { m_itemHeight = height; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QTextDocument *Document(const QString &caption, const QFont &font) const;

    int m_itemHeight = 0;
    // Translating and laying out a caption costs more than drawing it; scrolling repaints the same few.
    mutable QCache<QString, QTextDocument> m_documents{2000};
};

/// Gives `view` an HtmlItemDelegate (owned by the view) with `itemHeight` and keeps the style's selection out of
/// a tree's indentation, where it would show beside the delegate's frame. Returns the delegate.
HtmlItemDelegate *UseHtmlCaptions(QAbstractItemView *view, int itemHeight = 0);
