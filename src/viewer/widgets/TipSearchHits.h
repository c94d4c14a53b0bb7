#pragma once

#include "viewer/TipSearchQuery.h"

#include <utility>
#include <vector>

class QsciScintilla;

// The hits of a search in the open tip: every one marked with an indicator, and stepped through one by one.
class TipSearchHits final
{
public:
    explicit TipSearchHits(QsciScintilla &editor) : m_editor(editor) {}

    /// Marks every hit of `request` in the editor's text (none for names only or a faulty expression); the
    /// marks follow the text as it is edited until the next call.
    void Mark(const TipSearchRequest &request);
    void Clear();

    /// Selects the first hit after the selection, or the last one before it; false, changing nothing, when
    /// there is none. With `wrap` the search goes on from the other end of the tip.
    bool SelectNext(bool wrap = false);
    bool SelectPrevious(bool wrap = false);

    /// Selects the bytes [from, to) and scrolls them to the middle of the view unless they are in sight already.
    void Select(const std::pair<long, long> &hit);

private:
    /// The hits of the current text, as byte ranges of the editor: the text may have changed since marking.
    std::vector<std::pair<long, long>> FindHits() const;

    QsciScintilla &m_editor;
    TipSearchRequest m_request;
};
