#include "history/GitArchive.h"

#include "GitInspect.h"
#include "TestFiles.h"
#include "archive/FileNames.h"
#include "history/ArchiveHistory.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <functional>

using FolderChange = std::function<void(const QString &folder)>;
Q_DECLARE_METATYPE(FolderChange)

using Files = QMap<QString, QByteArray>;

namespace {

// A repository with one commit of `files`, as the history's first commit leaves it.
std::optional<GitArchive> StartedArchive(const QString &folder, const Files &files)
{
    for (auto it = files.begin(); it != files.end(); ++it)
        TestFiles::Write(folder + it.key(), it.value());
    QString error;
    auto archive = GitArchive::OpenOrCreate(folder, error);
    if (archive && !archive->Commit({QStringLiteral("start"), {}, {}, true}, error))
        return std::nullopt;
    return archive;
}

void Rename(const QString &folder, const QString &from, const QString &to)
{
    QVERIFY(QDir(folder).rename(from, to));
}

} // namespace

class GitArchiveTest final : public QObject
{
    Q_OBJECT

private slots:
    void commitTakesExactlyTheChangedPaths_data();
    void commitTakesExactlyTheChangedPaths();
    void anUnchangedTreeMakesNoCommit();
    void anUnbornRepositoryGetsItsFirstCommit();
    void aDetachedHeadRefusesTheCommit();
    void aFolderThatCannotBeReadIsNotRecordedAsEmptied_data();
    void aFolderThatCannotBeReadIsNotRecordedAsEmptied();
    void aFileOverTheLimitIsRefusedByName_data();
    void aFileOverTheLimitIsRefusedByName();
    void aRepositoryFurtherUpIsNotUsed();
    void aLockedIndexFailsAndLeavesTheFileAlone();
    void authorNames_data();
    void authorNames();
    void theEmailComesFromTheRepositoryConfiguration();
    void messagesNameThePathsInTheArchive_data();
    void messagesNameThePathsInTheArchive();
    void historyStartsWithTheWholeArchiveAndRecordsInOrder();
    void anExistingRepositoryIsUsedAsItIs();
    void aFailedCommitIsReported();

private:
    GitLibrary m_library;
};

