#pragma once

#include "archive/ArchiveSnapshot.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class QFileSystemWatcher;
class QTimer;

// Notices changes that other programs make to the archive. On a local disk it watches the tips folder, its
// language and category folders (not each tip) and the open tip; on a share, where the watch cannot be set
// or when told to, it polls the folders' stamps on a thread of its own, so that a hung share never blocks the
// caller. Events are gathered until the archive has been quiet for a moment: a script that writes a thousand
// files causes one TreeChanged.
class ArchiveWatch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArchiveWatch)

public:
    enum class Mode
    {
        Off,
        Probing,  // the first look at the folder (is it there, is it a share) runs
        Watching, // the system reports the changes
        Polling,  // the stamps are compared every PollMs
    };

    struct Options
    {
        int QuietMs = 300;      // a burst ends after this long without a further event
        int MaxDelayMs = 2000;  // ... or this long after its first event, so that a steady stream still shows
        int PollMs = 3000;      // between two polls
        int HungAfterMs = 9000; // a poll that has not answered for this long makes the archive unavailable
        bool ForcePolling = false;
    };

    /// Takes a look at the archive; runs on the poll's own thread.
    using Snapshotter = std::function<ArchiveSnapshot(const QString &tipsFolder, const QString &openTip,
                                                      const ArchiveSnapshot &previous)>;

    explicit ArchiveWatch(QObject *parent = nullptr);
    /// With another look than TakeArchiveSnapshot: a share that stops answering, in tests.
    ArchiveWatch(Snapshotter snapshotter, QObject *parent);
    ~ArchiveWatch() override;

    void SetOptions(const Options &options) { m_options = options; }
    const Options &CurrentOptions() const { return m_options; }

    /// Watches `tipsFolder` (ending with "/") from now on. `remote`: the user chose a shared folder, which is
    /// polled whatever its file system says.
    void Start(const QString &tipsFolder, bool remote);
    void Stop();
    const QString &TipsFolder() const { return m_tipsFolder; }

    /// The one file watched besides the folders; empty for none.
    void SetOpenTip(const QString &path);

    Mode CurrentMode() const { return m_mode; }
    bool IsAvailable() const { return m_available; }

signals:
    /// Folders or tips were added, removed or renamed; once per burst. `changedFolders`: the folders whose
    /// listing changed (each ending with "/"), for a rescan of those alone; empty when anything may have changed.
    void TreeChanged(const QStringList &changedFolders);
    /// The open tip's file was written, replaced or removed.
    void OpenTipChanged();
    /// The tips folder went away (with the system's reason; an empty reason: the share does not answer) or
    /// came back.
    void AvailabilityChanged(bool available, const QString &reason);
    void ModeChanged(ArchiveWatch::Mode mode);

private:
    struct PollChannel;

    void SetMode(Mode mode);
    void SetAvailable(bool available, const QString &reason);
    void StartPoll();
    void PollTick();
    void PollFinished(quint64 generation, const ArchiveSnapshot &snapshot, const QString &openTip);
    void ComparePoll(const ArchiveSnapshot &snapshot, const QString &openTip);
    bool StartWatching(const ArchiveSnapshot &snapshot);
    bool SyncWatchedFolders(const ArchiveSnapshot &snapshot);
    void WatchOpenTip();
    void StopWatching();
    void Event(const QString &folder, bool openTip);
    void FlushBurst();

    Snapshotter m_snapshotter;
    Options m_options;
    QString m_tipsFolder;
    QString m_openTip;
    bool m_remote = false;
    Mode m_mode = Mode::Off;
    bool m_available = true;
    QString m_reason;

    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_quiet = nullptr;
    QTimer *m_maxDelay = nullptr;
    QTimer *m_pollTimer = nullptr;
    bool m_treeDirty = false;
    QSet<QString> m_changedFolders; // of the burst; holding "" when the whole tree must be read
    bool m_tipDirty = false;

    ArchiveSnapshot m_last;
    QString m_lastOpenTip; // the open tip that m_last.OpenTip is the stamp of
    std::shared_ptr<PollChannel> m_channel;
    quint64 m_generation = 0;
    bool m_pollInFlight = false;
    QElapsedTimer m_pollStarted;
};
