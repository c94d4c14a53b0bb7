// The tips page: building the tree, opening the selected entry, reopening the last tip.
#include "app/Settings.h"
#include "app/widgets/CategoryTips.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/PanelMemo.h"
#include "app/widgets/SetupBinding.h"
#include "app/widgets/StatusLine.h"
#include "archive/ArchivePaths.h"
#include "archive/CategoryTipsModel.h"
#include "archive/FileNames.h"
#include "archive/TipsTreeModel.h"
#include "archive/TipsTreePrefetch.h"
#include "archive/TipsTreeRescan.h"
#include "dialogs/Prompts.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "localization/MessageTable.h"
#include "viewer/TipFile.h"
#include "viewer/TipHeader.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipChangedBar.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipSearchPanel.h"
#include "viewer/widgets/TipViews.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

void TMainForm::StartTreePrefetch()
{
    // Only a local archive, the folder the start computed: a network folder may not give a folder's time when
    // its listing changed.
    if (m_settings.Local)
        m_prefetch = std::make_unique<TipsTreePrefetch>(m_paths.TipsFolder);
}

void TMainForm::BuildTipsTree(const QString &renamedFrom, const QString &renamedTo, const QStringList &changedListings)
{
    const bool narrowed = !changedListings.isEmpty() && m_model->Tree().TipsFolder() == m_paths.TipsFolder;
    const std::unique_ptr<TipsTreePrefetch> prefetch = std::move(m_prefetch);
    if (narrowed) {
        ShowTree(RescanTipsFolders(m_model->Tree(), changedListings), renamedFrom, renamedTo);
    } else if (prefetch && prefetch->TipsFolder() == m_paths.TipsFolder) {
        m_treeReadAt = prefetch->Started();
        ShowTree(prefetch->Take(), renamedFrom, renamedTo);
    } else {
        m_treeReadAt = QDateTime::currentDateTimeUtc();
        ShowTree(ScanTipsFolder(m_paths.TipsFolder), renamedFrom, renamedTo);
    }
    StartArchiveWatch();
}

void TMainForm::ShowTree(TipsTree tree, const QString &renamedFrom, const QString &renamedTo)
{
    TreeShape shape = CaptureTreeShape();
    m_model->SetTree(std::move(tree));
    RestoreTreeShape(std::move(shape), renamedFrom, renamedTo);
    ++m_treeBuild;
    m_statusLine->SetPanelText(0, TreeStatusText(m_messages, m_model->LanguageCount(), m_model->TipCount()));
    // Results shown are stale now: the query runs again over the new tree, which is cheap.
    m_searchPanel->SetTipsFolder(m_paths.TipsFolder);
    m_searchPanel->Refresh();
}

TMainForm::TreeShape TMainForm::CaptureTreeShape() const
{
    // Only languages and categories can be expanded; the tips are never visited.
    TreeShape shape;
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
    if (m_tree->verticalScrollBar()->value() > 0)
        shape.TopPath = m_tree->indexAt(QPoint(1, 1)).data(TipsTreeModel::PathRole).toString();
    return shape;
}

void TMainForm::RestoreTreeShape(TreeShape shape, const QString &renamedFrom, const QString &renamedTo)
{
    // A folder that was given a new name, or moved to another language, keeps its expansion and that of
    // its categories under the new path.
    const bool renamed = renamedFrom.endsWith(QLatin1Char('/')) && renamedTo.endsWith(QLatin1Char('/')) &&
                         renamedFrom != renamedTo &&
                         renamedFrom.count(QLatin1Char('/')) == renamedTo.count(QLatin1Char('/')) &&
                         !m_model->IndexOfPath(renamedFrom, Qt::CaseSensitive).isValid();
    QSet<QString> expanded;
    for (QString &path : shape.Expanded) {
        if (renamed && path.startsWith(renamedFrom))
            path = renamedTo + path.mid(renamedFrom.size());
        expanded.insert(path);
    }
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
    if (top.isValid())
        m_tree->scrollTo(top, QAbstractItemView::PositionAtTop);
}

