/*
 * Tests syncing an archive folder with a shared Git repository, using two folders as two machines
 * that push to and pull from one bare repository in a temporary folder. Machines::Save writes a
 * tip by its name's bytes and commits it; Machines::Sync opens the archive, sets its file size
 * limit and runs ArchiveSync against the remote on the fixed day Today, so conflict sibling names
 * can be spelled out. A hostile home configuration, set up before the Git library, checks that the
 * user's own Git settings change neither tip bytes nor what is committed. Other cases cover
 * conflicts, links, bad or guarded remotes, address expansion, size limits and problem messages.
 */
#include "history/ArchiveSync.h"

#include "GitInspect.h"
#include "TestFiles.h"
#include "archive/FileNames.h"
#include "history/TipVersions.h"
#include "localization/MessageTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

using Files = QMap<QString, QByteArray>;
// Registered so SyncProblem values can fill data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(SyncProblem)

namespace {

// Passed to every sync, so the date part of conflict sibling names is fixed and the expected names
// can be written out in full.
const QDate Today(2026, 12, 16);

// A home whose Git configuration works against the archive, as some users' does: line ends converted on every
// commit and checkout. Set up before libgit2 is, which reads the home's configuration then.
struct HostileHome
{
    // HOME and the configuration folder both point into this folder, so the settings read are the
    // ones written below.
    QTemporaryDir Dir;

    HostileHome()
    {
        // Also what QDir::homePath returns here, so the "~" cases in remoteAddresses expand into
        // this temporary folder.
        qputenv("HOME", QFile::encodeName(Dir.path()));
        // Git also reads git/config under XDG_CONFIG_HOME, so the same settings are written there
        // too.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Dir.path() + "/config"));
        // And an ignore file written for other work, which would keep tips out of the history.
        TestFiles::Write(Dir.path() + "/ignore", "*.log\n");
        // autocrlf would rewrite line ends on commit and checkout, symlinks would check links out
        // as links, and excludesFile makes "*.log" ignored; the sync has to hold out against all
        // three.
        const QByteArray config =
            "[core]\n\tautocrlf = true\n\tsymlinks = true\n\texcludesFile = " + QFile::encodeName(Dir.path()) +
            "/ignore\n";
        TestFiles::Write(Dir.path() + "/.gitconfig", config);
        TestFiles::Write(Dir.path() + "/config/git/config", config);
    }
};

// An http server that answers every request with "401 Unauthorized", on its own thread since the sync blocks.
class LoginServer final
{
public:
    // The server has to be made and listen on the thread that serves it; the blocking invoke
    // returns only after the port is stored, so Port is ready when the constructor ends.
    LoginServer()
    {
        // Moved before the thread starts, so the queued lambda below runs on m_thread.
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_server = new QTcpServer(&m_context);
                m_server->listen(QHostAddress::LocalHost);
                // With m_server as context, new connections are handled on the server's thread.
                QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
                    // Takes every pending connection, since one signal may stand for several.
                    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
                        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                            // The request is discarded: whatever was asked, each read is answered
                            // with 401 and a Basic challenge, then the connection is closed.
                            socket->readAll();
                            socket->write("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"git\"\r\n"
                                          "Content-Length: 0\r\nConnection: close\r\n\r\n");
                            socket->disconnectFromHost();
                        });
                        // Each socket frees itself once the peer has gone.
                        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                    }
                });
                // listen got no port, so the system picked one; it is read here, on the server's
                // thread.
                m_port = m_server->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    // The server is deleted on its own thread before that thread stops; m_context, a plain member,
    // goes away after the thread has ended.
    ~LoginServer()
    {
        QMetaObject::invokeMethod(
            &m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    quint16 Port() const { return m_port; }

private:
    QThread m_thread;
    QObject m_context; // lives on m_thread, with the server
    // Made, used and deleted only on m_thread.
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
};

// Every link below `folder`, as "path -> target".
QStringList LinksIn(const QString &folder)
{
    // Hidden and System are included so dot entries and links whose target is missing are listed
    // too.
    QStringList links;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isSymLink())
            links.append(it.filePath() + " -> " + it.fileInfo().symLinkTarget());
    }
    return links;
}

// Two machines sharing a bare repository, as two archive folders in one temporary folder.
struct Machines
{
    QTemporaryDir Dir;
    // Members are initialised in declaration order, so Dir exists before these paths are built
    // from it.
    QString Remote = Dir.path() + "/remote.git";
    // Ends in a slash, so tip paths are appended directly.
    QString First = Dir.path() + "/first/SNV.Tips/";
    QString Second = Dir.path() + "/second/SNV.Tips/";