void GitArchiveTest::commitTakesExactlyTheChangedPaths_data()
{
    QTest::addColumn<FolderChange>("change");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<Files>("expected");

    const Files base{{"C++/Strings/Trim.cpp", "old trim"}, {"C++/Strings/Pad.cpp", "pad"}, {"Go/Io/Read.go", "read"}};
    QTest::newRow("a saved tip is committed with its new text")
        << FolderChange([](const QString &f) { TestFiles::Write(f + "C++/Strings/Trim.cpp", "new trim"); })
        << QStringList{"C++/Strings/Trim.cpp"}
        << Files{{"C++/Strings/Trim.cpp", "new trim"}, {"C++/Strings/Pad.cpp", "pad"}, {"Go/Io/Read.go", "read"}};
    QTest::newRow("a file changed outside the named paths stays as last committed")
        << FolderChange([](const QString &f) {
               TestFiles::Write(f + "C++/Strings/Trim.cpp", "new trim");
               TestFiles::Write(f + "Go/Io/Read.go", "edited elsewhere");
           })
        << QStringList{"C++/Strings/Trim.cpp"}
        << Files{{"C++/Strings/Trim.cpp", "new trim"}, {"C++/Strings/Pad.cpp", "pad"}, {"Go/Io/Read.go", "read"}};
    QTest::newRow("a renamed tip leaves its old name")
        << FolderChange([](const QString &f) { Rename(f, "C++/Strings/Trim.cpp", "C++/Strings/Strip.cpp"); })
        << QStringList{"C++/Strings/Trim.cpp", "C++/Strings/Strip.cpp"}
        << Files{{"C++/Strings/Strip.cpp", "old trim"}, {"C++/Strings/Pad.cpp", "pad"}, {"Go/Io/Read.go", "read"}};
    QTest::newRow("a renamed category takes its tips along")
        << FolderChange([](const QString &f) { Rename(f, "C++/Strings", "C++/Text"); })
        << QStringList{"C++/Strings", "C++/Text"}
        << Files{{"C++/Text/Trim.cpp", "old trim"}, {"C++/Text/Pad.cpp", "pad"}, {"Go/Io/Read.go", "read"}};
    QTest::newRow("a deleted tip leaves the tree")
        << FolderChange([](const QString &f) { QFile::remove(f + "Go/Io/Read.go"); }) << QStringList{"Go/Io/Read.go"}
        << Files{{"C++/Strings/Trim.cpp", "old trim"}, {"C++/Strings/Pad.cpp", "pad"}};
    QTest::newRow("a tip gone from a named folder that stays leaves the tree")
        << FolderChange([](const QString &f) { QFile::remove(f + "C++/Strings/Pad.cpp"); })
        << QStringList{"C++/Strings"} << Files{{"C++/Strings/Trim.cpp", "old trim"}, {"Go/Io/Read.go", "read"}};
    QTest::newRow("a tip changed inside a named folder is taken, the unchanged ones kept")
        << FolderChange([](const QString &f) { TestFiles::Write(f + "C++/Strings/Pad.cpp", "pad, longer now"); })
        << QStringList{"C++/Strings"}
        << Files{{"C++/Strings/Trim.cpp", "old trim"},
                 {"C++/Strings/Pad.cpp", "pad, longer now"},
                 {"Go/Io/Read.go", "read"}};
    QTest::newRow("a name with pattern characters means only itself") << FolderChange([](const QString &f) {
        TestFiles::Write(f + "Go/Io/[R]*.go", "literal");
        TestFiles::Write(f + "Go/Io/Read.go", "not this one");
    }) << QStringList{"Go/Io/[R]*.go"}
                                                                      << Files{{"C++/Strings/Trim.cpp", "old trim"},
                                                                               {"C++/Strings/Pad.cpp", "pad"},
                                                                               {"Go/Io/Read.go", "read"},
                                                                               {"Go/Io/[R]*.go", "literal"}};
    // Two names that read alike: the first holds a byte that is not UTF-8, the second U+FFFD in its place.
    const QString raw = DecodeFileName("Go/Io/bad\xff.go");
    const QString lookAlike = DecodeFileName("Go/Io/bad\xef\xbf\xbd.go");
    const FolderChange writeBoth = [raw, lookAlike](const QString &f) {
        TestFiles::WriteRaw(EncodeFileName(f + raw), "raw");
        TestFiles::WriteRaw(EncodeFileName(f + lookAlike), "look-alike");
    };
    const Files withBoth{{"C++/Strings/Trim.cpp", "old trim"},
                         {"C++/Strings/Pad.cpp", "pad"},
                         {"Go/Io/Read.go", "read"},
                         {raw, "raw"},
                         {lookAlike, "look-alike"}};
    QTest::newRow("a name that is not UTF-8 is committed by its bytes, apart from its look-alike")
        << writeBoth << QStringList{raw, lookAlike} << withBoth;
    QTest::newRow("so is it when its folder is named") << writeBoth << QStringList{"Go/Io"} << withBoth;
    QTest::newRow("a new language with its first tip")
        << FolderChange([](const QString &f) { TestFiles::Write(f + "Rust/Iter/Zip.rs", "zip"); })
        << QStringList{"Rust"}
        << Files{{"C++/Strings/Trim.cpp", "old trim"},
                 {"C++/Strings/Pad.cpp", "pad"},
                 {"Go/Io/Read.go", "read"},
                 {"Rust/Iter/Zip.rs", "zip"}};
}

void GitArchiveTest::commitTakesExactlyTheChangedPaths()
{
    QFETCH(FolderChange, change);
    QFETCH(QStringList, paths);
    QFETCH(Files, expected);
    QTemporaryDir dir;
    const QString folder = dir.path() + "/SNV.Tips/";
    auto archive = StartedArchive(
        folder, {{"C++/Strings/Trim.cpp", "old trim"}, {"C++/Strings/Pad.cpp", "pad"}, {"Go/Io/Read.go", "read"}});
    QVERIFY(archive);
    change(folder);
    QString error;
    QVERIFY2(archive->Commit({"change", paths, "Ann", false}, error), qPrintable(error));
    QCOMPARE(GitInspect::HeadFiles(folder), expected);
    QCOMPARE(GitInspect::Messages(folder), QStringList({"change", "start"}));
}

