/*
 * Keeps one search's results sorted by rank while batches arrive. Each result is stored once, in
 * arrival order, in m_stored. Rows are Entries (a score plus an index into m_stored) held in a
 * list of blocks, and m_firstRow holds the row number each block starts at. BlockOfRow and RankOf
 * find places by binary search over m_firstRow, then over blocks, then within one block. Insert
 * places a sorted batch as runs of adjacent rows, shifts the first rows of later blocks, and
 * splits any block that grew too large.
 */
#include "viewer/TipSearchRanking.h"

#include <algorithm>

namespace {

// A block is split in halves beyond this: an insertion then moves at most this many entries.
constexpr std::size_t MaxBlock = 512;

} // namespace

void TipSearchRanking::Clear()
{
    m_stored.clear();
    m_blocks.clear();
    m_firstRow.clear();
    m_size = 0;
}

const TipSearchResult &TipSearchRanking::At(int row) const
{
    // Precondition: row is in 0 .. Size() - 1, so the block found holds it and the offset row -
    // firstRow is inside that block.
    const int block = BlockOfRow(row);
    return Stored(m_blocks[std::size_t(block)][std::size_t(row - m_firstRow[std::size_t(block)])]);
}

quint32 TipSearchRanking::ScoreOf(const TipSearchResult &result)
{
    // Hits is clamped into the low 31 bits, so a negative count becomes 0 and the top bit stays
    // free for the name hit.
    const auto hits = quint32(std::clamp(result.Hits, 0, 0x7FFFFFFF));
    // With the name bit on top, any name hit outranks any hit count: NameHit with 1 hit gives
    // 0x80000001, which is above 1000 hits without a name hit (1000).
    return (result.NameHit ? 0x80000000u : 0u) | hits;
}

bool TipSearchRanking::Before(quint32 scoreA, const TipSearchResult &a, quint32 scoreB, const TipSearchResult &b)
{
    // A higher score comes first, and TipSearchRankLess decides only between equal scores.
    return scoreA != scoreB ? scoreA > scoreB : TipSearchRankLess(a, b);
}

bool TipSearchRanking::Before(const Entry &a, const Entry &b) const
{
    return Before(a.Score, Stored(a), b.Score, Stored(b));
}

int TipSearchRanking::RankOf(quint32 score, const TipSearchResult &result) const
{
    // Blocks are in rank order, so "the block's last row ranks before the result" holds for a
    // prefix of blocks. The first block where it fails is the only one that can hold the place.
    // This reads rows.back(), so every block must be non-empty whenever there are blocks.
    const auto block = std::partition_point(m_blocks.cbegin(), m_blocks.cend(), [&](const std::vector<Entry> &rows) {
        return Before(rows.back().Score, Stored(rows.back()), score, result);
    });
    if (block == m_blocks.cend())
        return m_size;
    // This is the first row that does not rank before the result, so a new result lands above any
    // row that ranks equal to it.
    const auto place = std::partition_point(block->cbegin(), block->cend(), [&](const Entry &row) {
        return Before(row.Score, Stored(row), score, result);
    });
    return m_firstRow[std::size_t(block - m_blocks.cbegin())] + int(place - block->cbegin());
}

int TipSearchRanking::BlockOfRow(int row) const
{
    // Example: with firstRow {0, 300, 600} and row 300, upper_bound stops at 600 (index 2), so the
    // block is 1. Because m_firstRow[0] is 0, any row >= 0 maps to a block.
    const auto next = std::upper_bound(m_firstRow.cbegin(), m_firstRow.cend(), row);
    return int(next - m_firstRow.cbegin()) - 1;
}

