/*
 * Tests the full scan of a tips folder into a flat list of nodes with levels, the captions the
 * scan builds, and the item model that shows this list as a tree. Each data row lays out folders
 * and files in a fresh folder with CreateEntries and scans it. Describe turns the nodes into
 * lines, which are compared with captions made by the Language, Category and Tip helpers. These
 * helpers spell out the markup expected from the scan, ending in the hidden path comment. Other
 * tests cover special files, a missing folder, reading a path back out of a caption, the status
 * line, a rescan after a look-alike tip is added, walking the model, and finding a node by path.
 */
#include "archive/TipsTree.h"

#include "TestFiles.h"
#include "archive/TipsTreeModel.h"
#include "archive/TipsTreeRescan.h"
#include "localization/MessageTable.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Creates the entries below `root`: a name ending with "/" is a folder, any other a file.
void CreateEntries(const QString &root, const QStringList &entries)
{
    // QVERIFY returns only from this void helper on failure. QTest records the failure, and the
    // calling slot goes on.
    for (const QString &entry : entries) {
        if (entry.endsWith(u'/'))
            QVERIFY(QDir().mkpath(root + entry));
        else
            QVERIFY(TestFiles::Write(root + entry, "x"));
    }
}

// One line per node: its level, then its caption with the tips folder written as "@".
QStringList Describe(const TipsTree &tree, const QString &tipsFolder)
{
    // Replacing the tips folder with '@' makes each hidden path relative, so the expected captions
    // need not know the temporary location.
    QStringList lines;
    for (int node = 0; node < tree.Size(); ++node)
        lines << QString::number(tree.Level(node)) + u' ' + tree.Caption(node).replace(tipsFolder, "@");
    return lines;
}

// A level-0 caption. The scan rows show it bold exactly when the language has at least one
// category, even an empty one.
QString Language(const QString &visible, bool bold, const QString &hidden)
{
    return bold ? "0 <FONT size=\"10\"><b>" + visible + "</b></FONT><!--@" + hidden + "-->"
                : "0 <FONT size=\"10\">" + visible + "</FONT><!--@" + hidden + "-->";
}

// A category with tips is bold and followed by its count in a smaller font, so a count of 12 gives
// "(12)". An empty category is plain and shows no count.
QString Category(const QString &visible, int count, const QString &hidden)
{
    const QString text = "<font size=\"8\" color=\"clMaroon\">" + visible + "</font>";
    if (count == 0)
        return "1 " + text + "<!--@" + hidden + "-->";
    return "1 <b>" + text + "</b> <FONT face=\"Small Fonts\" size=\"7\">(" + QString::number(count) + ")</FONT><!--@" +
           hidden + "-->";
}

// A tip caption is the visible name at level 2, followed by its hidden path.
QString Tip(const QString &visible, const QString &hidden)
{
    return "2 " + visible + "<!--@" + hidden + "-->";
}

// The difference of two node lists, line by line, for a readable failure.
QString Difference(const QStringList &actual, const QStringList &expected)
{
    QString text;
    // Runs to the longer list and fills the shorter side with "(none)", so extra or missing
    // trailing nodes are reported too.
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const QString a = actual.value(i, "(none)");
        const QString e = expected.value(i, "(none)");
        if (a != e)
            text += QString("\nnode %1\n  actual:   %2\n  expected: %3").arg(i).arg(a, e);
    }
    return text;
}

} // namespace

class TipsTreeTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Each call makes a new numbered subfolder ending in SNV.Tips/, so cases never see each
    // other's files. The trailing '/' lets entries be appended directly.
    QString FreshTipsFolder()
    {
        const QString folder = m_dir.filePath(QString::number(++m_trees)) + "/SNV.Tips/";
        QDir().mkpath(folder);
        return folder;
    }
    int m_trees = 0;

