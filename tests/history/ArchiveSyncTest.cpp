#include "history/ArchiveSync.h"

#include "GitInspect.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate Today(2026, 12, 16);

// Two machines sharing a bare repository, as two archive folders in one temporary folder.
struct Machines
{
    QTemporaryDir Dir;
    QString Remote = Dir.path() + "/remote.git";
    QString First = Dir.path() + "/first/SNV.Tips/";
    QString Second = Dir.path() + "/second/SNV.Tips/";

    Machines()
    {
        git_repository *bare = nullptr;
        git_repository_init(&bare, QFile::encodeName(Remote).constData(), 1);
        git_repository_free(bare);
        QDir().mkpath(First);
        QDir().mkpath(Second);
    }

    SyncOutcome Sync(const QString &folder, const QString &remote = {})
    {
        QString error;
        auto archive = GitArchive::OpenOrCreate(folder, error);
        if (!archive)
            return {false, false, error, false, {}};
        std::atomic_bool cancel = false;
        ArchiveSync sync(*archive, cancel, {});
        return sync.Run(remote.isEmpty() ? Remote : remote, "Ann", Today);
    }

    bool Save(const QString &folder, const QString &tip, const QByteArray &text)
    {
        TestFiles::Write(folder + tip, text);
        QString error;
        auto archive = GitArchive::OpenOrCreate(folder, error);
        return archive && archive->Commit({"Save " + tip, {tip}, "Ann", false}, error);
    }
};

} // namespace

class ArchiveSyncTest final : public QObject
{
    Q_OBJECT

    GitLibrary m_library;

private slots:
    void changesOnOneMachineReachTheOther();
    void bothMachinesEditingOneTipKeepBothTexts();
    void anUnreachableRemoteReportsAndKeepsTheHistory();
    void aDetachedHeadIsReportedAndLeftAlone();
    void aCancelledSyncStops();
    void conflictSiblingNames_data();
    void conflictSiblingNames();
};

void ArchiveSyncTest::changesOnOneMachineReachTheOther()
{
    Machines machines;
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "first\n"));
    SyncOutcome outcome = machines.Sync(machines.First);
    QVERIFY2(outcome.Ok, qPrintable(outcome.Error));

    outcome = machines.Sync(machines.Second); // a new machine: its empty history takes the remote's
    QVERIFY2(outcome.Ok, qPrintable(outcome.Error));
    QVERIFY(outcome.FilesChanged);
    QCOMPARE(TestFiles::Read(machines.Second + "Go/Io/Read.go"), QByteArray("first\n"));

    QVERIFY(machines.Save(machines.Second, "Go/Io/Read.go", "second\n"));
    QVERIFY(machines.Save(machines.Second, "Go/Io/Write.go", "new\n"));
    QVERIFY(machines.Sync(machines.Second).Ok);
    outcome = machines.Sync(machines.First);
    QVERIFY2(outcome.Ok, qPrintable(outcome.Error));
    QCOMPARE(TestFiles::Read(machines.First + "Go/Io/Read.go"), QByteArray("second\n"));
    QCOMPARE(TestFiles::Read(machines.First + "Go/Io/Write.go"), QByteArray("new\n"));
    QCOMPARE(GitInspect::HeadFiles(machines.First), GitInspect::HeadFiles(machines.Remote));
}

void ArchiveSyncTest::bothMachinesEditingOneTipKeepBothTexts()
{
    Machines machines;
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "base\n"));
    QVERIFY(machines.Save(machines.First, "Go/Io/Other.go", "other\n"));
    QVERIFY(machines.Sync(machines.First).Ok);
    QVERIFY(machines.Sync(machines.Second).Ok);

    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "from the first machine\n"));
    QVERIFY(machines.Save(machines.Second, "Go/Io/Read.go", "from the second machine\n"));
    QVERIFY(machines.Save(machines.Second, "Go/Io/Other.go", "other, changed on the second\n"));
    QVERIFY(machines.Sync(machines.First).Ok);
    const SyncOutcome outcome = machines.Sync(machines.Second);
    QVERIFY2(outcome.Ok, qPrintable(outcome.Error));

    const QString sibling = "Go/Io/Read (conflict 2026-12-16).go";
    QCOMPARE(outcome.Conflicts.size(), 1);
    QCOMPARE(outcome.Conflicts.first().Tip, QStringLiteral("Go/Io/Read.go"));
    QCOMPARE(outcome.Conflicts.first().Sibling, sibling);
    QCOMPARE(TestFiles::Read(machines.Second + "Go/Io/Read.go"), QByteArray("from the first machine\n"));
    QCOMPARE(TestFiles::Read(machines.Second + sibling), QByteArray("from the second machine\n"));
    QCOMPARE(TestFiles::Read(machines.Second + "Go/Io/Other.go"), QByteArray("other, changed on the second\n"));

    QVERIFY(machines.Sync(machines.First).Ok);
    QCOMPARE(TestFiles::Read(machines.First + sibling), QByteArray("from the second machine\n"));
    QCOMPARE(GitInspect::HeadFiles(machines.First), GitInspect::HeadFiles(machines.Second));
}

