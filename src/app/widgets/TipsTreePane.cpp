/*
 * Shows the tips tree, with a folder caption and a search panel above it, and reports the entries
 * the user picks. Every rebuild goes through Show: it records which languages and categories are
 * expanded and the top row, swaps in the new tree, restores both, and then increments m_build.
 * Chosen entries leave only through EntryChosen; after opening one, the owner calls MarkOpened.
 * The stored node number and build then let ChooseCurrent ignore a second choice of the already
 * open tip. m_readAt marks when the tree was read and is used up by the first
 * FoldersChangedSinceRead.
 */
#include "app/widgets/TipsTreePane.h"

#include "archive/ArchivePaths.h"
#include "archive/FileNames.h"
#include "archive/TipsTreeModel.h"
#include "archive/TipsTreePrefetch.h"
#include "archive/TipsTreeRescan.h"
#include "controls/widgets/HtmlItemDelegate.h"
#include "localization/MessageTable.h"
#include "viewer/TipHeader.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Two trees match when they have the same folder and the same level and name for every node, in
// the same order. The first difference ends the comparison.
bool SameTree(const TipsTree &a, const TipsTree &b)
{
    if (a.Size() != b.Size() || a.TipsFolder() != b.TipsFolder())
        return false;
    for (int node = 0; node < a.Size(); ++node) {
        if (a.Level(node) != b.Level(node) || a.Name(node) != b.Name(node))
            return false;
    }
    return true;
}

} // namespace

TipsTreePane::TipsTreePane(const ArchivePaths &paths, const MessageTable &messages, QWidget *parent)
    : QWidget(parent), m_paths(paths), m_messages(messages)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("HT_Tree"));
    m_folderLabel->setTextFormat(Qt::RichText);
    m_folderLabel->setContentsMargins(6, 0, 6, 0);
    m_folderLabel->setFixedHeight(18);
    layout->addWidget(m_folderLabel);
    m_searchPanel = new TipSearchPanel(messages, this);
    layout->addWidget(m_searchPanel);
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("TreeTips"));
    m_tree->setMinimumWidth(30);
    m_tree->setFont(
        QFont(QStringList{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")}, 9));
    m_tree->setHeaderHidden(true);
    m_tree->setIndentation(19);
    m_tree->setUniformRowHeights(true);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_tree, 1);

    m_model = new TipsTreeModel(this);
    m_tree->setModel(m_model);
    UseHtmlCaptions(m_tree, 16);
    m_tree->setDragEnabled(true);

    // ChooseCurrent(true) drops clicks that land outside any row.
    connect(m_tree, &QTreeView::clicked, this, [this] { ChooseCurrent(true); });
    // Moving through the tree with the keys opens the entry too, so that every command acts on the entry
    // the user sees selected.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // Only changes the user makes with the keys count here. Code that moves the current row
        // itself calls ChooseCurrent on its own.
        if (m_tree->hasFocus())
            ChooseCurrent(false);
    });
    connect(m_tree, &QWidget::customContextMenuRequested, this, &TipsTreePane::ShowContextMenu);
}

TipsTreePane::~TipsTreePane() = default;

bool TipsTreePane::IsEmpty() const
{
    return m_model->Tree().Size() == 0;
}

void TipsTreePane::UsePrefetch(std::unique_ptr<TipsTreePrefetch> prefetch)
{
    // The prefetch is held until the next Rebuild, which uses or discards it.
    m_prefetch = std::move(prefetch);
}

void TipsTreePane::Rebuild(const QStringList &changedListings, const QString &renamedFrom, const QString &renamedTo)
{
    // When only some listings changed and the model already shows this tips folder, only those
    // folders are rescanned.
    const bool narrowed = !changedListings.isEmpty() && m_model->Tree().TipsFolder() == m_paths.TipsFolder;
    // Moved out so that any Rebuild uses the prefetch at most once, even when it takes the
    // narrowed path or the prefetch belongs to another folder.
    const std::unique_ptr<TipsTreePrefetch> prefetch = std::move(m_prefetch);
    if (narrowed) {
        Show(RescanTipsFolders(m_model->Tree(), changedListings), renamedFrom, renamedTo);
    } else if (prefetch && prefetch->TipsFolder() == m_paths.TipsFolder) {
        // The read time is taken from when the prefetch started, so changes made while it ran
        // still count as later than the read.
        m_readAt = prefetch->Started();
        Show(prefetch->Take(), renamedFrom, renamedTo);
    } else {
        // Stamped before the scan, so a change made during the scan counts as later than the read.
        m_readAt = QDateTime::currentDateTimeUtc();
        Show(ScanTipsFolder(m_paths.TipsFolder), renamedFrom, renamedTo);
    }
}

