#pragma once

#include "history/GitArchive.h"

#include <QObject>
#include <QThread>

#include <memory>
#include <optional>

// Owns the archive's repository on its own thread, so that commits never hold up the window; the thread's
// queue is what puts the commits in the order the changes were made.
class HistoryWorker final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryWorker)

public:
    HistoryWorker() = default;

    void Start(const QString &folder);
    void Stop();
    void Record(const HistoryChange &change);
    void SetFileSizeLimit(qint64 bytes);
    /// The open repository, for work queued onto this thread (the sync); nothing while history is off.
    GitArchive *Archive() { return m_archive ? &*m_archive : nullptr; }

signals:
    void Failed(const QString &reason);
    void Recorded(const QString &message);
    void Unavailable(const QString &reason);

private:
    std::optional<GitArchive> m_archive;
    qint64 m_fileSizeLimit = GitArchive::DefaultFileSizeLimit;
};

// The history of the archive as the window sees it: switched on for a folder, fed one change at a time.
class ArchiveHistory final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArchiveHistory)

public:
    explicit ArchiveHistory(QObject *parent = nullptr);
    ~ArchiveHistory() override;

    /// Opens the repository in `folder` (the local archive), creating it when there is none; a new one
    /// starts with a commit of everything already in the folder. An existing repository is used as it is.
    void Enable(const QString &folder);
    void Disable();
    bool IsEnabled() const { return !m_folder.isEmpty(); }
    QString Folder() const { return m_folder; }

    /// Queues one commit. Does nothing while history is off.
    void Record(HistoryChange change);

    /// Files larger than this are refused by the commits and syncs queued from now on.
    void SetFileSizeLimit(qint64 bytes);

    /// Runs `work` on the history thread after everything queued before it, with the repository (or null).
    void Run(std::function<void(GitArchive *)> work);

    /// Returns once everything queued so far is done (tests; the end of the program).
    void WaitForIdle();

signals:
    /// A commit or the opening failed; the archive itself is untouched by it.
    void Failed(const QString &reason);
    void Recorded(const QString &message);
    /// libgit2 cannot be loaded (the loader's reason): the history was switched off again.
    void Unavailable(const QString &reason);

private:
    QThread m_thread;
    HistoryWorker *m_worker = nullptr; // lives on m_thread, deleted when it ends
    QString m_folder;
};
