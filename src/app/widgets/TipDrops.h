#pragma once

#include "archive/TipTransfers.h"

#include <QObject>

#include <functional>

class ImageViewer;
class MessageTable;
class Prompts;
class QAction;
class QMenu;
class QModelIndex;
class QTreeView;
class TipEditor;
class TipsTreeModel;
struct ArchiveOptions;
struct ArchiveResult;
struct ArchiveSelection;

/// What the drops ask of the window that holds the tree and the editor.
struct TipDropsHost
{
    std::function<void(const QModelIndex &)> OpenEntry; // select the entry and open it, as a click does
    std::function<ArchiveOptions()> Options;
    std::function<ArchiveSelection()> Selection;
    std::function<void(const ArchiveResult &)> ApplyResult;
    std::function<QString()> OpenedPicture; // the file of the picture in the viewer
};

/// Drag and drop on the tips page: a tip dragged onto another category (copied or moved through the menu
/// PopupMenu2), files dropped from the desktop on the window, the tree or the editor, and the image viewer's
/// use of the same menu, where Copy puts the picture on the clipboard.
class TipDrops final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipDrops)

public:
    TipDrops(QWidget *window, QTreeView *tree, TipsTreeModel *model, TipEditor *editor, ImageViewer *imageViewer,
             Prompts &prompts, const MessageTable &messages, TipDropsHost host);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowDropMenu(const QPoint &globalPosition);
    void CopyPictureToClipboard();
    bool WindowDropEvent(QEvent *event);
    bool TreeDragEvent(QEvent *event);
    bool EditorDropEvent(QEvent *event);
    void DropFilesOnArchive(const QStringList &files);

    QWidget *m_window;
    QTreeView *m_tree;
    TipsTreeModel *m_model;
    TipEditor *m_editor;
    ImageViewer *m_imageViewer;
    Prompts &m_prompts;
    const MessageTable &m_messages;
    TipDropsHost m_host;
    QMenu *m_dropMenu = nullptr;
    QAction *m_copyEntry = nullptr;
    QAction *m_moveEntry = nullptr;
    QAction *m_cancelEntry = nullptr;
    PendingCopyMove m_pendingDrop;
};