void TipsTreePane::Show(TipsTree tree, const QString &renamedFrom, const QString &renamedTo)
{
    // The shape must be taken from the old model before SetTree replaces it.
    TreeShape shape = CaptureShape();
    m_model->SetTree(std::move(tree));
    RestoreShape(std::move(shape), renamedFrom, renamedTo);
    // Node numbers stored for the open tip are only meaningful within the build they were recorded
    // in.
    ++m_build;
    emit StatusText(CountsText());
    emit Rebuilt();
}

QString TipsTreePane::CountsText() const
{
    return TreeStatusText(m_messages, m_model->LanguageCount(), m_model->TipCount());
}

TipsTreePane::TreeShape TipsTreePane::CaptureShape() const
{
    // Only languages and categories can be expanded; the tips are never visited.
    TreeShape shape;
    // Only the two top levels are walked, because only languages and categories can be expanded.
    for (int language = 0; language < m_model->rowCount(); ++language) {
        const QModelIndex languageIndex = m_model->index(language, 0);
        if (m_tree->isExpanded(languageIndex))
            shape.Expanded.append(languageIndex.data(TipsTreeModel::PathRole).toString());
        for (int category = 0; category < m_model->rowCount(languageIndex); ++category) {
            const QModelIndex categoryIndex = m_model->index(category, 0, languageIndex);
            if (m_tree->isExpanded(categoryIndex))
                shape.Expanded.append(categoryIndex.data(TipsTreeModel::PathRole).toString());
        }
    }
    // At scroll position zero, no top row is recorded.
    if (m_tree->verticalScrollBar()->value() > 0)
        shape.TopPath = m_tree->indexAt(QPoint(1, 1)).data(TipsTreeModel::PathRole).toString();
    return shape;
}

void TipsTreePane::RestoreShape(TreeShape shape, const QString &renamedFrom, const QString &renamedTo)
{
    // A folder that was given a new name, or moved to another language, keeps its expansion and that of
    // its categories under the new path.
    const bool renamed = renamedFrom.endsWith(QLatin1Char('/')) && renamedTo.endsWith(QLatin1Char('/')) &&
                         renamedFrom != renamedTo &&
                         renamedFrom.count(QLatin1Char('/')) == renamedTo.count(QLatin1Char('/')) &&
                         !m_model->IndexOfPath(renamedFrom, Qt::CaseSensitive).isValid();
    QSet<QString> expanded;
    for (QString &path : shape.Expanded) {
        // For a rename from "en/Old/" to "en/New/", the saved path "en/Old/Misc/" becomes
        // "en/New/Misc/".
        if (renamed && path.startsWith(renamedFrom))
            path = renamedTo + path.mid(renamedFrom.size());
        expanded.insert(path);
    }
    // Each path is removed from the set when it is found, and both loops stop once nothing is left
    // to expand.
    for (int language = 0; language < m_model->rowCount() && !expanded.isEmpty(); ++language) {
        const QModelIndex languageIndex = m_model->index(language, 0);
        if (expanded.remove(languageIndex.data(TipsTreeModel::PathRole).toString()))
            m_tree->expand(languageIndex);
        for (int category = 0; category < m_model->rowCount(languageIndex) && !expanded.isEmpty(); ++category) {
            const QModelIndex categoryIndex = m_model->index(category, 0, languageIndex);
            if (expanded.remove(categoryIndex.data(TipsTreeModel::PathRole).toString()))
                m_tree->expand(categoryIndex);
        }
    }
    // The rows shown stay where they were while the top one still exists.
    const QModelIndex top = m_model->IndexOfPath(shape.TopPath, Qt::CaseSensitive);
    // If the top row no longer exists, the scroll position is left as the new model put it.
    if (top.isValid())
        m_tree->scrollTo(top, QAbstractItemView::PositionAtTop);
}

