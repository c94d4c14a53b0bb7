#pragma once

#include "app/widgets/Commands.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class ArchiveWatch;
class ImageViewer;
class MessageTable;
class QModelIndex;
class QTreeView;
class TipEditor;
class TipsTreeModel;
class Prompts;
struct ArchiveOptions;
struct ArchivePaths;
struct ArchiveResult;
struct ArchiveSelection;
struct Settings;

/// What the archive commands ask of the panes around them, read when a command runs.
struct ArchiveHost
{
    std::function<ArchiveSelection()> Selection;
    std::function<bool()> SettleEdits;    // the save question before a command opens another entry
    std::function<QByteArray()> CodePage; // of tips that are not Unicode
    std::function<bool()> HoldWatch;      // the window is about to show its first frame
    std::function<QStringList(const QString &)> ChangedSinceRead; // listings changed since the tree was read
};

/// The archive on disk: New Language/Category/Tip, Add Tip From File, Rename and Delete (to the desktop's trash),
/// the drops on the tips page, and the watch that follows what other programs change. The panes show what it
/// reports; it never touches them.
class ArchiveController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArchiveController)

public:
    ArchiveController(const ArchivePaths &paths, Settings &settings, const MessageTable &messages,
                      Prompts &prompts, ArchiveHost host, QObject *parent = nullptr);

    /// Drag and drop on `window`, its tree and its views; `openEntry` selects an entry and opens it, as a click.
    void BuildDrops(QWidget *window, QTreeView *tree, TipsTreeModel *model, TipEditor *editor, ImageViewer *viewer,
                    std::function<void(const QModelIndex &)> openEntry, std::function<QString()> openedPicture);
    ArchiveOptions Options() const;
    void Run(Command command);

    /// Watches the tips folder in force, unless it is watched already; put off while the first frame is due.
    void StartWatch();
    void FirstFrameShown();
    /// The open tip, whose changes the watch reports on their own.
    void WatchOpenTip(const QString &path);
    bool IsAvailable() const { return m_available; }

signals:
    /// A command (none: a drop) changed the archive; `changedListings` names the listings to read again.
    void Changed(std::optional<Command> command, const ArchiveSelection &selection, const ArchiveResult &result,
                 const QStringList &changedListings);
    void AvailabilityChanged(bool available, const QString &reason);
    /// The tree is to be read again: `changedFolders` only, or everything when empty.
    void TreeChanged(const QStringList &changedFolders);
    void OpenTipChanged();
    /// The watch starts on the tips folder in force, which counts as available again.
    void WatchStarted();

private:
    /// False, after telling the user, when the tips folder or the entry `command` would act on has gone.
    bool SelectionStillOnDisk(Command command);
    void Report(std::optional<Command> command, const ArchiveSelection &selection, const ArchiveResult &result,
                const QStringList &changedListings);
    void Queue(const QStringList &changedFolders);
    void ApplyQueued();
    void SetAvailable(bool available, const QString &reason);

    const ArchivePaths &m_paths;
    Settings &m_settings;
    const MessageTable &m_messages;
    Prompts &m_prompts;
    ArchiveHost m_host;
    ArchiveWatch *m_watch = nullptr;
    bool m_available = true;
    bool m_watchAfterFirstFrame = false;
    QStringList m_pendingFolders; // named by changes not yet shown in the tree
    bool m_pendingWholeTree = false;
    bool m_changeQueued = false;
};