    Machines()
    {
        git_repository *bare = nullptr;
        // The last argument 1 makes it bare: a repository with no work folder, as a shared one is.
        git_repository_init(&bare, QFile::encodeName(Remote).constData(), 1);
        git_repository_free(bare);
        QDir().mkpath(First);
        QDir().mkpath(Second);
    }

    // By default it syncs with Remote, has no login prompt and uses the archive's default file
    // size limit.
    SyncOutcome Sync(const QString &folder, const QString &remote = {}, ArchiveSync::LoginPrompt askLogin = {},
                     qint64 sizeLimit = GitArchive::DefaultFileSizeLimit)
    {
        QString error;
        auto archive = GitArchive::OpenOrCreate(folder, error);
        // A folder that cannot be opened is reported through Error, like a failed sync.
        if (!archive) {
            SyncOutcome failed;
            failed.Error = error;
            return failed;
        }
        archive->SetFileSizeLimit(sizeLimit);
        // Never set here, so each sync runs to its end; aCancelledSyncStops sets it beforehand.
        std::atomic_bool cancel = false;
        ArchiveSync sync(*archive, cancel, {}, std::move(askLogin));
        return sync.Run(remote.isEmpty() ? Remote : remote, "Ann", Today);
    }

    bool Save(const QString &folder, const QString &tip, const QByteArray &text)
    {
        // By the name's bytes: a tip's name need not be UTF-8.
        QDir().mkpath(QFileInfo(folder + tip).path());
        // Written by the encoded name's bytes, so names that are not UTF-8 reach the disk
        // unchanged.
        TestFiles::WriteRaw(EncodeFileName(folder + tip), text);
        QString error;
        auto archive = GitArchive::OpenOrCreate(folder, error);
        // Commits only this tip's path, so other files in the folder stay out of this commit.
        return archive && archive->Commit({"Save " + tip, {tip}, "Ann", false}, error);
    }
};

} // namespace

class ArchiveSyncTest final : public QObject
{
    Q_OBJECT

    HostileHome m_home; // first: libgit2 reads it when m_library sets it up
    GitLibrary m_library;

private slots:
    void changesOnOneMachineReachTheOther();
    void bothMachinesEditingOneTipKeepBothTexts();
    void anUnreachableRemoteReportsAndKeepsTheHistory();
    void aDetachedHeadIsReportedAndLeftAlone();
    void aCancelledSyncStops();
    void conflictSiblingNames_data();
    void conflictSiblingNames();
    void linksFromTheRemoteArriveAsFiles_data();
    void linksFromTheRemoteArriveAsFiles();
    void tipBytesStayAsTheyAreDespiteAttributesAndConfiguration();
    void editsOfDifferentLinesOfOneTipStillMerge();
    void temporaryFilesAreNeverCommitted();
    void ignoreRulesKeepNoTipOutOfTheHistory();
    void aNameThatIsNotUtf8KeepsItsBytes();
    void remoteAddresses_data();
    void remoteAddresses();
    void aFolderAddressMayStartAtTheHomeFolder();
    void aRemoteThatAsksForALoginSaysSo_data();
    void aRemoteThatAsksForALoginSaysSo();
    void aFileOverTheLimitIsNeitherSentNorTaken();
    void problemMessagesSayWhatToDo();
};

// One round each way: the first machine sends a tip, a new second machine takes it, then the
// second's edit and new tip come back to the first.
void ArchiveSyncTest::changesOnOneMachineReachTheOther()
{
    Machines machines;
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "first\n"));
    SyncOutcome outcome = machines.Sync(machines.First);
    QVERIFY2(outcome.Ok, qPrintable(outcome.Error));

    outcome = machines.Sync(machines.Second); // a new machine: its empty history takes the remote's
    QVERIFY2(outcome.Ok, qPrintable(outcome.Error));
    // The second machine's files on disk changed, which the outcome has to report.
    QVERIFY(outcome.FilesChanged);
    QCOMPARE(TestFiles::Read(machines.Second + "Go/Io/Read.go"), QByteArray("first\n"));

    QVERIFY(machines.Save(machines.Second, "Go/Io/Read.go", "second\n"));
    QVERIFY(machines.Save(machines.Second, "Go/Io/Write.go", "new\n"));
    QVERIFY(machines.Sync(machines.Second).Ok);
    outcome = machines.Sync(machines.First);
    QVERIFY2(outcome.Ok, qPrintable(outcome.Error));
    QCOMPARE(TestFiles::Read(machines.First + "Go/Io/Read.go"), QByteArray("second\n"));
    QCOMPARE(TestFiles::Read(machines.First + "Go/Io/Write.go"), QByteArray("new\n"));
    // Equal heads mean the first machine holds exactly what the remote holds after the round.
    QCOMPARE(GitInspect::HeadFiles(machines.First), GitInspect::HeadFiles(machines.Remote));
}

