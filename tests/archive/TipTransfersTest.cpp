/*
 * Tests how tips are moved between folders in an archive of languages, categories and tips. The
 * cases cover drag rules, drop-menu captions, copying or moving a tip with a replace question,
 * dropping outside files onto the archive or the editor, decoding dropped text and the error text
 * shown on failure. Each case builds its own tips folder under one QTemporaryDir through
 * FreshArchive. It queues the answers on a ScriptedPrompts before calling TipTransfers, then
 * checks the recorded dialogs, the errors and the files left on disk. Cases that need /proc, file
 * permissions or a file-size limit skip themselves where those don't hold.
 */
#include "archive/TipTransfers.h"

#include "FullDisk.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "archive/FileNames.h"
#include "archive/FileOperations.h"
#include "localization/MessageTable.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

using TestFiles::ReadRaw;
using TestFiles::WriteRaw;

const QString CreateFailed = QStringLiteral("can't create File!\r\rUnknown error.");
const QString DeleteFailed = QStringLiteral("can't delete File!\r\rFile in use, locked or don't exist.");

// Root ignores the permission bits that the read-only cases rely on, so those cases skip when the
// effective user id is 0.
bool RunningAsRoot()
{
    return geteuid() == 0;
}

// Makes a folder read-only for the length of a test and writable again afterwards.
class ReadOnlyFolder final
{
public:
    explicit ReadOnlyFolder(QString folder) : m_folder(std::move(folder))
    {
        // Owner read and execute only: entries can still be listed and opened, but nothing can be
        // created, renamed or removed inside the folder.
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~ReadOnlyFolder()
    {
        // Write is given back so that the folder's contents can be removed again when the
        // temporary directory is cleaned up.
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // A copy would restore the permissions when either object died, while the other still meant to
    // hold the folder read-only.
    Q_DISABLE_COPY_MOVE(ReadOnlyFolder)

private:
    QString m_folder;
};

} // namespace

// One QTemporaryDir lives for the whole run, and each case takes its own numbered subfolder, so
// cases never see each other's files.
class TipTransfersTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // FreshArchive increments this counter, and Outside reuses its current value, so Outside files
    // belong to the latest archive.
    int m_archives = 0;
    // Builds the captions and error texts that the cases compare against literal strings.
    MessageTable m_messages;

    // A fresh tips folder holding C/Strings/Sort.pas, C/Empty/, SQL/Joins/ and the language Lone/.
    ArchiveOptions FreshArchive()
    {
        ArchiveOptions options;
        // For example, the third call gives <dir>/3/SNV.Tips/. The trailing slash lets the cases
        // append relative paths directly.
        options.TipsFolder = m_dir.filePath(QString::number(++m_archives)) + "/SNV.Tips/";
        // Only Sort.pas gets content, so reading "sort v1" later shows that a copy carried this
        // file's bytes.
        TestFiles::Write(options.TipsFolder + "C/Strings/Sort.pas", "sort v1");
        QDir().mkpath(options.TipsFolder + "C/Empty");
        QDir().mkpath(options.TipsFolder + "SQL/Joins");
        // Lone has no category folder, so a folder browser started on it can never return a valid
        // category.
        QDir().mkpath(options.TipsFolder + "Lone");
        return options;
    }

