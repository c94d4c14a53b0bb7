#include "archive/TipsTreePrefetch.h"

#include "archive/TipsTreeRescan.h"

#include <QFileInfo>

namespace {

// FAT keeps modification times in steps of two seconds, and the kernel stamps a change with a clock that
// may lag the one read here by a tick.
constexpr qint64 TimeMarginMs = 3000;

bool ChangedSince(const QString &folder, const QDateTime &since)
{
    const QFileInfo info(folder);
    const QDateTime modified = info.lastModified();
    return !info.isDir() || !modified.isValid() || modified.msecsTo(since) < TimeMarginMs;
}

} // namespace

QStringList FoldersChangedSince(const TipsTree &tree, const QDateTime &since)
{
    if (ChangedSince(tree.TipsFolder(), since))
        return {tree.TipsFolder()};
    QStringList changed;
    bool languageChanged = false;
    for (int node = 0; node < tree.Size(); ++node) {
        if (tree.Level(node) == 2)
            continue;
        const QString folder = tree.Path(node);
        // A renamed folder keeps its own time: what changed in a language is each of its categories too.
        const bool inChangedLanguage = tree.Level(node) == 1 && languageChanged;
        if (inChangedLanguage || ChangedSince(folder, since))
            changed << folder;
        if (tree.Level(node) == 0)
            languageChanged = changed.endsWith(folder);
    }
    return changed;
}

TipsTreePrefetch::TipsTreePrefetch(const QString &tipsFolder)
    : m_tipsFolder(tipsFolder), m_started(QDateTime::currentDateTimeUtc()),
      m_tree(std::async(std::launch::async, ScanTipsFolder, tipsFolder))
{
}

TipsTreePrefetch::~TipsTreePrefetch()
{
    if (m_tree.valid())
        m_tree.wait();
}

TipsTree TipsTreePrefetch::Take()
{
    TipsTree read = m_tree.get(); // not const: returned as it is, it is moved, not copied
    const QStringList changed = FoldersChangedSince(read, m_started);
    if (changed.isEmpty())
        return read;
    // A language may have been swapped for another folder under its name: the whole archive is read again.
    if (changed.first() == read.TipsFolder())
        return ScanTipsFolder(m_tipsFolder);
    return RescanTipsFolders(read, changed);
}