// Both machines edit Read.go; the second syncs last, so its Read.go text goes to a dated sibling,
// while its edit of Other.go, which only it made, merges plainly.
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

    // The name ConflictSiblingName gives for Read.go on Today at the first attempt.
    const QString sibling = "Go/Io/Read (conflict 2026-12-16).go";
    QCOMPARE(outcome.Conflicts.size(), 1);
    QCOMPARE(outcome.Conflicts.first().Tip, QStringLiteral("Go/Io/Read.go"));
    QCOMPARE(outcome.Conflicts.first().Sibling, sibling);
    // The tip keeps the text that reached the remote first, from the first machine.
    QCOMPARE(TestFiles::Read(machines.Second + "Go/Io/Read.go"), QByteArray("from the first machine\n"));
    QCOMPARE(TestFiles::Read(machines.Second + sibling), QByteArray("from the second machine\n"));
    QCOMPARE(TestFiles::Read(machines.Second + "Go/Io/Other.go"), QByteArray("other, changed on the second\n"));

    // The sibling is an ordinary tip after that, so the first machine receives it and both heads
    // match.
    QVERIFY(machines.Sync(machines.First).Ok);
    QCOMPARE(TestFiles::Read(machines.First + sibling), QByteArray("from the second machine\n"));
    QCOMPARE(GitInspect::HeadFiles(machines.First), GitInspect::HeadFiles(machines.Second));
}

// Two remotes that both fail: a folder that does not exist and an https address the test expects
// to be unreachable. Neither may touch the local commits or files.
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
        // A failed sync leaves the local history exactly as before.
        QCOMPARE(GitInspect::Messages(machines.First), before);
        QCOMPARE(TestFiles::Read(machines.First + "Go/Io/Read.go"), QByteArray("two\n"));
    }
}

// Detaches HEAD at its own commit; the sync must refuse, name the cause, keep HEAD detached and
// send nothing.
void ArchiveSyncTest::aDetachedHeadIsReportedAndLeftAlone()
{
    Machines machines;
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "one\n"));
    QString error;
    auto archive = GitArchive::OpenOrCreate(machines.First, error);
    git_object *head = nullptr;
    // HEAD is resolved to its commit, then HEAD is set to that commit's id without a branch.
    QCOMPARE(git_revparse_single(&head, archive->Repository(), "HEAD"), 0);
    QCOMPARE(git_repository_set_head_detached(archive->Repository(), git_object_id(head)), 0);
    git_object_free(head);
    const SyncOutcome outcome = machines.Sync(machines.First);
    QVERIFY(!outcome.Ok);
    QVERIFY(outcome.Error.contains("detached"));
    QCOMPARE(GitInspect::HeadName(machines.First), QStringLiteral("(detached)"));
    // The remote must still report -1 here, as the oversize case checks before anything has been
    // pushed.
    QCOMPARE(GitInspect::HeadParents(machines.Remote), -1);
}

// The cancel flag is set before Run, so the sync stops and the second machine gets no tip.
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

// Sibling names: the mark goes just before the last dot of the file name, or at its end when the
// name has none; dots in folder names do not count.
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
    // A later attempt puts its number after the date inside the mark: attempt 2 gives "(conflict …
    // 2)".
    QTest::newRow("a name taken already gets a number") << "C/A/x.go" << 2 << "C/A/x (conflict 2026-12-16 2).go";
}

void ArchiveSyncTest::conflictSiblingNames()
{
    QFETCH(QString, path);
    QFETCH(int, attempt);
    QFETCH(QString, expected);
    QCOMPARE(ConflictSiblingName(path, Today, attempt), expected);
}

void ArchiveSyncTest::linksFromTheRemoteArriveAsFiles_data()
{
    QTest::addColumn<bool>("existingRepository");
    QTest::newRow("a new archive") << false;
    // Here the second machine already has a repository whose own configuration says core.symlinks
    // true, so that setting must not win either.
    QTest::newRow("an archive whose repository was made to check out links") << true;
}