void TipsTreePane::SelectIndex(const QModelIndex &index)
{
    // Every ancestor is expanded first so that the row can be shown and scrolled to.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_tree->expand(parent);
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
}

void TipsTreePane::RebuildOn(QString path, const QStringList &changedListings)
{
    const QString selected = m_model->data(m_tree->currentIndex(), TipsTreeModel::PathRole).toString();
    if (path.isEmpty())
        path = selected;
    // The selected path and the target path go to Rebuild as the rename pair. If the selected
    // folder was renamed to path, its expansion carries over; if path was empty, the two are equal
    // and nothing is carried.
    Rebuild(changedListings, selected, path);
    // The lookup ignores case here, unlike most lookups in this pane.
    const QModelIndex found = m_model->IndexOfPath(path, Qt::CaseInsensitive);
    if (!found.isValid()) {
        m_opened = {};
        emit SelectionLost();
        return;
    }
    m_tree->expand(found);
    SelectIndex(found);
    // Pending events other than user input, such as repaints after the scroll, run before the
    // entry is chosen.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ChooseCurrent(false);
}

void TipsTreePane::ShowTipsFolder()
{
    // The tree is rebuilt only when the tips folder differs from the one last shown. After that
    // the first row is selected and chosen, or an empty entry is chosen if the tree is empty.
    if (m_builtFrom != m_paths.TipsFolder) {
        Rebuild();
        if (m_model->rowCount() > 0)
            m_tree->setCurrentIndex(m_model->index(0, 0));
        ChooseCurrent(false);
    }
    m_builtFrom = m_paths.TipsFolder;
    // Focus is given only to a visible tree.
    if (m_tree->isVisible())
        m_tree->setFocus();
}

void TipsTreePane::RefreshFromDisk(const QStringList &changedFolders)
{
    const QString selected = m_model->data(m_tree->currentIndex(), TipsTreeModel::PathRole).toString();
    const bool incremental = !changedFolders.isEmpty() && m_model->Tree().TipsFolder() == m_paths.TipsFolder;
    TipsTree tree =
        incremental ? RescanTipsFolders(m_model->Tree(), changedFolders) : ScanTipsFolder(m_paths.TipsFolder);
    // A tip written in place (the program's own saves too) leaves the listing as it was: the view, its selection
    // and the search results shown stay untouched.
    if (SameTree(tree, m_model->Tree()))
        return;
    // No rename is passed, so expansion is kept only for paths that still exist.
    Show(std::move(tree));
    if (selected.isEmpty())
        return;
    const QModelIndex found = m_model->IndexOfPath(selected, Qt::CaseSensitive);
    if (!found.isValid()) {
        // An open tip that went away stays in the editor (the bar says so); anything else is deselected.
        if (m_opened.Level != 2) {
            m_opened = {};
            emit SelectionLost();
        }
        return;
    }
    // The node and build are updated before setCurrentIndex below. The currentChanged it triggers
    // then meets ChooseCurrent's open-tip check and does not reopen the tip.
    if (m_opened.Level == 2 && selected == m_opened.Path) {
        // The same tip under a new node: selecting it again neither reloads it nor asks anything.
        m_openedNode = m_model->NodeNumber(found);
        m_openedBuild = m_build;
    }
    m_tree->setCurrentIndex(found);
}

QStringList TipsTreePane::FoldersChangedSinceRead(const QString &watchedFolder)
{
    // std::exchange clears m_readAt, so a second call returns nothing until the tree is read
    // again. A tree from another folder also gives nothing.
    if (m_model->Tree().TipsFolder() != watchedFolder || !m_readAt.isValid())
        return {};
    return FoldersChangedSince(m_model->Tree(), std::exchange(m_readAt, QDateTime()));
}

TreeEntry TipsTreePane::EntryOf(const QString &path) const
{
    return EntryAt(m_model->IndexOfPath(path, Qt::CaseSensitive));
}