private slots:
    void Scan_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("languages");
        QTest::addColumn<int>("tips");

        QTest::newRow("an empty tips folder gives no nodes") << QStringList() << QStringList() << 0 << 0;
        QTest::newRow("a language without categories has a plain caption")
            << QStringList{"Delphi/"} << QStringList{Language("Delphi", false, "Delphi/")} << 1 << 0;
        QTest::newRow("an empty category makes its language bold and shows no count")
            << QStringList{"C/Empty/"} << QStringList{Language("C", true, "C/"), Category("Empty", 0, "C/Empty/")} << 1
            << 0;

        // One hidden file comes first, then tip01.txt to tip11.txt. The zero padding keeps the
        // case-insensitive sort equal to the build order. chopped(4) drops ".txt" because no two
        // bases collide, and ".hidden.txt" likewise shows as ".hidden".
        QStringList twelve{"C/Many/.hidden.txt"};
        QStringList twelveNodes{Language("C", true, "C/"), Category("Many", 12, "C/Many/"),
                                Tip(".hidden", "C/Many/.hidden.txt")};
        for (int i = 1; i <= 11; ++i) {
            const QString name = QString("tip%1.txt").arg(i, 2, 10, QChar('0'));
            twelve << "C/Many/" + name;
            twelveNodes << Tip(name.chopped(4), "C/Many/" + name);
        }
        QTest::newRow("twelve files, one hidden, are twelve tips") << twelve << twelveNodes << 1 << 12;

        QTest::newRow("a sub-folder inside a category is neither shown nor counted")
            << QStringList{"C/Cat/Sub/deep.txt"} << QStringList{Language("C", true, "C/"), Category("Cat", 0, "C/Cat/")}
            << 1 << 0;
        // The same base twice in one category: both names keep their extensions, and Sort.pas
        // sorts before Sort.txt.
        QTest::newRow("Sort.pas beside Sort.txt: both show their extensions, the paths as they were")
            << QStringList{"Pascal/Sorting/Sort.txt", "Pascal/Sorting/Sort.pas"}
            << QStringList{Language("Pascal", true, "Pascal/"), Category("Sorting", 2, "Pascal/Sorting/"),
                           Tip("Sort.pas", "Pascal/Sorting/Sort.pas"), Tip("Sort.txt", "Pascal/Sorting/Sort.txt")}
            << 1 << 2;
        // Only names alike within one category keep their extensions. main.go and main.rs collide,
        // mainloop does not, and main in Other stands alone.
        QTest::newRow("names alike in one category only: main in another category keeps its short name")
            << QStringList{"Code/Entry/main.go", "Code/Entry/main.rs", "Code/Entry/mainloop.c", "Code/Other/main.py"}
            << QStringList{Language("Code", true, "Code/"),          Category("Entry", 3, "Code/Entry/"),
                           Tip("main.go", "Code/Entry/main.go"),     Tip("main.rs", "Code/Entry/main.rs"),
                           Tip("mainloop", "Code/Entry/mainloop.c"), Category("Other", 1, "Code/Other/"),
                           Tip("main", "Code/Other/main.py")}
            << 1 << 4;
        // Makefile.am has the base Makefile, which collides with the bare Makefile, so it keeps
        // ".am". socket.h.txt and socket.h.md share the base socket.h. socket.c has the base
        // socket, which is unique, so it loses ".c".
        QTest::newRow("a name without extension beside the same name with one, and names alike after a dot")
            << QStringList{"C/Net/socket.h.txt", "C/Net/socket.h.md", "C/Net/socket.c", "C/Net/Makefile",
                           "C/Net/Makefile.am"}
            << QStringList{Language("C", true, "C/"),
                           Category("Net", 5, "C/Net/"),
                           Tip("Makefile", "C/Net/Makefile"),
                           Tip("Makefile.am", "C/Net/Makefile.am"),
                           Tip("socket", "C/Net/socket.c"),
                           Tip("socket.h.md", "C/Net/socket.h.md"),
                           Tip("socket.h.txt", "C/Net/socket.h.txt")}
            << 1 << 5;
        // Bases that differ only in letter case count as different, so Notes and notes both drop
        // their extensions.
        QTest::newRow("names alike but for letter case are told apart without extensions")
            << QStringList{"C/Cat/Notes.pas", "C/Cat/notes.txt"}
            << QStringList{Language("C", true, "C/"), Category("Cat", 2, "C/Cat/"), Tip("Notes", "C/Cat/Notes.pas"),
                           Tip("notes", "C/Cat/notes.txt")}
            << 1 << 2;
        // Collisions are judged on the names themselves. The '<' is escaped in both the visible
        // part and the hidden part.
        QTest::newRow("names alike that hold markup show it as text")
            << QStringList{"C/Cat/a<b.c", "C/Cat/a<b.h"}
            << QStringList{Language("C", true, "C/"), Category("Cat", 2, "C/Cat/"), Tip("a&lt;b.c", "C/Cat/a&lt;b.c"),
                           Tip("a&lt;b.h", "C/Cat/a&lt;b.h")}
            << 1 << 2;
        // Escaping '<' and '>' keeps a name holding "<!--" or "-->" from closing the hidden
        // comment early, so Scan can still read the path back with NodePath.
        QTest::newRow("names holding comment marks, < and & stay text and keep their paths")
            << QStringList{"a<!--b/x-->y/p&q<r>.txt"}
            << QStringList{Language("a&lt;!--b", true, "a&lt;!--b/"), Category("x--&gt;y", 1, "a&lt;!--b/x--&gt;y/"),
                           Tip("p&amp;q&lt;r&gt;", "a&lt;!--b/x--&gt;y/p&amp;q&lt;r&gt;.txt")}
            << 1 << 1;
        // ".txt" is all extension, so it shows whole. "a.tar.gz" loses only its last extension.
        QTest::newRow("a file named by its extension alone shows its whole name")
            << QStringList{"C/Cat/.txt", "C/Cat/Makefile", "C/Cat/a.tar.gz"}
            << QStringList{Language("C", true, "C/"), Category("Cat", 3, "C/Cat/"), Tip(".txt", "C/Cat/.txt"),
                           Tip("a.tar", "C/Cat/a.tar.gz"), Tip("Makefile", "C/Cat/Makefile")}
            << 1 << 3;
        // A case-blind sort puts Y before z, and b.txt before Notes. Notes and notes tie when case
        // is ignored and come out with Notes first. Languages without categories still count
        // toward the three.
        QTest::newRow("each level is sorted without regard to case")
            << QStringList{"b/", "A/z/", "A/Y/", "c/", "A/z/notes.pas", "A/z/Notes.pas", "A/z/b.txt"}
            << QStringList{Language("A", true, "A/"),  Category("Y", 0, "A/Y/"),      Category("z", 3, "A/z/"),
                           Tip("b", "A/z/b.txt"),      Tip("Notes", "A/z/Notes.pas"), Tip("notes", "A/z/notes.pas"),
                           Language("b", false, "b/"), Language("c", false, "c/")}
            << 3 << 3;
        // Hidden folders at any level are skipped. So are files lying directly in the tips folder
        // or in a language folder.
        QTest::newRow("hidden folders and loose files are left out")
            << QStringList{".git/HEAD/x/y", "readme.txt", "C/loose.txt", "C/.trash/old/a.txt", "C/Cat/"}
            << QStringList{Language("C", true, "C/"), Category("Cat", 0, "C/Cat/")} << 1 << 0;
    }
    void Scan()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, expected);
        QFETCH(int, languages);
        QFETCH(int, tips);
        const QString tipsFolder = FreshTipsFolder();
        CreateEntries(tipsFolder, entries);

        const TipsTree tree = ScanTipsFolder(tipsFolder);
        const QStringList actual = Describe(tree, tipsFolder);
        QVERIFY2(actual == expected, qPrintable(Difference(actual, expected)));
        QCOMPARE(tree.LanguageCount(), languages);
        QCOMPARE(tree.TipCount(), tips);
        // For every node, the path hidden in the caption equals Path, the path exists on disk, and
        // only levels 0 and 1, the folders, end with '/'.
        for (int node = 0; node < tree.Size(); ++node) {
            const QString path = tree.Path(node);
            QCOMPARE(NodePath(tree.Caption(node)), path);
            QVERIFY(tree.PathEquals(node, path, Qt::CaseSensitive));
            QVERIFY(QFileInfo::exists(path));
            QCOMPARE(path.endsWith(u'/'), tree.Level(node) < 2);
        }
    }

    void SpecialFilesAreNoTips()
    {
        const QString tipsFolder = FreshTipsFolder();
        CreateEntries(tipsFolder, {"C/Cat/real.txt"});
        // A named pipe is no regular file and must not count as a tip.
        QCOMPARE(mkfifo(QFile::encodeName(tipsFolder + "C/Cat/pipe").constData(), 0600), 0);
        // The dangling link is left out, but the link to real.txt counts, so the last two nodes
        // are linked.txt and then real.txt.
        QVERIFY(QFile::link(tipsFolder + "C/Cat/gone.txt", tipsFolder + "C/Cat/dangling.txt"));
        QVERIFY(QFile::link(tipsFolder + "C/Cat/real.txt", tipsFolder + "C/Cat/linked.txt"));

        const TipsTree tree = ScanTipsFolder(tipsFolder);
        QCOMPARE(tree.TipCount(), 2);
        QCOMPARE(tree.Path(tree.Size() - 2), tipsFolder + "C/Cat/linked.txt");
        QCOMPARE(tree.Path(tree.Size() - 1), tipsFolder + "C/Cat/real.txt");
    }

    void MissingTipsFolderGivesAnEmptyTree()
    {
        // A tips folder that does not exist scans to an empty tree, with all counts zero.
        const TipsTree tree = ScanTipsFolder(m_dir.filePath("nowhere") + "/");
        QCOMPARE(tree.Size(), 0);
        QCOMPARE(tree.LanguageCount(), 0);
        QCOMPARE(tree.TipCount(), 0);
    }

    void NodePathReadsTheHiddenPart_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("path");
        // A hidden part starts at "<!--" and ends at the first "-->" after it. Without that end
        // mark no path is read.
        QTest::newRow("a caption without a hidden part gives nothing") << "<b>C</b>"
                                                                       << "";
        QTest::newRow("an unclosed hidden part gives nothing") << "C<!--/t/C/"
                                                               << "";
        QTest::newRow("the first end mark after the start ends the path") << "x<!--/t/a-->b-->"
                                                                          << "/t/a";
        // Entities are decoded in one pass, so "&amp;lt;" becomes "&lt;" and stays that way.
        QTest::newRow("escapes are undone once") << "x<!--/t/a&amp;lt;b&lt;&gt;-->"
                                                 << "/t/a&lt;b<>";
        // Captions built by TipCaption and CategoryCaption must read back even when a name ends in
        // dashes or is made of the marks themselves.
        QTest::newRow("a path ending in dashes") << TipCaption(u"a--", "/t/C/a--") << "/t/C/a--";
        QTest::newRow("a name made of the marks themselves")
            << CategoryCaption(u"<!---->", 2, "/t/<!--/<!---->/") << "/t/<!--/<!---->/";
    }
    void NodePathReadsTheHiddenPart()
    {
        QFETCH(QString, caption);
        QFETCH(QString, path);
        QCOMPARE(NodePath(caption), path);
    }

    void StatusText()
    {
        const MessageTable messages;
        // The singular word is used only for a count of exactly 1, and it is judged separately for
        // languages and tips.
        QCOMPARE(TreeStatusText(messages, 0, 0), "0 Languages - 0 Tips");
        QCOMPARE(TreeStatusText(messages, 3, 120), "3 Languages - 120 Tips");
        QCOMPARE(TreeStatusText(messages, 1, 1), "1 Language - 1 Tip");
    }

    // A tree read again after a change elsewhere (the watch) tells the new look-alike from the one shown before.
    void ATipAddedBesideOneOfTheSameNameShowsBothExtensions()
    {
        const QString tipsFolder = FreshTipsFolder();
        CreateEntries(tipsFolder, {"Go/Entry/main.go"});
        // Node 2 is the tip, after the language and the category. On its own, main.go shows
        // without its extension.
        const TipsTree before = ScanTipsFolder(tipsFolder);
        QCOMPARE(before.VisibleName(2), "main");
        CreateEntries(tipsFolder, {"Go/Entry/main.rs"});
        // Only the category is rescanned. Yet the existing main.go must change its caption too, so
        // the rescan reconsiders every tip of the category, not just the new file.
        const TipsTree after = RescanTipsFolders(before, {tipsFolder + "Go/Entry/"});
        QCOMPARE(Describe(after, tipsFolder).mid(2),
                 (QStringList{Tip("main.go", "Go/Entry/main.go"), Tip("main.rs", "Go/Entry/main.rs")}));
        QCOMPARE(after.TipCount(), 2);
    }

    void ModelShowsTheTree()
    {
        const QString tipsFolder = FreshTipsFolder();
        CreateEntries(tipsFolder,
                      {"Delphi/", "C/Strings/a.c", "C/Strings/b.h", "C/Empty/", "SQL/Joins/j.sql", "SQL/Joins/j.txt"});
        TipsTreeModel model;
        // The tester checks the model's consistency on the signals it sends, including those
        // SetTree emits, and fails the test on any breach.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetTree(ScanTipsFolder(tipsFolder));
        QCOMPARE(model.LanguageCount(), 3);
        QCOMPARE(model.TipCount(), 4);

        // Walk the model as a view would and compare the whole tree.
        QStringList walked;
        // A lambda cannot name itself, so the recursion goes through std::function. Each row's
        // LevelRole must equal its depth and its PathRole must match the path hidden in its
        // display text. The path is then recorded relative to the tips folder, indented by depth.
        const std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &parent, int depth) {
            for (int row = 0; row < model.rowCount(parent); ++row) {
                const QModelIndex child = model.index(row, 0, parent);
                QCOMPARE(child.data(TipsTreeModel::LevelRole).toInt(), depth);
                QCOMPARE(child.data(TipsTreeModel::PathRole).toString(), NodePath(child.data().toString()));
                walked << QString(depth * 2, u' ') +
                              child.data(TipsTreeModel::PathRole).toString().mid(tipsFolder.size());
                walk(child, depth + 1);
            }
        };
        walk(QModelIndex(), 0);
        // Delphi has no categories, so it has no children. C/Empty sorts before C/Strings.
        const QStringList expected{
            "C/",      "  C/Empty/", "  C/Strings/", "    C/Strings/a.c",   "    C/Strings/b.h",
            "Delphi/", "SQL/",       "  SQL/Joins/", "    SQL/Joins/j.sql", "    SQL/Joins/j.txt"};
        QVERIFY2(walked == expected, qPrintable(Difference(walked, expected)));

        // Only tips are dragged, and only onto categories.
        const QModelIndex c = model.index(0, 0);
        // Row 1 under C is Strings, because Empty sorts first.
        QVERIFY(!(model.flags(c) & Qt::ItemIsDragEnabled));
        QVERIFY(model.flags(model.index(1, 0, c)) & Qt::ItemIsDropEnabled);
        QVERIFY(model.flags(model.index(0, 0, model.index(1, 0, c))) & Qt::ItemIsDragEnabled);

        // Type-ahead matches the names the tree shows, not the markup of the captions.
        const QModelIndex strings = model.index(1, 0, c);
        // Starting at the first language and wrapping around, "s" finds SQL at row 2. "<" finds
        // nothing, even though each caption's markup begins with it.
        QCOMPARE(model.match(model.index(0, 0), Qt::DisplayRole, "s", 1, Qt::MatchStartsWith | Qt::MatchWrap),
                 QModelIndexList{model.index(2, 0)});
        QCOMPARE(model.match(model.index(0, 0), Qt::DisplayRole, "<", 1, Qt::MatchStartsWith | Qt::MatchWrap),
                 QModelIndexList{});
        // A recursive search below C finds b.h, row 1 of Strings.
        QCOMPARE(model.match(c, Qt::DisplayRole, "b", 1, Qt::MatchStartsWith | Qt::MatchRecursive),
                 QModelIndexList{model.index(1, 0, strings)});

        // A tip's tool tip is its whole file name, which the caption shortens.
        QCOMPARE(model.index(0, 0, strings).data(Qt::ToolTipRole).toString(), "a.c");
        // NameRole holds the shortened name shown in the tree, while the tool tip keeps the
        // extension.
        QCOMPARE(model.index(0, 0, strings).data(TipsTreeModel::NameRole).toString(), "a");
        QCOMPARE(strings.data(Qt::ToolTipRole).toString(), "Strings");
        // Names alike show their extensions, to the eye and to type-ahead alike.
        const QModelIndex joins = model.index(0, 0, model.index(2, 0));
        // j.sql and j.txt share the base j, so NameRole keeps both extensions, and "j.t" finds
        // only j.txt.
        QCOMPARE(model.index(0, 0, joins).data(TipsTreeModel::NameRole).toString(), "j.sql");
        QCOMPARE(model.index(1, 0, joins).data(TipsTreeModel::NameRole).toString(), "j.txt");
        QCOMPARE(model.match(model.index(0, 0, joins), Qt::DisplayRole, "j.t", 1, Qt::MatchStartsWith),
                 QModelIndexList{model.index(1, 0, joins)});

        // A rebuild replaces everything at once.
        model.SetTree(TipsTree());
        // Setting an empty tree leaves no top-level rows.
        QCOMPARE(model.rowCount(), 0);
    }

    void IndexOfPath_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<int>("sensitivity");
        QTest::addColumn<QString>("found");
        QTest::newRow("a category by its path") << "C/Strings/" << int(Qt::CaseInsensitive) << "C/Strings/";
        QTest::newRow("a category written in other letter case")
            << "c/STRINGS/" << int(Qt::CaseInsensitive) << "C/Strings/";
        // Notes.pas and notes.pas differ only in case, and Notes.pas comes first in the tree. A
        // case-blind search still prefers the exact spelling. Without one, it takes the first
        // variant in tree order.
        QTest::newRow("the exact spelling wins over an earlier case variant")
            << "C/Strings/notes.pas" << int(Qt::CaseInsensitive) << "C/Strings/notes.pas";
        QTest::newRow("a case variant finds the first in tree order")
            << "C/Strings/NOTES.PAS" << int(Qt::CaseInsensitive) << "C/Strings/Notes.pas";
        QTest::newRow("other letter case is no match when case counts") << "c/strings/" << int(Qt::CaseSensitive) << "";
        QTest::newRow("a vanished path selects nothing") << "C/Gone/" << int(Qt::CaseInsensitive) << "";
        QTest::newRow("an empty path selects nothing") << "" << int(Qt::CaseInsensitive) << "";
    }
    void IndexOfPath()
    {
        QFETCH(QString, wanted);
        QFETCH(int, sensitivity);
        QFETCH(QString, found);
        const QString tipsFolder = FreshTipsFolder();
        CreateEntries(tipsFolder, {"C/Strings/Notes.pas", "C/Strings/notes.pas", "Delphi/"});
        TipsTreeModel model;
        model.SetTree(ScanTipsFolder(tipsFolder));

        // An empty wanted value stays an empty QString instead of becoming the bare tips folder
        // path.
        const QModelIndex index =
            model.IndexOfPath(wanted.isEmpty() ? QString() : tipsFolder + wanted, Qt::CaseSensitivity(sensitivity));
        if (found.isEmpty()) {
            QVERIFY(!index.isValid());
        } else {
            QVERIFY(index.isValid());
            // NodeNumber turns the index back into the flat node number, so the path can be read
            // from the tree.
            QCOMPARE(model.Tree().Path(model.NodeNumber(index)), tipsFolder + found);
        }
    }
};

QTEST_GUILESS_MAIN(TipsTreeTest)
#include "TipsTreeTest.moc"
