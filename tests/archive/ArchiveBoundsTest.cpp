/*
 * Checks that symbolic links placed by hand in a tips archive never let archive operations reach
 * files outside it. Each test gets a fresh numbered archive with two links that point outside (one
 * to a file, one to a folder) and one relative link that stays inside. LeadsOutside and
 * LeadsOutsideArchive must classify paths through these links the same way. Writes, renames,
 * deletes, trash moves, copies and moves through an outside link must report OutsideArchiveReason
 * and leave both trees unchanged. Links that stay inside keep working, and the tree model marks
 * only the outside entries.
 */
#include "archive/ArchiveBounds.h"

#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "archive/ArchiveCommands.h"
#include "archive/FileNames.h"
#include "archive/TipTransfers.h"
#include "archive/TipsTreeModel.h"
#include "archive/Trash.h"
#include "localization/MessageTable.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Every file below `root` with its bytes, and every folder, so that any change there shows.
QStringList Contents(const QString &root)
{
    // QDirIterator does not descend into linked folders without FollowSymlinks, so the Evil link
    // shows as one entry. Reading Link.txt reads its target's bytes, so a write through that link
    // changes this listing.
    QStringList contents;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Root ends with "/", so mid() leaves a relative path such as "C++/Strings/a.txt".
        contents << it.filePath().mid(root.size()) + " = " + QString::fromUtf8(TestFiles::Read(it.filePath()));
    }
    contents.sort();
    return contents;
}

} // namespace

// A link made by hand in the archive never lets a command change what lies outside it.
class ArchiveBoundsTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    MessageTable m_messages;
    QString m_tips;
    QString m_outside;
    int m_archives = 0;

    QString Tips(const QString &entry) const { return m_tips + entry; }