void ArchiveSyncTest::anUnreachableRemoteReportsAndKeepsTheHistory()
{
    Machines machines;
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "one\n"));
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "two\n"));
    const QStringList before = GitInspect::Messages(machines.First);
    for (const QString &remote : {machines.Dir.path() + "/nowhere.git", QStringLiteral("https://127.0.0.1:9/x.git")}) {
        const SyncOutcome outcome = machines.Sync(machines.First, remote);
        QVERIFY(!outcome.Ok);
        QVERIFY(!outcome.Error.isEmpty());
        QCOMPARE(GitInspect::Messages(machines.First), before);
        QCOMPARE(TestFiles::Read(machines.First + "Go/Io/Read.go"), QByteArray("two\n"));
    }
}

void ArchiveSyncTest::aDetachedHeadIsReportedAndLeftAlone()
{
    Machines machines;
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "one\n"));
    QString error;
    auto archive = GitArchive::OpenOrCreate(machines.First, error);
    git_object *head = nullptr;
    QCOMPARE(git_revparse_single(&head, archive->Repository(), "HEAD"), 0);
    QCOMPARE(git_repository_set_head_detached(archive->Repository(), git_object_id(head)), 0);
    git_object_free(head);
    const SyncOutcome outcome = machines.Sync(machines.First);
    QVERIFY(!outcome.Ok);
    QVERIFY(outcome.Error.contains("detached"));
    QCOMPARE(GitInspect::HeadName(machines.First), QStringLiteral("(detached)"));
    QCOMPARE(GitInspect::HeadParents(machines.Remote), -1);
}

void ArchiveSyncTest::aCancelledSyncStops()
{
    Machines machines;
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "one\n"));
    QVERIFY(machines.Sync(machines.First).Ok);
    QString error;
    auto archive = GitArchive::OpenOrCreate(machines.Second, error);
    std::atomic_bool cancel = true;
    ArchiveSync sync(*archive, cancel, {});
    const SyncOutcome outcome = sync.Run(machines.Remote, "Ann", Today);
    QVERIFY(!outcome.Ok);
    QVERIFY(outcome.Cancelled);
    QVERIFY(!QFile::exists(machines.Second + "Go/Io/Read.go"));
}

void ArchiveSyncTest::conflictSiblingNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the mark goes before the extension")
        << "C++/Strings/Trim.cpp" << 1 << "C++/Strings/Trim (conflict 2026-12-16).cpp";
    QTest::newRow("only the last dot starts the extension")
        << "C/A/x.tar.gz" << 1 << "C/A/x.tar (conflict 2026-12-16).gz";
    QTest::newRow("a name without extension gets the mark at its end")
        << "C/A/Makefile" << 1 << "C/A/Makefile (conflict 2026-12-16)";
    QTest::newRow("a dot in a folder name is no extension")
        << "C/v1.2/notes" << 1 << "C/v1.2/notes (conflict 2026-12-16)";
    QTest::newRow("a name taken already gets a number") << "C/A/x.go" << 2 << "C/A/x (conflict 2026-12-16 2).go";
}

void ArchiveSyncTest::conflictSiblingNames()
{
    QFETCH(QString, path);
    QFETCH(int, attempt);
    QFETCH(QString, expected);
    QCOMPARE(ConflictSiblingName(path, Today, attempt), expected);
}

QTEST_GUILESS_MAIN(ArchiveSyncTest)
#include "ArchiveSyncTest.moc"
