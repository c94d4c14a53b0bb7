/*
 * Searches the tips tree on a thread pool, reporting results in batches to the owning object's
 * thread. Start cancels any running search, builds a shared Run with its matcher and number, and
 * queues ListAndSearch, which lists the category folders and starts workers. Each worker claims
 * categories through an atomic counter, reads and matches every file, and posts sorted batches
 * through queued calls to Deliver. The last worker to end queues Finish. Deliver and Finish ignore
 * any search number other than the current run's, so results of cancelled or replaced searches
 * never reach listeners.
 */
#include "viewer/TipSearch.h"

#include "archive/FileNames.h"
#include "archive/FolderListing.h"
#include "archive/TipsTree.h"
#include "viewer/TipOpening.h"
#include "viewer/TipSearchMatcher.h"
#include "viewer/TipSearchText.h"

#include <QElapsedTimer>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// A batch is posted once it holds 256 results or 50 ms have passed since the last post; a read
// buffer above 16 MiB is freed after its tip.
constexpr int BatchSize = 256;
constexpr qint64 BatchMilliseconds = 50;
constexpr qsizetype KeptBuffer = 16 << 20; // a larger read buffer is given back after its tip

struct CategoryFolder
{
    QString Folder;
    QString Language;
    QString Category;
};

// Reads a whole file into `bytes`, reusing its buffer; false when it cannot be read.
bool ReadWholeFile(const QString &path, QByteArray &bytes)
{
    // The name goes through EncodeFileName, so a path holding raw bytes opens exactly that file.
    const int descriptor = ::open(EncodeFileName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status;
    bool ok = ::fstat(descriptor, &status) == 0;
    qsizetype size = 0;
    if (ok) {
        // The buffer is sized from fstat; the loop reads until full. A zero read means the file
        // shrank and still counts as success; a failed read returns false.
        bytes.resize(qsizetype(status.st_size));
        while (size < bytes.size()) {
            const ssize_t got = ::read(descriptor, bytes.data() + size, size_t(bytes.size() - size));
            if (got <= 0) {
                ok = got == 0;
                break;
            }
            size += got;
        }
    }
    ::close(descriptor);
    // A file that grew while read gives only its first st_size bytes.
    bytes.resize(size); // a file that shrank while read
    return ok;
}

std::vector<CategoryFolder> ListCategories(const QString &tipsFolder, const TipSearchScope &scope)
{
    QStringList languages;
    // A language alone searches all its categories; a language and a category search that one
    // folder if it exists; a category without a language is ignored and every category of every
    // language is searched.
    if (!scope.Language.isEmpty())
        languages.append(scope.Language);
    else
        ListFolder(tipsFolder, FolderEntry::Folders, [&languages](const QString &name) { languages.append(name); });
    std::vector<CategoryFolder> categories;
    for (const QString &language : languages) {
        const QString languageFolder = tipsFolder + language + u'/';
        const auto add = [&](const QString &category) {
            categories.push_back({languageFolder + category + u'/', language, category});
        };
        if (!scope.Language.isEmpty() && !scope.Category.isEmpty()) {
            if (KindOfEntry(languageFolder + scope.Category + u'/') == EntryKind::Folder)
                add(scope.Category);
        } else {
            ListFolder(languageFolder, FolderEntry::Folders, add);
        }
    }
    return categories;
}

} // namespace

QString TipSearchResult::Name() const
{
    return TipShownName(FileName, LooksAlike);
}

bool TipSearchRankLess(const TipSearchResult &a, const TipSearchResult &b)
{
    // Tips matched in their name rank first, then those with more hits, then by folder and file
    // name.
    if (a.NameHit != b.NameHit)
        return a.NameHit;
    if (a.Hits != b.Hits)
        return a.Hits > b.Hits;
    // The order of the whole paths, without building them: the folders of one search end with "/" at the same
    // depth, so two of them differ within the shorter one or not at all.
    const int folders = a.Folder.compare(b.Folder);
    return folders != 0 ? folders < 0 : a.FileName < b.FileName;
}

