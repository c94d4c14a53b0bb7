/*
 * Checks that rescanning only the folders a change touched gives the same tree as scanning the
 * whole tips folder again. Archive lists what is really on disk: language folders at depth 0,
 * category folders at depth 1, and the files inside categories. The random test uses these lists
 * to choose a command, carries it out with QDir or QFile, and passes RescanTipsFolders the
 * previous tree together with the folders the command named. After each step the fresh full scan
 * becomes the tree for the next step, so any drift shows at the step that caused it. The second
 * test shows that folders left unnamed keep their old contents even after the disk has changed.
 */
#include "archive/TipsTreeRescan.h"

#include "TestFiles.h"
#include "TreeNodes.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The folders of an archive and the commands a user gives there, each naming the folders whose listing it
// changes as the program does after a command.
class Archive
{
public:
    // The stored root always ends with '/', so each path below is built as root plus a name, with
    // no separator to add.
    explicit Archive(const QString &root) : m_root(root + u'/') {}
    const QString &Root() const { return m_root; }

    // Depth 0 gives the language folders under the root. Any other depth gives the category
    // folders one level below each language. Every path ends with '/'. Without QDir::Hidden, Qt
    // leaves hidden folders out of both listings.
    QStringList Folders(int depth) const
    {
        QStringList found;
        for (const QString &language : QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (depth == 0)
                found << m_root + language + u'/';
            else
                for (const QString &category : QDir(m_root + language).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                    found << m_root + language + u'/' + category + u'/';
        }
        return found;
    }

    // QDir::Hidden is added here, so the dot-prefixed files that the new-tip command sometimes
    // writes are counted as tips too.
    QStringList Tips() const
    {
        QStringList tips;
        for (const QString &category : Folders(1))
            for (const QString &tip : QDir(category).entryList(QDir::Files | QDir::Hidden))
                tips << category + tip;
        return tips;
    }

    // Drops one trailing '/', then keeps everything up to and including the last '/'. A folder
    // path and a file path therefore both give their containing folder. Example: root/C/Strings/
    // becomes root/C/Strings, then root/C/.
    static QString Parent(const QString &path)
    {
        const QString trimmed = path.endsWith(u'/') ? path.chopped(1) : path;
        return trimmed.left(trimmed.lastIndexOf(u'/') + 1);
    }

private:
    QString m_root;
};

} // namespace