void TMainForm::SelectIndex(const QModelIndex &index)
{
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_tree->expand(parent);
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
}

void TMainForm::RepaintTree(QString path, const QStringList &changedListings)
{
    const QString selected = m_model->data(m_tree->currentIndex(), TipsTreeModel::PathRole).toString();
    if (path.isEmpty())
        path = selected;
    BuildTipsTree(selected, path, changedListings);
    const QModelIndex found = m_model->IndexOfPath(path, Qt::CaseInsensitive);
    if (!found.isValid()) {
        m_selectedLevel = -1;
        UpdateCommandsForLevel();
        return;
    }
    m_tree->expand(found);
    SelectIndex(found);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    TreeTipsClick(false);
}

void TMainForm::ATS_TipsShow()
{
    if (m_treeBuiltFrom != m_paths.TipsFolder) {
        BuildTipsTree();
        if (m_model->rowCount() > 0)
            m_tree->setCurrentIndex(m_model->index(0, 0));
        TreeTipsClick(false);
    }
    m_treeBuiltFrom = m_paths.TipsFolder;
    if (m_tree->isVisible())
        m_tree->setFocus();
}

void TMainForm::TreeTipsClick(bool fromMouse)
{
    if (fromMouse && !m_tree->indexAt(m_tree->viewport()->mapFromGlobal(QCursor::pos())).isValid())
        return;
    const QModelIndex current = m_tree->currentIndex();
    const int node = m_model->NodeNumber(current);
    const int level = node >= 0 ? m_model->Tree().Level(node) : -1;
    // Clicking the open tip again neither reloads it nor asks anything; nor does finding it under a new node (a
    // rebuilt tree, a rename) while it holds edits.
    if (level == 2 && m_selectedLevel == 2 &&
        ((node == m_openedNode && m_openedBuild == m_treeBuild) ||
         (m_editor->IsEdited() && m_model->Tree().Path(node) == m_settings.LastTip))) {
        m_openedNode = node;
        m_openedBuild = m_treeBuild;
        return;
    }
    if (!OfferToSaveEdits()) {
        KeepOpenTip();
        return;
    }
    m_selectedLevel = level;
    m_openedNode = node;
    m_openedBuild = m_treeBuild;
    m_changedBar->ShowState(TipChangedBar::State::Hidden);
    m_editor->MarkUnchanged();

    if (m_selectedLevel >= 0) {
        const QString path = m_model->Tree().Path(node);
        if (m_selectedLevel == 2) {
            OpenTip(path);
        } else {
            m_tipFolder = path;
            m_treePath->setText(PathLabelText(m_tipFolder, m_paths.TipsFolder).toHtmlEscaped());
            m_titleText.clear();
            m_title->clear();
            if (m_selectedLevel == 1)
                ShowCategoryTips(current);
        }
    }
    UpdateCommandsForLevel();
}

void TMainForm::KeepOpenTip()
{
    // The edits stay, and so does the tip they belong to: the tree goes back to it once the view has finished
    // moving to the entry the user chose (moving back from within that move leaves the old row painted).
    const QModelIndex open = m_model->IndexOfPath(m_settings.LastTip, Qt::CaseSensitive);
    m_openedNode = m_model->NodeNumber(open.isValid() ? open : m_tree->currentIndex());
    m_openedBuild = m_treeBuild;
    if (!open.isValid())
        return;
    QTimer::singleShot(0, this, [this, tip = QPersistentModelIndex(open)] {
        if (tip.isValid() && m_model->NodeNumber(tip) == m_openedNode)
            SelectIndex(tip);
    });
}

