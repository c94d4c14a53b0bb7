/*
 * Keeps the archive's history on a background thread. ArchiveHistory, on the caller's thread,
 * queues each call as a lambda onto HistoryWorker, which owns the GitArchive and reports through
 * signals that ArchiveHistory forwards. One queue keeps calls in the order they were made, so an
 * Enable runs before the Records after it. m_folder is the caller-side switch: Enable sets it, and
 * Disable and Unavailable clear it.
 */
#include "history/ArchiveHistory.h"

#include "archive/FileNames.h"
#include "history/HistoryLog.h"

#include <QDir>

void HistoryWorker::Start(const QString &folder)
{
    QString error;
    if (!GitLibraryLoaded(&error)) {
        qCWarning(lcHistory) << "the history is off:" << error;
        emit Unavailable(error);
        return;
    }
    // Checked before opening because OpenOrCreate makes the .git folder; only a repository made
    // here gets the starting commit.
    const bool existed = EntryExists(folder + QStringLiteral("/.git"));
    m_archive = GitArchive::OpenOrCreate(folder, error);
    if (!m_archive) {
        qCWarning(lcHistory) << "cannot open the history in" << folder << error;
        emit Failed(error);
        return;
    }
    // The stored limit is applied on every opening, so a SetFileSizeLimit queued before Start
    // still takes effect.
    m_archive->SetFileSizeLimit(m_fileSizeLimit);
    if (!existed)
        Record({QStringLiteral("Start the history of the archive"), {}, {}, true});
}

void HistoryWorker::SetFileSizeLimit(qint64 bytes)
{
    m_fileSizeLimit = bytes;
    if (m_archive)
        m_archive->SetFileSizeLimit(bytes);
}

void HistoryWorker::Stop()
{
    m_archive.reset();
}

void HistoryWorker::Record(const HistoryChange &change)
{
    // With no repository (not started, failed to open, or stopped), changes are dropped silently.
    if (!m_archive)
        return;
    QString error;
    if (m_archive->Commit(change, error)) {
        emit Recorded(change.Message);
        return;
    }
    qCWarning(lcHistory) << "commit failed:" << change.Message << error;
    emit Failed(error);
}

ArchiveHistory::ArchiveHistory(QObject *parent) : QObject(parent), m_worker(new HistoryWorker)
{
    m_thread.setObjectName(QStringLiteral("history"));
    m_worker->moveToThread(&m_thread);
    // The worker has no parent, so it is freed by deleteLater once the thread finishes.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &HistoryWorker::Failed, this, &ArchiveHistory::Failed);
    connect(m_worker, &HistoryWorker::Recorded, this, &ArchiveHistory::Recorded);
    connect(m_worker, &HistoryWorker::Unavailable, this, [this](const QString &reason) {
        // Clearing the folder makes IsEnabled false and Record a no-op, and lets a later Enable of
        // the same folder queue Start again.
        m_folder.clear();
        emit Unavailable(reason);
    });
    m_thread.start();
}

ArchiveHistory::~ArchiveHistory()
{
    // Commits already queued still land: a change the user made is never dropped from the history at exit.
    m_thread.quit();
    m_thread.wait();
}

void ArchiveHistory::Enable(const QString &folder)
{
    // A repeated Enable is ignored; a different folder queues a new Start, which replaces the open
    // repository.
    if (m_folder == folder)
        return;
    m_folder = folder;
    HistoryWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, folder] { worker->Start(folder); }, Qt::QueuedConnection);
}

void ArchiveHistory::Disable()
{
    if (m_folder.isEmpty())
        return;
    m_folder.clear();
    HistoryWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker] { worker->Stop(); }, Qt::QueuedConnection);
}

void ArchiveHistory::Record(HistoryChange change)
{
    // Checked on the caller's thread: a Record made right after Enable is queued behind Start and
    // dropped only if the opening failed.
    if (m_folder.isEmpty())
        return;
    HistoryWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, change = std::move(change)] { worker->Record(change); }, Qt::QueuedConnection);
}

void ArchiveHistory::SetFileSizeLimit(qint64 bytes)
{
    HistoryWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, bytes] { worker->SetFileSizeLimit(bytes); }, Qt::QueuedConnection);
}

void ArchiveHistory::Run(std::function<void(GitArchive *)> work)
{
    HistoryWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        m_worker, [worker, work = std::move(work)] { work(worker->Archive()); }, Qt::QueuedConnection);
}

void ArchiveHistory::WaitForIdle()
{
    // An empty lambda, so this returns once all earlier queued work has run. Calling it from the
    // history thread itself would deadlock.
    QMetaObject::invokeMethod(
        m_worker, [] {}, Qt::BlockingQueuedConnection);
}