void GitArchiveTest::anUnchangedTreeMakesNoCommit()
{
    QTemporaryDir dir;
    auto archive = StartedArchive(dir.path() + "/", {{"A/B/t.txt", "t"}});
    QVERIFY(archive);
    QString error;
    QVERIFY(archive->Commit({"save", {"A/B/t.txt"}, {}, false}, error));
    QCOMPARE(GitInspect::Messages(dir.path()), QStringList{"start"});
}

void GitArchiveTest::anUnbornRepositoryGetsItsFirstCommit()
{
    QTemporaryDir dir;
    git_repository *repository = nullptr;
    QCOMPARE(git_repository_init(&repository, QFile::encodeName(dir.path()).constData(), 0), 0);
    git_repository_free(repository);
    const QString branch = GitInspect::HeadName(dir.path());
    TestFiles::Write(dir.path() + "/A/B/t.txt", "t");
    QString error;
    auto archive = GitArchive::OpenOrCreate(dir.path(), error);
    QVERIFY(archive);
    QVERIFY2(archive->Commit({"New A/B/t.txt", {"A/B/t.txt"}, {}, false}, error), qPrintable(error));
    QCOMPARE(GitInspect::HeadParents(dir.path()), 0);
    QCOMPARE(GitInspect::HeadName(dir.path()), branch);
    QCOMPARE(GitInspect::HeadFiles(dir.path()), (Files{{"A/B/t.txt", "t"}}));
}

void GitArchiveTest::aDetachedHeadRefusesTheCommit()
{
    QTemporaryDir dir;
    auto archive = StartedArchive(dir.path() + "/", {{"A/B/t.txt", "one"}});
    QVERIFY(archive);
    git_object *head = nullptr;
    QCOMPARE(git_revparse_single(&head, archive->Repository(), "HEAD"), 0);
    QCOMPARE(git_repository_set_head_detached(archive->Repository(), git_object_id(head)), 0);
    git_object_free(head);

    TestFiles::Write(dir.path() + "/A/B/t.txt", "two");
    QString error;
    QVERIFY(!archive->Commit({"Save A/B/t.txt", {"A/B/t.txt"}, {}, false}, error));
    QVERIFY2(error.contains("detached"), qPrintable(error));
    QCOMPARE(archive->LastRefusal().Problem, SyncProblem::DetachedHead);
    QCOMPARE(GitInspect::HeadName(dir.path()), QStringLiteral("(detached)"));
    QCOMPARE(GitInspect::Messages(dir.path()), QStringList{"start"});
    QCOMPARE(TestFiles::Read(dir.path() + "/A/B/t.txt"), QByteArray("two"));
}

void GitArchiveTest::aFolderThatCannotBeReadIsNotRecordedAsEmptied_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("wholeTree");
    QTest::newRow("the folder named") << QStringList{"A/B"} << false;
    QTest::newRow("its language named") << QStringList{"A"} << false;
    QTest::newRow("the whole tree") << QStringList{} << true;
}

void GitArchiveTest::aFolderThatCannotBeReadIsNotRecordedAsEmptied()
{
    QFETCH(QStringList, paths);
    QFETCH(bool, wholeTree);
    if (::geteuid() == 0)
        QSKIP("the superuser reads every folder");
    QTemporaryDir dir;
    auto archive = StartedArchive(dir.path() + "/", {{"A/B/t.txt", "one"}, {"A/B/u.txt", "two"}});
    QVERIFY(archive);
    QVERIFY(QFile::setPermissions(dir.path() + "/A/B", QFileDevice::Permissions()));
    QString error;
    const bool committed = archive->Commit({"change", paths, {}, wholeTree}, error);
    QFile::setPermissions(dir.path() + "/A/B",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!committed);
    QVERIFY2(error.contains("A/B"), qPrintable(error));
    QCOMPARE(GitInspect::HeadFiles(dir.path()), (Files{{"A/B/t.txt", "one"}, {"A/B/u.txt", "two"}}));
}

