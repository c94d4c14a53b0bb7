/*
 * Mediates between the main window and the archive. It runs archive commands through
 * ArchiveCommands after checking that the tips folder and the selected entry still exist, and
 * reports every result through Changed. It keeps the tree current with an ArchiveWatch. Watch
 * changes pass through Queue and are emitted by ApplyQueued only when no modal dialog, popup or
 * mouse press is active; otherwise they are retried after the watch's quiet time. ArchiveHost
 * callbacks supply the selection, the code page, edit settling and changes made since the tree was
 * read. StartWatch may be held back until FirstFrameShown.
 */
#include "app/widgets/ArchiveController.h"

#include "app/Settings.h"
#include "app/SystemHelpers.h"
#include "app/widgets/TipDrops.h"
#include "archive/ArchiveCommands.h"
#include "archive/ArchivePaths.h"
#include "archive/ArchiveWatch.h"
#include "archive/FileNames.h"
#include "archive/Trash.h"
#include "dialogs/Prompts.h"
#include "dialogs/widgets/WidgetPrompts.h"
#include "localization/MessageTable.h"

#include <QApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QTimer>

namespace {

// Category for notes about the watch's mode.
Q_LOGGING_CATEGORY(lcWatch, "snv.app.watch")

// Polling forced with its interval in milliseconds, for tests of the fallback: SNV_WATCH_POLL_MS=200.
ArchiveWatch::Options WatchOptionsFromEnvironment()
{
    ArchiveWatch::Options options;
    bool ok = false;
    const int pollMs = qEnvironmentVariableIntValue("SNV_WATCH_POLL_MS", &ok);
    // Zero, negative or non-numeric values leave the watch's default options.
    if (ok && pollMs > 0) {
        options.ForcePolling = true;
        options.PollMs = pollMs;
    }
    return options;
}

} // namespace

ArchiveController::ArchiveController(const ArchivePaths &paths, Settings &settings, const MessageTable &messages,
                                     Prompts &prompts, ArchiveHost host, QObject *parent)
    : QObject(parent), m_paths(paths), m_settings(settings), m_messages(messages), m_prompts(prompts),
      m_host(std::move(host))
{
    m_watch = new ArchiveWatch(this);
    m_watch->SetOptions(WatchOptionsFromEnvironment());
    // Watch changes go through the queue, never straight to the tree.
    connect(m_watch, &ArchiveWatch::TreeChanged, this, &ArchiveController::Queue);
    connect(m_watch, &ArchiveWatch::OpenTipChanged, this, &ArchiveController::OpenTipChanged);
    connect(m_watch, &ArchiveWatch::AvailabilityChanged, this, &ArchiveController::SetAvailable);
    connect(m_watch, &ArchiveWatch::ModeChanged, this, [this](ArchiveWatch::Mode mode) {
        qCInfo(lcWatch) << "archive watch mode" << int(mode) << "for" << m_watch->TipsFolder();
        // What changed between the tree's read and the watch's first look is seen by neither.
        if (mode == ArchiveWatch::Mode::Watching || mode == ArchiveWatch::Mode::Polling) {
            // The host reports what changed on disk since the tree was read; it is queued like any
            // watch change.
            const QStringList changed = m_host.ChangedSinceRead(m_watch->TipsFolder());
            if (!changed.isEmpty())
                Queue(changed);
        }
    });
}

void ArchiveController::BuildDrops(QWidget *window, QTreeView *tree, TipsTreeModel *model, TipEditor *editor,
                                   ImageViewer *viewer, std::function<void(const QModelIndex &)> openEntry,
                                   std::function<QString()> openedPicture)
{
    TipDropsHost host;
    host.OpenEntry = std::move(openEntry);
    host.Options = [this] { return Options(); };
    host.Selection = m_host.Selection;
    // Drops carry no Command and no changed listings, only the selection and the result.
    host.ApplyResult = [this](const ArchiveResult &result) { Report(std::nullopt, m_host.Selection(), result, {}); };
    host.OpenedPicture = std::move(openedPicture);
    // Owned by this controller; nothing else needs to reach it.
    auto *drops = new TipDrops(window, tree, model, editor, viewer, m_prompts, m_messages, std::move(host));
    // Parented so the drops are deleted with the controller.
    drops->setParent(this);
}

ArchiveOptions ArchiveController::Options() const
{
    ArchiveOptions options;
    options.TipsFolder = m_paths.TipsFolder;
    options.TemplatesFolder = m_paths.TemplatesFolder;
    options.LocalTemplatesFolder = LocalTemplatesFolder(m_paths);
    options.Dot = m_settings.Dot;
    options.Developer = DeveloperNameForTips(
        m_settings.Developer, m_messages.LookupMessage(QStringLiteral("Write here your name or nickname.")),
        GetUserFullName());
    // Format 0 is the four-part version, or empty when none is compiled in.
    options.ProgramVersion = GetVersionText(0);
    options.LastDir = m_settings.LastDir;
    options.Locale = QLocale::system();
    options.LegacyCodePage = m_host.CodePage();
    return options;
}

