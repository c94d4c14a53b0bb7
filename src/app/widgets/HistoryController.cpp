/*
 * Connects the archive's version history to the main window. ArchiveHistory does its work on its
 * own thread: this controller records each saved tip and each archive command as a history entry,
 * adds Tip History and Sync Archive to the menus, and starts syncs with a remote on demand or by
 * timer. Sync results come back through queued calls and show as status text, error prompts, a
 * progress box in the status line and one dialog per conflict. Settings are written to the store
 * when they change and again in Finish, which may sync once more and then waits until every queued
 * job is done.
 */
#include "app/widgets/HistoryController.h"

#include "app/Settings.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/StatusLine.h"
#include "archive/ArchiveCommands.h"
#include "archive/ArchivePaths.h"
#include "controls/AppIdentity.h"
#include "dialogs/Prompts.h"
#include "history/ArchiveChanges.h"
#include "history/ArchiveHistory.h"
#include "history/ArchiveSync.h"
#include "history/HistoryLog.h"
#include "history/TipVersions.h"
#include "history/widgets/SyncLoginDialog.h"
#include "history/widgets/TipHistoryWindow.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/TipEditor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>

namespace {

// The verb that heads a history entry: no command gives Drop, the three New commands share New,
// and any command not named below, such as Save or Undo, gives Change.
QString VerbOf(std::optional<Command> command)
{
    if (!command)
        return QStringLiteral("Drop");
    switch (*command) {
    case Command::NewLanguage:
    case Command::NewCategory:
    case Command::NewTip:
        return QStringLiteral("New");
    case Command::AddTipFromFile:
        return QStringLiteral("Import");
    case Command::Rename:
        return QStringLiteral("Rename");
    case Command::Delete:
        return QStringLiteral("Delete");
    default:
        return QStringLiteral("Change");
    }
}

} // namespace

// The sync's progress in the status line: objects counted, and a button that stops the transfer.
class SyncBox final : public QWidget
{
public:
    // The box starts hidden; StartSync shows it and SyncFinished hides it, and its visibility is
    // what marks a sync as running.
    SyncBox(const MessageTable &messages, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("P_Sync"));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 0, 0, 0);
        Bar = new QProgressBar(this);
        Bar->setObjectName(QStringLiteral("PB_Sync"));
        Bar->setFixedWidth(160);
        Bar->setTextVisible(false);
        Cancel = new QPushButton(messages.LookupMessage(QStringLiteral("Cancel")), this);
        Cancel->setObjectName(QStringLiteral("B_SyncCancel"));
        layout->addWidget(Bar);
        layout->addWidget(Cancel);
        hide();
    }

    QProgressBar *Bar = nullptr;
    QPushButton *Cancel = nullptr;
    // Shared with the closure of the running sync; each sync gets a new flag, so Cancel reaches
    // only the current transfer.
    std::shared_ptr<std::atomic_bool> Cancelled;
};

// The history object is a child of this controller, and the settings are loaded before anything
// uses them. BuildCommands needs the surfaces' menus to exist already. SyncMinutes is read only
// here: ApplySettings neither creates nor restarts the timer.
HistoryController::HistoryController(const ArchivePaths &paths, const Settings &settings, QSettings &store,
                                     const MessageTable &messages, Prompts &prompts, CommandSurfaces &surfaces,
                                     TStatusLine &statusLine, TipEditor &editor, std::function<QString()> openTextTip,
                                     QWidget *window)
    : QObject(window), m_paths(paths), m_settings(settings), m_store(store), m_messages(messages), m_prompts(prompts),
      m_surfaces(surfaces), m_statusLine(statusLine), m_editor(editor), m_openTextTip(std::move(openTextTip)),
      m_window(window), m_history(new ArchiveHistory(this)), m_historySettings(LoadHistorySettings(store))
{
    connect(m_history, &ArchiveHistory::Failed, this, &HistoryController::ShowFailure);
    connect(m_history, &ArchiveHistory::Recorded, this,
            [](const QString &message) { qCDebug(lcHistory) << "recorded:" << message; });
    // Without libgit2 the program goes on without its history, and the setup page says why.
    connect(m_history, &ArchiveHistory::Unavailable, this, [this](const QString &reason) {
        QString text =
            m_messages.LookupMessage(QStringLiteral("The history is off: the Git library cannot be loaded (%s)."));
        emit HistoryReport(text.replace(QStringLiteral("%s"), reason));
    });
    BuildCommands();
    // With SyncMinutes 15, every 15 minutes StartSync(false) runs, and it stays silent until the
    // history and a remote are set up.
    if (m_historySettings.SyncMinutes > 0) {
        m_syncTimer = new QTimer(this);
        m_syncTimer->setInterval(std::chrono::minutes(m_historySettings.SyncMinutes));
        connect(m_syncTimer, &QTimer::timeout, this, [this] { StartSync(false); });
        m_syncTimer->start();
    }
}

