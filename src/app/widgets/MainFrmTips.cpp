// The wiring of the tips page: the tree tells what the user chose, the open-tip pane shows it, and the archive
// controller's commands and watch make both follow the archive on disk.
#include "app/Settings.h"
#include "app/widgets/ArchiveController.h"
#include "app/widgets/CommandRouter.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/HistoryController.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/OpenTipPane.h"
#include "app/widgets/SetupBinding.h"
#include "app/widgets/StatusLine.h"
#include "app/widgets/TipsTreePane.h"
#include "archive/ArchiveCommands.h"
#include "archive/ArchivePaths.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QMenu>
#include <QTimer>
#include <QTreeView>

void TMainForm::ConnectTips()
{
    connect(m_treePane, &TipsTreePane::EntryChosen, this, &TMainForm::ShowChosenEntry);
    connect(m_treePane, &TipsTreePane::SelectionLost, this, [this] { ShowChosenEntry({}); });
    connect(m_treePane, &TipsTreePane::MenuRequested, this,
            [this](const QPoint &at) { m_surfaces->MainMenu()->popup(at); });
    connect(m_treePane, &TipsTreePane::StatusText, this,
            [this](const QString &text) { m_statusLine->SetPanelText(0, text); });
    connect(m_treePane, &TipsTreePane::Rebuilt, this, [this] {
        // Results shown are stale now: the query runs again over the new tree, which is cheap.
        m_searchPanel->SetTipsFolder(m_paths.TipsFolder);
        m_searchPanel->Refresh();
        m_archive->StartWatch();
        // A tree rebuilt for changes made outside keeps the category selected without opening it again, so the
        // list is brought up to date once the selection is back.
        QTimer::singleShot(0, m_openTip, [this] {
            if (m_openTip->Level() == 1)
                m_openTip->RefreshCategory(m_treePane->EntryOf(m_openTip->Folder()));
        });
    });

    connect(m_openTip, &OpenTipPane::OpenRequested, this, [this](const QString &path) {
        // As a click on the tip in the tree: the tree holds the focus and the tip opens.
        m_tree->setFocus(Qt::OtherFocusReason);
        m_treePane->Choose(path);
    });
    connect(m_openTip, &OpenTipPane::FolderChanged, m_treePane, &TipsTreePane::ShowFolder);
    connect(m_openTip, &OpenTipPane::EditedChanged, m_router, &CommandRouter::SetEdited);
    connect(m_openTip, &OpenTipPane::Saved, this, [this](const QString &path) {
        m_searchPanel->Refresh(); // the results shown follow the saved text
        m_historyController->TipSaved(path);
    });
    connect(m_openTip, &OpenTipPane::StatusChanged, this,
            [this](const QString &html) { m_statusLine->SetPanelText(1, html); });
    connect(m_openTip, &OpenTipPane::TipStatusChanged, m_statusLine, &TStatusLine::SetTipText);
}

void TMainForm::ShowChosenEntry(const TreeEntry &entry)
{
    switch (m_openTip->Show(entry)) {
    case OpenTipPane::Outcome::Shown:
        m_treePane->MarkOpened(entry);
        UpdateCommandsForLevel();
        break;
    case OpenTipPane::Outcome::AlreadyShown:
        m_treePane->MarkOpened(entry);
        break;
    case OpenTipPane::Outcome::Kept:
        m_treePane->ReturnTo(m_openTip->Path());
        break;
    }
}

void TMainForm::ConnectArchive()
{
    ArchiveHost host;
    host.Selection = [this] { return ArchiveSelection{m_openTip->Level(), m_openTip->Folder(), m_openTip->Path()}; };
    host.SettleEdits = [this] { return m_openTip->SettleEditsFirst(); };
    host.CodePage = [this] { return m_setupBinding->TipCodePageInForce(); };
    host.HoldWatch = [this] { return isVisible() && !m_firstFrameShown; };
    host.ChangedSinceRead = [this](const QString &folder) { return m_treePane->FoldersChangedSinceRead(folder); };
    m_archive = new ArchiveController(m_paths, m_settings, m_messages, *m_prompts, std::move(host), this);
    m_archive->BuildDrops(
        this, m_tree, m_model, m_editor, m_imageViewer,
        [this](const QModelIndex &index) {
            m_tree->setCurrentIndex(index);
            m_treePane->ChooseCurrent(false);
        },
        [this] { return m_openTip->Path(); });

    connect(this, &TMainForm::FirstFrameShown, m_archive, &ArchiveController::FirstFrameShown);
    connect(m_archive, &ArchiveController::WatchStarted, m_treePane, [this] { m_treePane->SetAvailable(true); });
    connect(m_openTip, &OpenTipPane::PathChanged, m_archive, &ArchiveController::WatchOpenTip);
    connect(m_archive, &ArchiveController::OpenTipChanged, m_openTip, &OpenTipPane::CheckOnDisk);
    connect(m_archive, &ArchiveController::TreeChanged, this, &TMainForm::RefreshTreeFromDisk);
    connect(m_archive, &ArchiveController::AvailabilityChanged, this, &TMainForm::ShowAvailability);
    connect(m_archive, &ArchiveController::Changed, this,
            [this](std::optional<Command> command, const ArchiveSelection &selection, const ArchiveResult &result,
                   const QStringList &changedListings) {
                ApplyArchiveChange(result, changedListings);
                m_historyController->ArchiveChanged(command, selection, result);
            });
}

void TMainForm::ApplyArchiveChange(const ArchiveResult &result, const QStringList &changedListings)
{
    m_openTip->TakeArchiveResult(result);
    if (result.RepaintPath)
        m_treePane->RebuildOn(*result.RepaintPath, changedListings);
    m_openTip->FillPlaceholders(result);
}

void TMainForm::RefreshTreeFromDisk(const QStringList &changedFolders)
{
    m_treePane->RefreshFromDisk(changedFolders);
    m_openTip->CheckOnDisk();
}

void TMainForm::ShowAvailability(bool available, const QString &reason)
{
    m_treePane->SetAvailable(available);
    if (available) {
        // The counts come back in place of the reason, also when the folder returns as it went.
        m_statusLine->SetPanelText(0, m_treePane->CountsText());
        RefreshTreeFromDisk({});
        return;
    }
    const QString why =
        reason.isEmpty() ? m_messages.LookupMessage(QStringLiteral("The folder does not respond.")) : reason;
    m_statusLine->SetPanelText(0, m_messages.LookupMessage(QStringLiteral("The tips folder is not available: %s"))
                                      .replace(QLatin1String("%s"), why)
                                      .toHtmlEscaped());
}