void TMainForm::OpenTip(const QString &path)
{
    ShowOpenTipPath(path);
    m_editor->SetLegacyCodePage(m_setupBinding->TipCodePageInForce()); // the former tip may have kept an older one
    const OpenedTip opened = OpenTipInViews(*m_editor, *m_imageViewer, path, m_settings.TxtSyntax);
    m_plainTextTip = opened.PlainTextTip;
    m_openTipIsImage = opened.IsImage;
    if (!opened.ImageError.isEmpty())
        ShowErrorMessage(*m_prompts, m_messages,
                         FileFailureText(m_messages, "Can't open: %s", path, opened.ImageError));
    if (!opened.Notice.isEmpty())
        ShowErrorMessage(*m_prompts, m_messages, opened.Notice);
}

void TMainForm::ShowOpenTipPath(const QString &path)
{
    WatchOpenTip(path);
    m_settings.LastTip = path;
    m_tipFolder = QFileInfo(path).path() + QLatin1Char('/');
    m_treePath->setText(PathLabelText(m_tipFolder, m_paths.TipsFolder).toHtmlEscaped());
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    m_titleText = dot >= 0 ? fileName.left(dot) : fileName;
    ShowTitle();
}

void TMainForm::BuildCategoryTips()
{
    m_categoryTips = new CategoryTipsView(m_messages);
    m_panelMemo->SetCategoryTips(m_categoryTips);
    connect(m_categoryTips, &CategoryTipsView::OpenRequested, this, &TMainForm::OpenCategoryTip);
    // A tree rebuilt for changes made outside keeps the category selected without opening it again, so the
    // list is brought up to date once the selection is back.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (m_selectedLevel == 1 && m_categoryTips->isVisible())
                ShowCategoryTips(m_model->IndexOfPath(m_tipFolder, Qt::CaseSensitive));
        });
    });
}

void TMainForm::ShowCategoryTips(const QModelIndex &category)
{
    if (!category.isValid())
        return;
    QStringList paths;
    for (int row = 0; row < m_model->rowCount(category); ++row)
        paths << m_model->index(row, 0, category).data(TipsTreeModel::PathRole).toString();
    // The skin colours the tree; the list beside it looks the same.
    m_categoryTips->setPalette(m_tree->palette());
    m_categoryTips->SetTips(DescribeCategoryTips(paths));
}

void TMainForm::OpenCategoryTip(const QString &path)
{
    const QModelIndex found = m_model->IndexOfPath(path, Qt::CaseSensitive);
    if (!found.isValid())
        return;
    // As a click on the tip in the tree: the tree holds the focus and the tip opens.
    m_tree->setFocus(Qt::OtherFocusReason);
    SelectIndex(found);
    TreeTipsClick(false);
}

void TMainForm::ShowTitle()
{
    if (m_titleText.isEmpty()) {
        m_title->clear();
        return;
    }
    QFont font = m_title->font();
    font.setPointSize(10);
    font.setBold(true);
    m_title->setFont(font);
    const QFontMetrics metrics(font);
    m_title->setText(FitTitle(m_titleText, m_title->width(), [&metrics](QStringView text) {
                         return metrics.horizontalAdvance(text.toString());
                     }).toHtmlEscaped());
}

void TMainForm::TreeTipsMouseDown(const QPoint &position)
{
    // A right click selects the entry under the mouse before the menu opens (also over empty space).
    const QModelIndex under = m_tree->indexAt(position);
    if (under.isValid())
        m_tree->setCurrentIndex(under);
    TreeTipsClick(true);
    m_surfaces->MainMenu()->popup(m_tree->viewport()->mapToGlobal(position));
}

void TMainForm::ReopenLastTip()
{
    if (!m_settings.RememberTip || KindOfEntry(m_settings.LastTip) == EntryKind::Missing || m_editor->isVisible())
        return;
    const QModelIndex found = m_model->IndexOfPath(m_settings.LastTip, Qt::CaseSensitive);
    if (!found.isValid())
        return;
    if (m_tree->isVisible())
        m_tree->setFocus();
    SelectIndex(found);
    m_tree->expand(found);
    TreeTipsClick(false);
}