HistoryController::~HistoryController() = default;

void HistoryController::ApplySettings(const HistorySettings &settings)
{
    // Only a changed setting is written; Enable runs either way, so the history always matches the
    // current Keep and Local values.
    if (settings != m_historySettings) {
        m_historySettings = settings;
        SaveHistorySettings(m_historySettings, m_store);
    }
    Enable();
}

void HistoryController::ApplyOptions(bool keep, const QString &remote)
{
    HistorySettings settings = m_historySettings;
    settings.Keep = keep;
    settings.Remote = remote;
    ApplySettings(settings);
}

// The limit goes to qint64 before multiplying, so 4096 MB becomes 4,294,967,296 bytes without int
// overflow. The history runs on the tips folder only when Keep is set and the archive is local;
// otherwise it is switched off and an empty HistoryReport is emitted.
void HistoryController::Enable()
{
    // The history is kept in the local archive only: a shared remote folder has its own owner.
    m_history->SetFileSizeLimit(qint64(m_historySettings.MaxFileMegabytes) * 1024 * 1024);
    if (m_historySettings.Keep && m_settings.Local) {
        m_history->Enable(m_paths.TipsFolder);
    } else {
        m_history->Disable();
        emit HistoryReport({});
    }
}

void HistoryController::Finish()
{
    SaveHistorySettings(m_historySettings, m_store);
    // A sync at exit needs the option, a running history, a remote, and no sync already showing
    // progress. It gets a flag that is never set and no callbacks, so it cannot be cancelled and
    // reports nothing.
    if (m_historySettings.SyncAtExit && m_history->IsEnabled() && !m_historySettings.Remote.isEmpty() &&
        !(m_syncBox && m_syncBox->isVisible())) {
        const QString remote = m_historySettings.Remote;
        const QString author = AuthorName();
        // The closure captures copies of remote and author, because it runs later on the history
        // thread.
        m_history->Run([remote, author](GitArchive *archive) {
            const std::atomic_bool never = false;
            if (archive)
                ArchiveSync(*archive, never, {}).Run(remote, author, QDate::currentDate());
        });
    }
    m_history->WaitForIdle(); // every change the user made is in the history before the program ends
}

QString HistoryController::AuthorName() const
{
    // The hint that stands in an empty name field is no author.
    const QString hint = m_messages.LookupMessage(QStringLiteral("Write here your name or nickname."));
    // An unchanged name field holds the translated hint, which is then treated as no name at all.
    return m_settings.Developer == hint ? QString() : m_settings.Developer;
}

void HistoryController::TipSaved(const QString &path)
{
    if (m_history->IsEnabled())
        Record(HistoryChangeOf(QStringLiteral("Save"), m_history->Folder(), {path}, {path}));
}

void HistoryController::ArchiveChanged(std::optional<Command> command, const ArchiveSelection &selection,
                                       const ArchiveResult &result)
{
    if (m_history->IsEnabled())
        Record(HistoryChangeOfCommand(VerbOf(command), m_history->Folder(), selection, result));
}

// No change means nothing to record; otherwise the current author is stamped at the moment the
// change is queued.
void HistoryController::Record(std::optional<HistoryChange> change)
{
    if (!change)
        return;
    change->AuthorName = AuthorName();
    m_history->Record(std::move(*change));
}

void HistoryController::ShowFailure(const QString &reason)
{
    QString text = m_messages.LookupMessage(QStringLiteral("History not recorded: %s"));
    // A refusal of the history's own (a detached HEAD) is a text of the table; the library's are not.
    const QString said = MessageTable::HasEntry(reason) ? m_messages.LookupMessage(reason) : reason;
    // Only the inserted reason is escaped; the translated template keeps its own text as it is.
    text.replace(QStringLiteral("%s"), said.toHtmlEscaped());
    emit StatusText(text);
}

