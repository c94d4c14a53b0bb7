// Drag and drop: tips dragged onto another category, and files dropped from the desktop on the window or
// on the editor.
#include "app/Settings.h"
#include "app/widgets/MainFrm.h"
#include "archive/ArchiveCommands.h"
#include "archive/TipTransfers.h"
#include "archive/TipsTreeModel.h"
#include "dialogs/Prompts.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDropEvent>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QTreeView>

namespace {

// The local files of a drop from the desktop, in the order given.
QStringList DroppedFiles(const QMimeData *data)
{
    // A missing mime payload, or one without URLs, yields an empty list. Non-local URLs are
    // skipped, so a drop made only of web links counts as no files.
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

} // namespace

void TMainForm::BuildDropMenu()
{
    // The three entries are created without text. ShowDropMenu fills in their captions each time
    // the menu opens.
    m_dropMenu = new QMenu(this);
    m_dropMenu->setObjectName(QStringLiteral("PopupMenu2"));
    m_copyEntry = m_dropMenu->addAction(QString());
    m_copyEntry->setObjectName(QStringLiteral("Copy1"));
    m_moveEntry = m_dropMenu->addAction(QString());
    m_moveEntry->setObjectName(QStringLiteral("Move1"));
    m_dropMenu->addSeparator();
    m_cancelEntry = m_dropMenu->addAction(QString());
    m_cancelEntry->setObjectName(QStringLiteral("Cancel1"));

    setAcceptDrops(true);
    m_tree->setAcceptDrops(true);
    m_tree->viewport()->setAcceptDrops(true);
    // These filters send the drag and drop events of the tree's viewport and the editor's viewport
    // to this window's eventFilter.
    m_tree->viewport()->installEventFilter(this);
    m_editor->viewport()->installEventFilter(this);
    // A right click on the image viewer opens the same menu. With no tip drop pending, Copy copies
    // the shown picture.
    m_imageViewer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_imageViewer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { ShowDropMenu(m_imageViewer->mapToGlobal(position)); });
}

void TMainForm::ShowDropMenu(const QPoint &globalPosition)
{
    const DropMenuCaptions captions = MakeDropMenuCaptions(m_messages, m_pendingDrop);
    m_copyEntry->setText(captions.Copy);
    m_moveEntry->setText(captions.Move);
    m_moveEntry->setVisible(captions.ShowMove);
    m_cancelEntry->setText(captions.Cancel);
    // The pair is taken before the menu runs: a menu closed without a choice leaves nothing pending.
    const PendingCopyMove pending = m_pendingDrop;
    // exec blocks until an entry is chosen or the menu is dismissed; dismissing it returns null.
    QAction *chosen = m_dropMenu->exec(globalPosition);
    m_pendingDrop = {};
    if (chosen == m_copyEntry || chosen == m_moveEntry) {
        // A pending pair means a tip was dropped on a category: Move moves it, Copy copies it.
        // With nothing pending the menu came from the image viewer, so Copy takes the picture.
        if (pending.IsPending()) {
            TipTransfers transfers(*m_prompts, m_messages);
            ApplyArchiveResult(transfers.CopyOrMoveTip(pending.Source, pending.Target, chosen == m_moveEntry));
        } else {
            CopyPictureToClipboard();
        }
    }
}

void TMainForm::CopyPictureToClipboard()
{
    if (!m_imageViewer->HasImage())
        return;
    // The picture is read again from the open tip's file rather than from the viewer. A file that
    // cannot be read shows the reader's own error text.
    QImageReader reader(m_settings.LastTip);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        ShowErrorMessage(*m_prompts, m_messages, reader.errorString());
        return;
    }
    QApplication::clipboard()->setImage(picture);
}