    // A file outside the archive.
    QString Outside(const QString &name, const QByteArray &bytes)
    {
        // The folder is named after the current archive number, for example "outside 3". It lies
        // outside the tips folder, and the same file name can be reused from case to case.
        const QString path = m_dir.filePath("outside " + QString::number(m_archives)) + "/" + name;
        TestFiles::Write(path, bytes);
        return path;
    }

private slots:
    // Level 0 is a language, 1 a category, 2 a tip and -1 nothing under the cursor. Every row
    // drags from the C language and its Strings category.
    void DragRules_data()
    {
        QTest::addColumn<int>("draggedLevel");
        QTest::addColumn<int>("targetLevel");
        QTest::addColumn<QString>("targetPath");
        QTest::addColumn<int>("answer");
        QTest::newRow("a tip onto a category of another language")
            << 2 << 1 << "/t/SQL/Joins/" << int(TipDragAnswer::Accept);
        QTest::newRow("a tip onto another category of its language")
            << 2 << 1 << "/t/C/Empty/" << int(TipDragAnswer::Accept);
        QTest::newRow("a tip onto its own category") << 2 << 1 << "/t/C/Strings/" << int(TipDragAnswer::Refuse);
        QTest::newRow("a tip onto a language") << 2 << 0 << "/t/SQL/" << int(TipDragAnswer::Refuse);
        QTest::newRow("a tip onto a tip") << 2 << 2 << "/t/SQL/Joins/j.sql" << int(TipDragAnswer::Refuse);
        QTest::newRow("a tip onto empty space") << 2 << -1 << "" << int(TipDragAnswer::Refuse);
        // Even onto a valid category, dragging a language or a category ends the drag instead of
        // being refused.
        QTest::newRow("a language dragged ends the drag") << 0 << 1 << "/t/SQL/Joins/" << int(TipDragAnswer::EndDrag);
        QTest::newRow("a category dragged ends the drag") << 1 << 1 << "/t/SQL/Joins/" << int(TipDragAnswer::EndDrag);
    }
    void DragRules()
    {
        QFETCH(int, draggedLevel);
        QFETCH(int, targetLevel);
        QFETCH(QString, targetPath);
        QFETCH(int, answer);
        // The dragged path follows from its level, so each row only gives the level.
        const QString dragged = draggedLevel == 2   ? "/t/C/Strings/Sort.pas"
                                : draggedLevel == 1 ? "/t/C/Strings/"
                                                    : "/t/C/";
        QCOMPARE(int(AnswerTipDrag(draggedLevel, dragged, targetLevel, targetPath)), answer);
    }

    void DropMenu()
    {
        // The target keeps the tip's file name, joined to the target category: Sort.pas dropped on
        // /t/SQL/Joins/ gives /t/SQL/Joins/Sort.pas.
        const PendingCopyMove pending = PlanTipDrop("/t/C/Strings/Sort.pas", "/t/SQL/Joins/");
        QCOMPARE(pending.Target, "/t/SQL/Joins/Sort.pas");
        const DropMenuCaptions captions = MakeDropMenuCaptions(m_messages, pending);
        QCOMPARE(captions.Copy, "Copy Sort.pas");
        QCOMPARE(captions.Move, "Move Sort.pas");
        QCOMPARE(captions.Cancel, "CANCEL");
        QVERIFY(captions.ShowMove);
        // The image viewer's menu, with nothing pending.
        const DropMenuCaptions viewer = MakeDropMenuCaptions(m_messages, PendingCopyMove());
        QCOMPARE(viewer.Copy, "Copy");
        QVERIFY(!viewer.ShowMove);
        // A "&" in a file name is no mnemonic.
        const DropMenuCaptions ampersand = MakeDropMenuCaptions(m_messages, PlanTipDrop("/t/C/S/R&D.c", "/t/C/T/"));
        // The ampersand is doubled so the menu shows it as a character instead of underlining the
        // next letter.
        QCOMPARE(ampersand.Copy, "Copy R&&D.c");
        QCOMPARE(ampersand.Move, "Move R&&D.c");
    }

