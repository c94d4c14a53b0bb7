/*
 * Tests the writers that put a whole file in place: ReplaceFileByName, CopyFileByName and
 * ReplaceFileContent. The cases are names at the 255-byte limit, names that are not UTF-8, and
 * another program writing the same file in the middle of a write. Paths go through DecodeFileName
 * and EncodeFileName, and files are read back raw by their encoded name, so a non-UTF-8 byte must
 * survive both directions. SlowSync installs a hook through SetSyncDelay that runs while the
 * writer forces the file to disk. Given the stamp taken before the write, the writer must notice
 * the change and report ChangedOnDisk. Each test works in its own numbered folder, so a folder
 * listing sees only that test's files.
 */
#include "TestFiles.h"
#include "archive/EntryNames.h"
#include "archive/FileNames.h"
#include "archive/FileOperations.h"
#include "archive/FolderListing.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

namespace {

// Sets the file's modification time back to that of `stamp`, as `cp -p` and `rsync -t` do.
bool SetModified(const QString &path, const FileStamp &stamp)
{
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second splits the
    // stored nanoseconds, e.g. 1'500'000'000'123 gives 1500 seconds and 123 nanoseconds.
    const timespec times[2] = {
        {0, UTIME_OMIT},
        {time_t(stamp.ModifiedNanoseconds / 1'000'000'000), long(stamp.ModifiedNanoseconds % 1'000'000'000)}};
    // The path is encoded so that names that are not UTF-8 still resolve; only a return of 0
    // counts as success.
    return ::utimensat(AT_FDCWD, EncodeFileName(path).constData(), times, 0) == 0;
}

// While it lives, every file the writer forces to disk first runs `during`: another program at work meanwhile.
class SlowSync final
{
    // The destructor clears the process-wide hook, so a copy being destroyed would switch it off
    // while the original still expects it.
    Q_DISABLE_COPY_MOVE(SlowSync)

public:
    explicit SlowSync(std::function<void()> during) { SetSyncDelay(std::move(during)); }
    // Clearing the hook here means writes after the scope ends no longer run `during`.
    ~SlowSync() { SetSyncDelay({}); }
};

// Every file name of `folder`, hidden ones too: no temporary file may be left.
QStringList FileNamesIn(const QString &folder)
{
    return SortedFolderEntries(folder, FolderEntry::Files | FolderEntry::Hidden);
}

} // namespace

// Writes that put a whole file in place: long names, and another program's change made while writing.
class FileWritesTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counter that makes FreshFolder's names 1/, 2/, … unique for as long as this test object
    // lives.
    int m_folders = 0;

    QString FreshFolder()
    {
        // The trailing slash lets callers append a file name directly.
        const QString folder = m_dir.filePath(QString::number(++m_folders)) + "/";
        QDir().mkpath(folder);
        return folder;
    }

