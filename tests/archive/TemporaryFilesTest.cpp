/*
 * Tests how leftover temporary files of the program are recognized and swept away.
 * IsProgramTemporaryName decides from the name bytes alone: a writer's temporary is ".snv-write-"
 * followed by exactly six letters; a copy's is ".snv-name-" followed by a number in lower-case
 * digits and letters, with no leading zero, that fits in 64 bits. RemoveStaleTemporaries is given
 * the archive folders and a start time. It must remove exactly the matching files last changed
 * before that time and return their count, while every other entry under the root stays: links,
 * their targets, .git, and a folder outside. StartStaleTemporarySweep must do the same removal off
 * the caller's thread.
 */
#include "archive/TemporaryFiles.h"

#include "TestFiles.h"
#include "archive/ArchiveBounds.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QThreadPool>

#include <sys/stat.h>

namespace {

// Reads the status change time in nanoseconds with lstat, so a link's own time is read rather than
// its target's; e.g. 12 seconds and 5 nanoseconds give 12'000'000'005, and a failed stat gives -1.
qint64 ChangedNs(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return qint64(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec;
}

// Every entry below `root`, links shown as such and not followed, so that a removal anywhere shows.
QStringList Entries(const QString &root)
{
    QStringList entries;
    // System is included so that broken links are listed too; paths are made relative to the root
    // and sorted, so two listings compare equal whatever order the iterator used.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << it.filePath().mid(root.size()) + (it.fileInfo().isSymLink() ? " -> link" : "");
    }
    entries.sort();
    return entries;
}

} // namespace

