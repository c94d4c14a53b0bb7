#pragma once

#include "archive/TipsTree.h"

#include <QAbstractItemModel>

#include <vector>

// The archive tree for a tree view, over the scanned node vector: one column, the caption as display text
// (drawn by an HTML delegate), the whole name as tool tip. An entry that leads out of the archive through a link
// says so in its tool tip and is not dragged.
class TipsTreeModel final : public QAbstractItemModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipsTreeModel)

public:
    enum Role
    {
        LevelRole = Qt::UserRole + 1, // int: 0 language, 1 category, 2 tip
        PathRole,                     // QString: the node's path, as NodePath gives it
        NameRole,                     // QString: the name as the tree shows it, without markup
        OutsideRole,                  // bool: a link that leads out of the archive, which is read-only
    };

    explicit TipsTreeModel(QObject *parent = nullptr);

    /// Replaces the whole tree (a model reset); every index taken before is invalid afterwards.
    void SetTree(TipsTree tree);
    const TipsTree &Tree() const { return m_tree; }
    int LanguageCount() const { return m_tree.LanguageCount(); }
    int TipCount() const { return m_tree.TipCount(); }

    /// The number of the tree node behind an index of this model; -1 for an invalid index.
    int NodeNumber(const QModelIndex &index) const;
    QModelIndex IndexOfNode(int node) const;

    /// The first node in tree order whose path equals `path`. Without regard to case, a node whose path
    /// matches exactly is still preferred, so that Notes.pas and notes.pas side by side are told apart.
    /// Invalid when no node matches (the entry has gone) or `path` is empty.
    QModelIndex IndexOfPath(const QString &path, Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    /// Searches of the display role (a view's type-ahead) match the names the user sees, not the captions.
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

private:
    // Children of node n are m_children[m_firstChild[n] .. m_firstChild[n + 1]); n == size() is the root.
    int ChildCount(int node) const { return m_firstChild[node + 1] - m_firstChild[node]; }
    int RootSlot() const { return m_tree.Size(); }

    TipsTree m_tree;
    std::vector<int> m_parent;     // per node: its parent node, or the root slot for a language
    std::vector<int> m_row;        // per node: its row under its parent
    std::vector<int> m_firstChild; // per node and the root, one past the end: offsets into m_children
    std::vector<int> m_children;
    // Per node, worked out when first asked: 0 not yet, 1 inside, 2 leads outside.
    mutable std::vector<char> m_outside;
    bool LeadsOutside(int node) const;
};
