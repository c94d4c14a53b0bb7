/*
 * Rebuilds a TipsTree of languages (level 0), categories (level 1) and tips (level 2), opening on
 * disk only the folders listed as changed. The constructor works out which languages hold a
 * changed folder, and Run walks the languages once, appending to the new tree in order. Each
 * language or category is either copied node by node from the old tree or listed again from disk.
 * Old nodes are found by walking the old tree's flat node order with SubtreeEnd, which needs each
 * category's ChildCount.
 */
#include "archive/TipsTreeRescan.h"

#include "archive/FolderListing.h"

#include <QHash>
#include <QSet>

namespace {

class Rescan
{
public:
    Rescan(const TipsTree &old, const QStringList &changedFolders)
        : m_old(old), m_root(old.TipsFolder()), m_changed(changedFolders.begin(), changedFolders.end()), m_tree(m_root)
    {
        for (const QString &folder : changedFolders) {
            // Marks a language as touched when any folder at or below it changed: with root "T/"
            // and folder "T/en/x/", the slash is at 4, giving "T/en/"; the root itself has no
            // slash after it and marks nothing.
            const qsizetype slash = folder.indexOf(u'/', m_root.size());
            if (folder.startsWith(m_root) && slash > 0)
                m_touchedLanguages.insert(folder.left(slash + 1));
        }
    }

    TipsTree Run()
    {
        const QHash<QStringView, int> oldLanguages = Children(-1);
        // Only a change to the tips folder itself means the language list is read from disk again;
        // otherwise the old order is kept.
        const QStringList languages =
            m_changed.contains(m_root) ? SortedFolderEntries(m_root, FolderEntry::Folders) : Names(-1);
        for (const QString &language : languages)
            AddLanguage(language, oldLanguages.value(language, -1));
        // The built tree is moved out, so Run is called once per Rescan.
        return std::move(m_tree);
    }

private:
    // One past the last node under `node` in `old`.
    int SubtreeEnd(int node) const
    {
        // A tip ends right after itself, and a category after its ChildCount tips; a language ends
        // where its run of level-1 categories stops.
        if (m_old.Level(node) > 0)
            return node + 1 + (m_old.Level(node) == 1 ? m_old.ChildCount(node) : 0);
        int end = node + 1;
        while (end < m_old.Size() && m_old.Level(end) == 1)
            end = SubtreeEnd(end);
        return end;
    }

    // The names of the children of `parent` in `old` (the languages for -1), in tree order, by node.
    QHash<QStringView, int> Children(int parent) const
    {
        QHash<QStringView, int> children;
        const int end = parent < 0 ? m_old.Size() : SubtreeEnd(parent);
        for (int node = parent + 1; node < end; node = SubtreeEnd(node))
            children.insert(m_old.Name(node), node);
        return children;
    }

    QStringList Names(int parent) const
    {
        QStringList names;
        const int end = parent < 0 ? m_old.Size() : SubtreeEnd(parent);
        for (int node = parent + 1; node < end; node = SubtreeEnd(node))
            names.append(m_old.Name(node).toString());
        return names;
    }

    void CopyChildren(int node)
    {
        const int end = SubtreeEnd(node);
        for (int child = node + 1; child < end; ++child)
            m_tree.Add(m_old.Level(child), m_old.Name(child));
    }

    void ScanCategory(const QString &path)
    {
        // Tips are the category's files, hidden ones included, all at level 2.
        for (const QString &tip : SortedFolderEntries(path, FolderEntry::Files | FolderEntry::Hidden))
            m_tree.Add(2, tip);
    }

    void AddLanguage(const QString &language, int oldNode)
    {
        m_tree.Add(0, language);
        const QString path = m_root + language + u'/';
        // A language that existed before and holds no changed folder is copied whole, without
        // opening anything below it.
        if (oldNode >= 0 && !m_touchedLanguages.contains(path)) {
            CopyChildren(oldNode);
            return;
        }
        const QHash<QStringView, int> oldCategories = oldNode >= 0 ? Children(oldNode) : QHash<QStringView, int>();
        // A new language, or one whose own listing changed, has its categories read from disk;
        // otherwise the old names are reused.
        const QStringList categories =
            oldNode < 0 || m_changed.contains(path) ? SortedFolderEntries(path, FolderEntry::Folders) : Names(oldNode);
        for (const QString &category : categories) {
            m_tree.Add(1, category);
            const QString categoryPath = path + category + u'/';
            const int oldCategory = oldCategories.value(category, -1);
            // A category missing from the old tree, or listed as changed, is scanned again.
            if (oldCategory >= 0 && !m_changed.contains(categoryPath))
                CopyChildren(oldCategory);
            else
                ScanCategory(categoryPath);
        }
    }

    const TipsTree &m_old;
    const QString m_root;
    const QSet<QString> m_changed;
    QSet<QString> m_touchedLanguages;
    TipsTree m_tree;
};

} // namespace

TipsTree RescanTipsFolders(const TipsTree &old, const QStringList &changedFolders)
{
    return Rescan(old, changedFolders).Run();
}