// Drag enter, move and drop events all come through here. Returning true marks the event as
// handled; returning false leaves it to normal processing.
bool TMainForm::TreeDragEvent(QEvent *event)
{
    auto *drag = static_cast<QDropEvent *>(event);
    const QModelIndex target = m_tree->indexAt(drag->position().toPoint());
    if (drag->source() != m_tree) {
        // Files from the desktop go into the archive, the entry under the mouse chosen first.
        if (DroppedFiles(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            // A drop on a blank part of the tree keeps the current selection, so the files go into
            // whichever entry was already selected.
            if (target.isValid()) {
                m_tree->setCurrentIndex(target);
                TreeTipsClick(false);
            }
            DropFilesOnArchive(DroppedFiles(drag->mimeData()));
        }
        return true;
    }
    // The dragged entry is taken to be the tree's current index, since a drag starts from the
    // entry that was pressed.
    const QModelIndex dragged = m_tree->currentIndex();
    const QString draggedPath = m_model->data(dragged, TipsTreeModel::PathRole).toString();
    const QString targetPath = m_model->data(target, TipsTreeModel::PathRole).toString();
    // A blank spot under the mouse gives level -1 and an empty path, and AnswerTipDrag decides
    // what that means.
    const int targetLevel = target.isValid() ? m_model->data(target, TipsTreeModel::LevelRole).toInt() : -1;
    const int draggedLevel = m_model->data(dragged, TipsTreeModel::LevelRole).toInt();
    if (AnswerTipDrag(draggedLevel, draggedPath, targetLevel, targetPath) != TipDragAnswer::Accept) {
        // A refused drag is still reported as handled, so the tree's own drag handling never sees
        // it.
        drag->ignore();
        return true;
    }
    // The drag always offers a copy. The real choice between copying and moving is made later in
    // the menu.
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (event->type() == QEvent::Drop) {
        m_pendingDrop = PlanTipDrop(draggedPath, targetPath);
        // The cursor position is read now because the menu opens later, from the timer.
        const QPoint at = QCursor::pos();
        m_tree->setCurrentIndex(target);
        TreeTipsClick(false);
        // The menu runs once the drag has finished, outside the drop event.
        QTimer::singleShot(0, this, [this, at] { ShowDropMenu(at); });
    }
    return true;
}

bool TMainForm::EditorDropEvent(QEvent *event)
{
    auto *dropEvent = static_cast<QDropEvent *>(event);
    const QStringList files = DroppedFiles(dropEvent->mimeData());
    if (files.isEmpty())
        return false; // plain text and the editor's own drags are the editor's
    // The drag is accepted on enter and move as well, so the cursor shows that a drop is allowed.
    dropEvent->acceptProposedAction();
    if (event->type() != QEvent::Drop)
        return true;
    // Asked after the drop has finished, so that the question is not run inside the drag.
    QTimer::singleShot(0, this, [this, files] {
        TipTransfers transfers(*m_prompts, m_messages);
        const EditorDrop drop = transfers.DropFilesOnEditor(files, CurrentArchiveOptions());
        // A cancelled question leaves the editor untouched and does not take the focus.
        if (drop.Choice == EditorDropChoice::Cancel)
            return;
        m_editor->setFocus();
        if (drop.Choice == EditorDropChoice::Insert) {
            // Insert puts the text at the caret in place of any selection, with CRLF line breaks.
            const QByteArray text = EditorDropInsertion(drop, QString(), QStringLiteral("\r\n")).toUtf8();
            m_editor->SendScintilla(QsciScintilla::SCI_REPLACESEL, static_cast<unsigned long>(0), text.constData());
            return;
        }
        // Replace clears the editor first, so the insertion is built against empty text; Append
        // builds it against the current text. In both cases the result goes at the end.
        if (drop.Choice == EditorDropChoice::Replace)
            m_editor->SendScintilla(QsciScintilla::SCI_CLEARALL);
        const QByteArray text = EditorDropInsertion(drop, m_editor->text(), QStringLiteral("\r\n")).toUtf8();
        m_editor->SendScintilla(QsciScintilla::SCI_APPENDTEXT, text.size(), text.constData());
    });
    return true;
}

void TMainForm::DropFilesOnArchive(const QStringList &files)
{
    TipTransfers transfers(*m_prompts, m_messages);
    ApplyArchiveResult(transfers.DropFilesOnArchive(files, CurrentArchiveOptions(), CurrentSelection()));
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    // The window accepts a drag only if it carries at least one local file; anything else is
    // refused.
    if (!DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // The import runs after the drop event returns, so its questions are not asked inside the
    // drag.
    QTimer::singleShot(0, this, [this, files] { DropFilesOnArchive(files); });
}
