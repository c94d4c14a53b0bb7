// Changes that other programs make to the archive: the tree follows them, the open tip is reloaded or the bar
// above the editor says what happened, and no command acts on an entry that has gone.
#include "app/Settings.h"
#include "app/widgets/CommandRouter.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/StatusLine.h"
#include "archive/ArchivePaths.h"
#include "archive/ArchiveWatch.h"
#include "archive/FileNames.h"
#include "archive/TipsTreeModel.h"
#include "archive/TipsTreePrefetch.h"
#include "archive/TipsTreeRescan.h"
#include "dialogs/Prompts.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "localization/MessageTable.h"
#include "viewer/CommandState.h"
#include "viewer/TipFile.h"
#include "viewer/widgets/TipChangedBar.h"
#include "viewer/widgets/TipCompareWindow.h"
#include "viewer/widgets/TipEditor.h"

#include <QApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcWatch, "snv.app.watch")

// Polling forced with its interval in milliseconds, for tests of the fallback: SNV_WATCH_POLL_MS=200.
ArchiveWatch::Options WatchOptionsFromEnvironment()
{
    ArchiveWatch::Options options;
    bool ok = false;
    const int pollMs = qEnvironmentVariableIntValue("SNV_WATCH_POLL_MS", &ok);
    if (ok && pollMs > 0) {
        options.ForcePolling = true;
        options.PollMs = pollMs;
    }
    return options;
}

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

std::pair<qint64, qint64> StampPair(const QString &path)
{
    const FileStamp stamp = StampOfFile(path);
    return {stamp.Size, stamp.ModifiedNanoseconds};
}

} // namespace

void TMainForm::BuildArchiveWatch()
{
    m_watch = new ArchiveWatch(this);
    m_watch->SetOptions(WatchOptionsFromEnvironment());
    connect(m_watch, &ArchiveWatch::TreeChanged, this, &TMainForm::ArchiveTreeChanged);
    connect(m_watch, &ArchiveWatch::OpenTipChanged, this, &TMainForm::CheckOpenTipOnDisk);
    connect(m_watch, &ArchiveWatch::AvailabilityChanged, this, &TMainForm::ArchiveAvailabilityChanged);
    connect(m_watch, &ArchiveWatch::ModeChanged, this, [this](ArchiveWatch::Mode mode) {
        qCInfo(lcWatch) << "archive watch mode" << int(mode) << "for" << m_watch->TipsFolder();
        // What changed between the tree's read and the watch's first look is seen by neither.
        if ((mode == ArchiveWatch::Mode::Watching || mode == ArchiveWatch::Mode::Polling) &&
            m_model->Tree().TipsFolder() == m_watch->TipsFolder() && m_treeReadAt.isValid()) {
            const QStringList changed = FoldersChangedSince(m_model->Tree(), m_treeReadAt);
            m_treeReadAt = QDateTime();
            if (!changed.isEmpty())
                ArchiveTreeChanged(changed);
        }
    });
    // At the start the watch waits for the first frame: setting it up on a large archive takes a while.
    connect(this, &TMainForm::FirstFrameShown, this, [this] {
        if (std::exchange(m_watchAfterFirstFrame, false))
            StartArchiveWatch();
    });
    connect(m_changedBar, &TipChangedBar::ReloadRequested, this, [this] {
        m_changedBar->ShowState(TipChangedBar::State::Hidden);
        Reload1Click();
    });
    connect(m_changedBar, &TipChangedBar::KeepMineRequested, this, [this] {
        // The next save still asks before it writes over the other program's version.
        m_keptMineStamp = StampPair(m_settings.LastTip);
        m_changedBar->ShowState(TipChangedBar::State::Hidden);
    });
    connect(m_changedBar, &TipChangedBar::CompareRequested, this, &TMainForm::CompareOpenTip);
    connect(m_changedBar, &TipChangedBar::SaveRequested, this, &TMainForm::SaveVanishedTip);
}