void ArchiveSyncTest::linksFromTheRemoteArriveAsFiles()
{
    QFETCH(bool, existingRepository);
    Machines machines;
    const QString outside = machines.Dir.path() + "/outside";
    TestFiles::Write(outside + "/target.txt", "not the archive's\n");
    // A colleague's archive holding a tip and a language that are links to outside it.
    QVERIFY(machines.Save(machines.First, "C++/Strings/Trim.cpp", "trim\n"));
    // A tip that links to a file outside the archive.
    QCOMPARE(::symlink(QFile::encodeName(outside + "/target.txt").constData(),
                       QFile::encodeName(machines.First + "C++/Strings/Link.txt").constData()),
             0);
    // A whole language, Evil, that links to a folder outside the archive.
    QCOMPARE(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(machines.First + "Evil").constData()),
             0);
    QString error;
    auto colleague = GitArchive::OpenOrCreate(machines.First, error);
    // A commit of the whole folder records both links in the first machine's history.
    QVERIFY2(colleague && colleague->Commit({"links", {}, "Eve", true}, error), qPrintable(error));
    colleague.reset();
    QVERIFY(machines.Sync(machines.First).Ok);
    // The links really are in the remote, so the second machine has to deal with them.
    QVERIFY(GitInspect::HeadFiles(machines.Remote).contains("Evil"));

    if (existingRepository) {
        git_repository *repository = nullptr;
        // Not bare: an ordinary repository made in the second archive folder, with its own
        // settings.
        QCOMPARE(git_repository_init(&repository, QFile::encodeName(machines.Second).constData(), 0), 0);
        git_config *config = nullptr;
        QCOMPARE(git_repository_config(&config, repository), 0);
        QCOMPARE(git_config_set_string(config, "core.symlinks", "true"), 0);
        git_config_free(config);
        git_repository_free(repository);
    }
    const SyncOutcome outcome = machines.Sync(machines.Second);
    QVERIFY2(outcome.Ok, qPrintable(outcome.Error));
    // Not one link appears anywhere in the second archive.
    QCOMPARE(LinksIn(machines.Second), QStringList());
    // Each link arrives as a plain file whose contents are the link's target path.
    QCOMPARE(TestFiles::Read(machines.Second + "C++/Strings/Link.txt"), QFile::encodeName(outside + "/target.txt"));
    QCOMPARE(TestFiles::Read(machines.Second + "Evil"), QFile::encodeName(outside));
    QCOMPARE(TestFiles::Read(machines.Second + "C++/Strings/Trim.cpp"), QByteArray("trim\n"));
    // Nothing was written through a link: the outside file and folder are unchanged.
    QCOMPARE(TestFiles::Read(outside + "/target.txt"), QByteArray("not the archive's\n"));
    QCOMPARE(QDir(outside).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"target.txt"});

    // The next sync of that machine records nothing that turns the links into tips.
    QVERIFY(machines.Sync(machines.Second).Ok);
    // Equal heads: the second machine's sync committed nothing that differs from what the first
    // machine holds.
    QCOMPARE(GitInspect::HeadFiles(machines.Second), GitInspect::HeadFiles(machines.First));
}

// Text tips must come back byte for byte even though the home says autocrlf and the archive's own
// attributes ask for CR LF and the ident filter.
void ArchiveSyncTest::tipBytesStayAsTheyAreDespiteAttributesAndConfiguration()
{
    Machines machines;
    // LF, CR LF, a mix that also has a lone CR and no final line end, and a file holding the $Id$
    // keyword that ident would expand.
    const Files tips{{"Text/Ends/Lf.txt", "one\ntwo\n"},
                     {"Text/Ends/CrLf.txt", "one\r\ntwo\r\n"},
                     {"Text/Ends/Mixed.txt", "one\r\ntwo\nthree\rfour"},
                     {"Text/Ends/$Id$.txt", "$Id$\n"}};
    // The remote's own attributes ask for CR LF in every checkout and for the ident filter.
    TestFiles::Write(machines.First + ".gitattributes", "* text eol=crlf ident\n");
    for (auto it = tips.begin(); it != tips.end(); ++it)
        QVERIFY(machines.Save(machines.First, it.key(), it.value()));
    // The attributes are committed too, so the second machine receives them.
    QVERIFY(machines.Save(machines.First, ".gitattributes", "* text eol=crlf ident\n"));
    // What the history holds already equals what was written to disk.
    for (auto it = tips.begin(); it != tips.end(); ++it)
        QCOMPARE(GitInspect::HeadFiles(machines.First).value(it.key()), it.value());
    QVERIFY(machines.Sync(machines.First).Ok);

    const SyncOutcome outcome = machines.Sync(machines.Second);
    QVERIFY2(outcome.Ok, qPrintable(outcome.Error));
    // The second machine's checkout also has the bytes as they were saved.
    for (auto it = tips.begin(); it != tips.end(); ++it)
        QCOMPARE(TestFiles::Read(machines.Second + it.key()), it.value());

    // A version restored from the history is the text saved, and so is what the other machine gets back.
    QVERIFY(machines.Save(machines.Second, "Text/Ends/CrLf.txt", "three\r\n"));
    QString error;
    auto second = GitArchive::OpenOrCreate(machines.Second, error);
    QVERIFY(second);
    // Versions come newest first: index 0 is the save just made, index 1 the one received.
    const QList<TipVersion> versions = ListTipVersions(second->Repository(), "Text/Ends/CrLf.txt", error);
    QCOMPARE(versions.size(), 2);
    QCOMPARE(versions.at(0).Text, QByteArray("three\r\n"));
    QCOMPARE(versions.at(1).Text, QByteArray("one\r\ntwo\r\n"));
    // Closed before the sync opens the archive again.
    second.reset();
    QVERIFY(machines.Sync(machines.Second).Ok);
    QVERIFY(machines.Sync(machines.First).Ok);
    QCOMPARE(TestFiles::Read(machines.First + "Text/Ends/CrLf.txt"), QByteArray("three\r\n"));
    // The LF tip is still LF on the first machine after the round trip.
    QCOMPARE(TestFiles::Read(machines.First + "Text/Ends/Lf.txt"), QByteArray("one\ntwo\n"));
}