// The main menu gets Tip History, Sync Archive and a separator, all inserted before Exit, so they
// stand in that order just above it. The editor menu gets a separator and its own Tip History
// entry with the same caption at the end. Both menus re-check whether Tip History is enabled each
// time just before they show.
void HistoryController::BuildCommands()
{
    QMenu *menu = m_surfaces.MainMenu();
    QAction *exit = m_surfaces.MenuEntry(Command::Exit);
    m_tipHistory = new QAction(m_messages.LookupMessage(QStringLiteral("Tip History...")), menu);
    m_tipHistory->setObjectName(QStringLiteral("TipHistory1"));
    m_sync = new QAction(m_messages.LookupMessage(QStringLiteral("Sync Archive")), menu);
    m_sync->setObjectName(QStringLiteral("SyncArchive1"));
    menu->insertAction(exit, m_tipHistory);
    menu->insertAction(exit, m_sync);
    menu->insertSeparator(exit);
    m_editorTipHistory = new QAction(m_tipHistory->text(), m_surfaces.EditorMenu());
    m_editorTipHistory->setObjectName(QStringLiteral("MenuTipHistory1"));
    m_surfaces.EditorMenu()->addSeparator();
    m_surfaces.EditorMenu()->addAction(m_editorTipHistory);
    for (QAction *action : {m_tipHistory, m_editorTipHistory})
        connect(action, &QAction::triggered, this, &HistoryController::ShowTipHistory);
    connect(m_sync, &QAction::triggered, this, &HistoryController::SyncArchive);
    connect(&m_surfaces, &CommandSurfaces::MainMenuAboutToShow, this, &HistoryController::FollowOpenTip);
    connect(&m_surfaces, &CommandSurfaces::EditorMenuAboutToShow, this, &HistoryController::FollowOpenTip);
}

void HistoryController::FollowOpenTip()
{
    // Only a text tip has versions to compare and restore.
    const bool textTip = !m_openTextTip().isEmpty();
    m_tipHistory->setEnabled(textTip);
    m_editorTipHistory->setEnabled(textTip);
}

// Returns quietly when no text tip is open; with the history off, the window still opens with no
// versions. An error from opening the archive or from listing goes to the status line, and the
// window shows whatever was found. The window is modal, and a restore it asks for reaches
// RestoreVersion while it is open.
void HistoryController::ShowTipHistory()
{
    const QString tip = m_openTextTip();
    if (tip.isEmpty())
        return;
    QList<TipVersion> versions;
    if (m_history->IsEnabled()) {
        m_history->WaitForIdle(); // the last save is among the versions
        QString error;
        if (auto archive = GitArchive::Open(m_history->Folder(), error))
            versions = ListTipVersions(archive->Repository(), RelativeArchivePath(m_history->Folder(), tip), error);
        if (!error.isEmpty())
            ShowFailure(error);
    }
    TipHistoryWindow window(m_messages, m_window);
    connect(&window, &TipHistoryWindow::RestoreRequested, this, &HistoryController::RestoreVersion);
    // The editor's current, possibly unsaved, text goes in with its styler and code page.
    window.ShowVersions(versions, m_editor.text(), m_editor.CurrentStyler(), m_editor.LegacyCodePage());
    window.exec();
}

void HistoryController::RestoreVersion(const QString &text)
{
    // One step of the editor's undo history: Undo brings the text before the restore back; nothing is saved.
    const QByteArray bytes = text.toUtf8();
    m_editor.SendScintilla(QsciScintilla::SCI_BEGINUNDOACTION);
    // The target is the whole document, from 0 to its length; Scintilla counts in bytes, so the
    // replacement passes the UTF-8 byte count, for example 2 for "é".
    m_editor.SendScintilla(QsciScintilla::SCI_SETTARGETRANGE, 0, m_editor.SendScintilla(QsciScintilla::SCI_GETLENGTH));
    m_editor.SendScintilla(QsciScintilla::SCI_REPLACETARGET, bytes.size(), bytes.constData());
    m_editor.SendScintilla(QsciScintilla::SCI_ENDUNDOACTION);
    m_editor.setFocus();
}

void HistoryController::SyncArchive()
{
    StartSync(true);
}

void HistoryController::MakeSyncBox()
{
    // Created only when first needed, as a child of the status line and appended to its layout.
    m_syncBox = new SyncBox(m_messages, &m_statusLine);
    m_statusLine.layout()->addWidget(m_syncBox);
    connect(m_syncBox->Cancel, &QPushButton::clicked, this, [this] {
        // Cancel only sets the flag, and the sync checks it on the history thread; the null check
        // covers a click before any sync has set a flag.
        if (m_syncBox->Cancelled)
            m_syncBox->Cancelled->store(true);
    });
}

