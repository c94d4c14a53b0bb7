/*
 * A sortable list of one category's tips. A CategoryTipsModel sits behind a QSortFilterProxyModel
 * that sorts on the model's SortRole, and the view shows the proxy, so every row index used here
 * is a sorted one. SetTips refills the model and finds the current row again by its path, because
 * row numbers change with new data and sorting. Enter and a double click both go through Open,
 * which emits the tip's path.
 */
#include "app/widgets/CategoryTips.h"

#include "archive/CategoryTipsModel.h"
#include "localization/MessageTable.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSortFilterProxyModel>

CategoryTipsView::CategoryTipsView(const MessageTable &messages, QWidget *parent)
    : QTreeView(parent), m_messages(messages)
{
    setObjectName(QStringLiteral("LV_CategoryTips"));
    m_model = new CategoryTipsModel(messages, QLocale::system(), this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_model);
    // Sorting reads SortRole rather than the shown text, so the model decides how each column
    // orders its rows.
    m_sorted->setSortRole(CategoryTipsModel::SortRole);
    setModel(m_sorted);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(true);
    sortByColumn(CategoryTipsModel::NameColumn, Qt::AscendingOrder);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(CategoryTipsModel::NameColumn, QHeaderView::Stretch);
    header()->setSectionResizeMode(CategoryTipsModel::SizeColumn, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(CategoryTipsModel::ModifiedColumn, QHeaderView::ResizeToContents);
    // A double click; Enter comes through keyPressEvent, since the style decides what "activated" means.
    connect(this, &QAbstractItemView::doubleClicked, this, &CategoryTipsView::Open);
}

void CategoryTipsView::SetTips(std::vector<CategoryTip> tips)
{
    // The language may have changed since the last time.
    setAccessibleName(m_messages.LookupMessage(QStringLiteral("Tips of the selected category")));
    // The current tip is remembered by its path, read before the model is replaced, because its
    // row number means nothing once the new tips are sorted.
    const QString current = currentIndex().data(CategoryTipsModel::PathRole).toString();
    m_model->SetTips(std::move(tips));
    // Example: if the old current path now sorts to row 3, row 3 becomes current. If that path is
    // gone (indexOf gives -1) or nothing was current, row 0 is chosen. An empty list leaves no
    // current index.
    const qsizetype row = current.isEmpty() ? -1 : ShownPaths().indexOf(current);
    if (m_sorted->rowCount() > 0)
        setCurrentIndex(m_sorted->index(row >= 0 ? int(row) : 0, 0));
}

QStringList CategoryTipsView::ShownPaths() const
{
    QStringList paths;
    // Walks the proxy, not the source model, so the paths come out in the sorted order on screen.
    for (int row = 0; row < m_sorted->rowCount(); ++row)
        paths << m_sorted->index(row, 0).data(CategoryTipsModel::PathRole).toString();
    return paths;
}

void CategoryTipsView::keyPressEvent(QKeyEvent *event)
{
    // Enter is taken here only when a row is current. Otherwise the key goes to the tree view's
    // own handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        Open(currentIndex());
        return;
    }
    QTreeView::keyPressEvent(event);
}

void CategoryTipsView::Open(const QModelIndex &index)
{
    // A double click on empty space gives an invalid index, and that emits nothing.
    if (index.isValid())
        emit OpenRequested(index.data(CategoryTipsModel::PathRole).toString());
}