void ArchiveSyncTest::editsOfDifferentLinesOfOneTipStillMerge()
{
    // Stored as they are, tips are still text to the merge: no conflict sibling for edits that do not meet.
    Machines machines;
    // Five CR LF lines; the first machine changes line one and the second line five, so the merge
    // has both edits and keeps every CR LF.
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n"));
    QVERIFY(machines.Sync(machines.First).Ok);
    QVERIFY(machines.Sync(machines.Second).Ok);
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "ONE\r\ntwo\r\nthree\r\nfour\r\nfive\r\n"));
    QVERIFY(machines.Save(machines.Second, "Go/Io/Read.go", "one\r\ntwo\r\nthree\r\nfour\r\nFIVE\r\n"));
    QVERIFY(machines.Sync(machines.First).Ok);
    const SyncOutcome outcome = machines.Sync(machines.Second);
    QVERIFY2(outcome.Ok, qPrintable(outcome.Error));
    QCOMPARE(outcome.Conflicts.size(), 0);
    QCOMPARE(TestFiles::Read(machines.Second + "Go/Io/Read.go"), QByteArray("ONE\r\ntwo\r\nthree\r\nfour\r\nFIVE\r\n"));
}

// Files a cut-short save leaves behind, named .snv-write-… or .snv-name-…, must stay out of every
// commit, whether in the committed folder or at the archive's top.
void ArchiveSyncTest::temporaryFilesAreNeverCommitted()
{
    Machines machines;
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "read\n"));
    // What a save cut short leaves beside the tip.
    TestFiles::Write(machines.First + "Go/Io/.snv-write-Read.go.a1B2c3", "half a tip");
    TestFiles::Write(machines.First + "Go/Io/.snv-name-x7Y8z9", "half a tip");
    TestFiles::Write(machines.First + ".snv-write-top", "half a tip");
    TestFiles::Write(machines.First + "Go/Io/Write.go", "write\n");
    QString error;
    auto archive = GitArchive::OpenOrCreate(machines.First, error);
    // Commits the folder Go/Io, which takes in Write.go but not the temporary files beside it.
    QVERIFY(archive && archive->Commit({"Save Go/Io", {"Go/Io"}, "Ann", false}, error));
    archive.reset();
    QVERIFY(machines.Sync(machines.First).Ok);
    const Files expected{{"Go/Io/Read.go", "read\n"}, {"Go/Io/Write.go", "write\n"}};
    // Paths and contents both match: only the two tips, locally and on the remote.
    QCOMPARE(GitInspect::HeadFiles(machines.First), expected);
    QCOMPARE(GitInspect::HeadFiles(machines.Remote), expected);
}

// A committed .gitignore of "*", and the home's "*.log" rule, must not keep any tip out of the
// history.
void ArchiveSyncTest::ignoreRulesKeepNoTipOutOfTheHistory()
{
    Machines machines;
    // A remote whose .gitignore would leave every later tip of the other machines out.
    QVERIFY(machines.Save(machines.First, ".gitignore", "*\n"));
    QVERIFY(machines.Sync(machines.First).Ok);
    QVERIFY(machines.Sync(machines.Second).Ok);
    QCOMPARE(TestFiles::Read(machines.Second + ".gitignore"), QByteArray("*\n"));

    QVERIFY(machines.Save(machines.Second, "Go/Io/Read.go", "read\n"));
    // Matches the home's "*.log" rule as well.
    QVERIFY(machines.Save(machines.Second, "Go/Io/Trace.log", "a log tip\n"));
    // Written but not committed, with a temporary file beside it; the sync itself has to record
    // Walk.go and leave the temporary file out.
    TestFiles::Write(machines.Second + "Go/Files/Walk.go", "walk\n");
    TestFiles::Write(machines.Second + "Go/Files/.snv-write-Walk.go.x1", "half a tip");
    const SyncOutcome outcome = machines.Sync(machines.Second);
    QVERIFY2(outcome.Ok, qPrintable(outcome.Error));
    QVERIFY(machines.Sync(machines.First).Ok);
    // The .gitignore and all three tips reach the first machine; the temporary file does not.
    QCOMPARE(GitInspect::HeadFiles(machines.First), (Files{{".gitignore", "*\n"},
                                                           {"Go/Io/Read.go", "read\n"},
                                                           {"Go/Io/Trace.log", "a log tip\n"},
                                                           {"Go/Files/Walk.go", "walk\n"}}));
    QCOMPARE(TestFiles::Read(machines.First + "Go/Files/Walk.go"), QByteArray("walk\n"));
}