void TMainForm::StartArchiveWatch()
{
    if (m_watch->CurrentMode() != ArchiveWatch::Mode::Off && m_watch->TipsFolder() == m_paths.TipsFolder)
        return;
    if (isVisible() && !m_firstFrameShown) {
        m_watchAfterFirstFrame = true;
        return;
    }
    m_archiveAvailable = true;
    m_tree->setEnabled(true);
    m_watch->Start(m_paths.TipsFolder, !m_settings.Local);
}

void TMainForm::WatchOpenTip(const QString &path)
{
    m_watch->SetOpenTip(path);
    m_keptMineStamp = {-1, 0};
    m_changedBar->ShowState(TipChangedBar::State::Hidden);
}

void TMainForm::ArchiveTreeChanged(const QStringList &changedFolders)
{
    if (changedFolders.isEmpty())
        m_pendingWholeTree = true;
    m_pendingFolders += changedFolders;
    ApplyPendingTreeChange();
}

void TMainForm::ApplyPendingTreeChange()
{
    if (!m_pendingWholeTree && m_pendingFolders.isEmpty())
        return;
    // Not under an open dialog, menu, drag or click: the entries they were opened for stay where they are.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
        QApplication::mouseButtons() != Qt::NoButton) {
        if (!m_treeChangeQueued) {
            m_treeChangeQueued = true;
            QTimer::singleShot(m_watch->CurrentOptions().QuietMs, this, [this] {
                m_treeChangeQueued = false;
                ApplyPendingTreeChange();
            });
        }
        return;
    }
    QStringList folders = std::exchange(m_pendingFolders, {});
    folders.removeDuplicates();
    RefreshTreeFromDisk(std::exchange(m_pendingWholeTree, false) ? QStringList() : folders);
    CheckOpenTipOnDisk();
}

void TMainForm::RefreshTreeFromDisk(const QStringList &changedFolders)
{
    const QString selected = m_model->data(m_tree->currentIndex(), TipsTreeModel::PathRole).toString();
    const bool incremental = !changedFolders.isEmpty() && m_model->Tree().TipsFolder() == m_paths.TipsFolder;
    TipsTree tree =
        incremental ? RescanTipsFolders(m_model->Tree(), changedFolders) : ScanTipsFolder(m_paths.TipsFolder);
    // A tip written in place (the program's own saves too) leaves the listing as it was: the view, its selection
    // and the search results shown stay untouched.
    if (SameTree(tree, m_model->Tree()))
        return;
    ShowTree(std::move(tree));
    if (selected.isEmpty())
        return;
    const QModelIndex found = m_model->IndexOfPath(selected, Qt::CaseSensitive);
    if (!found.isValid()) {
        // An open tip that went away stays in the editor (the bar says so); anything else is deselected.
        if (m_selectedLevel != 2) {
            m_selectedLevel = -1;
            UpdateCommandsForLevel();
        }
        return;
    }
    if (m_selectedLevel == 2 && selected == m_settings.LastTip) {
        // The same tip under a new node: selecting it again neither reloads it nor asks anything.
        m_openedNode = m_model->NodeNumber(found);
        m_openedBuild = m_treeBuild;
    }
    m_tree->setCurrentIndex(found);
}

void TMainForm::CheckOpenTipOnDisk()
{
    if (m_selectedLevel != 2 || m_openTipIsImage || m_settings.LastTip.isEmpty()) {
        m_changedBar->ShowState(TipChangedBar::State::Hidden);
        return;
    }
    const QString &path = m_settings.LastTip;
    if (!EntryExists(path)) {
        m_changedBar->ShowState(TipChangedBar::State::Vanished);
        return;
    }
    if (!m_editor->ChangedOnDisk(path)) {
        if (m_changedBar->CurrentState() == TipChangedBar::State::Vanished)
            m_changedBar->ShowState(TipChangedBar::State::Hidden);
        return;
    }
    if (!m_editor->IsEdited()) {
        m_changedBar->ShowState(TipChangedBar::State::Hidden);
        ReloadOpenTipInPlace();
        return;
    }
    if (StampPair(path) != m_keptMineStamp)
        m_changedBar->ShowState(TipChangedBar::State::Changed);
}