class TemporaryFilesTest final : public QObject
{
    Q_OBJECT

private slots:
    void ProgramNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("ours");
        QTest::newRow("a writer's temporary") << QByteArray(".snv-write-OrsvtP") << true;
        QTest::newRow("a writer's temporary holds letters only") << QByteArray(".snv-write-notes1") << false;
        QTest::newRow("five letters") << QByteArray(".snv-write-abcde") << false;
        QTest::newRow("seven letters") << QByteArray(".snv-write-abcdefg") << false;
        QTest::newRow("an extension after the letters") << QByteArray(".snv-write-abcdef.txt") << false;
        QTest::newRow("not hidden") << QByteArray("snv-write-abcdef") << false;
        QTest::newRow("a copy's temporary") << QByteArray(".snv-name-1z") << true;
        QTest::newRow("number zero") << QByteArray(".snv-name-0") << true;
        // The largest value that fits is accepted and the next one is refused, so reading the
        // number must catch overflow and not wrap around.
        QTest::newRow("the largest 64-bit number") << QByteArray(".snv-name-3w5e11264sgsf") << true;
        QTest::newRow("beyond 64 bits") << QByteArray(".snv-name-3w5e11264sgsg") << false;
        QTest::newRow("a leading zero is never written") << QByteArray(".snv-name-01") << false;
        QTest::newRow("upper case is never written") << QByteArray(".snv-name-1Z") << false;
        QTest::newRow("no number") << QByteArray(".snv-name-") << false;
        QTest::newRow("a sign") << QByteArray(".snv-name--1") << false;
        QTest::newRow("a user's backup") << QByteArray(".snv-name-1z~") << false;
    }
    void ProgramNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, ours);
        QCOMPARE(IsProgramTemporaryName(name), ours);
    }

    void WritersTemporaryNameIsKnown()
    {
        QTemporaryDir dir;
        // Whatever six characters QTemporaryFile puts in place of XXXXXX, the name it creates must
        // be recognized as the writer's.
        QTemporaryFile file(dir.path() + u'/' + WriteTemporaryPrefix + QLatin1String("XXXXXX"));
        QVERIFY(file.open());
        QVERIFY2(IsProgramTemporaryName(QFile::encodeName(QFileInfo(file.fileName()).fileName())),
                 qPrintable(file.fileName()));
    }

    void OnlyStaleTemporariesOfTheProgramGo()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + u'/';
        const QString tips = root + "SNV.Tips/";
        const QString templates = root + "SNV.Templates/";
        GuardArchiveFolder(tips);
        GuardArchiveFolder(templates);
        const QString category = tips + "C++/Strings/";
        // Stale temporaries at several depths and in both folders, all written before the start
        // time.
        const QStringList stale = {
            category + ".snv-write-AbCdEf",  category + ".snv-name-1z",       tips + ".snv-write-QwErTy",
            category + "Deeper/.snv-name-k", templates + ".snv-write-TmPlAt",
        };
        // Each kept name is a near miss: a digit, the wrong length, a leading zero, upper case,
        // the prefix not at the start, a folder named like a temporary, a file inside .git, or a
        // file outside both folders.
        const QStringList kept = {
            category + "tip.txt",
            category + ".snv-write-abc123",
            category + ".snv-write-abcdefg",
            category + ".snv-name-01",
            category + ".snv-name-1Z",
            category + "notes.snv-write-abcdef",
            category + ".snv-write-Folder/tip.txt",
            tips + ".git/.snv-write-GitGit",
            root + "outside/.snv-write-OutOut",
            root + "outside/target.txt",
        };
        for (const QString &path : stale + kept)
            QVERIFY(TestFiles::Write(path, "bytes"));
        // A link named like a copy's temporary must stay, and its target must keep its bytes.
        QVERIFY(QFile::link(root + "outside/target.txt", category + ".snv-name-5"));
        // A link to the outside folder must not lead the sweep to the temporary file stored there.
        QVERIFY(QFile::link(root + "outside", tips + "Linked"));

        // The start comes after every stale file was last changed and before the fresh ones are written, as the
        // file system's clock counts.
        QVERIFY(TestFiles::Write(root + "last-stale"));
        // The start is set one millisecond past the last stale change time, truncated to
        // milliseconds; e.g. 5'123'456'789 ns gives 5123 + 1 = 5124 ms.
        const qint64 startMs = ChangedNs(root + "last-stale") / 1'000'000 + 1;
        // The probe file is rewritten until the file system's clock reaches the start, so the
        // fresh files written next are not older than the cutoff and must be kept.
        QTRY_VERIFY(TestFiles::Write(root + "clock") && ChangedNs(root + "clock") >= startMs * 1'000'000);
        const QStringList fresh = {category + ".snv-write-NeWnEw", category + ".snv-name-2"};
        for (const QString &path : fresh)
            QVERIFY(TestFiles::Write(path, "being written"));

        const QStringList before = Entries(root);
        // The returned count must equal the number of stale files exactly.
        QCOMPARE(RemoveStaleTemporaries({tips, templates}, QDateTime::fromMSecsSinceEpoch(startMs, Qt::UTC)),
                 int(stale.size()));
        QStringList expected = before;
        for (const QString &path : stale)
            expected.removeOne(path.mid(root.size()));
        QCOMPARE(Entries(root), expected);
        QCOMPARE(TestFiles::Read(root + "outside/target.txt"), QByteArray("bytes"));
    }

    void SweepAtStartRunsOffTheCallersThread()
    {
        QTemporaryDir dir;
        const QString tips = dir.path() + "/SNV.Tips/";
        QVERIFY(TestFiles::Write(tips + "Lang/Cat/.snv-write-AbCdEf"));
        // A cutoff an hour ahead makes the file just written count as stale.
        StartStaleTemporarySweep({tips}, QDateTime::currentDateTimeUtc().addSecs(3600));
        QTRY_VERIFY(!QFile::exists(tips + "Lang/Cat/.snv-write-AbCdEf"));
        // Draining the pool keeps the sweep from running after the QTemporaryDir is gone.
        QThreadPool::globalInstance()->waitForDone();
    }
};

QTEST_GUILESS_MAIN(TemporaryFilesTest)
#include "TemporaryFilesTest.moc"