void GitArchiveTest::aFileOverTheLimitIsRefusedByName_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("wholeTree");
    QTest::newRow("the file named") << QStringList{"A/B/big.log"} << false;
    QTest::newRow("a file of the folder named") << QStringList{"A"} << false;
    QTest::newRow("a file of the whole tree") << QStringList{} << true;
}

void GitArchiveTest::aFileOverTheLimitIsRefusedByName()
{
    QFETCH(QStringList, paths);
    QFETCH(bool, wholeTree);
    QTemporaryDir dir;
    auto archive = StartedArchive(dir.path() + "/", {{"A/B/t.txt", "one"}});
    QVERIFY(archive);
    archive->SetFileSizeLimit(1000);
    TestFiles::Write(dir.path() + "/A/B/small.txt", QByteArray(1000, 's'));
    TestFiles::Write(dir.path() + "/A/B/big.log", QByteArray(1001, 'b'));
    QString error;
    QVERIFY(!archive->Commit({"change", paths, {}, wholeTree}, error));
    QCOMPARE(archive->LastRefusal().Problem, SyncProblem::TooLarge);
    QCOMPARE(archive->LastRefusal().Detail, QStringLiteral("A/B/big.log"));
    QVERIFY2(error.contains("A/B/big.log"), qPrintable(error));
    QCOMPARE(GitInspect::Messages(dir.path()), QStringList{"start"});

    // Nothing of the refused commit is left staged for the next one.
    QVERIFY(QFile::remove(dir.path() + "/A/B/big.log"));
    QVERIFY2(archive->Commit({"New A/B/t2.txt", {"A/B/t2.txt"}, {}, false}, error), qPrintable(error));
    QCOMPARE(GitInspect::HeadFiles(dir.path()), (Files{{"A/B/t.txt", "one"}}));
}

void GitArchiveTest::aRepositoryFurtherUpIsNotUsed()
{
    QTemporaryDir dir;
    git_repository *outer = nullptr;
    QCOMPARE(git_repository_init(&outer, QFile::encodeName(dir.path()).constData(), 0), 0);
    git_repository_free(outer);
    const QString folder = dir.path() + "/data/SNV.Tips/";
    QVERIFY(StartedArchive(folder, {{"A/B/t.txt", "t"}}));
    QVERIFY(QFileInfo::exists(folder + ".git"));
    QCOMPARE(GitInspect::HeadParents(dir.path()), -1);
}

