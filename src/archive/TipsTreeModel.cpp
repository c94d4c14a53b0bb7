/*
 * Presents a TipsTree to Qt views as a one-column item model whose internal index id is the tree's
 * node number. SetTree works out, once per tree, each node's parent, its row and a flat table of
 * children grouped by parent, so that index, parent and rowCount are lookups. The invisible root
 * has the slot number equal to the tree's size. Whether an entry leads out of the archive is
 * worked out when first asked and cached per node until the next SetTree.
 */
#include "archive/TipsTreeModel.h"

#include "archive/ArchiveBounds.h"
#include "archive/FileNames.h"

#include <QFileInfo>

TipsTreeModel::TipsTreeModel(QObject *parent) : QAbstractItemModel(parent)
{
    // Two zeros let ChildCount of the root slot (0 while the tree is empty) give 0 before any
    // SetTree.
    m_firstChild = {0, 0};
}

void TipsTreeModel::SetTree(TipsTree tree)
{
    beginResetModel();
    m_tree = std::move(tree);
    const int count = m_tree.Size();
    const int root = count;

    std::vector<int> childCounts(count + 1, 0);
    m_parent.assign(count, root);
    m_row.assign(count, 0);
    for (int node = 0; node < count; ++node) {
        const int parentNode = m_tree.Parent(node) < 0 ? root : m_tree.Parent(node);
        m_parent[node] = parentNode;
        // In tree order, a node's row is the number of its parent's children counted so far.
        m_row[node] = childCounts[parentNode]++;
    }
    // Prefix sums over the node slots and the root. Example with language 0, category 1, tip 2:
    // root is 3, childCounts is {1, 1, 0, 1}, m_firstChild is {0, 1, 2, 2, 3} and m_children is
    // {1, 2, 0}.
    m_firstChild.assign(count + 2, 0);
    for (int slot = 0; slot <= count; ++slot)
        m_firstChild[slot + 1] = m_firstChild[slot] + childCounts[slot];
    m_children.assign(count, 0);
    for (int node = 0; node < count; ++node)
        m_children[m_firstChild[m_parent[node]] + m_row[node]] = node;
    // Cached answers describe the old tree's node numbers, so all are cleared.
    m_outside.assign(count, 0);
    endResetModel();
}

QModelIndex TipsTreeModel::IndexOfPath(const QString &path, Qt::CaseSensitivity sensitivity) const
{
    if (path.isEmpty())
        return {};
    const int count = m_tree.Size();
    // Both passes test every node in turn, so a lookup costs a walk over the whole tree.
    for (int node = 0; node < count; ++node) {
        if (m_tree.PathEquals(node, path, Qt::CaseSensitive))
            return IndexOfNode(node);
    }
    if (sensitivity == Qt::CaseInsensitive) {
        for (int node = 0; node < count; ++node) {
            if (m_tree.PathEquals(node, path, Qt::CaseInsensitive))
                return IndexOfNode(node);
        }
    }
    return {};
}

QModelIndex TipsTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    const int parentNode = parent.isValid() ? NodeNumber(parent) : RootSlot();
    if (parentNode < 0 || row >= ChildCount(parentNode))
        return {};
    return createIndex(row, 0, quintptr(m_children[m_firstChild[parentNode] + row]));
}

QModelIndex TipsTreeModel::parent(const QModelIndex &child) const
{
    const int node = NodeNumber(child);
    if (node < 0)
        return {};
    // For a language this is the root slot, which IndexOfNode turns into the invalid index Qt
    // expects as a top-level parent.
    return IndexOfNode(m_parent[node]);
}

int TipsTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const int node = parent.isValid() ? NodeNumber(parent) : RootSlot();
    return node < 0 ? 0 : ChildCount(node);
}

int TipsTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool TipsTreeModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant TipsTreeModel::data(const QModelIndex &index, int role) const
{
    const int node = NodeNumber(index);
    if (node < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // A link out of the archive is marked where the user looks, not only in its tool tip.
        return LeadsOutside(node) ? QStringLiteral("\u2197 ") + m_tree.Caption(node) : m_tree.Caption(node);
    case LevelRole:
        return m_tree.Level(node);
    case PathRole:
        return m_tree.Path(node);
    case NameRole:
    case Qt::AccessibleTextRole:
        return m_tree.VisibleName(node);
    case OutsideRole:
        return LeadsOutside(node);
    case Qt::ToolTipRole:
        // The caption hides a tip's extension, and a narrow tree cuts long names; a link out of the archive
        // says where it leads, so that the user sees why the entry is read-only.
        if (LeadsOutside(node))
            return VisibleFileName(m_tree.Name(node)) + QStringLiteral(" \u2192 ") +
                   VisibleFileName(QFileInfo(m_tree.Path(node)).canonicalFilePath());
        return VisibleFileName(m_tree.Name(node));
    default:
        return {};
    }
}

Qt::ItemFlags TipsTreeModel::flags(const QModelIndex &index) const
{
    const int node = NodeNumber(index);
    if (node < 0)
        return Qt::NoItemFlags;
    // Languages can be neither dragged nor dropped on.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only tips are dragged, and only onto categories; a link out of the archive is read-only.
    if (m_tree.Level(node) == 2 && LeadsOutside(node))
        flags |= Qt::ItemNeverHasChildren;
    else if (m_tree.Level(node) == 2)
        flags |= Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    else if (m_tree.Level(node) == 1)
        flags |= Qt::ItemIsDropEnabled;
    return flags;
}

QModelIndexList TipsTreeModel::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                     Qt::MatchFlags flags) const
{
    // The display role holds HTML markup, so searches in it are made against the plain names
    // instead.
    return QAbstractItemModel::match(start, role == Qt::DisplayRole ? int(NameRole) : role, value, hits, flags);
}

int TipsTreeModel::NodeNumber(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    const quintptr node = index.internalId();
    // An id past the end of the current tree gives -1.
    return node < quintptr(m_tree.Size()) ? int(node) : -1;
}

QModelIndex TipsTreeModel::IndexOfNode(int node) const
{
    if (node < 0 || node >= RootSlot())
        return {};
    return createIndex(m_row[node], 0, quintptr(node));
}

bool TipsTreeModel::LeadsOutside(int node) const
{
    if (m_outside[node] == 0) {
        const QString root = m_tree.TipsFolder();
        const int parentNode = m_tree.Parent(node);
        // Below a link that leads outside, everything does.
        const bool outside = (parentNode >= 0 && LeadsOutside(parentNode)) || ::LeadsOutside(root, m_tree.Path(node));
        m_outside[node] = outside ? 2 : 1;
    }
    return m_outside[node] == 2;
}