// A tip whose name is not valid UTF-8 must keep its name's bytes through commits, version lists,
// syncs and conflict siblings, apart from a differently spelled name that may decode to the same
// text.
void ArchiveSyncTest::aNameThatIsNotUtf8KeepsItsBytes()
{
    Machines machines;
    // Decoding keeps the name's bytes recoverable, so EncodeFileName gives back the same bytes for
    // disk access.
    const QString tip = DecodeFileName("C/Io/bad\xff.txt");
    const QString lookAlike = DecodeFileName("C/Io/bad\xef\xbf\xbd.txt"); // U+FFFD as UTF-8: another name
    const auto write = [&](const QString &folder, const QString &name, const QByteArray &text) {
        QDir().mkpath(folder + "C/Io");
        return TestFiles::WriteRaw(EncodeFileName(folder + name), text);
    };
    QVERIFY(write(machines.First, tip, "one\n"));
    QVERIFY(write(machines.First, lookAlike, "the other one\n"));
    QString error;
    auto archive = GitArchive::OpenOrCreate(machines.First, error);
    QVERIFY(archive);
    // Committed by the decoded name; the history has to store the original bytes.
    QVERIFY2(archive->Commit({"New", {tip}, "Ann", false}, error), qPrintable(error));
    QVERIFY(write(machines.First, tip, "two\n"));
    QVERIFY2(archive->Commit({"Save", {tip}, "Ann", false}, error), qPrintable(error));
    // A commit of the whole folder keeps the tip and takes the look-alike as a tip of its own.
    QVERIFY2(archive->Commit({"Save C/Io", {"C/Io"}, "Ann", false}, error), qPrintable(error));
    // Two distinct tips at the head, each with its own text.
    QCOMPARE(GitInspect::HeadFiles(machines.First), (Files{{tip, "two\n"}, {lookAlike, "the other one\n"}}));

    // The tip's versions are listed under its decoded name; the older one holds the first text.
    const QList<TipVersion> versions = ListTipVersions(archive->Repository(), tip, error);
    QCOMPARE(versions.size(), 2);
    QCOMPARE(versions.at(0).Path, tip);
    QCOMPARE(versions.at(1).Text, QByteArray("one\n"));
    archive.reset();

    QVERIFY(machines.Sync(machines.First).Ok);
    const SyncOutcome outcome = machines.Sync(machines.Second);
    QVERIFY2(outcome.Ok, qPrintable(outcome.Error));
    // Read through the encoded name: the second machine wrote the file under the exact bytes.
    QCOMPARE(TestFiles::ReadRaw(EncodeFileName(machines.Second + tip)), QByteArray("two\n"));
    QCOMPARE(TestFiles::ReadRaw(EncodeFileName(machines.Second + lookAlike)), QByteArray("the other one\n"));

    // Both machines change it: the sibling that keeps this machine's text keeps the name's bytes too.
    QVERIFY(machines.Save(machines.First, tip, "first\n"));
    QVERIFY(machines.Sync(machines.First).Ok);
    QVERIFY(machines.Save(machines.Second, tip, "second\n"));
    const SyncOutcome merged = machines.Sync(machines.Second);
    QVERIFY2(merged.Ok, qPrintable(merged.Error));
    QCOMPARE(merged.Conflicts.size(), 1);
    QCOMPARE(merged.Conflicts.first().Tip, tip);
    // The sibling name is built on the tip's name, bad byte included, with the mark before the
    // extension.
    QCOMPARE(merged.Conflicts.first().Sibling, DecodeFileName("C/Io/bad\xff (conflict 2026-12-16).txt"));
    QCOMPARE(TestFiles::ReadRaw(EncodeFileName(machines.Second + merged.Conflicts.first().Sibling)),
             QByteArray("second\n"));
}