// One search, shared by its workers; the owner lets go of it when the search is cancelled or replaced.
struct TipSearch::Run
{
    // The search number that Deliver and Finish compare with the owner's current run.
    int Search = 0;
    TipSearch *Owner = nullptr;
    QString TipsFolder;
    TipSearchScope Scope;
    bool NamesOnly = false;
    QByteArray LegacyCodePage;
    std::unique_ptr<TipSearchMatcher> Matcher;
    QElapsedTimer Clock;
    std::vector<CategoryFolder> Categories;
    // Read by the workers between tips; set by Cancel from the owner's thread.
    std::atomic<bool> Cancelled{false};
    // Becomes true at the first posted batch; until then each result is posted at once so the
    // first ones show quickly.
    std::atomic<bool> Delivered{false};
    // Each post-increment hands out one category, so every category goes to exactly one worker.
    std::atomic<int> NextCategory{0};
    // The count of workers still running; the one that brings it to zero queues Finish.
    std::atomic<int> Workers{0};
    std::atomic<int> Found{0};

    void ListAndSearch(QThreadPool &pool, const std::shared_ptr<Run> &self);
    void Work();
    void SearchTip(const CategoryFolder &category, const QString &fileName, QByteArray &bytes,
                   QList<TipSearchResult> &batch) const;
    void Post(QList<TipSearchResult> &batch);
    void EndWorker();
};

void TipSearch::Run::ListAndSearch(QThreadPool &pool, const std::shared_ptr<Run> &self)
{
    Categories = ListCategories(TipsFolder, Scope);
    // Workers are the smaller of the ideal thread count and the number of categories, at least 1,
    // so a search with no categories still ends through EndWorker. Example: 8 threads and 3
    // categories give 3 workers, two started on the pool and this thread as the third.
    const int workers = std::max(1, std::min(QThread::idealThreadCount(), int(Categories.size())));
    Workers = workers;
    for (int i = 1; i < workers; ++i)
        pool.start([self]() { self->Work(); });
    Work();
}

void TipSearch::Run::Work()
{
    QByteArray bytes;
    QList<TipSearchResult> batch;
    QElapsedTimer sincePost;
    sincePost.start();
    QStringList names;
    while (!Cancelled) {
        const int next = NextCategory++;
        if (next >= int(Categories.size()))
            break;
        const CategoryFolder &category = Categories[size_t(next)];
        names.clear();
        // Hidden files are searched too.
        ListFolder(category.Folder, FolderEntry::Files | FolderEntry::Hidden,
                   [&names](const QString &name) { names.append(name); });
        std::vector<bool> alike; // worked out at the category's first result, as most categories have none
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (Cancelled)
                break;
            const qsizetype found = batch.size();
            SearchTip(category, names[i], bytes, batch);
            if (batch.size() > found) {
                if (alike.empty())
                    alike = LookAlikeTipNames({names.cbegin(), names.cend()});
                batch.back().LooksAlike = alike[std::size_t(i)];
            }
            if (!batch.isEmpty() &&
                (!Delivered || batch.size() >= BatchSize || sincePost.elapsed() >= BatchMilliseconds)) {
                Post(batch);
                sincePost.restart();
            }
        }
    }
    Post(batch);
    EndWorker();
}

void TipSearch::Run::SearchTip(const CategoryFolder &category, const QString &fileName, QByteArray &bytes,
                               QList<TipSearchResult> &batch) const
{
    const QByteArray name = TipVisibleName(fileName).toUtf8();
    const std::string_view nameView(name.constData(), size_t(name.size()));
    // The name is matched first, and the text is searched only for the terms the name lacked; a
    // tip is a result only when name and text together hold every term.
    const TermHits nameHits = Matcher->Find(nameView, IsAsciiText(nameView));
    const TermSet all = Matcher->AllTerms();
    TermHits textHits;
    SearchableText text;
    QByteArray storage;
    const QString path = category.Folder + fileName;
    // The text is read only when the search is not names-only, the file opens as text and it can
    // be read; a failed read leaves textHits empty, so the tip may still match by name alone.
    if (!NamesOnly && OpensAsText(fileName) && ReadWholeFile(path, bytes)) {
        text = SearchableTipText(bytes, LegacyCodePage, storage);
        textHits = Matcher->Find(text.Utf8, text.Ascii, all.Without(nameHits.Found));
    }
    TermSet found = nameHits.Found;
    found |= textHits.Found;
    if (found == all) {
        TipSearchResult result;
        result.Folder = category.Folder;
        result.Language = category.Language;
        result.Category = category.Category;
        result.FileName = fileName;
        result.NameHit = !nameHits.Found.IsEmpty();
        result.Hits = nameHits.Hits + textHits.Hits;
        // FirstStart is set only when the text had a hit; the line, column and line text come from
        // that first hit.
        if (textHits.FirstStart >= 0) {
            HitLine line = HitLineAt(text.Utf8, textHits.FirstStart, textHits.FirstLength);
            result.Line = line.Line;
            result.Column = line.Column;
            result.Length = line.Length;
            result.LineText = std::move(line.Text);
            result.LineTextHit = line.TextHit;
        }
        batch.append(std::move(result));
    }
    // Freeing a large buffer here keeps one huge tip from holding its memory for the rest of the
    // search.
    if (bytes.capacity() > KeptBuffer)
        bytes = QByteArray();
}

