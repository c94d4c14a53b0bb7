#include "archive/ArchiveWatch.h"

#include "archive/ArchiveLog.h"
#include "archive/FileNames.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>

#include <mutex>
#include <thread>

// The poll thread hands its answer to the watch through this; a watch that is gone by then is told apart, so
// a poll that hangs on a share can outlive it.
struct ArchiveWatch::PollChannel
{
    std::mutex Mutex;
    ArchiveWatch *Owner = nullptr;
};

ArchiveWatch::ArchiveWatch(QObject *parent) : ArchiveWatch(TakeArchiveSnapshot, parent) {}

ArchiveWatch::ArchiveWatch(Snapshotter snapshotter, QObject *parent)
    : QObject(parent), m_snapshotter(std::move(snapshotter)), m_quiet(new QTimer(this)), m_maxDelay(new QTimer(this)),
      m_pollTimer(new QTimer(this)), m_channel(std::make_shared<PollChannel>())
{
    m_channel->Owner = this;
    m_quiet->setSingleShot(true);
    m_maxDelay->setSingleShot(true);
    connect(m_quiet, &QTimer::timeout, this, &ArchiveWatch::FlushBurst);
    connect(m_maxDelay, &QTimer::timeout, this, &ArchiveWatch::FlushBurst);
    connect(m_pollTimer, &QTimer::timeout, this, &ArchiveWatch::PollTick);
}

ArchiveWatch::~ArchiveWatch()
{
    const std::lock_guard lock(m_channel->Mutex);
    m_channel->Owner = nullptr;
}

void ArchiveWatch::Start(const QString &tipsFolder, bool remote)
{
    Stop();
    m_tipsFolder = tipsFolder;
    m_remote = remote;
    SetMode(Mode::Probing);
    m_pollTimer->start(m_options.PollMs);
    StartPoll();
}

void ArchiveWatch::Stop()
{
    ++m_generation; // an answer of a poll still running is ignored
    m_pollInFlight = false;
    StopWatching();
    m_pollTimer->stop();
    m_quiet->stop();
    m_maxDelay->stop();
    m_treeDirty = m_tipDirty = false;
    m_changedFolders.clear();
    m_last = {};
    m_lastOpenTip.clear();
    SetMode(Mode::Off);
}

void ArchiveWatch::SetOpenTip(const QString &path)
{
    if (path == m_openTip)
        return;
    if (m_watcher && !m_openTip.isEmpty())
        m_watcher->removePath(m_openTip);
    m_openTip = path;
    WatchOpenTip();
}

void ArchiveWatch::SetMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit ModeChanged(mode);
}

void ArchiveWatch::SetAvailable(bool available, const QString &reason)
{
    if (available == m_available && reason == m_reason)
        return;
    m_available = available;
    m_reason = reason;
    qCInfo(lcArchive) << "tips folder" << m_tipsFolder << (available ? "available" : "unavailable:") << reason;
    emit AvailabilityChanged(available, reason);
}

void ArchiveWatch::StartPoll()
{
    if (m_pollInFlight || m_tipsFolder.isEmpty())
        return;
    m_pollInFlight = true;
    m_pollStarted.start();
    std::thread([channel = m_channel, snapshotter = m_snapshotter, folder = m_tipsFolder, tip = m_openTip,
                 previous = m_last, generation = m_generation] {
        const ArchiveSnapshot snapshot = snapshotter(folder, tip, previous);
        const std::lock_guard lock(channel->Mutex);
        if (ArchiveWatch *owner = channel->Owner)
            QMetaObject::invokeMethod(
                owner, [owner, generation, snapshot, tip] { owner->PollFinished(generation, snapshot, tip); },
                Qt::QueuedConnection);
    }).detach();
}

void ArchiveWatch::PollTick()
{
    if (m_pollInFlight) {
        if (m_pollStarted.elapsed() >= m_options.HungAfterMs)
            SetAvailable(false, QString());
        return;
    }
    StartPoll();
}

void ArchiveWatch::PollFinished(quint64 generation, const ArchiveSnapshot &snapshot, const QString &openTip)
{
    if (generation != m_generation)
        return;
    m_pollInFlight = false;
    if (m_mode == Mode::Probing) {
        m_last = snapshot;
        m_lastOpenTip = openTip;
        SetAvailable(snapshot.Available, snapshot.Reason);
        const bool poll = !snapshot.Available || m_remote || m_options.ForcePolling || snapshot.NetworkFileSystem;
        if (!poll && StartWatching(snapshot)) {
            m_pollTimer->stop();
            SetMode(Mode::Watching);
        } else {
            SetMode(Mode::Polling);
        }
        return;
    }
    if (m_mode == Mode::Polling)
        ComparePoll(snapshot, openTip);
}