// %r stands for the shared repository and %t for the temporary folder, filled in per case since
// those paths change each run.
void ArchiveSyncTest::remoteAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expanded");
    QTest::addColumn<SyncProblem>("problem");
    // Comes from HOME, which HostileHome set.
    const QString home = QDir::homePath();
    QTest::newRow("a shared repository's folder") << "%r"
                                                  << "%r" << SyncProblem::None;
    QTest::newRow("blanks around it are dropped") << " %r\t"
                                                  << "%r" << SyncProblem::None;
    QTest::newRow("a folder that does not exist") << "%t/nowhere.git"
                                                  << "%t/nowhere.git" << SyncProblem::MissingFolder;
    QTest::newRow("a folder that is no repository") << "%t/first"
                                                    << "%t/first" << SyncProblem::NotARepository;
    QTest::newRow("~ is the home folder") << "~/nowhere.git" << home + "/nowhere.git" << SyncProblem::MissingFolder;
    // The home folder exists but is no repository.
    QTest::newRow("~ alone is the home folder") << "~" << home << SyncProblem::NotARepository;
    QTest::newRow("~ inside a path stays") << "%t/~/x"
                                           << "%t/~/x" << SyncProblem::MissingFolder;
    // Only "~" alone or "~/" is expanded; "~name" stays as written and is refused.
    QTest::newRow("another user's home is not guessed") << "~bob/x.git"
                                                        << "~bob/x.git" << SyncProblem::UnknownAddress;
    // A relative path counts as no address at all.
    QTest::newRow("a relative folder is no address") << "remote.git"
                                                     << "remote.git" << SyncProblem::UnknownAddress;
    QTest::newRow("https") << "https://example.org/a.git"
                           << "https://example.org/a.git" << SyncProblem::None;
    QTest::newRow("ssh") << "ssh://git@example.org/a.git"
                         << "ssh://git@example.org/a.git" << SyncProblem::None;
    QTest::newRow("ssh's short form") << "git@example.org:a.git"
                                      << "git@example.org:a.git" << SyncProblem::None;
    QTest::newRow("a scheme Git does not know") << "ftp://example.org/a.git"
                                                << "ftp://example.org/a.git" << SyncProblem::UnknownAddress;
}

void ArchiveSyncTest::remoteAddresses()
{
    QFETCH(QString, address);
    QFETCH(QString, expanded);
    QFETCH(SyncProblem, problem);
    Machines machines;
    // Both the address and the expected text get the same substitutions.
    for (QString *text : {&address, &expanded})
        text->replace("%r", machines.Remote).replace("%t", machines.Dir.path());
    // Expansion trims blanks and resolves "~"; the check then sorts the expanded address into one
    // problem.
    QCOMPARE(ExpandRemoteAddress(address, QDir::homePath()), expanded);
    QCOMPARE(CheckRemoteAddress(expanded), problem);
    if (problem == SyncProblem::None)
        return; // reached by the other tests, or a server that a test does not reach
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "one\n"));
    const QStringList before = GitInspect::Messages(machines.First);
    // The unexpanded address is given to the sync, which must expand it itself, report the same
    // problem with the expanded address as its Error, and leave the history alone.
    const SyncOutcome outcome = machines.Sync(machines.First, address);
    QVERIFY(!outcome.Ok);
    QCOMPARE(outcome.Problem, problem);
    QCOMPARE(outcome.Error, expanded);
    QCOMPARE(GitInspect::Messages(machines.First), before);
}

// A remote under "~" must work: it is made in the temporary home and removed afterwards, since
// that home lasts for every case of this test object.
void ArchiveSyncTest::aFolderAddressMayStartAtTheHomeFolder()
{
    Machines machines;
    const QString remote = QDir::homePath() + "/remote.git";
    git_repository *bare = nullptr;
    QCOMPARE(git_repository_init(&bare, QFile::encodeName(remote).constData(), 1), 0);
    git_repository_free(bare);
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "one\n"));
    const SyncOutcome outcome = machines.Sync(machines.First, "~/remote.git");
    QVERIFY2(outcome.Ok, qPrintable(outcome.Error));
    QCOMPARE(GitInspect::HeadFiles(remote), (Files{{"Go/Io/Read.go", "one\n"}}));
    QDir(remote).removeRecursively();
}

void ArchiveSyncTest::aRemoteThatAsksForALoginSaysSo_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<SyncProblem>("problem");
    QTest::newRow("the user gives no login") << false << SyncProblem::LoginNeeded;
    QTest::newRow("the server refuses the login given") << true << SyncProblem::LoginRefused;
}

