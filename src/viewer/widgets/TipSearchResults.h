#pragma once

#include "viewer/TipSearch.h"
#include "viewer/TipSearchRanking.h"

#include <QAbstractListModel>
#include <QFont>
#include <QHash>
#include <QListView>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <array>

/// The two lines a result shows, as an HTML-subset caption: language / category / name and the number of hits,
/// then the first matching line with the hit marked.
QString TipSearchResultCaption(const TipSearchResult &result);

// The results of one search in rank order, as its batches arrive. A batch goes in as inserted rows, so that a
// view keeps its current row, selection and scroll position while more results come in.
class TipSearchResultModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipSearchResultModel)

public:
    using QAbstractListModel::QAbstractListModel;

    void Clear();
    /// Adds a batch, in any order, where each of its results ranks.
    void Merge(const QList<TipSearchResult> &batch);
    const TipSearchResult &Result(int row) const { return m_results.At(row); }
    /// The row of the result with the path (and rank) of `result`; -1 when it is not in the list.
    int RowOf(const TipSearchResult &result) const { return m_results.RowOf(result); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    TipSearchRanking m_results;
};

// Draws a result on its two lines, fitted to the list's width (FitTipSearchResult) rather than wrapped. The
// parts of each row are laid out once for its width and kept, as the list repaints many times while a search
// delivers its results.
class TipSearchResultDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipSearchResultDelegate)

public:
    TipSearchResultDelegate(const TipSearchResultModel &model, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    static constexpr std::size_t PartCount = 7;
    struct LaidOutRow
    {
        int Width = -1;
        QFont Font;
        std::array<QStaticText, PartCount> Parts;
        std::array<int, PartCount> Left{};
    };

    const LaidOutRow &LaidOut(const TipSearchResult &result, const QFont &font, int width) const;

    const TipSearchResultModel &m_model;
    // By the result, which keeps its place in the model until the model is reset.
    mutable QHash<const TipSearchResult *, LaidOutRow> m_rows;
};

// The list of results; while it is empty it can say why ("No tips found").
class TipSearchResultList final : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipSearchResultList)

public:
    using QListView::QListView;

    /// Shown in the empty list; an empty text shows nothing.
    void SetEmptyText(const QString &text);
    QString EmptyText() const { return m_emptyText; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_emptyText;
};
