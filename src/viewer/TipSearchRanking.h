#pragma once

#include "viewer/TipSearch.h"

#include <QList>

#include <deque>
#include <functional>
#include <vector>

// The results of one search in rank order (TipSearchRankLess) while its batches come in. Rows are kept in
// blocks of bounded size with the first row of each block, so that placing a result and reading the result at
// a row both take O(log n) and an insertion moves at most one block: a batch costs O(batch log n), however many
// results came before it.
class TipSearchRanking final
{
public:
    /// `first` to `last` are the rows that a run of adjacent new results takes, counted after the insertion.
    using BeforeRun = std::function<void(int first, int last)>;
    using AfterRun = std::function<void()>;

    void Clear();
    int Size() const { return m_size; }
    /// `row` in 0 .. Size() - 1.
    const TipSearchResult &At(int row) const;

    /// Adds a batch in any order. Each run of new results that land next to one another goes in at once, between
    /// `before` and `after` (a model's beginInsertRows and endInsertRows); runs go in from the top down.
    void Insert(const QList<TipSearchResult> &batch, const BeforeRun &before = {}, const AfterRun &after = {});

    /// The row of the result with the path and rank of `result`; -1 when no such result is here.
    int RowOf(const TipSearchResult &result) const;

private:
    // A row: the precomputed part of its rank and where its result is kept.
    struct Entry
    {
        quint32 Score = 0; // higher first: a hit in the name above any count of hits
        int Stored = 0;    // into m_stored
    };

    static quint32 ScoreOf(const TipSearchResult &result);
    static bool Before(quint32 scoreA, const TipSearchResult &a, quint32 scoreB, const TipSearchResult &b);
    bool Before(const Entry &a, const Entry &b) const;
    const TipSearchResult &Stored(const Entry &entry) const { return m_stored[std::size_t(entry.Stored)]; }
    // The number of rows that rank before a result of this score.
    int RankOf(quint32 score, const TipSearchResult &result) const;
    // The block holding `row`, or the last block when `row` is one past the end.
    int BlockOfRow(int row) const;
    void SplitIfLarge(int block);
    void CountFirstRows(int fromBlock);

    std::deque<TipSearchResult> m_stored; // in the order of arrival; a deque, so that growing never moves them
    std::vector<std::vector<Entry>> m_blocks;
    std::vector<int> m_firstRow; // per block
    int m_size = 0;
};