void TipSearch::Run::Post(QList<TipSearchResult> &batch)
{
    // A cancelled run posts nothing.
    if (batch.isEmpty() || Cancelled)
        return;
    // Each batch is sorted by rank before it is sent.
    std::sort(batch.begin(), batch.end(), TipSearchRankLess);
    Found += int(batch.size());
    Delivered = true;
    // The call runs on the owner's thread; the batch is moved into the call and `batch` is given a
    // fresh list.
    QMetaObject::invokeMethod(
        Owner, [owner = Owner, search = Search, results = std::move(batch)]() { owner->Deliver(search, results); },
        Qt::QueuedConnection);
    batch = QList<TipSearchResult>();
}

void TipSearch::Run::EndWorker()
{
    // Only the last worker, and only when not cancelled, queues Finish.
    if (--Workers == 0 && !Cancelled) {
        QMetaObject::invokeMethod(
            Owner, [owner = Owner, search = Search]() { owner->Finish(search); }, Qt::QueuedConnection);
    }
}

TipSearch::TipSearch(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(QThread::idealThreadCount());
}

TipSearch::~TipSearch()
{
    // Cancelling and then waiting means no worker still runs when the object is destroyed.
    Cancel();
    m_pool.waitForDone();
}

int TipSearch::Start(const QString &tipsFolder, const TipSearchRequest &request)
{
    // Any earlier search is cancelled first; the incremented m_lastSearch is returned and tags
    // every result and the summary of this run.
    Cancel();
    auto run = std::make_shared<Run>();
    run->Clock.start();
    run->Search = ++m_lastSearch;
    run->Owner = this;
    run->TipsFolder = tipsFolder;
    run->Scope = request.Scope;
    run->NamesOnly = request.Options.NamesOnly;
    run->LegacyCodePage = request.LegacyCodePage;
    const QStringList terms = SearchTerms(request.Query, request.Options);
    run->Matcher = std::make_unique<TipSearchMatcher>(terms, request.Options);
    m_run = run;
    // With no terms or an invalid matcher nothing is searched, but Finish is still queued, so
    // Finished arrives after Start returns and its summary carries the matcher's Error.
    if (terms.isEmpty() || !run->Matcher->IsValid()) {
        QMetaObject::invokeMethod(
            this, [this, search = run->Search]() { Finish(search); }, Qt::QueuedConnection);
    } else {
        // Listing the categories happens on a pool thread, not on the caller's.
        m_pool.start([run, pool = &m_pool]() { run->ListAndSearch(*pool, run); });
    }
    return run->Search;
}

void TipSearch::Cancel()
{
    // The flag stops workers that still hold the Run; dropping m_run makes Deliver and Finish
    // ignore its queued calls.
    if (m_run != nullptr)
        m_run->Cancelled = true;
    m_run.reset();
}

void TipSearch::WaitForWorkers()
{
    m_pool.waitForDone();
}

void TipSearch::Deliver(int search, const QList<TipSearchResult> &results)
{
    // Batches of a cancelled or replaced search are dropped here.
    if (m_run != nullptr && m_run->Search == search)
        emit ResultsFound(search, results);
}

void TipSearch::Finish(int search)
{
    if (m_run == nullptr || m_run->Search != search)
        return;
    TipSearchSummary summary;
    // Found counts every posted result; the time runs from Start's Clock.
    summary.Tips = m_run->Found;
    summary.Milliseconds = m_run->Clock.elapsed();
    summary.Error = m_run->Matcher->Error();
    // m_run is cleared before the signal, so a slot may start a new search.
    m_run.reset();
    emit Finished(search, summary);
}