void ArchiveWatch::ComparePoll(const ArchiveSnapshot &snapshot, const QString &openTip)
{
    const bool cameBack = snapshot.Available && (!m_last.Available || !m_available);
    const bool treeChanged = cameBack || snapshot.Folders != m_last.Folders;
    QStringList changed;
    for (auto folder = snapshot.Folders.cbegin(); treeChanged && !cameBack && folder != snapshot.Folders.cend();
         ++folder) {
        // A folder removed shows as a change of the folder above it.
        if (m_last.Folders.value(folder.key()) != folder.value())
            changed.append(folder.key());
    }
    // Stamps of one file only: the open tip may have changed while the poll ran.
    const bool tipChanged =
        !openTip.isEmpty() && openTip == m_openTip && openTip == m_lastOpenTip && snapshot.OpenTip != m_last.OpenTip;
    m_last = snapshot;
    m_lastOpenTip = openTip;
    SetAvailable(snapshot.Available, snapshot.Reason);
    if (!snapshot.Available)
        return;
    // A local folder that came back is watched again.
    if (cameBack && !m_remote && !m_options.ForcePolling && !snapshot.NetworkFileSystem && StartWatching(snapshot)) {
        m_pollTimer->stop();
        SetMode(Mode::Watching);
    }
    if (treeChanged)
        emit TreeChanged(changed);
    if (tipChanged)
        emit OpenTipChanged();
}

bool ArchiveWatch::StartWatching(const ArchiveSnapshot &snapshot)
{
    StopWatching();
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString &folder) {
        // Of the folder above the tips folder only the tips folder's own disappearance matters.
        if (folder.size() < m_tipsFolder.size() && KindOfEntry(m_tipsFolder) == EntryKind::Folder)
            return;
        Event(folder, false);
    });
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this,
            [this](const QString &path) { Event(QString(), path == m_openTip); });
    if (!SyncWatchedFolders(snapshot)) {
        StopWatching();
        return false;
    }
    WatchOpenTip();
    return true;
}

bool ArchiveWatch::SyncWatchedFolders(const ArchiveSnapshot &snapshot)
{
    const QStringList wanted = WatchedFolders(snapshot, m_tipsFolder);
    // The folder above the tips folder is the only one that sees the tips folder itself renamed away (Qt does
    // not ask inotify for a watched folder's own moves). Not watching it costs only that notice.
    const QString above = QFileInfo(m_tipsFolder.chopped(1)).path() + u'/';
    QSet<QString> wantedSet(wanted.cbegin(), wanted.cend());
    wantedSet.insert(above);
    const QStringList watched = m_watcher->directories();
    QStringList gone;
    for (const QString &folder : watched) {
        if (!wantedSet.contains(folder))
            gone.append(folder);
    }
    if (!gone.isEmpty())
        m_watcher->removePaths(gone);
    const QSet<QString> watchedSet(watched.cbegin(), watched.cend());
    if (!watchedSet.contains(above) && !HoldsRawBytes(above))
        m_watcher->addPath(above);
    QStringList added;
    for (const QString &folder : wanted) {
        if (!watchedSet.contains(folder))
            added.append(folder);
    }
    if (added.isEmpty())
        return true;
    // Qt's watcher takes names as text: a folder whose name holds raw bytes cannot be watched by it.
    const QStringList failed = m_watcher->addPaths(added);
    if (failed.isEmpty())
        return true;
    // Else usually the system's limit of watches (fs.inotify.max_user_watches) is reached.
    qCInfo(lcArchive) << "cannot watch" << failed.size() << "folders, for example" << failed.first()
                      << "; polling the archive instead";
    return false;
}

void ArchiveWatch::WatchOpenTip()
{
    if (!m_watcher || m_openTip.isEmpty() || HoldsRawBytes(m_openTip) || m_watcher->files().contains(m_openTip))
        return;
    if (KindOfEntry(m_openTip) == EntryKind::File)
        m_watcher->addPath(m_openTip);
}

void ArchiveWatch::StopWatching()
{
    delete m_watcher;
    m_watcher = nullptr;
}

void ArchiveWatch::Event(const QString &folder, bool openTip)
{
    if (openTip) {
        m_tipDirty = true;
    } else {
        m_treeDirty = true;
        // The watched paths end with "/"; the tips folder gone shows as a change of the folder above it.
        m_changedFolders.insert(folder.size() < m_tipsFolder.size() || folder.isEmpty() ? QString()
                                : folder.endsWith(u'/')                                 ? folder
                                                                                        : folder + u'/');
    }
    m_quiet->start(m_options.QuietMs);
    if (!m_maxDelay->isActive())
        m_maxDelay->start(m_options.MaxDelayMs);
}

void ArchiveWatch::FlushBurst()
{
    m_quiet->stop();
    m_maxDelay->stop();
    if (m_mode != Mode::Watching)
        return;
    const bool tree = std::exchange(m_treeDirty, false);
    const QSet<QString> changed = std::exchange(m_changedFolders, {});
    const bool tip = std::exchange(m_tipDirty, false);
    // The folder is local here, so this look is quick; it finds the folders made or removed meanwhile.
    const ArchiveSnapshot snapshot = m_snapshotter(m_tipsFolder, QString(), m_last);
    m_last = snapshot;
    m_lastOpenTip.clear();
    if (!snapshot.Available) {
        StopWatching();
        SetAvailable(false, snapshot.Reason);
        SetMode(Mode::Polling); // until the folder comes back
        m_pollTimer->start(m_options.PollMs);
        return;
    }
    if (!SyncWatchedFolders(snapshot)) {
        StopWatching();
        SetMode(Mode::Polling);
        m_pollTimer->start(m_options.PollMs);
    } else {
        WatchOpenTip();
    }
    if (tree)
        emit TreeChanged(changed.contains(QString()) ? QStringList() : QStringList(changed.cbegin(), changed.cend()));
    if (tip)
        emit OpenTipChanged();
}
