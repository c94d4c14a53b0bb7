/*
 * Builds the list of a category's tips and shows it as a three-column table. DescribeCategoryTips
 * reads each path's stamp into a CategoryTip. SetTips replaces the whole list at once. data
 * answers display, tooltip, alignment and sort values per column, and leaves size and time blank
 * for a tip whose stamp reports a negative size. The header texts are looked up in the message
 * table, so they follow its language.
 */
#include "archive/CategoryTipsModel.h"

#include "archive/EntryNames.h"
#include "archive/FileNames.h"
#include "localization/MessageTable.h"

std::vector<CategoryTip> DescribeCategoryTips(const QStringList &paths)
{
    std::vector<CategoryTip> tips;
    tips.reserve(size_t(paths.size()));
    for (const QString &path : paths) {
        // Only a non-negative size gets a time below; otherwise Modified stays an invalid
        // QDateTime, and the row is still listed with its name.
        const FileStamp stamp = StampOfFile(path);
        CategoryTip tip{path, PathFileName(path), stamp.Size, {}};
        if (stamp.Size >= 0)
            tip.Modified = QDateTime::fromMSecsSinceEpoch(stamp.ModifiedNanoseconds / 1'000'000);
        tips.push_back(std::move(tip));
    }
    return tips;
}

CategoryTipsModel::CategoryTipsModel(const MessageTable &messages, QLocale locale, QObject *parent)
    : QAbstractTableModel(parent), m_messages(messages), m_locale(std::move(locale))
{
}

void CategoryTipsModel::SetTips(std::vector<CategoryTip> tips)
{
    // A full reset rather than row inserts, because the list is swapped as a whole and views must
    // drop their old indexes.
    beginResetModel();
    m_tips = std::move(tips);
    endResetModel();
}

int CategoryTipsModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_tips.size());
}

int CategoryTipsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CategoryTipsModel::data(const QModelIndex &index, int role) const
{
    // The row is checked against the current list, so an index kept from before a reset yields an
    // empty value instead of reading past the vector.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CategoryTip &tip = m_tips[size_t(index.row())];
    // Answered for every column, so any cell of a row leads to its file.
    if (role == PathRole)
        return tip.Path;
    const bool gone = tip.Size < 0;
    switch (index.column()) {
    case NameColumn:
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return VisibleFileName(tip.FileName);
        if (role == SortRole)
            return tip.FileName.toCaseFolded();
        break;
    case SizeColumn:
        if (role == Qt::DisplayRole)
            return gone ? QString() : m_locale.formattedDataSize(tip.Size);
        if (role == Qt::ToolTipRole && !gone)
            return m_locale.toString(tip.Size);
        // A gone tip sorts by its size of -1, so ascending it comes before even an empty file.
        if (role == SortRole)
            return tip.Size;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case ModifiedColumn:
        if (role == Qt::DisplayRole)
            return gone ? QString() : m_locale.toString(tip.Modified, QLocale::ShortFormat);
        if (role == SortRole)
            return tip.Modified;
        break;
    default:
        break;
    }
    return {};
}

QVariant CategoryTipsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return m_messages.LookupMessage(QStringLiteral("Name"));
    case SizeColumn:
        return m_messages.LookupMessage(QStringLiteral("Size"));
    case ModifiedColumn:
        return m_messages.LookupMessage(QStringLiteral("Modified"));
    default:
        return {};
    }
}
