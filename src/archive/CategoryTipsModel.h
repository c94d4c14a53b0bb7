#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <vector>

class MessageTable;

// One tip of a category as the list beside the tree shows it.
struct CategoryTip
{
    QString Path;     // decoded, see FileNames.h
    QString FileName; // the whole file name, extension included
    qint64 Size = -1; // -1: the file went meanwhile
    QDateTime Modified;
};

/// The tips at `paths` with their sizes and modification times, read byte-exact.
std::vector<CategoryTip> DescribeCategoryTips(const QStringList &paths);

// The tips of the selected category as a table: full file name, size, modification time. Each column sorts
// by its value (SortRole) rather than by the text shown.
class CategoryTipsModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryTipsModel)

public:
    enum Column
    {
        NameColumn,
        SizeColumn,
        ModifiedColumn,
        ColumnCount
    };
    enum Role
    {
        SortRole = Qt::UserRole + 1, // the name without regard to case, the size in bytes, the time
        PathRole,                    // QString: the tip's path
    };

    CategoryTipsModel(const MessageTable &messages, QLocale locale, QObject *parent = nullptr);

    void SetTips(std::vector<CategoryTip> tips);
    const std::vector<CategoryTip> &Tips() const { return m_tips; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const MessageTable &m_messages;
    QLocale m_locale;
    std::vector<CategoryTip> m_tips;
};
