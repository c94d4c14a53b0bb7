#include "app/widgets/TipDrops.h"

#include "archive/ArchiveCommands.h"
#include "archive/TipsTreeModel.h"
#include "dialogs/Prompts.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QTreeView>

namespace {

// Dropped lines are ended as the tip's own lines are, so a shell script gets no CR.
QString EditorLineBreak(const QsciScintilla &editor)
{
    switch (editor.eolMode()) {
    case QsciScintilla::EolWindows:
        return QStringLiteral("\r\n");
    case QsciScintilla::EolMac:
        return QStringLiteral("\r");
    default:
        return QStringLiteral("\n");
    }
}

// The document's last character: enough to tell whether its last line is ended. text() would stop at a NUL.
QString LastCharacter(const QsciScintilla &editor)
{
    const long length = editor.SendScintilla(QsciScintilla::SCI_GETLENGTH);
    if (length == 0)
        return {};
    return QString(QChar(char(editor.SendScintilla(QsciScintilla::SCI_GETCHARAT, length - 1))));
}

// The local files of a drop from the desktop, in the order given.
QStringList DroppedFiles(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

bool IsDragEvent(const QEvent *event)
{
    const QEvent::Type type = event->type();
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

} // namespace

TipDrops::TipDrops(QWidget *window, QTreeView *tree, TipsTreeModel *model, TipEditor *editor, ImageViewer *imageViewer,
                   Prompts &prompts, const MessageTable &messages, TipDropsHost host)
    : QObject(window), m_window(window), m_tree(tree), m_model(model), m_editor(editor), m_imageViewer(imageViewer),
      m_prompts(prompts), m_messages(messages), m_host(std::move(host))
{
    // The menu belongs to the window, where language files address it by name.
    m_dropMenu = new QMenu(window);
    m_dropMenu->setObjectName(QStringLiteral("PopupMenu2"));
    m_copyEntry = m_dropMenu->addAction(QString());
    m_copyEntry->setObjectName(QStringLiteral("Copy1"));
    m_moveEntry = m_dropMenu->addAction(QString());
    m_moveEntry->setObjectName(QStringLiteral("Move1"));
    m_dropMenu->addSeparator();
    m_cancelEntry = m_dropMenu->addAction(QString());
    m_cancelEntry->setObjectName(QStringLiteral("Cancel1"));

    window->setAcceptDrops(true);
    window->installEventFilter(this);
    m_tree->setAcceptDrops(true);
    m_tree->viewport()->setAcceptDrops(true);
    m_tree->viewport()->installEventFilter(this);
    m_editor->viewport()->installEventFilter(this);
    m_imageViewer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_imageViewer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { ShowDropMenu(m_imageViewer->mapToGlobal(position)); });
}

bool TipDrops::eventFilter(QObject *watched, QEvent *event)
{
    if (!IsDragEvent(event))
        return QObject::eventFilter(watched, event);
    if (watched == m_tree->viewport())
        return TreeDragEvent(event);
    if (watched == m_editor->viewport())
        return EditorDropEvent(event);
    if (watched == m_window)
        return WindowDropEvent(event);
    return QObject::eventFilter(watched, event);
}

void TipDrops::ShowDropMenu(const QPoint &globalPosition)
{
    const DropMenuCaptions captions = MakeDropMenuCaptions(m_messages, m_pendingDrop);
    m_copyEntry->setText(captions.Copy);
    m_moveEntry->setText(captions.Move);
    m_moveEntry->setVisible(captions.ShowMove);
    m_cancelEntry->setText(captions.Cancel);
    // The pair is taken before the menu runs: a menu closed without a choice leaves nothing pending.
    const PendingCopyMove pending = m_pendingDrop;
    QAction *chosen = m_dropMenu->exec(globalPosition);
    m_pendingDrop = {};
    if (chosen == m_copyEntry || chosen == m_moveEntry) {
        if (pending.IsPending()) {
            TipTransfers transfers(m_prompts, m_messages);
            m_host.ApplyResult(transfers.CopyOrMoveTip(pending.Source, pending.Target, chosen == m_moveEntry));
        } else {
            CopyPictureToClipboard();
        }
    }
}

void TipDrops::CopyPictureToClipboard()
{
    if (!m_imageViewer->HasImage())
        return;
    QImageReader reader(m_host.OpenedPicture());
    const QImage picture = reader.read();
    if (picture.isNull()) {
        ShowErrorMessage(m_prompts, m_messages, reader.errorString());
        return;
    }
    QApplication::clipboard()->setImage(picture);
}

bool TipDrops::TreeDragEvent(QEvent *event)
{
    auto *drag = static_cast<QDropEvent *>(event);
    const QModelIndex target = m_tree->indexAt(drag->position().toPoint());
    if (drag->source() != m_tree) {
        // Files from the desktop go into the archive, the entry under the mouse chosen first.
        if (DroppedFiles(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            if (target.isValid())
                m_host.OpenEntry(target);
            DropFilesOnArchive(DroppedFiles(drag->mimeData()));
        }
        return true;
    }
    const QModelIndex dragged = m_tree->currentIndex();
    const QString draggedPath = m_model->data(dragged, TipsTreeModel::PathRole).toString();
    const QString targetPath = m_model->data(target, TipsTreeModel::PathRole).toString();
    const int targetLevel = target.isValid() ? m_model->data(target, TipsTreeModel::LevelRole).toInt() : -1;
    const int draggedLevel = m_model->data(dragged, TipsTreeModel::LevelRole).toInt();
    const TipDragAnswer answer = AnswerTipDrag(draggedLevel, draggedPath, targetLevel, targetPath);
    if (answer == TipDragAnswer::EndDrag) {
        QDrag::cancel();
        drag->ignore();
        return true;
    }
    drag->setDropAction(Qt::CopyAction);
    // A drag always enters over the dragged tip itself, where it may not drop: the enter is taken, and every
    // move decides for its own position (Qt sends no moves after a refused enter).
    if (event->type() == QEvent::DragEnter) {
        drag->accept();
        return true;
    }
    if (answer != TipDragAnswer::Accept) {
        drag->ignore();
        return true;
    }
    drag->accept();
    if (event->type() == QEvent::Drop) {
        m_pendingDrop = PlanTipDrop(draggedPath, targetPath);
        const QPoint at = QCursor::pos();
        m_host.OpenEntry(target);
        // The menu runs once the drag has finished, outside the drop event.
        QTimer::singleShot(0, this, [this, at] { ShowDropMenu(at); });
    }
    return true;
}

bool TipDrops::EditorDropEvent(QEvent *event)
{
    auto *dropEvent = static_cast<QDropEvent *>(event);
    const QStringList files = DroppedFiles(dropEvent->mimeData());
    if (files.isEmpty())
        return false; // plain text and the editor's own drags are the editor's
    dropEvent->acceptProposedAction();
    if (event->type() != QEvent::Drop)
        return true;
    // Asked after the drop has finished, so that the question is not run inside the drag.
    QTimer::singleShot(0, this, [this, files] {
        TipTransfers transfers(m_prompts, m_messages);
        const EditorDrop drop = transfers.DropFilesOnEditor(files, m_host.Options());
        if (drop.Choice == EditorDropChoice::Cancel)
            return;
        m_editor->setFocus();
        if (drop.Choice == EditorDropChoice::Insert) {
            const QByteArray text = EditorDropInsertion(drop, QString(), EditorLineBreak(*m_editor)).toUtf8();
            m_editor->SendScintilla(QsciScintilla::SCI_REPLACESEL, static_cast<unsigned long>(0), text.constData());
            return;
        }
        if (drop.Choice == EditorDropChoice::Replace)
            m_editor->SendScintilla(QsciScintilla::SCI_CLEARALL);
        const QByteArray text =
            EditorDropInsertion(drop, LastCharacter(*m_editor), EditorLineBreak(*m_editor)).toUtf8();
        m_editor->SendScintilla(QsciScintilla::SCI_APPENDTEXT, text.size(), text.constData());
    });
    return true;
}

void TipDrops::DropFilesOnArchive(const QStringList &files)
{
    TipTransfers transfers(m_prompts, m_messages);
    m_host.ApplyResult(transfers.DropFilesOnArchive(files, m_host.Options(), m_host.Selection()));
}

bool TipDrops::WindowDropEvent(QEvent *event)
{
    auto *drop = static_cast<QDropEvent *>(event);
    const QStringList files = DroppedFiles(drop->mimeData());
    if (files.isEmpty())
        return false;
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop)
        QTimer::singleShot(0, this, [this, files] { DropFilesOnArchive(files); });
    return true;
}