class TipsTreeRescanTest final : public QObject
{
    Q_OBJECT

private slots:
    // A long run of random commands: after each, the rescan of the folders it touched gives exactly the
    // tree of a full scan.
    void EveryCommandGivesTheFullScan()
    {
        QTemporaryDir folder;
        Archive archive(folder.path());
        // The fixed seed makes every run issue the same commands, so a failing step number can be
        // reproduced.
        QRandomGenerator random(20261216);
        TipsTree tree = ScanTipsFolder(archive.Root());
        // Picks uniformly from the list. The switch below only reaches a pick when that list is
        // known to be non-empty.
        auto pick = [&random](const QStringList &list) { return list.at(int(random.bounded(list.size()))); };
        for (int step = 0; step < 400; ++step) {
            const QStringList languages = archive.Folders(0);
            const QStringList categories = archive.Folders(1);
            const QStringList tips = archive.Tips();
            // With only 30 names, names repeat often, so a command may hit an entry that already
            // exists.
            const QString name = QStringLiteral("n%1").arg(random.bounded(30));
            QStringList changed;
            QString what;
            // The choice widens with what exists. With no language only case 0 is possible, with
            // no category cases 0 to 2, and with no tip cases 0 to 5. Otherwise values 6, 7 and 8
            // all fall to the default branch, so tip changes get three chances in nine.
            switch (random.bounded(languages.isEmpty() ? 1 : categories.isEmpty() ? 3 : tips.isEmpty() ? 6 : 9)) {
            case 0: // new language
                QDir().mkpath(archive.Root() + name);
                // Adding or removing a language changes only the listing of the root.
                changed = {archive.Root()};
                what = "new language";
                break;
            case 1: { // rename or delete a language
                const QString language = pick(languages);
                if (random.bounded(2))
                    QDir().rename(language, archive.Root() + name);
                else
                    QDir(language).removeRecursively();
                changed = {archive.Root()};
                what = "rename or delete language " + language;
                break;
            }
            case 2: { // new category
                const QString language = pick(languages);
                QDir().mkpath(language + name);
                changed = {language};
                what = "new category in " + language;
                break;
            }
            case 3:
            case 4: { // new tip, a hidden one now and then
                const QString category = pick(categories);
                // bounded(5) is zero one time in five, and then the tip gets a dot-prefixed,
                // hidden name.
                TestFiles::Write(category + (random.bounded(5) ? name + ".txt" : "." + name), "x");
                changed = {category};
                what = "new tip in " + category;
                break;
            }
            case 5: { // rename or delete a category
                const QString category = pick(categories);
                if (random.bounded(2))
                    QDir().rename(category, Archive::Parent(category) + name);
                else
                    QDir(category).removeRecursively();
                // Renaming or deleting a category changes only its language's listing. A renamed
                // category keeps its tips, and the comparison checks that the rescan shows them
                // under the new name.
                changed = {Archive::Parent(category)};
                what = "rename or delete category " + category;
                break;
            }
            default: { // rename, delete or move a tip
                const QString tip = pick(tips);
                // The target is either the tip's own category, which makes a rename, or any
                // category, which can make a move.
                const QString target = random.bounded(2) ? Archive::Parent(tip) : pick(categories);
                if (random.bounded(3))
                    QFile::rename(tip, target + name + ".cpp");
                else
                    QFile::remove(tip);
                // The source and target categories are both named. When they are the same, the
                // list holds that folder twice.
                changed = {Archive::Parent(tip), target};
                what = "rename, move or delete tip " + tip;
            }
            }
            // The rescan starts from the previous step's tree, which matched the disk before this
            // command.
            TipsTree rescanned = RescanTipsFolders(tree, changed);
            tree = ScanTipsFolder(archive.Root());
            QVERIFY2(TreeNodes(rescanned) == TreeNodes(tree), qPrintable(QString::number(step) + ": " + what));
            QCOMPARE(rescanned.TipCount(), tree.TipCount());
            QCOMPARE(rescanned.LanguageCount(), tree.LanguageCount());
        }
        // The run must end with more than ten tips, so the checks above did not pass on near-empty
        // trees alone.
        QVERIFY(tree.TipCount() > 10);
    }

    // What was not named is taken from the old tree, never listed again.
    void FoldersNotNamedAreNotOpened()
    {
        QTemporaryDir folder;
        const QString root = folder.path() + u'/';
        for (const char *tip : {"C/Strings/Trim.cpp", "C/Files/Open.cpp", "Pascal/Sort/Quick.pas"})
            QVERIFY(TestFiles::Write(root + tip, "x"));
        const TipsTree old = ScanTipsFolder(root);
        QVERIFY(TestFiles::Write(root + "C/Files/Close.cpp", "x"));
        QVERIFY(TestFiles::Write(root + "C/Strings/Pad.cpp", "x"));

        // Only C/Strings/ is named, so Pad.cpp appears. Close.cpp, written into the unnamed
        // C/Files/, stays out.
        const TipsTree rescanned = RescanTipsFolders(old, {root + "C/Strings/"});
        QCOMPARE(TreeNodes(rescanned), (QStringList{"0 C", "1 Files", "2 Open.cpp", "1 Strings", "2 Pad.cpp",
                                                    "2 Trim.cpp", "0 Pascal", "1 Sort", "2 Quick.pas"}));
        // Naming no folder gives back the old tree unchanged.
        QCOMPARE(TreeNodes(RescanTipsFolders(old, {})), TreeNodes(old));
    }
};

QTEST_GUILESS_MAIN(TipsTreeRescanTest)
#include "TipsTreeRescanTest.moc"
