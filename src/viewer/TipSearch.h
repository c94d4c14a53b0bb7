#pragma once

#include "viewer/TipSearchQuery.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <memory>

// A tip that a search found.
struct TipSearchResult
{
    QString Folder; // the category's folder, ending with "/" (shared by the results of one category)
    QString Language;
    QString Category;
    QString FileName;        // as listed, raw bytes kept (DecodeFileName)
    bool LooksAlike = false; // another tip of its category shows the same name (LookAlikeTipNames)
    bool NameHit = false;
    int Hits = 0;  // occurrences in the name and the text
    int Line = -1; // the first hit in the text (HitLine); -1 when only the name matched
    int Column = 0;
    int Length = 0;
    QString LineText;
    int LineTextHit = 0;

    QString Path() const { return Folder + FileName; }
    QString Name() const; // as the tree shows it
};

/// The order of the result list: name hits first, then more hits first, then by path.
bool TipSearchRankLess(const TipSearchResult &a, const TipSearchResult &b);

struct TipSearchSummary
{
    int Tips = 0;
    qint64 Milliseconds = 0; // from Start to the last result
    QString Error;           // the regular expression's fault; nothing was searched
};

// Searches the tips of the archive off the calling thread, on every core. Results arrive in batches, each
// batch in rank order, while the search runs; a new search or Cancel drops everything of the one before,
// also batches already on their way. Signals come on the thread that owns this object.
class TipSearch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TipSearch)

public:
    explicit TipSearch(QObject *parent = nullptr);
    ~TipSearch() override;

    /// Cancels the running search and starts one over `tipsFolder` (ending with "/"). Returns its number,
    /// which every signal of it carries. An empty query finds nothing; a faulty regular expression ends at once
    /// with its error: both still end with Finished.
    int Start(const QString &tipsFolder, const TipSearchRequest &request);
    /// Stops the running search promptly: no more of its signals arrive, not even Finished.
    void Cancel();
    bool IsRunning() const { return m_run != nullptr; }
    /// Waits until no worker of any search runs any more (for tests and the end of the program).
    void WaitForWorkers();

signals:
    void ResultsFound(int search, const QList<TipSearchResult> &results);
    void Finished(int search, const TipSearchSummary &summary);

private:
    struct Run;

    void Deliver(int search, const QList<TipSearchResult> &results);
    void Finish(int search);

    QThreadPool m_pool;
    std::shared_ptr<Run> m_run;
    int m_lastSearch = 0;
};
