#pragma once

#include "viewer/TipSearch.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <vector>

/// The two lines a result shows, as an HTML-subset caption: language / category / name and the number of hits,
/// then the first matching line with the hit marked.
QString TipSearchResultCaption(const TipSearchResult &result);

// The results of one search in rank order, as its batches arrive.
class TipSearchResultModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipSearchResultModel)

public:
    using QAbstractListModel::QAbstractListModel;

    void Clear();
    /// Merges a batch that is itself in rank order.
    void Merge(const QList<TipSearchResult> &batch);
    const TipSearchResult &Result(int row) const { return m_results[std::size_t(row)]; }
    /// -1 when no result has this path.
    int RowOfPath(const QString &path) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::vector<TipSearchResult> m_results;
};

// Draws a result's caption on its two lines, cut at the list's edge rather than wrapped.
class TipSearchResultDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipSearchResultDelegate)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