private slots:
    void LongNamesAreWritten_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("raw");
        QTest::newRow("249 bytes") << 249 << false;
        QTest::newRow("255 bytes, the longest name") << 255 << false;
        QTest::newRow("255 bytes with bytes that are not UTF-8") << 255 << true;
    }
    void LongNamesAreWritten()
    {
        QFETCH(int, length);
        QFETCH(bool, raw);
        const QString folder = FreshFolder();
        // Four bytes are kept free for ".txt", so a length of 249 gives 245 'n' bytes plus the
        // extension.
        QByteArray name(length - 4, 'n');
        if (raw)
            name[10] = '\xff';
        const QString path = folder + DecodeFileName(name + ".txt");
        const QString source = folder + "source.txt";
        QVERIFY(TestFiles::Write(source, "copied"));

        const FileWrite created = ReplaceFileByName(path, "first");
        QVERIFY2(created.Ok, qPrintable(created.Error));
        const FileWrite replaced = ReplaceFileByName(path, "second");
        QVERIFY2(replaced.Ok, qPrintable(replaced.Error));
        QCOMPARE(TestFiles::ReadRaw(EncodeFileName(path)), "second");
        QCOMPARE(int(CopyFileByName(source, path, true)), int(CopyOutcome::Copied));
        QCOMPARE(TestFiles::ReadRaw(EncodeFileName(path)), "copied");
        // The file is removed so that the copy below, which may not overwrite, finds no target in
        // the way.
        QVERIFY(RemoveFile(path));
        QCOMPARE(int(CopyFileByName(source, path, false)), int(CopyOutcome::Copied));
        // Sorted by name, the long 'n…' name comes before "source.txt"; any extra entry would be a
        // temporary left behind.
        QCOMPARE(FileNamesIn(folder), (QStringList{PathFileName(path), "source.txt"}));
    }

    void AChangeWhileWritingIsKept_data()
    {
        QTest::addColumn<bool>("raw");
        QTest::newRow("a plain name") << false;
        QTest::newRow("a name with bytes that are not UTF-8") << true;
    }
    void AChangeWhileWritingIsKept()
    {
        QFETCH(bool, raw);
        const QString path = FreshFolder() + (raw ? DecodeFileName("tip\xff.txt") : QStringLiteral("tip.txt"));
        QVERIFY(TestFiles::WriteRaw(EncodeFileName(path), "read"));
        const FileStamp read = StampOfFile(path);
        FileWrite written;
        {
            // The hook writes "theirs" while ReplaceFileByName is forcing its file to disk, after
            // it has started and before it has finished.
            const SlowSync otherProgram([&] { TestFiles::WriteRaw(EncodeFileName(path), "theirs"); });
            // `read` is the stamp the writer expects to find on disk; the change made by the hook
            // must make the write fail.
            written = ReplaceFileByName(path, "ours", &read);
        }
        QVERIFY(!written.Ok);
        QVERIFY(written.ChangedOnDisk);
        QCOMPARE(TestFiles::ReadRaw(EncodeFileName(path)), "theirs");
        // The failed write leaves the other program's content and no temporary file behind.
        QCOMPARE(FileNamesIn(PathFolder(path)), QStringList{PathFileName(path)});

        // Retrying with the same stale stamp is still refused; only a stamp taken after the other
        // write lets "ours" through.
        const FileWrite again = ReplaceFileByName(path, "ours", &read);
        QVERIFY2(again.ChangedOnDisk, "the stamp read before is still not the file's");
        const FileStamp now = StampOfFile(path);
        QVERIFY(ReplaceFileByName(path, "ours", &now).Ok);
        QCOMPARE(TestFiles::ReadRaw(EncodeFileName(path)), "ours");
    }

    void TheStampIsOfTheWrittenFile()
    {
        const QString path = FreshFolder() + "tip.txt";
        QVERIFY(TestFiles::Write(path, "before"));
        const FileWrite written = ReplaceFileContent(path, "ours");
        QVERIFY(written.Ok);
        // The stamp returned by the write equals what StampOfFile reads afterwards, so a caller
        // can use it as the next expected stamp without reading the file again.
        QCOMPARE(written.Stamp, StampOfFile(path));
        QVERIFY(!ChangedSince(written.Stamp, StampOfFile(path)));
    }

    void RewritesOfTheSameSizeAndTimeAreNoticed_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("written in place with the old time set back") << true;
        QTest::newRow("replaced by another file of that size and time (cp -p)") << false;
    }
    void RewritesOfTheSameSizeAndTimeAreNoticed()
    {
        QFETCH(bool, inPlace);
        const QString folder = FreshFolder();
        const QString path = folder + "tip.txt";
        QVERIFY(TestFiles::Write(path, "aaaa"));
        const FileStamp before = StampOfFile(path);
        if (inPlace) {
            // The status change time moves on whatever the modification time says; waits for the clock to tick.
            QTRY_VERIFY(TestFiles::Write(path, "bbbb") && SetModified(path, before) &&
                        StampOfFile(path).ChangedNanoseconds != before.ChangedNanoseconds);
        } else {
            QVERIFY(TestFiles::Write(folder + "other.txt", "bbbb"));
            QVERIFY(SetModified(folder + "other.txt", before));
            // rename replaces `path` with the other file in one step, as a `cp -p` into a
            // temporary followed by a rename would.
            QVERIFY(::rename(qPrintable(folder + "other.txt"), qPrintable(path)) == 0);
        }
        const FileStamp after = StampOfFile(path);
        // Size and modification time are equal before and after, so only the other fields of
        // FileStamp can show the change.
        QCOMPARE(after.Size, before.Size);
        QCOMPARE(after.ModifiedNanoseconds, before.ModifiedNanoseconds);
        QVERIFY(ChangedSince(before, after));
    }
};

QTEST_GUILESS_MAIN(FileWritesTest)
#include "FileWritesTest.moc"