    // Each name contains markup, and the error box must show it escaped exactly as the second
    // column gives.
    void HostileNamesStayTextInErrorBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a comment mark would hide the reason") << "a<!--b.txt"
                                                              << "a&lt;!--b.txt";
        QTest::newRow("a link would be live") << "<a href=x>y<.txt"
                                              << "&lt;a href=x&gt;y&lt;.txt";
        QTest::newRow("an entity would become a character") << "&lt;.txt"
                                                            << "&amp;lt;.txt";
    }
    void HostileNamesStayTextInErrorBoxes()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        const ArchiveOptions options = FreshArchive();
        const QString dropped = Outside(name, "new");
        // A file of the same name already sits in the category, so the drop fails with the
        // already-exists error.
        QVERIFY(TestFiles::Write(options.TipsFolder + "C/Strings/" + name, "mine"));
        ScriptedPrompts prompts;
        TipTransfers transfers(prompts, m_messages);
        transfers.DropFilesOnArchive({dropped}, options, {1, options.TipsFolder + "C/Strings/", {}});
        // The answer is queued after the archive drop, which asks nothing here. It lets the editor
        // drop's question go on to INSERT, so the missing "gone" file is read and fails.
        prompts.AnswerTaskDialog(100);
        transfers.DropFilesOnEditor({m_dir.filePath("gone " + name)}, options);
        // Only the name part of each message is escaped; the \r\r separators and the reasons stay
        // as they are.
        QCOMPARE(prompts.Errors(),
                 (QStringList{"Can't copy " + shown + "\r\rFile already exist.",
                              "Can't open: gone " + shown + "\r\rBad file format or corrupted file"}));
    }

    // Answer 0 queues nothing, 100 answers the replace question YES and 101 answers NO. With NO
    // nothing moves, so the target keeps "old" and the source stays.
    void CopyOrMove_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<bool>("sourceStays");
        QTest::newRow("copy") << false << false << 0 << QByteArray("sort v1") << true;
        QTest::newRow("move") << true << false << 0 << QByteArray("sort v1") << false;
        QTest::newRow("replace answered YES") << false << true << 100 << QByteArray("sort v1") << true;
        QTest::newRow("replace answered NO changes nothing") << true << true << 101 << QByteArray("old") << true;
    }
    void CopyOrMove()
    {
        QFETCH(bool, move);
        QFETCH(bool, targetExists);
        QFETCH(int, answer);
        QFETCH(QByteArray, target);
        QFETCH(bool, sourceStays);
        const ArchiveOptions options = FreshArchive();
        const QString source = options.TipsFolder + "C/Strings/Sort.pas";
        const QString destination = options.TipsFolder + "SQL/Joins/Sort.pas";
        if (targetExists)
            QVERIFY(TestFiles::Write(destination, "old"));
        ScriptedPrompts prompts;
        if (answer != 0)
            prompts.AnswerTaskDialog(answer);

        const ArchiveResult result = TipTransfers(prompts, m_messages).CopyOrMoveTip(source, destination, move);
        // The replace question is asked exactly when the target already exists.
        QCOMPARE(prompts.TaskDialogs.size(), targetExists ? 1u : 0u);
        if (targetExists) {
            QCOMPARE(prompts.TaskDialogs[0].Content, "File already exist. Replace existing File?");
            // The default button is the NO answer, 101, not replace.
            QCOMPARE(prompts.TaskDialogs[0].DefaultButton, 101);
        }
        QCOMPARE(TestFiles::Read(destination), target);
        QCOMPARE(QFileInfo::exists(source), sourceStays);
        // Only a declined replace leaves nothing to repaint; a copy, a move or an accepted replace
        // reports the destination.
        QCOMPARE(result.RepaintPath.has_value(), answer != 101);
        if (result.RepaintPath)
            QCOMPARE(*result.RepaintPath, destination);
        // No temporary file is left behind.
        QCOMPARE(QDir(options.TipsFolder + "SQL/Joins").entryList(QDir::Files | QDir::Hidden), QStringList{"Sort.pas"});
    }

    // The target differs only in letter case. The existing upper-case name SORT.PAS is kept, it
    // receives the new bytes, and the repaint uses that name.
    void ReplacingACaseVariantReplacesIt()
    {
        const ArchiveOptions options = FreshArchive();
        QVERIFY(TestFiles::Write(options.TipsFolder + "SQL/Joins/SORT.PAS", "old"));
        ScriptedPrompts prompts;
        // Answers YES to the replace question that the case variant raises.
        prompts.AnswerTaskDialog(100);
        const ArchiveResult result = TipTransfers(prompts, m_messages)
                                         .CopyOrMoveTip(options.TipsFolder + "C/Strings/Sort.pas",
                                                        options.TipsFolder + "SQL/Joins/Sort.pas", false);
        QCOMPARE(result.RepaintPath.value_or(""), options.TipsFolder + "SQL/Joins/SORT.PAS");
        QCOMPARE(QDir(options.TipsFolder + "SQL/Joins").entryList(QDir::Files), QStringList{"SORT.PAS"});
        QCOMPARE(TestFiles::Read(options.TipsFolder + "SQL/Joins/SORT.PAS"), "sort v1");
    }

    // In both rows the copy succeeds but deleting the source fails: once because its folder can't
    // be written, once because the file is in /proc.
    void MoveWhoseSourceCannotBeDeleted_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("the source's folder is read-only") << true;
        QTest::newRow("the source lies on the kernel's own file system") << false;
    }
    void MoveWhoseSourceCannotBeDeleted()
    {
        QFETCH(bool, readOnlyFolder);
        if (readOnlyFolder && RunningAsRoot())
            QSKIP("permissions do not stop root from deleting");
        const ArchiveOptions options = FreshArchive();
        // /proc/version can be read but not removed, and its destination takes its name,
        // "version".
        const QString source =
            readOnlyFolder ? options.TipsFolder + "C/Strings/Sort.pas" : QStringLiteral("/proc/version");
        if (!readOnlyFolder && !QFileInfo(source).isFile())
            QSKIP("no /proc here");
        const QString destination = options.TipsFolder + "SQL/Joins/" + QFileInfo(source).fileName();
        // Both rows lock this folder; in the /proc row it plays no part.
        ReadOnlyFolder locked(options.TipsFolder + "C/Strings");
        ScriptedPrompts prompts;

        const ArchiveResult result = TipTransfers(prompts, m_messages).CopyOrMoveTip(source, destination, true);
        // The delete failure is the only error: the copy is kept and repainted, and the source
        // remains.
        QCOMPARE(prompts.Errors(), QStringList{DeleteFailed});
        QVERIFY(QFileInfo::exists(source));
        // Both sources have content, "sort v1" or the kernel's version text, so a successful copy
        // is never empty.
        QVERIFY(!TestFiles::Read(destination).isEmpty());
        QCOMPARE(result.RepaintPath.value_or(""), destination);
    }

    void FailedCopyLeavesTheTargetIntact()
    {
        const ArchiveOptions options = FreshArchive();
        const QString destination = options.TipsFolder + "SQL/Joins/Sort.pas";
        QVERIFY(TestFiles::Write(destination, "old"));
        // Reading this file fails at once: the copy breaks off after the target was opened for replacing.
        const QString failingSource = QStringLiteral("/proc/self/mem");
        if (!QFileInfo(failingSource).isFile())
            QSKIP("no /proc here");
        ScriptedPrompts prompts;
        // Without a YES the replace would be declined and no copy tried, so the read failure would
        // never be reached.
        prompts.AnswerTaskDialog(100);
        // Though this is a move, only the create failure is expected in the errors.
        const ArchiveResult result = TipTransfers(prompts, m_messages).CopyOrMoveTip(failingSource, destination, true);
        QCOMPARE(prompts.Errors(), QStringList{"can't create File!\r\rInput/output error"});
        QVERIFY(!result.RepaintPath);
        // The old content survives the copy that broke off.
        QCOMPARE(TestFiles::Read(destination), "old");
        QCOMPARE(QDir(options.TipsFolder + "SQL/Joins").entryList(QDir::Files | QDir::Hidden), QStringList{"Sort.pas"});
    }

    // Each command writes under a per-file size limit. The \xff rows check names that have no
    // UTF-8 form.
    void FailuresOnAFullDiskTellTheSystemsReason_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("a copy") << "copy" << QByteArray("Sort.pas");
        QTest::newRow("a move keeps its source") << "move" << QByteArray("Sort.pas");
        QTest::newRow("a move of a name that is not UTF-8") << "move" << QByteArray("Sort\xff.pas");
        QTest::newRow("a drop on a category") << "drop" << QByteArray("Sort.pas");
        QTest::newRow("an import") << "import" << QByteArray("Sort\xff.pas");
    }
    void FailuresOnAFullDiskTellTheSystemsReason()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, name);
        QTemporaryDir dir;
        // Paths are built from raw bytes so that a name holding a non-UTF-8 byte can be written
        // directly.
        const QByteArray root = QFile::encodeName(dir.path());
        const QByteArray content("program Sort;\r\nbegin\r\nend.\r\n");
        ArchiveOptions options;
        options.TipsFolder = dir.filePath("SNV.Tips/");
        // DecodeFileName gives the QString form of the raw path, which the code under test
        // receives.
        const QString source = DecodeFileName(root + "/SNV.Tips/C/Strings/" + name);
        const QString category = options.TipsFolder + "SQL/Joins/";
        // QTemporaryDir cannot remove a name that is not UTF-8.
        const auto removeSource = qScopeGuard([&] { ::unlink((root + "/SNV.Tips/C/Strings/" + name).constData()); });
        // The first callback builds the folders and the source before the limit applies. The
        // second runs under the limit and returns the errors, the source's bytes and the
        // category's file list.
        const FullDisk::Run run = FullDisk::RunOnFullDisk(
            FullDisk::Kind::FileSizeLimit, dir.path(),
            [&] {
                QDir().mkpath(dir.filePath("SNV.Tips/C/Strings"));
                QDir().mkpath(category);
                WriteRaw(root + "/SNV.Tips/C/Strings/" + name, content);
            },
            [&] {
                ScriptedPrompts prompts;
                MessageTable messages;
                TipTransfers transfers(prompts, messages);
                if (command == "copy" || command == "move")
                    transfers.CopyOrMoveTip(source, DecodeFileName(QFile::encodeName(category) + name),
                                            command == "move");
                else if (command == "drop")
                    transfers.DropFilesOnArchive({source}, options, {1, category, {}});
                // Feeds the import, which asks for the file to bring in.
                prompts.AnswerFile(source);
                if (command == "import")
                    ArchiveCommands(prompts, messages).ImportTip(options, {1, category, {}});
                return QVariantList{prompts.Errors(), ReadRaw(root + "/SNV.Tips/C/Strings/" + name),
                                    QDir(category).entryList(QDir::Files | QDir::Hidden)};
            });
        // Skipped holds the reason when the size limit can't be set up here.
        if (!run.Skipped.isEmpty())
            QSKIP(qPrintable(run.Skipped));
        QCOMPARE(run.Results.size(), 3);
        const QStringList errors = run.Results[0].toStringList();
        QCOMPARE(errors.size(), 1);
        // "File too large" is the system text for EFBIG, appended after the \r\r separator.
        QVERIFY2(errors[0].endsWith("\r\rFile too large"), qPrintable(errors[0]));
        // The source keeps its bytes in every row, including the moves.
        QCOMPARE(run.Results[1].toByteArray(), content);
        // Nothing is left in the category, not even a hidden or partly written file.
        QCOMPARE(run.Results[2].toStringList(), QStringList());
    }

    void FailedWriteLeavesTheTargetIntact_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("replacing") << true;
        QTest::newRow("creating") << false;
    }
    void FailedWriteLeavesTheTargetIntact()
    {
        QFETCH(bool, replace);
        if (RunningAsRoot())
            QSKIP("permissions do not stop root from writing");
        const ArchiveOptions options = FreshArchive();
        const QString folder = options.TipsFolder + "SQL/Joins/";
        if (replace)
            QVERIFY(TestFiles::Write(folder + "Sort.pas", "old"));
        // The target folder is read-only, so any write into it fails whether or not Sort.pas
        // exists there.
        ReadOnlyFolder locked(folder);
        // The third argument says whether an existing target may be replaced.
        QCOMPARE(CopyFileSafely(options.TipsFolder + "C/Strings/Sort.pas", folder + "Sort.pas", replace),
                 CopyOutcome::WriteFailed);
        // In the creating row, empty bytes stand for the absent file.
        QCOMPARE(TestFiles::Read(folder + "Sort.pas"), replace ? QByteArray("old") : QByteArray());
    }

    // With replace false, an existing target gives TargetExists and a folder as source gives
    // SourceUnusable; neither touches the target's content.
    void CopyNeverOverwritesWithoutReplace()
    {
        const ArchiveOptions options = FreshArchive();
        const QString target = options.TipsFolder + "C/Strings/Sort.pas";
        QCOMPARE(CopyFileSafely(Outside("Sort.pas", "new"), target, false), CopyOutcome::TargetExists);
        QCOMPARE(CopyFileSafely(options.TipsFolder + "C", options.TipsFolder + "C/Empty/C", false),
                 CopyOutcome::SourceUnusable);
        QCOMPARE(TestFiles::Read(target), "sort v1");
    }

    void DropOnACategory()
    {
        const ArchiveOptions options = FreshArchive();
        // The third path is padded with a leading space and a trailing newline, and it must still
        // land as three.c.
        const QStringList dropped{Outside("one.txt", "1"), Outside("two.sql", "2"),
                                  " " + Outside("three.c", "3") + "\n"};
        ScriptedPrompts prompts;
        const ArchiveResult result =
            TipTransfers(prompts, m_messages)
                .DropFilesOnArchive(dropped, options,
                                    {2, options.TipsFolder + "SQL/Joins/", options.TipsFolder + "SQL/Joins/x.sql"});
        // New names raise no question.
        QVERIFY(prompts.TaskDialogs.empty());
        QCOMPARE(QDir(options.TipsFolder + "SQL/Joins").entryList(QDir::Files),
                 (QStringList{"one.txt", "three.c", "two.sql"}));
        QCOMPARE(TestFiles::Read(options.TipsFolder + "SQL/Joins/three.c"), "3");
        // The repaint points at the last dropped file, three.c.
        QCOMPARE(result.RepaintPath.value_or(""), options.TipsFolder + "SQL/Joins/three.c");
    }

    void DropFailures_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("error");
        QTest::newRow("a dropped file whose name exists") << false << "Can't copy Sort.pas\r\rFile already exist.";
        QTest::newRow("a dropped folder") << true << "Can't copy Sort.pas\r\rFile already exist.";
    }
    void DropFailures()
    {
        QFETCH(bool, folder);
        QFETCH(QString, error);
        const ArchiveOptions options = FreshArchive();
        QString dropped = Outside("Sort.pas", "new");
        // The folder row turns the dropped path into a directory and removes the tip already in
        // the category.
        if (folder) {
            QVERIFY(QFile::remove(dropped));
            QVERIFY(QDir().mkpath(dropped));
            QVERIFY(QFile::remove(options.TipsFolder + "C/Strings/Sort.pas"));
        }
        ScriptedPrompts prompts;
        const ArchiveResult result =
            TipTransfers(prompts, m_messages)
                .DropFilesOnArchive({dropped}, options, {1, options.TipsFolder + "C/Strings/", {}});
        QCOMPARE(prompts.Errors(), QStringList{error});
        // The existing tip is kept, and is the one selected afterwards.
        QCOMPARE(result.RepaintPath.value_or(""), options.TipsFolder + "C/Strings/Sort.pas");
        QCOMPARE(TestFiles::Read(options.TipsFolder + "C/Strings/Sort.pas"),
                 folder ? QByteArray() : QByteArray("sort v1"));
    }

    // The browser is answered three times, and only a category of the dropped-on language ends the
    // asking.
    void DropOnALanguageAsksForACategory()
    {
        const ArchiveOptions options = FreshArchive();
        const QString dropped = Outside("q.sql", "q");
        ScriptedPrompts prompts;
        prompts.AnswerFolder(options.TipsFolder + "SQL");       // the language itself: asked again
        prompts.AnswerFolder(m_dir.path());                     // not one of its categories: asked again
        prompts.AnswerFolder(options.TipsFolder + "SQL/Joins"); // a category
        const ArchiveResult result = TipTransfers(prompts, m_messages)
                                         .DropFilesOnArchive({dropped}, options, {0, options.TipsFolder + "SQL/", {}});
        QCOMPARE(prompts.FolderRequests.size(), 3u);
        // The title carries the language name, and the double space is part of the expected text.
        QCOMPARE(prompts.FolderRequests[0].Title, "SQL: select a  category...");
        QCOMPARE(prompts.FolderRequests[0].StartFolder, options.TipsFolder + "SQL/");
        QCOMPARE(result.RepaintPath.value_or(""), options.TipsFolder + "SQL/Joins/q.sql");
        QCOMPARE(TestFiles::Read(options.TipsFolder + "SQL/Joins/q.sql"), "q");
    }

    // At level 0 the browser starts on Lone, and cancelling it copies nothing. At level -1 no
    // browser opens at all.
    void DropCopiesNothing_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("a language whose browser is cancelled") << 0;
        QTest::newRow("nothing selected") << -1;
    }
    void DropCopiesNothing()
    {
        QFETCH(int, level);
        const ArchiveOptions options = FreshArchive();
        ScriptedPrompts prompts;
        // Lone is not a category, so it is asked again.
        prompts.AnswerFolder(options.TipsFolder + "Lone"); // a language without categories comes back...
        prompts.AnswerFolder("");                          // ...until cancelled
        const ArchiveResult result =
            TipTransfers(prompts, m_messages)
                .DropFilesOnArchive({Outside("q.sql", "q")}, options, {level, options.TipsFolder + "Lone/", {}});
        QVERIFY(!result.RepaintPath);
        // Two requests at level 0, for Lone and then the cancel; none when nothing is selected.
        QCOMPARE(prompts.FolderRequests.size(), level == 0 ? 2u : 0u);
        QVERIFY(!QFileInfo::exists(options.TipsFolder + "Lone/q.sql"));
    }

    void DropOnTheEditor_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("firstReadable");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("errors");
        // A missing file reports this error.
        const QString cannotOpen = "Can't open: missing.txt\r\rBad file format or corrupted file";
        QTest::newRow("INSERT keeps the drop order") << 100 << true << QStringList{"a1", "a2", "b1"} << QStringList();
        QTest::newRow("APPEND") << 101 << true << QStringList{"a1", "a2", "b1"} << QStringList();
        QTest::newRow("REPLACE with one unreadable and one readable file")
            << 102 << false << QStringList{"", "b1"} << QStringList{cannotOpen};
        QTest::newRow("INSERT skips an unreadable file")
            << 100 << false << QStringList{"b1"} << QStringList{cannotOpen};
        QTest::newRow("CANCEL reads nothing") << 103 << false << QStringList() << QStringList();
        // Answer 0 stands for a question closed without a button, and it is taken as CANCEL, 103.
        QTest::newRow("a question closed otherwise is a cancel") << 0 << false << QStringList() << QStringList();
    }
    void DropOnTheEditor()
    {
        QFETCH(int, answer);
        QFETCH(bool, firstReadable);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, errors);
        // Called only so that Outside places the files under a fresh archive number.
        FreshArchive();
        const QString first = firstReadable ? Outside("a.txt", "a1\r\na2\r\n") : m_dir.filePath("missing.txt");
        const QString second = Outside("b.txt", "b1");
        ScriptedPrompts prompts;
        prompts.AnswerTaskDialog(answer);
        const EditorDrop drop = TipTransfers(prompts, m_messages).DropFilesOnEditor({first, second}, ArchiveOptions());

        const TaskDialogRequest &question = prompts.TaskDialogs.at(0);
        QCOMPARE(question.Icon, TaskDialogIcon::Question);
        QCOMPARE(question.Instruction, "What do you want to do?");
        QCOMPARE(question.Buttons, (QStringList{"INSERT", "APPEND", "REPLACE", "CANCEL"}));
        QCOMPARE(question.DefaultButton, 103);
        QCOMPARE(question.Content.split('\r').size(), 5);
        // Answers 100 to 102 pass through unchanged; any other answer becomes 103, the CANCEL
        // value.
        QCOMPARE(int(drop.Choice), answer >= 100 && answer <= 102 ? answer : 103);
        QCOMPARE(drop.Lines, lines);
        QCOMPARE(prompts.Errors(), errors);
    }

    // Rows cover UTF-16 with a byte order mark, legacy single-byte text, a zero byte and an empty
    // file.
    void DroppedTextEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("UTF-16 with its mark gives its whole text")
            << QByteArray("\xFF\xFEh\0i\0\r\0\n\0\xE9\0", 12) << QStringList{"hi", "é"};
        // A lone \r also ends a line.
        QTest::newRow("legacy bytes") << QByteArray("caf\xE9\rx") << QStringList{"café", "x"};
        QTest::newRow("a binary file ends at its first zero") << QByteArray("ab\0cd", 5) << QStringList{"ab"};
        QTest::newRow("an empty file has no line") << QByteArray() << QStringList();
    }
    void DroppedTextEncodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        // The data tag keeps each row's file apart.
        const QString path = m_dir.filePath(QString("encoded %1.txt").arg(QTest::currentDataTag()));
        QVERIFY(TestFiles::Write(path, bytes));
        const ReadTextFile file = ReadTextFileLines(path, DefaultLegacyCodePage);
        QVERIFY(file.Readable);
        QCOMPARE(file.Lines, lines);
    }

    // INSERT gives every line its break. APPEND adds a leading break only when the current text
    // doesn't end with one. REPLACE joins the lines without a final break, and CANCEL inserts
    // nothing.
    void EditorInsertion_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("INSERT ends every line") << int(EditorDropChoice::Insert) << "x"
                                                << "a\nb\n";
        QTest::newRow("APPEND after a last line without a break") << int(EditorDropChoice::Append) << "x"
                                                                  << "\na\nb";
        QTest::newRow("APPEND after a last line with a break") << int(EditorDropChoice::Append) << "x\n"
                                                               << "a\nb";
        QTest::newRow("REPLACE into the emptied editor") << int(EditorDropChoice::Replace) << ""
                                                         << "a\nb";
        QTest::newRow("CANCEL") << int(EditorDropChoice::Cancel) << "x"
                                << "";
    }
    void EditorInsertion()
    {
        QFETCH(int, choice);
        QFETCH(QString, current);
        QFETCH(QString, inserted);
        const EditorDrop drop{EditorDropChoice(choice), {"a", "b"}};
        // The line break to use is passed in, here "\n".
        QCOMPARE(EditorDropInsertion(drop, current, "\n"), inserted);
    }
};

QTEST_GUILESS_MAIN(TipTransfersTest)
#include "TipTransfersTest.moc"