void TMainForm::ReloadOpenTipInPlace()
{
    int line = 0;
    int column = 0;
    m_editor->getCursorPosition(&line, &column);
    const int firstVisible = m_editor->firstVisibleLine();
    const TipFileWrite result = m_editor->UndoAllChanges(m_settings.LastTip);
    if (!result.Ok) {
        // Caught while another program writes it: the next change notice tries again.
        qCInfo(lcWatch) << "cannot reload the open tip" << result.Error;
        return;
    }
    line = std::min(line, std::max(0, m_editor->lines() - 1));
    column = std::min(column, std::max(0, int(m_editor->text(line).size())));
    m_editor->setCursorPosition(line, column);
    m_editor->setFirstVisibleLine(firstVisible);
    m_router->SetEdited(false);
    if (m_editor->KeptUnchanged())
        m_statusLine->SetPanelText(1, m_editor->KeptUnchangedNotice(m_settings.LastTip).toHtmlEscaped());
}

void TMainForm::CompareOpenTip()
{
    const TipFileRead read = ReadTipFile(m_settings.LastTip, m_editor->LegacyCodePage());
    if (!read.Ok) {
        ShowErrorMessage(*m_prompts, m_messages,
                         FileFailureText(m_messages, "Can't open: %s", m_settings.LastTip, read.Error));
        return;
    }
    if (!m_compare)
        m_compare = new TipCompareWindow(m_messages, this);
    m_compare->ShowTexts(VisibleFileName(QFileInfo(m_settings.LastTip).fileName()), read.Tip.Text,
                         TextFromEditorBytes(m_editor->DocumentBytes()));
}

void TMainForm::SaveVanishedTip()
{
    // A category removed with the tip is made again, inside a tips folder that is still there.
    const QString folder = QFileInfo(m_settings.LastTip).path() + u'/';
    if (KindOfEntry(m_paths.TipsFolder) == EntryKind::Folder && folder.startsWith(m_paths.TipsFolder)) {
        for (qsizetype slash = folder.indexOf(u'/', m_paths.TipsFolder.size()); slash > 0;
             slash = folder.indexOf(u'/', slash + 1)) {
            if (KindOfEntry(folder.left(slash + 1)) == EntryKind::Missing)
                MakeFolder(folder.left(slash + 1));
        }
    }
    SaveChanges1Click();
    CheckOpenTipOnDisk();
}

void TMainForm::ArchiveAvailabilityChanged(bool available, const QString &reason)
{
    m_archiveAvailable = available;
    m_tree->setEnabled(available);
    if (available) {
        // The counts come back in place of the reason, also when the folder returns as it went.
        m_statusLine->SetPanelText(0, TreeStatusText(m_messages, m_model->LanguageCount(), m_model->TipCount()));
        RefreshTreeFromDisk({});
        CheckOpenTipOnDisk();
        return;
    }
    const QString why =
        reason.isEmpty() ? m_messages.LookupMessage(QStringLiteral("The folder does not respond.")) : reason;
    m_statusLine->SetPanelText(0, m_messages.LookupMessage(QStringLiteral("The tips folder is not available: %s"))
                                      .replace(QLatin1String("%s"), why)
                                      .toHtmlEscaped());
}

bool TMainForm::SelectionStillOnDisk(Command command)
{
    QString why;
    if (!m_archiveAvailable) {
        // Not even a look at a share that does not answer.
        why = m_messages.LookupMessage(QStringLiteral("The tips folder is not available."));
    } else if (KindOfEntry(m_paths.TipsFolder) != EntryKind::Folder) {
        why = m_messages.LookupMessage(QStringLiteral("The tips folder is not available."));
    } else if (command != Command::NewLanguage && m_selectedLevel >= 0) {
        const QString entry = m_selectedLevel == 2 ? m_settings.LastTip : m_tipFolder;
        if (!EntryExists(entry))
            why = m_messages.LookupMessage(QStringLiteral(
                "Another program deleted, renamed or moved it. The tree now shows the archive as it is."));
    }
    if (why.isEmpty())
        return true;
    ShowErrorMessage(*m_prompts, m_messages,
                     m_messages.LookupMessage(QStringLiteral("can't find this entry!")) + QStringLiteral("\r\r") + why);
    if (m_archiveAvailable)
        RefreshTreeFromDisk({});
    return false;
}
