#pragma once

#include "archive/TipsTree.h"

#include <QDateTime>
#include <QString>

#include <future>

/// The folders of `tree` (the tips folder, its languages and categories) whose listing may have changed since
/// `since`: each one modified then or later (with a margin for file systems that keep coarse times) or no
/// longer readable, and every category of such a language. Only the tips folder when it changed itself.
QStringList FoldersChangedSince(const TipsTree &tree, const QDateTime &since);

// Reads the archive on a thread of its own while the window is being built, so that a large archive is
// ready when the window first shows. What Take gives is what a scan would give when it is called: the
// folders whose listing changed after the read began are read again.
class TipsTreePrefetch final
{
public:
    explicit TipsTreePrefetch(const QString &tipsFolder);
    ~TipsTreePrefetch(); // waits for the read
    TipsTreePrefetch(const TipsTreePrefetch &) = delete;
    TipsTreePrefetch &operator=(const TipsTreePrefetch &) = delete;

    const QString &TipsFolder() const { return m_tipsFolder; }
    const QDateTime &Started() const { return m_started; }
    void WaitForRead() const { m_tree.wait(); }
    /// The tree, current as of now. Called once.
    TipsTree Take();

private:
    QString m_tipsFolder;
    QDateTime m_started;
    std::future<TipsTree> m_tree;
};