void TipSearchRanking::Insert(const QList<TipSearchResult> &batch, const BeforeRun &before, const AfterRun &after)
{
    if (batch.isEmpty())
        return;
    std::vector<Entry> added;
    added.reserve(std::size_t(batch.size()));
    for (const TipSearchResult &result : batch) {
        // The index is taken before push_back, so it is the position that result gets in m_stored.
        added.push_back({ScoreOf(result), int(m_stored.size())});
        m_stored.push_back(result);
    }
    // The new results are sorted so that their places in the old rows never decrease and equal
    // places sit next to each other.
    std::sort(added.begin(), added.end(), [this](const Entry &a, const Entry &b) { return Before(a, b); });

    // Where each new result goes among the rows that were there before; equal places make one run of rows.
    std::vector<int> ranks(added.size());
    for (std::size_t i = 0; i < added.size(); ++i)
        ranks[i] = RankOf(added[i].Score, Stored(added[i]));

    // The first batch needs one block so that BlockOfRow has somewhere to put row 0.
    if (m_blocks.empty()) {
        m_blocks.emplace_back();
        m_firstRow.push_back(0);
    }
    for (std::size_t start = 0; start < added.size();) {
        std::size_t end = start + 1;
        while (end < added.size() && ranks[end] == ranks[start])
            ++end;
        // Example: with 10 old rows and new results A, B, C at places 3, 3, 7, the first run takes
        // rows 3-4 and C goes to row 7 + 2 = 9.
        const int first = ranks[start] + int(start); // the runs above this one are in already
        const int count = int(end - start);
        if (before)
            before(first, first + count - 1);
        // A row that begins a block goes to the front of that block, and one past the end goes to
        // the back of the last block. A whole run goes into one block, however long it is.
        const int block = BlockOfRow(first);
        std::vector<Entry> &rows = m_blocks[std::size_t(block)];
        rows.insert(rows.begin() + (first - m_firstRow[std::size_t(block)]), added.begin() + std::ptrdiff_t(start),
                    added.begin() + std::ptrdiff_t(end));
        m_size += count;
        // The later first rows are shifted before the split, because CountFirstRows builds the new
        // blocks' first rows from the ones before them.
        for (std::size_t later = std::size_t(block) + 1; later < m_firstRow.size(); ++later)
            m_firstRow[later] += count;
        SplitIfLarge(block);
        if (after)
            after();
        start = end;
    }
}

void TipSearchRanking::SplitIfLarge(int block)
{
    std::vector<Entry> &rows = m_blocks[std::size_t(block)];
    if (rows.size() <= MaxBlock)
        return;
    // The block is cut into ceil(size / 256) pieces of equal length. Example: 513 rows make 3
    // pieces of 171, and 1000 rows make 4 pieces of 250.
    const std::size_t pieces = (rows.size() + MaxBlock / 2 - 1) / (MaxBlock / 2);
    const std::size_t piece = (rows.size() + pieces - 1) / pieces;
    std::vector<std::vector<Entry>> split;
    for (std::size_t from = piece; from < rows.size(); from += piece)
        split.emplace_back(rows.begin() + std::ptrdiff_t(from),
                           rows.begin() + std::ptrdiff_t(std::min(rows.size(), from + piece)));
    // The first piece stays in place, and the others follow it as new blocks.
    rows.resize(piece);
    m_blocks.insert(m_blocks.begin() + block + 1, std::make_move_iterator(split.begin()),
                    std::make_move_iterator(split.end()));
    // The new first rows are placeholders here, and CountFirstRows fills them in.
    m_firstRow.insert(m_firstRow.begin() + block + 1, split.size(), 0);
    CountFirstRows(block + 1);
}

void TipSearchRanking::CountFirstRows(int fromBlock)
{
    // Block 0 always starts at row 0, so the count starts at block 1. Each later block starts
    // where the one before it ends.
    for (std::size_t block = std::size_t(std::max(1, fromBlock)); block < m_blocks.size(); ++block)
        m_firstRow[block] = m_firstRow[block - 1] + int(m_blocks[block - 1].size());
}

int TipSearchRanking::RowOf(const TipSearchResult &result) const
{
    const quint32 score = ScoreOf(result);
    const int row = RankOf(score, result);
    // The place is past the last row, so nothing with this rank is here. The check also keeps At
    // in range.
    if (row >= m_size)
        return -1;
    const TipSearchResult &found = At(row);
    // The row found ranks first among equals, so it counts as this result only when its score,
    // folder and file name match.
    const bool same = ScoreOf(found) == score && found.Folder == result.Folder && found.FileName == result.FileName;
    return same ? row : -1;
}
