#pragma once

#include <QTreeView>

#include <vector>

class CategoryTipsModel;
class MessageTable;
class QSortFilterProxyModel;
struct CategoryTip;

// The tips of the selected category in the editor's place: full file names, sizes and dates in columns that
// sort by a click on their header. Enter or a double click asks to open a tip.
class CategoryTipsView final : public QTreeView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryTipsView)

public:
    explicit CategoryTipsView(const MessageTable &messages, QWidget *parent = nullptr);

    /// Shows `tips`, keeping the user's sort order and the current tip when it is still there; otherwise the
    /// first row becomes current.
    void SetTips(std::vector<CategoryTip> tips);
    /// The paths of the rows in the order shown.
    QStringList ShownPaths() const;

signals:
    void OpenRequested(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Open(const QModelIndex &index);

    const MessageTable &m_messages;
    CategoryTipsModel *m_model = nullptr;
    QSortFilterProxyModel *m_sorted = nullptr;
};
