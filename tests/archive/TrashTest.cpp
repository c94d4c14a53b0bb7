/*
 * Tests moving files and folders into a trash made of files/ and info/ folders. Each moved entry
 * gets a .trashinfo record holding its percent-encoded origin and its deletion time. Paths are
 * handled as raw bytes through WriteRaw, ReadRaw and lstat, and become QStrings only through
 * DecodeFileName, so names that are not valid UTF-8 are checked byte for byte. The tests cover the
 * home trash under XDG_DATA_HOME, escaping and shortening names, numbering repeated names, a trash
 * that cannot be made, and a rename that cannot reach the trash. A bind mount is also tested, set
 * up in a child process inside a private mount namespace.
 */
#include "archive/Trash.h"

#include "TestFiles.h"
#include "archive/FileNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ftw.h>
#include <sched.h>

namespace {

using TestFiles::ReadRaw;
using TestFiles::WriteRaw;

// A fixed deletion time, so every info file has a known DeletionDate line.
const QDateTime Deleted(QDate(2026, 3, 4), QTime(9, 5, 7));

// lstat looks at the entry itself and does not follow a symlink.
bool Exists(const QByteArray &path)
{
    struct stat status;
    return ::lstat(path.constData(), &status) == 0;
}

// The child's exit code when it cannot set up a namespace or the bind. It cannot clash with the
// bit mask of wrong answers, which stays below 16.
constexpr int NoMountNamespace = 77;

bool WriteProcFile(const char *path, const QByteArray &text)
{
    // Succeeds only when the whole text goes out in one write. The descriptor is closed either
    // way.
    const int descriptor = ::open(path, O_WRONLY | O_CLOEXEC);
    const bool written = descriptor >= 0 && ::write(descriptor, text.constData(), size_t(text.size())) == text.size();
    if (descriptor >= 0)
        ::close(descriptor);
    return written;
}

// A mount namespace of the calling process's own, so that its mounts never show outside it: as root directly,
// else inside a user namespace that maps the user to root.
bool OwnMountNamespace()
{
    // An unprivileged caller fails the plain unshare and falls back to a user namespace. "deny"
    // must be written to setgroups before gid_map can be written. Each map makes the caller's
    // single id appear as 0 inside.
    if (::unshare(CLONE_NEWNS) != 0) {
        const QByteArray uid = QByteArray::number(::getuid());
        const QByteArray gid = QByteArray::number(::getgid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", "0 " + uid + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + gid + " 1"))
            return false;
    }
    // Marking every mount private keeps the bind mount below from spreading to the parent's
    // namespace.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Run in a child process: binds `folder`/source to `folder`/bound, the trash beside them on the same device, and
// deletes through the bound path. Returns 0 when all went right, else a bit for each wrong answer.
int TrashBehindBindMount(const QByteArray &folder)
{
    // A failure of either the namespace or the bind is reported as NoMountNamespace, which the
    // parent turns into a skip.
    if (!OwnMountNamespace() ||
        ::mount((folder + "source").constData(), (folder + "bound").constData(), nullptr, MS_BIND, nullptr) != 0)
        return NoMountNamespace;
    const Trash trash(DecodeFileName(folder + "Trash/"), false);
    const QString bound = DecodeFileName(folder + "bound/Tip.txt");
    int wrong = 0;
    // Through the bound path the trash must refuse: CanTake false, no move, and the file still
    // there. Through source the same file must be accepted.
    if (trash.CanTake(bound))
        wrong |= 1;
    if (trash.MoveToTrash(bound, Deleted).Ok)
        wrong |= 2;
    if (!Exists(folder + "bound/Tip.txt"))
        wrong |= 4;
    if (!trash.CanTake(DecodeFileName(folder + "source/Tip.txt")))
        wrong |= 8;
    return wrong;
}

} // namespace

class TrashTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_rounds = 0;

    // A fresh folder on the test's own file system, as bytes ending with "/".
    QByteArray FreshFolder()
    {
        const QByteArray folder = QFile::encodeName(m_dir.filePath(QString::number(++m_rounds))) + '/';
        // QVERIFY returns from the function it sits in, so it goes in a void lambda called at
        // once. On failure the folder is still returned, and the failure is recorded.
        [&] { QVERIFY(::mkdir(folder.constData(), 0755) == 0); }();
        return folder;
    }

private slots:
    void cleanupTestCase()
    {
        // QTemporaryDir cannot name the raw files to remove them.
        const auto remove = [](const char *path, const struct stat *, int, struct FTW *) { return ::remove(path); };
        // FTW_DEPTH removes children before their folders. FTW_PHYS deletes symlinks without
        // following them. The value 16 limits how many descriptors nftw holds open.
        QCOMPARE(::nftw(QFile::encodeName(m_dir.path()).constData(), remove, 16, FTW_DEPTH | FTW_PHYS), 0);
    }

    void TheUsersTrashIsUnderXdgDataHome()
    {
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        // The test needs XDG_DATA_HOME to be set, and it fails when the variable is empty.
        QVERIFY(!dataHome.isEmpty());
        QCOMPARE(Trash::DefaultHomeTrash(), QString::fromLocal8Bit(dataHome) + "/Trash/");
        const QByteArray tip = dataHome + "/ZOR/SNV/SNV.Tips/C/Strings/Split.c";
        QVERIFY(TestFiles::Write(QString::fromLocal8Bit(tip), "int main;"));

        const Trash::Outcome outcome = Trash(Trash::DefaultHomeTrash()).MoveToTrash(DecodeFileName(tip), Deleted);
        QVERIFY2(outcome.Ok, qPrintable(outcome.Error));
        QVERIFY(!Exists(tip));
        // The entry keeps its plain name in files/, and Path holds the unescaped path because it
        // has no characters that need escaping.
        QCOMPARE(outcome.TrashedPath, QString::fromLocal8Bit(dataHome) + "/Trash/files/Split.c");
        QCOMPARE(ReadRaw(dataHome + "/Trash/files/Split.c"), "int main;");
        QCOMPARE(ReadRaw(dataHome + "/Trash/info/Split.c.trashinfo"),
                 "[Trash Info]\nPath=" + tip + "\nDeletionDate=2026-03-04T09:05:07\n");
    }

    void AnEntryGoesWholeWithItsOrigin_data()
    {
        QTest::addColumn<QByteArray>("entry");   // relative to a fresh folder; "/" at the end: a folder
        QTest::addColumn<QByteArray>("sibling"); // must stay where it is
        QTest::addColumn<QByteArray>("trashed"); // its name in files/
        QTest::addColumn<QByteArray>("origin");  // the Path line, after the fresh folder
        // 240 'x' bytes, six more bytes and ".txt" make a 250-byte name.
        const QByteArray longName = QByteArray(240, 'x') + "\xc3\xa9\xc3\xa9\xc3\xa9.txt";
        QTest::newRow("a tip") << QByteArray("Notes.txt") << QByteArray("Other.txt") << QByteArray("Notes.txt")
                               << QByteArray("Notes.txt");
        // In files/ the raw byte stays as it is. Only the Path line escapes it as %FF.
        QTest::newRow("a name of raw bytes, not its lookalike")
            << QByteArray("bad\xff.txt") << QByteArray("bad\xef\xbf\xbd.txt") << QByteArray("bad\xff.txt")
            << QByteArray("bad%FF.txt");
        QTest::newRow("blanks, percent signs and letters beyond ASCII are escaped")
            << QByteArray("a b%\xc3\xa9.c") << QByteArray("a b.c") << QByteArray("a b%\xc3\xa9.c")
            << QByteArray("a%20b%25%C3%A9.c");
        QTest::newRow("a category with its tips and sub-folders")
            << QByteArray("Cat/") << QByteArray("Cat2/") << QByteArray("Cat") << QByteArray("Cat");
        // The trashed name keeps 244 bytes, ending before the last two-byte sequence rather than
        // splitting it. With ".trashinfo" added, that is 254 bytes.
        QTest::newRow("a name too long for an info file is cut at a character")
            << longName << QByteArray("keep") << QByteArray(240, 'x') + "\xc3\xa9\xc3\xa9"
            << QByteArray(240, 'x') + "%C3%A9%C3%A9%C3%A9.txt";
        // With no character boundaries to honour, the cut falls at 245 bytes, so the info name
        // reaches 255 bytes.
        QTest::newRow("a long name of bytes that are no UTF-8 is cut, not emptied to a hidden \".2\"")
            << QByteArray(250, '\x80') << QByteArray("keep") << QByteArray(245, '\x80')
            << QByteArray("%80").repeated(250);
        // The entry is 255 bytes. A lone lead byte is no complete character, so the cut stays at
        // 245 bytes.
        QTest::newRow("a long name ending in a cut UTF-8 lead byte is cut at the byte count")
            << QByteArray(244, 'x') + "\xc3" + QByteArray(10, 'y') << QByteArray("keep")
            << QByteArray(244, 'x') + "\xc3" << QByteArray(244, 'x') + "%C3" + QByteArray(10, 'y');
    }
    void AnEntryGoesWholeWithItsOrigin()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, sibling);
        QFETCH(QByteArray, trashed);
        QFETCH(QByteArray, origin);
        const QByteArray folder = FreshFolder();
        const QByteArray trash = folder + "Trash/";
        const bool isFolder = entry.endsWith('/');
        // Entry and sibling are built alike, each holding its own name as content so a mix-up
        // shows. A folder also gets a Sub folder and an a.c file.
        for (const QByteArray &name : {entry, sibling}) {
            if (isFolder) {
                QVERIFY(::mkdir((folder + name).constData(), 0755) == 0);
                QVERIFY(::mkdir((folder + name + "Sub").constData(), 0755) == 0);
                QVERIFY(WriteRaw(folder + name + "a.c", name));
            } else {
                QVERIFY(WriteRaw(folder + name, name));
            }
        }