void ArchiveController::Run(Command command)
{
    // On failure, SelectionStillOnDisk has already shown the error and asked for a re-read.
    if (!SelectionStillOnDisk(command))
        return;
    // What a new entry leaves behind is settled first, so that Cancel leaves everything as it was.
    const bool opensNewEntry = command == Command::NewLanguage || command == Command::NewCategory ||
                               command == Command::NewTip || command == Command::AddTipFromFile;
    // SettleEdits returning false aborts the command before any dialog opens.
    if (opensNewEntry && !m_host.SettleEdits())
        return;
    // Passed by address to the commands, so it must outlive them; a local that lives through the
    // switch does.
    const Trash trash(Trash::DefaultHomeTrash());
    ArchiveCommands commands(m_prompts, m_messages, &trash);
    const ArchiveOptions options = Options();
    const ArchiveSelection selection = m_host.Selection();
    ArchiveResult result;
    switch (command) {
    case Command::NewLanguage:
        result = commands.NewLanguage(options);
        break;
    case Command::NewCategory:
        result = commands.NewCategory(options, selection);
        break;
    case Command::NewTip:
        result = commands.NewTip(options, selection);
        break;
    case Command::AddTipFromFile:
        result = commands.ImportTip(options, selection);
        break;
    case Command::Rename:
        result = commands.Rename(options, selection);
        break;
    case Command::Delete:
        result = commands.Delete(selection);
        break;
    // Any other command emits nothing.
    default:
        return;
    }
    // Every command that runs is reported, including ones the user cancelled; what changed is left
    // to the result.
    Report(command, selection, result, ListingsChangedBy(selection, result));
}

void ArchiveController::Report(std::optional<Command> command, const ArchiveSelection &selection,
                               const ArchiveResult &result, const QStringList &changedListings)
{
    // LastDir changes only when the result carries one.
    if (result.LastDir)
        m_settings.LastDir = *result.LastDir;
    emit Changed(command, selection, result, changedListings);
}

bool ArchiveController::SelectionStillOnDisk(Command command)
{
    QString why;
    const ArchiveSelection selection = m_host.Selection();
    // Short-circuits, so an unavailable archive is never touched on disk.
    if (!m_available || KindOfEntry(m_paths.TipsFolder) != EntryKind::Folder) {
        // Not even a look at a share that does not answer.
        why = m_messages.LookupMessage(QStringLiteral("The tips folder is not available."));
    } else if (command != Command::NewLanguage && selection.Level >= 0) {
        const QString entry = selection.Level == 2 ? selection.OpenTipPath : selection.TipFolder;
        if (!EntryExists(entry))
            why = m_messages.LookupMessage(QStringLiteral(
                "Another program deleted, renamed or moved it. The tree now shows the archive as it is."));
    }
    if (why.isEmpty())
        return true;
    ShowErrorMessage(m_prompts, m_messages,
                     m_messages.LookupMessage(QStringLiteral("can't find this entry!")) + QStringLiteral("\r\r") + why);
    // An empty list asks for a whole-tree re-read; this is skipped when the archive is
    // unavailable, since there is nothing to read.
    if (m_available)
        emit TreeChanged({});
    return false;
}

void ArchiveController::StartWatch()
{
    // Running on the same folder means nothing to do; a different folder, or Off, starts afresh.
    if (m_watch->CurrentMode() != ArchiveWatch::Mode::Off && m_watch->TipsFolder() == m_paths.TipsFolder)
        return;
    // At the start the watch waits for the first frame: setting it up on a large archive takes a while.
    if (m_host.HoldWatch()) {
        // FirstFrameShown picks this up later.
        m_watchAfterFirstFrame = true;
        return;
    }
    // Assumed available until the watch reports otherwise through SetAvailable.
    m_available = true;
    emit WatchStarted();
    // The second argument is true when the settings do not mark the archive as local.
    m_watch->Start(m_paths.TipsFolder, !m_settings.Local);
}

void ArchiveController::FirstFrameShown()
{
    // exchange clears the flag, so a second FirstFrameShown starts nothing.
    if (std::exchange(m_watchAfterFirstFrame, false))
        StartWatch();
}

void ArchiveController::WatchOpenTip(const QString &path)
{
    m_watch->SetOpenTip(path);
}

void ArchiveController::Queue(const QStringList &changedFolders)
{
    // An empty list stands for the whole tree.
    if (changedFolders.isEmpty())
        m_pendingWholeTree = true;
    m_pendingFolders += changedFolders;
    ApplyQueued();
}

void ArchiveController::ApplyQueued()
{
    if (!m_pendingWholeTree && m_pendingFolders.isEmpty())
        return;
    // Not under an open dialog, menu, drag or click: the entries they were opened for stay where they are.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
        QApplication::mouseButtons() != Qt::NoButton) {
        if (!m_changeQueued) {
            m_changeQueued = true;
            // m_changeQueued keeps at most one retry pending; the retry repeats until the
            // interface is idle.
            QTimer::singleShot(m_watch->CurrentOptions().QuietMs, this, [this] {
                m_changeQueued = false;
                ApplyQueued();
            });
        }
        return;
    }
    // Taking the lists empties them for the next changes. E.g. {"a", "b", "a"} becomes {"a", "b"}.
    QStringList folders = std::exchange(m_pendingFolders, {});
    folders.removeDuplicates();
    // A pending whole-tree change wins: an empty list is emitted and the gathered folders are
    // dropped.
    emit TreeChanged(std::exchange(m_pendingWholeTree, false) ? QStringList() : folders);
}

void ArchiveController::SetAvailable(bool available, const QString &reason)
{
    // Stored before the signal, so handlers and a later SelectionStillOnDisk see the new value.
    m_available = available;
    emit AvailabilityChanged(available, reason);
}