void ArchiveSyncTest::aRemoteThatAsksForALoginSaysSo()
{
    QFETCH(bool, answered);
    QFETCH(SyncProblem, problem);
    // Answers every request with 401 and asks for a Basic login.
    LoginServer server;
    QVERIFY(server.Port() > 0);
    Machines machines;
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "one\n"));
    QList<QUrl> asked;
    const SyncOutcome outcome =
        machines.Sync(machines.First, QStringLiteral("http://127.0.0.1:%1/a.git").arg(server.Port()),
                      [&asked, answered](const QUrl &url) -> std::optional<HelperCredential> {
                          asked.append(url);
                          return answered ? std::optional<HelperCredential>({"ann", "wrong"}) : std::nullopt;
                      });
    QVERIFY(!outcome.Ok);
    QCOMPARE(outcome.Problem, problem);
    // The prompt was asked about the server's own host.
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.first().host(), QStringLiteral("127.0.0.1"));
    // The sync must give up after at most three asks, not retry forever.
    QVERIFY(asked.size() <= 3);
    // For a missing login the Error carries the address, port included, so the window can ask for
    // a login to it.
    if (problem == SyncProblem::LoginNeeded) // the window asks for a login to this address and syncs again
        QCOMPARE(QUrl(outcome.Error).port(), server.Port());
}

// A file over the size limit is neither committed nor pushed, and a machine with that limit
// refuses to take it from the remote.
void ArchiveSyncTest::aFileOverTheLimitIsNeitherSentNorTaken()
{
    Machines machines;
    // 4096 bytes against the 1024-byte limit used below.
    const QByteArray big(4096, 'x');
    QVERIFY(machines.Save(machines.First, "Go/Io/Read.go", "one\n"));
    TestFiles::Write(machines.First + "Go/Io/Big.log", big);
    // The sync stops with TooLarge, naming the file's path; it is left out of the local head and
    // nothing reaches the remote.
    SyncOutcome outcome = machines.Sync(machines.First, {}, {}, 1024);
    QVERIFY(!outcome.Ok);
    QCOMPARE(outcome.Problem, SyncProblem::TooLarge);
    QCOMPARE(outcome.Error, QStringLiteral("Go/Io/Big.log"));
    QVERIFY(!GitInspect::HeadFiles(machines.First).contains("Go/Io/Big.log"));
    QCOMPARE(GitInspect::HeadParents(machines.Remote), -1);

    // A machine that keeps larger files sends it; one that does not refuses to take it in.
    QVERIFY(machines.Sync(machines.First).Ok);
    // The second machine, limited to 1024 bytes, refuses the file and never writes it.
    outcome = machines.Sync(machines.Second, {}, {}, 1024);
    QVERIFY(!outcome.Ok);
    QCOMPARE(outcome.Problem, SyncProblem::TooLarge);
    QCOMPARE(outcome.Error, QStringLiteral("Go/Io/Big.log"));
    QVERIFY(!QFile::exists(machines.Second + "Go/Io/Big.log"));
    // With the default limit the second machine takes the file as it was sent.
    QVERIFY(machines.Sync(machines.Second).Ok);
    QCOMPARE(TestFiles::Read(machines.Second + "Go/Io/Big.log"), big);
}

// Messages fill in the address, the file name and the limit in megabytes; every problem's text
// must have an entry in the message table.
void ArchiveSyncTest::problemMessagesSayWhatToDo()
{
    const MessageTable messages;
    QCOMPARE(SyncProblemMessage(SyncProblem::MissingFolder, "/home/ann/remote.git", 50, messages),
             QStringLiteral("The folder to sync with does not exist: /home/ann/remote.git. Correct the address on the "
                            "setup page, or make an empty shared repository there (git init --bare)."));
    // The byte that is not UTF-8 shows as U+FFFD, and "%d" in the name stays literal text.
    QCOMPARE(SyncProblemMessage(SyncProblem::TooLarge, DecodeFileName("C/%d/bad\xff.log"), 50, messages),
             QStringLiteral("C/%d/bad\uFFFD.log is larger than 50 MB, the most the history keeps. Move it out of the "
                            "archive, or raise MaxFileMegabytes in the group History of the settings file."));
    for (const SyncProblem problem :
         {SyncProblem::Other, SyncProblem::MissingFolder, SyncProblem::NotARepository, SyncProblem::UnknownAddress,
          SyncProblem::LoginNeeded, SyncProblem::LoginRefused, SyncProblem::Unreachable, SyncProblem::Rejected,
          SyncProblem::DetachedHead, SyncProblem::TooLarge})
        QVERIFY2(MessageTable::HasEntry(SyncProblemText(problem)), qPrintable(SyncProblemText(problem)));
}

QTEST_GUILESS_MAIN(ArchiveSyncTest)
#include "ArchiveSyncTest.moc"