void GitArchiveTest::aLockedIndexFailsAndLeavesTheFileAlone()
{
    QTemporaryDir dir;
    auto archive = StartedArchive(dir.path() + "/", {{"A/B/t.txt", "one"}});
    QVERIFY(archive);
    TestFiles::Write(dir.path() + "/A/B/t.txt", "two");
    TestFiles::Write(dir.path() + "/.git/index.lock", "another Git program is at work");
    QString error;
    QVERIFY(!archive->Commit({"Save A/B/t.txt", {"A/B/t.txt"}, {}, false}, error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(TestFiles::Read(dir.path() + "/A/B/t.txt"), QByteArray("two"));
    QCOMPARE(GitInspect::Messages(dir.path()), QStringList{"start"});
}

void GitArchiveTest::authorNames_data()
{
    QTest::addColumn<QString>("developer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no developer name gives the program's") << ""
                                                           << "Snipvault";
    QTest::newRow("blanks only give the program's") << "  \t "
                                                    << "Snipvault";
    QTest::newRow("angle brackets would end the name early") << "Ann <ann@x>"
                                                             << "Ann ann@x";
    QTest::newRow("a line break would start a new header") << "Ann\nEvil: yes"
                                                           << "Ann Evil: yes";
    QTest::newRow("a name stays as written") << "Zoë Ørsted"
                                             << "Zoë Ørsted";
}

void GitArchiveTest::authorNames()
{
    QFETCH(QString, developer);
    QFETCH(QString, expected);
    QCOMPARE(HistoryAuthorName(developer), expected);
}

void GitArchiveTest::theEmailComesFromTheRepositoryConfiguration()
{
    QTemporaryDir dir;
    auto archive = StartedArchive(dir.path() + "/", {{"A/B/t.txt", "one"}});
    QVERIFY(archive);
    git_config *config = nullptr;
    QCOMPARE(git_repository_config(&config, archive->Repository()), 0);
    QCOMPARE(git_config_set_string(config, "user.email", "ann@example.org"), 0);
    git_config_free(config);
    TestFiles::Write(dir.path() + "/A/B/t.txt", "two");
    QString error;
    QVERIFY(archive->Commit({"Save A/B/t.txt", {"A/B/t.txt"}, "Ann", false}, error));
    QCOMPARE(GitInspect::HeadAuthor(dir.path()), QStringLiteral("Ann <ann@example.org>"));
}

void GitArchiveTest::messagesNameThePathsInTheArchive_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("expected");
    const QString root = "/data/SNV.Tips/";
    QTest::newRow("a save names its tip")
        << "Save" << QStringList{root + "C++/Strings/Trim.cpp"} << "Save C++/Strings/Trim.cpp";
    QTest::newRow("a move names where from and where to")
        << "Move" << QStringList{root + "C/A/x.c", root + "C/B/x.c"} << "Move C/A/x.c → C/B/x.c";
    QTest::newRow("a folder's trailing slash is not shown") << "New" << QStringList{root + "Go/"} << "New Go";
    QTest::newRow("the same path twice is named once")
        << "Save" << QStringList{root + "a/b/c", root + "a/b/c"} << "Save a/b/c";
    QTest::newRow("a path outside the archive is not named") << "Drop" << QStringList{"/tmp/x"} << "Drop";
}

void GitArchiveTest::messagesNameThePathsInTheArchive()
{
    QFETCH(QString, verb);
    QFETCH(QStringList, paths);
    QFETCH(QString, expected);
    QCOMPARE(HistoryMessage(verb, "/data/SNV.Tips/", paths), expected);
}

void GitArchiveTest::historyStartsWithTheWholeArchiveAndRecordsInOrder()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/SNV.Tips/";
    TestFiles::Write(folder + "A/B/t.txt", "one");
    ArchiveHistory history;
    QSignalSpy recorded(&history, &ArchiveHistory::Recorded);
    history.Enable(folder);
    for (const QByteArray text : {"two", "three"}) {
        history.WaitForIdle();
        TestFiles::Write(folder + "A/B/t.txt", text);
        history.Record({"Save A/B/t.txt " + text, {"A/B/t.txt"}, {}, false});
    }
    history.WaitForIdle();
    QCOMPARE(GitInspect::Messages(folder),
             QStringList({"Save A/B/t.txt three", "Save A/B/t.txt two", "Start the history of the archive"}));
    QTRY_COMPARE(recorded.count(), 3);
}

void GitArchiveTest::anExistingRepositoryIsUsedAsItIs()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    auto archive = StartedArchive(folder, {{"A/B/t.txt", "one"}});
    QVERIFY(archive);
    archive.reset();
    TestFiles::Write(folder + "A/B/untracked.txt", "mine, not yet added");
    ArchiveHistory history;
    history.Enable(folder);
    history.WaitForIdle();
    QCOMPARE(GitInspect::Messages(folder), QStringList{"start"});
    QVERIFY(!GitInspect::HeadFiles(folder).contains("A/B/untracked.txt"));
}

void GitArchiveTest::aFailedCommitIsReported()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    TestFiles::Write(folder + "A/B/t.txt", "one");
    ArchiveHistory history;
    QSignalSpy failed(&history, &ArchiveHistory::Failed);
    history.Enable(folder);
    history.WaitForIdle();
    TestFiles::Write(folder + ".git/index.lock", "");
    TestFiles::Write(folder + "A/B/t.txt", "two");
    history.Record({"Save A/B/t.txt", {"A/B/t.txt"}, {}, false});
    history.WaitForIdle();
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(TestFiles::Read(folder + "A/B/t.txt"), QByteArray("two"));
}

QTEST_GUILESS_MAIN(GitArchiveTest)
#include "GitArchiveTest.moc"