private slots:
    void init()
    {
        // init runs before every test function and every data row, so each case gets its own root
        // ("1/", "2/", ...) and earlier cases cannot leave changes behind.
        const QString root = m_dir.filePath(QString::number(++m_archives)) + "/";
        m_tips = root + "SNV.Tips/";
        m_outside = root + "outside/";
        QVERIFY(TestFiles::Write(m_outside + "target.txt", "outside target"));
        QVERIFY(TestFiles::Write(m_outside + "Cat/tip.txt", "outside tip"));
        QVERIFY(TestFiles::Write(Tips("C++/Strings/a.txt"), "a"));
        QVERIFY(TestFiles::Write(Tips("Other/Cat/real.txt"), "real"));
        // An absolute link to a file outside, then an absolute link from the language Evil to the
        // whole outside folder.
        QVERIFY(QFile::link(m_outside + "target.txt", Tips("C++/Strings/Link.txt")));
        QVERIFY(QFile::link(m_outside, Tips("Evil")));
        // The relative target resolves from C++/Strings/: two levels up reaches SNV.Tips/, then
        // Other/Cat/real.txt, which is inside the archive.
        QVERIFY(QFile::link("../../Other/Cat/real.txt", Tips("C++/Strings/Inner.txt")));
        GuardArchiveFolder(m_tips);
    }

    void PathsThatLeadOutside_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("outside");
        QTest::newRow("a plain tip") << "C++/Strings/a.txt" << false;
        QTest::newRow("a new tip in a plain category") << "C++/Strings/new.txt" << false;
        QTest::newRow("a link to a file outside") << "C++/Strings/Link.txt" << true;
        QTest::newRow("a link to a file inside") << "C++/Strings/Inner.txt" << false;
        QTest::newRow("a language that links outside") << "Evil/" << true;
        QTest::newRow("a tip below it") << "Evil/Cat/tip.txt" << true;
        QTest::newRow("a new tip below it") << "Evil/Cat/new.txt" << true;
        QTest::newRow("a new category below it") << "Evil/New/" << true;
        // These three rows use links that the test body creates, so the other rows run without
        // them.
        QTest::newRow("a dangling link to outside") << "C++/Strings/Dangling.txt" << true;
        QTest::newRow("a dangling link inside") << "C++/Strings/Later.txt" << false;
        // A link that points to itself never resolves, and it is expected to count as outside.
        QTest::newRow("a link in a circle") << "C++/Strings/Circle.txt" << true;
    }
    void PathsThatLeadOutside()
    {
        QFETCH(QString, path);
        QFETCH(bool, outside);
        // The dangling link targets a missing outside path, Later.txt targets a missing sibling
        // inside, and Circle.txt targets itself.
        QVERIFY(QFile::link(m_outside + "missing/new.txt", Tips("C++/Strings/Dangling.txt")));
        QVERIFY(QFile::link("later.txt", Tips("C++/Strings/Later.txt")));
        QVERIFY(QFile::link("Circle.txt", Tips("C++/Strings/Circle.txt")));
        // Both functions must agree: one takes the archive root explicitly, the other works from
        // the path alone.
        QCOMPARE(LeadsOutside(m_tips, Tips(path)), outside);
        QCOMPARE(LeadsOutsideArchive(Tips(path)), outside);
        QVERIFY2(!LeadsOutside(m_tips, m_outside + "target.txt"), "a path outside the archive as written is no link");
    }

    void WritesThroughALinkOutsideFailAndChangeNothing_data()
    {
        // Each row stores a callable that takes the test object, because the paths only exist
        // after init has run for that row.
        QTest::addColumn<std::function<QString(ArchiveBoundsTest &)>>("write");
        QTest::addColumn<QString>("error");
        using Self = ArchiveBoundsTest;
        // An empty error column means the only expected message is OutsideArchiveReason itself,
        // returned as the result's Error.
        QTest::newRow("save of a tip link")
            << std::function([](Self &t) { return ReplaceFileByName(t.Tips("C++/Strings/Link.txt"), "saved").Error; })
            << "";
        QTest::newRow("save of a tip below a language link")
            << std::function([](Self &t) { return ReplaceFileByName(t.Tips("Evil/Cat/tip.txt"), "saved").Error; })
            << "";
        QTest::newRow("New Tip in the language link") << std::function([](Self &t) {
            return t.Run([&](ArchiveCommands &commands, const ArchiveOptions &options) {
                commands.NewTip(options, {1, t.Tips("Evil/Cat/"), {}});
            });
        }) << "can't create File!";
        QTest::newRow("New Category in the language link") << std::function([](Self &t) {
            return t.Run([&](ArchiveCommands &commands, const ArchiveOptions &options) {
                commands.NewCategory(options, {0, t.Tips("Evil/"), {}});
            });
        }) << "can't create Folder!";
        QTest::newRow("rename of the tip link") << std::function([](Self &t) {
            return t.Run([&](ArchiveCommands &commands, const ArchiveOptions &options) {
                commands.Rename(options, {2, t.Tips("C++/Strings/"), t.Tips("C++/Strings/Link.txt")});
            });
        }) << "can't rename File!";
        QTest::newRow("rename of a tip below the language link") << std::function([](Self &t) {
            return t.Run([&](ArchiveCommands &commands, const ArchiveOptions &options) {
                commands.Rename(options, {2, t.Tips("Evil/Cat/"), t.Tips("Evil/Cat/tip.txt")});
            });
        }) << "can't rename File!";
        QTest::newRow("rename of the language link") << std::function([](Self &t) {
            return t.Run([&](ArchiveCommands &commands, const ArchiveOptions &options) {
                commands.Rename(options, {0, t.Tips("Evil/"), {}});
            });
        }) << "can't rename Folder!";
        QTest::newRow("delete of the tip link") << std::function([](Self &t) {
            return t.Run([&](ArchiveCommands &commands, const ArchiveOptions &) {
                commands.Delete({2, t.Tips("C++/Strings/"), t.Tips("C++/Strings/Link.txt")});
            });
        }) << "can't delete File!";
        QTest::newRow("delete of a tip below the language link") << std::function([](Self &t) {
            return t.Run([&](ArchiveCommands &commands, const ArchiveOptions &) {
                commands.Delete({2, t.Tips("Evil/Cat/"), t.Tips("Evil/Cat/tip.txt")});
            });
        }) << "can't delete File!";
        QTest::newRow("delete of the language link") << std::function([](Self &t) {
            return t.Run([&](ArchiveCommands &commands, const ArchiveOptions &) {
                commands.Delete({0, t.Tips("Evil/"), {}});
            });
        }) << "can't delete Folder!";
        QTest::newRow("trash of a tip below the language link") << std::function([](Self &t) {
            // The trash sits under the temporary root, outside the archive, so only the link check
            // can stop this move.
            return Trash(t.m_dir.filePath("Trash/")).MoveToTrash(t.Tips("Evil/Cat/tip.txt")).Error;
        }) << "";
        QTest::newRow("a copy onto the tip link") << std::function([](Self &t) {
            QString reason;
            CopyFileByName(t.Tips("C++/Strings/a.txt"), t.Tips("C++/Strings/Link.txt"), true, &reason);
            return reason;
        }) << "";
        // With move set to true, the tip would be copied inside and then deleted through the link;
        // the expected failure comes from that delete.
        QTest::newRow("a move out of the language link") << std::function([](Self &t) {
            ScriptedPrompts prompts;
            TipTransfers(prompts, t.m_messages)
                .CopyOrMoveTip(t.Tips("Evil/Cat/tip.txt"), t.Tips("Other/Cat/tip.txt"), true);
            return prompts.Errors().value(0);
        }) << "can't delete File!";
    }
    void WritesThroughALinkOutsideFailAndChangeNothing()
    {
        QFETCH(std::function<QString(ArchiveBoundsTest &)>, write);
        QFETCH(QString, error);
        const QStringList outside = Contents(m_outside);
        const QStringList archive = Contents(m_tips);
        // For example, "can't rename File!" becomes "can't rename File!\r\r" followed by the
        // reason. An empty error stands for the reason alone.
        const QString reason = error.isEmpty() ? OutsideArchiveReason() : error + "\r\r" + OutsideArchiveReason();
        QCOMPARE(write(*this), reason);
        QCOMPARE(Contents(m_outside), outside);
        QCOMPARE(Contents(m_tips), archive);
        // The links themselves must survive: a refused delete or rename must not remove or replace
        // the link.
        QVERIFY(QFileInfo(Tips("C++/Strings/Link.txt")).isSymLink());
        QVERIFY(QFileInfo(Tips("Evil")).isSymLink());
    }

    void LinksInsideKeepWorking()
    {
        // Saving through an inside link writes its target, and the link is not replaced by a plain
        // file.
        QVERIFY(ReplaceFileByName(Tips("C++/Strings/Inner.txt"), "saved through").Ok);
        QCOMPARE(TestFiles::Read(Tips("Other/Cat/real.txt")), "saved through");
        QVERIFY2(QFileInfo(Tips("C++/Strings/Inner.txt")).isSymLink(), "the link stays a link");
        // Renaming and then removing the link must leave the target's content unchanged.
        QVERIFY(RenameEntry(Tips("C++/Strings/Inner.txt"), Tips("C++/Strings/Inner2.txt")));
        QVERIFY(RemoveFile(Tips("C++/Strings/Inner2.txt")));
        QCOMPARE(TestFiles::Read(Tips("Other/Cat/real.txt")), "saved through");
    }

    void TheTreeMarksLinksOutside()
    {
        TipsTreeModel model;
        model.SetTree(ScanTipsFolder(m_tips));
        QStringList marked;
        // Walks the model depth-first from the invisible root and collects the relative paths of
        // entries marked outside.
        std::function<void(const QModelIndex &)> visit = [&](const QModelIndex &parent) {
            for (int row = 0; row < model.rowCount(parent); ++row) {
                const QModelIndex index = model.index(row, 0, parent);
                if (index.data(TipsTreeModel::OutsideRole).toBool()) {
                    marked << index.data(TipsTreeModel::PathRole).toString().mid(m_tips.size());
                    // Outside entries cannot be dragged. Their tooltip and display text carry
                    // marker characters that unmarked entries never show.
                    QVERIFY(!(model.flags(index) & Qt::ItemIsDragEnabled));
                    QVERIFY(index.data(Qt::ToolTipRole).toString().contains(QStringLiteral("\u2192")));
                    QVERIFY(index.data(Qt::DisplayRole).toString().startsWith(QStringLiteral("\u2197 ")));
                } else {
                    QVERIFY(!index.data(Qt::DisplayRole).toString().contains(QStringLiteral("\u2197")));
                }
                visit(index);
            }
        };
        visit({});
        // Everything below Evil inherits the mark, and folder paths keep their trailing "/".
        // Inner.txt is not marked because it resolves inside.
        QCOMPARE(marked, (QStringList{"C++/Strings/Link.txt", "Evil/", "Evil/Cat/", "Evil/Cat/tip.txt"}));
    }

private:
    // Runs a command on the archive with a trash, answering every question YES; gives the first error shown.
    QString Run(const std::function<void(ArchiveCommands &, const ArchiveOptions &)> &command)
    {
        // "New" answers any name dialog and 100 answers the delete question, so every command gets
        // as far as its file operation.
        ScriptedPrompts prompts;
        prompts.AnswerName("New");
        prompts.AnswerTaskDialog(100); // YES
        ArchiveOptions options;
        options.TipsFolder = m_tips;
        options.TemplatesFolder = m_dir.filePath("templates/");
        // A template exists, so NewTip cannot fail for lack of one. Its error must come from the
        // link check.
        TestFiles::Write(options.TemplatesFolder + "Template.txt", "template");
        const Trash trash(m_dir.filePath("Trash/"));
        ArchiveCommands commands(prompts, m_messages, &trash);
        command(commands, options);
        // value(0) yields an empty string when no error was shown.
        return prompts.Errors().value(0);
    }
};

// Runs the test as a console program without a GUI application object.
QTEST_GUILESS_MAIN(ArchiveBoundsTest)
#include "ArchiveBoundsTest.moc"
