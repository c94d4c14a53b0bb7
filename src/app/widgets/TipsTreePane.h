#pragma once

#include "app/widgets/TreeEntry.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <memory>

class MessageTable;
class QLabel;
class QModelIndex;
class QTreeView;
class TipSearchPanel;
class TipsTree;
class TipsTreeModel;
class TipsTreePrefetch;
struct ArchivePaths;

/// The tips tree beside the editor: the view and its model, the archive read ahead while the window is built,
/// the folder label above it and the search field it hosts. It reads the archive and keeps the tree's shape
/// (expanded folders, the rows in view) across every read; it tells which entry the user chose and never opens
/// one itself.
class TipsTreePane final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipsTreePane)

public:
    TipsTreePane(const ArchivePaths &paths, const MessageTable &messages, QWidget *parent = nullptr);
    ~TipsTreePane() override;

    QTreeView *View() const { return m_tree; }
    TipsTreeModel *Model() const { return m_model; }
    TipSearchPanel *SearchPanel() const { return m_searchPanel; }
    bool IsEmpty() const;

    /// The archive read ahead on a thread of its own; the first full read of the tree takes it.
    void UsePrefetch(std::unique_ptr<TipsTreePrefetch> prefetch);
    /// Reads the whole archive again, or only `changedListings` when a command names them. renamedFrom /
    /// renamedTo: the folder selected before a command and the entry it ends on; when the first has gone, its
    /// expansion moves to the second.
    void Rebuild(const QStringList &changedListings = {}, const QString &renamedFrom = {},
                 const QString &renamedTo = {});
    /// Reads the archive again and chooses `path` (the entry selected when empty), as a command that made or
    /// renamed it needs.
    void RebuildOn(QString path, const QStringList &changedListings = {});
    /// The first time the tips page shows a tips folder: read it and choose its first entry.
    void ShowTipsFolder();
    /// Changes other programs made: reads `changedFolders` again (everything when empty) and keeps the
    /// selection where it still exists.
    void RefreshFromDisk(const QStringList &changedFolders);
    /// The folders whose listing changed since the shown tree was read, once; empty when it is not known.
    QStringList FoldersChangedSinceRead(const QString &watchedFolder);

    /// Selects `path` and chooses it, as a click does; false when the tree has no such entry.
    bool Choose(const QString &path);
    /// The last tip of the former session, selected and opened when it is still in the tree.
    void Reopen(const QString &path);
    /// Chooses the selected entry, as a click (`fromMouse`) or a key does.
    void ChooseCurrent(bool fromMouse);
    /// The user's choice was taken: the entry is the one the tree has open.
    void MarkOpened(const TreeEntry &entry);
    /// The choice was refused (the edits of the open tip stay): the tree goes back to `openPath`.
    void ReturnTo(const QString &openPath);
    /// The entry at `path` as it is now, the category's tips filled in; level -1 when it has gone.
    TreeEntry EntryOf(const QString &path) const;

    /// The folder of the open entry, above the tree.
    void ShowFolder(const QString &folder);
    void SetAvailable(bool available);
    /// The counts of languages and tips, for the status line.
    QString CountsText() const;

signals:
    /// The user chose an entry other than the one open.
    void EntryChosen(const TreeEntry &entry);
    /// The selected entry has gone from the tree (the open tip's edits stay with it).
    void SelectionLost();
    /// A right click on the tree, after it chose the entry under the mouse.
    void MenuRequested(const QPoint &globalPosition);
    /// A new tree is shown: the results and lists built on the former one are stale.
    void Rebuilt();
    void StatusText(const QString &html);

private:
    struct TreeShape
    {
        QStringList Expanded;
        QString TopPath;
    };
    TreeShape CaptureShape() const;
    void RestoreShape(TreeShape shape, const QString &renamedFrom, const QString &renamedTo);
    void Show(TipsTree tree, const QString &renamedFrom = {}, const QString &renamedTo = {});
    void SelectIndex(const QModelIndex &index);
    TreeEntry EntryAt(const QModelIndex &index) const;
    void ShowContextMenu(const QPoint &position);

    const ArchivePaths &m_paths;
    const MessageTable &m_messages;
    QLabel *m_folderLabel = nullptr;
    TipSearchPanel *m_searchPanel = nullptr;
    QTreeView *m_tree = nullptr;
    TipsTreeModel *m_model = nullptr;
    std::unique_ptr<TipsTreePrefetch> m_prefetch; // the archive, read while the window is built
    QDateTime m_readAt;                           // when the shown tree's full read began
    QString m_builtFrom = QStringLiteral("none");

    // The opened node: node numbers are only comparable within one build of the tree.
    TreeEntry m_opened;
    int m_openedNode = -1;
    int m_openedBuild = -1;
    int m_build = 0;
};