// Order matters: a timer call that is not set up returns before the box is even made; a busy box
// stops every call; only an explicit request that is not set up gets the error prompt.
void HistoryController::StartSync(bool asked, const HelperCredential *login)
{
    if (!asked && (!m_history->IsEnabled() || m_historySettings.Remote.isEmpty()))
        return; // the timer's sync waits quietly until the user has set it up
    if (!m_syncBox)
        MakeSyncBox();
    if (m_syncBox->isVisible())
        return; // one sync at a time
    if (!m_history->IsEnabled() || m_historySettings.Remote.isEmpty()) {
        ShowErrorMessage(
            m_prompts, m_messages,
            m_messages.LookupMessage(QStringLiteral(
                "Enter the address to sync with on the setup page and switch on the history of the archive.")));
        return;
    }
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_syncBox->Cancelled = cancelled;
    m_syncBox->show();
    // A range of 0 to 0 makes QProgressBar show its busy indicator until the first counts arrive.
    ShowSyncProgress(0, 0);
    const QString remote = m_historySettings.Remote;
    const QString author = AuthorName();
    // The sync runs on the history thread, after the commits queued before it, and reports back through the
    // event queue.
    QPointer<HistoryController> self(this);
    // A login the user typed goes to this sync only; the history thread never waits for the window.
    std::optional<HelperCredential> given;
    if (login)
        given = *login;
    // Runs on the history thread after the jobs queued before it. A missing archive becomes an
    // error. Progress and the final outcome are posted to this controller's thread through the
    // QPointer. std::exchange hands the typed login over only once; any later request for a login
    // gets nothing.
    m_history->Run([self, remote, author, cancelled, asked, given](GitArchive *archive) mutable {
        SyncOutcome outcome;
        if (archive) {
            ArchiveSync sync(
                *archive, *cancelled,
                [self](int done, int total) {
                    QMetaObject::invokeMethod(
                        self, [self, done, total] { self->ShowSyncProgress(done, total); }, Qt::QueuedConnection);
                },
                [&given](const QUrl &) { return std::exchange(given, std::nullopt); });
            outcome = sync.Run(remote, author, QDate::currentDate());
        } else {
            outcome.Error = QStringLiteral("The archive has no history to sync");
        }
        QMetaObject::invokeMethod(
            self, [self, outcome, asked] { self->SyncFinished(outcome, asked); }, Qt::QueuedConnection);
    });
}

void HistoryController::ShowSyncProgress(int done, int total)
{
    // Reports that arrive after the box is hidden are ignored.
    if (!m_syncBox || !m_syncBox->isVisible())
        return;
    // The range is never below 0 and the value never above total. With done 30 and total 120 the
    // text reads 30 of 120: the first %d becomes done, then the search finds the second %d in the
    // changed text.
    m_syncBox->Bar->setRange(0, qMax(total, 0));
    m_syncBox->Bar->setValue(qMin(done, total));
    QString text = m_messages.LookupMessage(QStringLiteral("Syncing the archive... %d of %d objects"));
    text.replace(text.indexOf(QStringLiteral("%d")), 2, QString::number(done));
    text.replace(text.indexOf(QStringLiteral("%d")), 2, QString::number(total));
    emit StatusText(text);
}

void HistoryController::SyncFinished(const SyncOutcome &outcome, bool asked)
{
    // Hidden first, so the retry below passes StartSync's one-sync-at-a-time check.
    m_syncBox->hide();
    // For a LoginNeeded problem, outcome.Error carries the server's URL. Only a sync the user
    // asked for prompts for a login; if the user gives none, the failure is reported below.
    if (asked && outcome.Problem == SyncProblem::LoginNeeded) {
        // No credential helper knows a login for the server: the user gives one, and the sync runs again with it.
        if (const auto login = AskSyncLogin(m_messages, QUrl(outcome.Error), m_window)) {
            StartSync(true, &*login);
            return;
        }
    }
    QString text;
    if (outcome.Ok) {
        text = m_messages.LookupMessage(QStringLiteral("The archive is synced."));
    } else if (outcome.Cancelled) {
        text = m_messages.LookupMessage(QStringLiteral("Sync cancelled."));
    } else {
        text = SyncProblemMessage(outcome.Problem, outcome.Error, m_historySettings.MaxFileMegabytes, m_messages)
                   .toHtmlEscaped();
        // The user who asked for the sync is told what to do; a sync by the timer says it in the status line only.
        if (asked)
            ShowErrorMessage(m_prompts, m_messages, text);
    }
    emit StatusText(text);
    // The signal carries an empty list whenever the sync reported changed files.
    if (outcome.FilesChanged)
        emit SyncChangedFiles({});
    // Conflicts come after the status text, one blocking dialog each.
    ShowConflicts(outcome);
}

void HistoryController::ShowConflicts(const SyncOutcome &outcome)
{
    for (const SyncConflict &conflict : outcome.Conflicts) {
        TaskDialogRequest request;
        request.Icon = TaskDialogIcon::Information;
        request.Title = AppIdentity::ApplicationTitle;
        request.Instruction = conflict.Tip.toHtmlEscaped();
        request.Content = m_messages.LookupMessage(QStringLiteral(
                              "Both machines changed this tip. The other machine's version is now the tip; yours is "
                              "kept beside it as:")) +
                          QStringLiteral("\r") + conflict.Sibling.toHtmlEscaped();
        request.Buttons = {m_messages.LookupMessage(QStringLiteral("OK"))};
        request.EscapeAnswer = 100;
        m_prompts.ShowTaskDialog(request);
    }
}
