/*
 * Checks that copying and moving a tip on a disk that has run out of room fail without harm, and
 * that a large write arrives whole. FullDisk::RunOnFullDisk gets a setup lambda that lays out the
 * files and a body lambda that runs on the limited disk. The body does not check anything itself:
 * it returns what it saw as a QVariantList, and the test checks that list by index. When the run
 * reports a non-empty Skipped, the test skips instead of failing. The two full-disk tests share
 * one data table, so each runs once per FullDisk::Kind and expects that kind's error text in the
 * reason it gets back.
 */
#include "archive/FileOperations.h"

#include "FullDisk.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "archive/TipTransfers.h"
#include "localization/MessageTable.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Registers FullDisk::Kind so it can be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(FullDisk::Kind)

namespace {

// CRLF line endings are part of the source bytes, and the move test compares these bytes exactly,
// so a source file with its line endings rewritten counts as damaged.
const QByteArray SourceBytes("program Sort;\r\nbegin\r\nend.\r\n");
const QByteArray OldTarget("old copy\r\n");

// Lists plain and hidden files sorted by name, so a temporary file left by a failed write shows up
// as an extra entry even when its name starts with a dot.
QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class FileOperationsTest final : public QObject
{
    Q_OBJECT

private:
    // The reason column holds text that the failed copy's reason string must contain for that kind
    // of full disk.
    static void FullDisks()
    {
        QTest::addColumn<FullDisk::Kind>("disk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("files may not grow") << FullDisk::Kind::FileSizeLimit << "File too large";
        QTest::newRow("a full tmpfs") << FullDisk::Kind::SmallTmpfs << "No space left on device";
    }

private slots:
    void CopyOnAFullDiskLeavesTheTargetAsItWas_data() { FullDisks(); }
    void CopyOnAFullDiskLeavesTheTargetAsItWas()
    {
        QFETCH(FullDisk::Kind, disk);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString source = dir.filePath("C/Strings/Sort.pas");
        const QString fresh = dir.filePath("C/Lists/Sort.pas");
        const QString replaced = dir.filePath("C/Trees/Sort.pas");
        // The order of the values returned by the body fixes the indices checked below, so the two
        // must be changed together.
        const FullDisk::Run run = FullDisk::RunOnFullDisk(
            disk, dir.path(),
            [&] {
                TestFiles::Write(source, SourceBytes);
                QDir().mkpath(dir.filePath("C/Lists"));
                TestFiles::Write(replaced, OldTarget);
            },
            [&] {
                QString freshReason;
                QString replacedReason;
                // The fresh target does not exist yet and overwriting is refused; the replaced
                // target already exists and overwriting is allowed, so both the create path and
                // the replace path are tested.
                const CopyOutcome created = CopyFileSafely(source, fresh, false, &freshReason);
                const CopyOutcome overwritten = CopyFileSafely(source, replaced, true, &replacedReason);
                return QVariantList{int(created),
                                    freshReason,
                                    FilesIn(dir.filePath("C/Lists")),
                                    int(overwritten),
                                    replacedReason,
                                    TestFiles::Read(replaced),
                                    FilesIn(dir.filePath("C/Trees"))};
            });
        // A non-empty Skipped means the full disk could not be set up on this machine.
        if (!run.Skipped.isEmpty())
            QSKIP(qPrintable(run.Skipped));
        QCOMPARE(run.Results.size(), 7);
        QCOMPARE(run.Results[0].toInt(), int(CopyOutcome::WriteFailed));
        QVERIFY2(run.Results[1].toString().contains(reason), qPrintable(run.Results[1].toString()));
        // C/Lists must still be empty, with neither a partial Sort.pas nor a temporary file left
        // behind.
        QCOMPARE(run.Results[2].toStringList(), QStringList());
        QCOMPARE(run.Results[3].toInt(), int(CopyOutcome::WriteFailed));
        QVERIFY2(run.Results[4].toString().contains(reason), qPrintable(run.Results[4].toString()));
        // The existing target keeps its old bytes, and C/Trees holds only that one file.
        QCOMPARE(run.Results[5].toByteArray(), OldTarget);
        QCOMPARE(run.Results[6].toStringList(), QStringList{"Sort.pas"});
    }

    void MoveOnAFullDiskKeepsItsSource_data() { FullDisks(); }
    void MoveOnAFullDiskKeepsItsSource()
    {
        QFETCH(FullDisk::Kind, disk);
        QTemporaryDir dir;
        const QString source = dir.filePath("C/Strings/Sort.pas");
        const QString target = dir.filePath("Pascal/Sorting/Sort.pas");
        const FullDisk::Run run = FullDisk::RunOnFullDisk(
            disk, dir.path(),
            [&] {
                TestFiles::Write(source, SourceBytes);
                QDir().mkpath(dir.filePath("Pascal/Sorting"));
            },
            [&] {
                ScriptedPrompts prompts;
                MessageTable messages;
                // A failed move must leave the source byte for byte, create no target, and report
                // exactly one error through the scripted prompts.
                TipTransfers(prompts, messages).CopyOrMoveTip(source, target, true);
                return QVariantList{TestFiles::Read(source), QFileInfo::exists(target), prompts.Errors()};
            });
        if (!run.Skipped.isEmpty())
            QSKIP(qPrintable(run.Skipped));
        QCOMPARE(run.Results.size(), 3);
        QCOMPARE(run.Results[0].toByteArray(), SourceBytes);
        QVERIFY(!run.Results[1].toBool());
        QCOMPARE(run.Results[2].toStringList().size(), 1);
    }

    void WritesReachTheTargetWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Big.txt");
        QVERIFY(TestFiles::Write(path, "old"));
        // 3 << 20 is 3,145,728 bytes; the NUL byte at offset 12345 checks that the content is
        // handled as bytes and not cut short at the first zero.
        QByteArray big(3 << 20, 'x');
        big[12345] = '\0';
        QVERIFY(ReplaceFileContent(path, big).Ok);
        QCOMPARE(TestFiles::Read(path), big);
        // Only the target remains in the folder, with no temporary file beside it.
        QCOMPARE(FilesIn(dir.path()), QStringList{"Big.txt"});
    }
};

QTEST_GUILESS_MAIN(FileOperationsTest)
#include "FileOperationsTest.moc"
