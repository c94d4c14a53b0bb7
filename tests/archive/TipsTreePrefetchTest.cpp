/*
 * Tests reading the tips tree ahead of time: after TipsTreePrefetch has read the folder, Take must
 * still match a fresh ScanTipsFolder of the folder as it is now. init builds three languages with
 * categories and tips and calls AgeFolders on them, and cleanup removes the tree so each case
 * starts anew. A second case checks FoldersChangedSince, which lists the folders to read again
 * after a given moment.
 */
#include "archive/TipsTreePrefetch.h"

#include "TestFiles.h"
#include "TreeNodes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using TestFiles::AgeFolders;
using TestFiles::Write;

namespace {

bool Move(const QString &from, const QString &to)
{
    return QDir().rename(from, to);
}

} // namespace

class TipsTreePrefetchTest final : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_root = m_dir.path() + QStringLiteral("/Tips/");
        for (const char *tip : {"C++/Strings/split.cpp", "C++/Strings/trim.cpp", "C++/Threads/mutex.cpp",
                                "Python/Files/read.py", "Python/Lists/sort.py", "Rust/Traits/iter.rs"})
            QVERIFY(Write(m_root + QLatin1String(tip), "x"));
        // AgeFolders runs over the whole tree before any case makes its changes.
        AgeFolders(m_root);
    }
    void cleanup() { QDir(m_root).removeRecursively(); }

    // Whatever changes while the archive is being read (here: just after), the tree taken is a fresh scan's.
    void TheTreeTakenIsTheTreeOfNow_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("nothing changed") << 0;
        QTest::newRow("a tip added to a category") << 1;
        QTest::newRow("a tip removed") << 2;
        QTest::newRow("a category added to a language") << 3;
        QTest::newRow("a category swapped for an older folder under its name") << 4;
        QTest::newRow("a language swapped for an older folder under its name") << 5;
        QTest::newRow("the whole archive removed") << 6;
    }
    void TheTreeTakenIsTheTreeOfNow()
    {
        QFETCH(int, change);
        TipsTreePrefetch prefetch(m_root);
        // Waiting first makes the change below land after the read, not during it.
        prefetch.WaitForRead();
        switch (change) {
        case 1:
            QVERIFY(Write(m_root + QStringLiteral("C++/Threads/atomic.cpp"), "x"));
            break;
        case 2:
            QVERIFY(QFile::remove(m_root + QStringLiteral("Python/Lists/sort.py")));
            break;
        case 3:
            QVERIFY(QDir().mkpath(m_root + QStringLiteral("Rust/Macros")));
            break;
        case 4: // the old folder keeps its own time; only the language's changes
            QVERIFY(Move(m_root + QStringLiteral("C++/Strings"), m_dir.path() + QStringLiteral("/Strings")));
            QVERIFY(Move(m_root + QStringLiteral("C++/Threads"), m_root + QStringLiteral("C++/Strings")));
            break;
        case 5:
            QVERIFY(Move(m_root + QStringLiteral("Python"), m_dir.path() + QStringLiteral("/Python")));
            QVERIFY(Move(m_root + QStringLiteral("Rust"), m_root + QStringLiteral("Python")));
            break;
        case 6:
            QVERIFY(QDir(m_root).removeRecursively());
            break;
        default:
            break;
        }
        // The prefetched tree must equal a scan taken after the change.
        QCOMPARE(TreeNodes(prefetch.Take()), TreeNodes(ScanTipsFolder(m_root)));
    }

    void OnlyRecentFoldersAreReadAgain()
    {
        const TipsTree tree = ScanTipsFolder(m_root);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Nothing has changed since now yet.
        QCOMPARE(FoldersChangedSince(tree, now), QStringList());
        QVERIFY(Write(m_root + QStringLiteral("Python/Files/write.py"), "x"));
        // A new file lists only its category folder.
        QCOMPARE(FoldersChangedSince(tree, now), QStringList{m_root + QStringLiteral("Python/Files/")});
        QVERIFY(QDir().mkpath(m_root + QStringLiteral("Python/Sets")));
        // A new category lists its language together with each of that language's categories.
        QCOMPARE(FoldersChangedSince(tree, now),
                 (QStringList{m_root + QStringLiteral("Python/"), m_root + QStringLiteral("Python/Files/"),
                              m_root + QStringLiteral("Python/Lists/")}));
        QVERIFY(QDir().mkpath(m_root + QStringLiteral("Go")));
        // A new language lists the root alone, which stands in for everything under it.
        QCOMPARE(FoldersChangedSince(tree, now), QStringList{m_root});
    }

private:
    QTemporaryDir m_dir;
    QString m_root;
};

QTEST_GUILESS_MAIN(TipsTreePrefetchTest)
#include "TipsTreePrefetchTest.moc"