        const Trash trashOfTest(DecodeFileName(trash));
        // FolderFor must name the test's own trash for this entry.
        QCOMPARE(trashOfTest.FolderFor(DecodeFileName(folder + entry)), DecodeFileName(trash));
        const Trash::Outcome outcome = trashOfTest.MoveToTrash(DecodeFileName(folder + entry), Deleted);
        QVERIFY2(outcome.Ok, qPrintable(outcome.Error));
        QCOMPARE(outcome.TrashedPath, DecodeFileName(trash + "files/" + trashed));
        QVERIFY(!Exists(folder + entry));
        QCOMPARE(ReadRaw(folder + sibling + (isFolder ? "a.c" : "")), sibling);
        QCOMPARE(ReadRaw(trash + "files/" + trashed + (isFolder ? "/a.c" : "")), entry);
        if (isFolder)
            QVERIFY(Exists(trash + "files/" + trashed + "/Sub"));
        // The folder part of Path is percent-encoded with '/' kept, and origin gives the expected
        // encoding of the entry's own name. A folder's origin has no trailing '/'.
        QCOMPARE(ReadRaw(trash + "info/" + trashed + ".trashinfo"),
                 "[Trash Info]\nPath=" + folder.toPercentEncoding("/") + origin +
                     "\nDeletionDate=2026-03-04T09:05:07\n");
    }

    void ASecondEntryOfTheSameNameKeepsTheFirst()
    {
        const QByteArray folder = FreshFolder();
        const Trash trash(DecodeFileName(folder + "Trash/"));
        // Each round writes Tip.txt afresh and trashes it. The first copy keeps the bare name, and
        // later copies get ".2" and ".3" after the full name.
        for (const QByteArray content : {"first", "second", "third"}) {
            QVERIFY(WriteRaw(folder + "Tip.txt", content));
            QVERIFY(trash.MoveToTrash(DecodeFileName(folder + "Tip.txt"), Deleted).Ok);
        }
        QCOMPARE(ReadRaw(folder + "Trash/files/Tip.txt"), "first");
        QCOMPARE(ReadRaw(folder + "Trash/files/Tip.txt.2"), "second");
        QCOMPARE(ReadRaw(folder + "Trash/files/Tip.txt.3"), "third");
        // The info file follows the numbered trash name, while Path still records the original
        // Tip.txt.
        QVERIFY(ReadRaw(folder + "Trash/info/Tip.txt.3.trashinfo").contains("Path=" + folder + "Tip.txt\n"));
    }

    void WithoutATrashNothingMoves()
    {
        const QByteArray folder = FreshFolder();
        QVERIFY(WriteRaw(folder + "Tip.txt", "kept"));
        // A trash below a file can never be made, whoever runs the test.
        QVERIFY(WriteRaw(folder + "plain", "a file"));
        const Trash none(DecodeFileName(folder + "plain/Trash/"), false);
        // With a trash that cannot be made, CanTake answers no, the move fails with a message, and
        // the file stays untouched.
        QVERIFY(!none.CanTake(DecodeFileName(folder + "Tip.txt")));
        const Trash::Outcome outcome = none.MoveToTrash(DecodeFileName(folder + "Tip.txt"), Deleted);
        QVERIFY(!outcome.Ok);
        QVERIFY(!outcome.Error.isEmpty());
        QCOMPARE(ReadRaw(folder + "Tip.txt"), "kept");
    }

    void AnEntryNoRenameCanReachIsNotPromisedTheTrash()
    {
        const QByteArray folder = FreshFolder();
        QVERIFY(WriteRaw(folder + "Tip.txt", "kept"));
        // As on a bind mount: one device, yet the rename would fail with "Invalid cross-device link".
        const Trash trash(DecodeFileName(folder + "Trash/"), true,
                          [](const QByteArray &, const QByteArray &) { return false; });
        // The predicate answers no for every pair of byte paths, so even a trash on the same
        // device is refused before anything is written, and no info file appears.
        QVERIFY(!trash.CanTake(DecodeFileName(folder + "Tip.txt")));
        QVERIFY(!trash.MoveToTrash(DecodeFileName(folder + "Tip.txt"), Deleted).Ok);
        QCOMPARE(ReadRaw(folder + "Tip.txt"), "kept");
        QVERIFY(!Exists(folder + "Trash/info/Tip.txt.trashinfo"));
    }

    void AnEntryBehindABindMountIsNotPromisedTheTrash()
    {
        const QByteArray folder = FreshFolder();
        QVERIFY(::mkdir((folder + "source").constData(), 0755) == 0);
        QVERIFY(::mkdir((folder + "bound").constData(), 0755) == 0);
        QVERIFY(WriteRaw(folder + "source/Tip.txt", "kept"));
        // The namespace and the mount live only in the forked child, never in this test process.
        // _exit ends the child without running exit handlers inherited from the parent.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0)
            ::_exit(TrashBehindBindMount(folder));
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        if (WEXITSTATUS(status) == NoMountNamespace)
            QSKIP("no mount namespace can be made here");
        // Each bit a wrong answer: 1 promised, 2 moved, 4 lost, 8 the folder's own mount refused.
        QCOMPARE(WEXITSTATUS(status), 0);
        // Whatever the child did, the original file must still hold its content.
        QCOMPARE(ReadRaw(folder + "source/Tip.txt"), "kept");
    }

    void AMissingEntryIsReported()
    {
        const QByteArray folder = FreshFolder();
        const Trash::Outcome outcome =
            Trash(DecodeFileName(folder + "Trash/")).MoveToTrash(DecodeFileName(folder + "gone.txt"), Deleted);
        QVERIFY(!outcome.Ok);
        // The error is the system's text for a missing entry, and no info file is left behind.
        QCOMPARE(outcome.Error, QStringLiteral("No such file or directory"));
        QVERIFY(!Exists(folder + "Trash/info/gone.txt.trashinfo"));
    }
};

QTEST_GUILESS_MAIN(TrashTest)
#include "TrashTest.moc"