TreeEntry TipsTreePane::EntryAt(const QModelIndex &index) const
{
    const int node = m_model->NodeNumber(index);
    // An invalid index has no node and gives an empty entry.
    if (node < 0)
        return {};
    TreeEntry entry{m_model->Tree().Level(node), m_model->Tree().Path(node), {}, node};
    // For a category, CategoryTips lists the paths of its child rows in row order.
    if (entry.Level == 1) {
        for (int row = 0; row < m_model->rowCount(index); ++row)
            entry.CategoryTips << m_model->index(row, 0, index).data(TipsTreeModel::PathRole).toString();
    }
    return entry;
}

void TipsTreePane::ChooseCurrent(bool fromMouse)
{
    // A mouse choice counts only when the cursor is over a row, so a click or right click on empty
    // space chooses nothing.
    if (fromMouse && !m_tree->indexAt(m_tree->viewport()->mapFromGlobal(QCursor::pos())).isValid())
        return;
    // The row chosen, also where two entries share a path without regard to case.
    const TreeEntry entry = EntryAt(m_tree->currentIndex());
    // Clicking the open tip again neither reloads it nor asks anything.
    if (entry.Level == 2 && m_opened.Level == 2 && entry.Node == m_openedNode && m_openedBuild == m_build)
        return;
    emit EntryChosen(entry);
}

void TipsTreePane::MarkOpened(const TreeEntry &entry)
{
    m_opened = entry;
    m_openedNode = entry.Node;
    m_openedBuild = m_build;
}

void TipsTreePane::ReturnTo(const QString &openPath)
{
    // The edits stay, and so does the tip they belong to: the tree goes back to it once the view has finished
    // moving to the entry the user chose (moving back from within that move leaves the old row painted).
    const QModelIndex open = m_model->IndexOfPath(openPath, Qt::CaseSensitive);
    // If the open tip is no longer in the tree, the current row's node is recorded instead.
    // Re-choosing that row is then treated as the open tip.
    m_openedNode = m_model->NodeNumber(open.isValid() ? open : m_tree->currentIndex());
    m_openedBuild = m_build;
    if (!open.isValid())
        return;
    // The persistent index follows model changes. The lambda selects the tip only if it still
    // exists and nothing else was marked opened in the meantime.
    QTimer::singleShot(0, this, [this, tip = QPersistentModelIndex(open)] {
        if (tip.isValid() && m_model->NodeNumber(tip) == m_openedNode)
            SelectIndex(tip);
    });
}

bool TipsTreePane::Choose(const QString &path)
{
    const QModelIndex found = m_model->IndexOfPath(path, Qt::CaseSensitive);
    // A path that is not in the tree gives false, and the selection is left as it was.
    if (!found.isValid())
        return false;
    SelectIndex(found);
    ChooseCurrent(false);
    return true;
}

void TipsTreePane::Reopen(const QString &path)
{
    if (KindOfEntry(path) == EntryKind::Missing)
        return;
    const QModelIndex found = m_model->IndexOfPath(path, Qt::CaseSensitive);
    if (!found.isValid())
        return;
    if (m_tree->isVisible())
        m_tree->setFocus();
    SelectIndex(found);
    // Unlike Choose, the found entry is also expanded.
    m_tree->expand(found);
    ChooseCurrent(false);
}

void TipsTreePane::ShowContextMenu(const QPoint &position)
{
    // A right click selects the entry under the mouse before the menu opens (also over empty space).
    const QModelIndex under = m_tree->indexAt(position);
    // Over empty space the current row stays, and ChooseCurrent(true) then does nothing, but the
    // menu still opens.
    if (under.isValid())
        m_tree->setCurrentIndex(under);
    ChooseCurrent(true);
    emit MenuRequested(m_tree->viewport()->mapToGlobal(position));
}

void TipsTreePane::ShowFolder(const QString &folder)
{
    // The text is escaped because the label shows rich text.
    m_folderLabel->setText(PathLabelText(folder, m_paths.TipsFolder).toHtmlEscaped());
}

void TipsTreePane::SetAvailable(bool available)
{
    // Only the tree is disabled; the caption and search panel keep their state.
    m_tree->setEnabled(available);
}
