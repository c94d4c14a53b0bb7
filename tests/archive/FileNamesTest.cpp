/*
 * Checks that file names whose bytes are not valid UTF-8 survive the trip into QString and back,
 * and that archive commands act on the exact file even when another name displays the same.
 * DecodeFileName and EncodeFileName are tested on listed and on exhaustive short byte strings. The
 * other tests build a fresh tips folder with FreshArchive and run scanning, renaming, deleting,
 * copying, moving, dropping or a rename by link through ScriptedPrompts. They then read the raw
 * files back with ReadRaw, where "(missing)" marks a file that is gone.
 */
#include "archive/FileNames.h"

#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "archive/ArchiveCommands.h"
#include "archive/TipTransfers.h"
#include "archive/TipsTree.h"
#include "localization/MessageTable.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ftw.h>

namespace {

// Two names that Qt's own decoding makes one: invalid bytes, and the replacement character they decode to.
const QByteArray RawName("bad\xff\xfe.txt");
const QByteArray LookalikeName("bad\xef\xbf\xbd\xef\xbf\xbd.txt");
// The literal is split because B, a and d are hex digits that would otherwise extend the \xff
// escape.
const QByteArray RawCategory("Cat\xff"
                             "Bad");

using TestFiles::ReadRaw;
using TestFiles::WriteRaw;

} // namespace

class FileNamesTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the archives, so each FreshArchive call builds under a new subfolder of m_dir.
    int m_archives = 0;
    MessageTable m_messages;

    // A tips folder with the category C/Cat holding RawName ("first") and LookalikeName ("second"), and the
    // category C/<RawCategory> holding keep.txt.
    QByteArray m_tips;
    // Reset by each FreshArchive to point at the new tips folder, with "_" as the dot substitute.
    ArchiveOptions m_options;

    void FreshArchive()
    {
        m_tips = QFile::encodeName(m_dir.filePath(QString::number(++m_archives))) + "/SNV.Tips/";
        // m_tips ends in "SNV.Tips/", nine characters, so dropping them leaves the numbered folder
        // with its slash. mkdir makes one level at a time, so that folder comes first, and the
        // list below goes from parent to child.
        QVERIFY(::mkdir(m_tips.left(m_tips.size() - 9).constData(), 0755) == 0);
        for (const QByteArray &folder : {QByteArray(), QByteArray("C/"), QByteArray("C/Cat/"), "C/" + RawCategory})
            QVERIFY(::mkdir((m_tips + folder).constData(), 0755) == 0);
        // RawName and LookalikeName display alike, so their different contents show which file an
        // operation touched.
        QVERIFY(WriteRaw(m_tips + "C/Cat/" + RawName, "first"));
        QVERIFY(WriteRaw(m_tips + "C/Cat/" + LookalikeName, "second"));
        QVERIFY(WriteRaw(m_tips + "C/" + RawCategory + "/keep.txt", "kept"));
        m_options = ArchiveOptions();
        m_options.TipsFolder = DecodeFileName(m_tips);
        m_options.Dot = "_";
    }

    // Builds a decoded path under the current tips folder, keeping any raw bytes in relative.
    QString Path(const QByteArray &relative) const { return DecodeFileName(m_tips + relative); }

private slots:
    void cleanupTestCase()
    {
        // QTemporaryDir cannot name the raw files to remove them.
        const auto remove = [](const char *path, const struct stat *, int, struct FTW *) { return ::remove(path); };
        // FTW_DEPTH visits a folder's contents before the folder, so each folder is empty when
        // remove reaches it, and FTW_PHYS does not follow symbolic links. nftw stops at the first
        // nonzero result, so 0 means every entry was removed. The lambda captures nothing, so it
        // converts to the function pointer nftw takes.
        QCOMPARE(::nftw(QFile::encodeName(m_dir.path()).constData(), remove, 16, FTW_DEPTH | FTW_PHYS), 0);
    }

    void RoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // raw tells whether the decoded name must carry bytes that plain UTF-8 decoding cannot
        // express.
        QTest::addColumn<bool>("raw");
        QTest::newRow("ASCII") << QByteArray("notes.txt") << false;
        QTest::newRow("UTF-8 of two, three and four bytes")
            << QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80") << false;
        QTest::newRow("the replacement character itself is a valid name") << LookalikeName << false;
        // Split for the same reason as RawCategory: a is a hex digit.
        QTest::newRow("a byte-order mark at the start is kept") << QByteArray("\xef\xbb\xbf"
                                                                              "a")
                                                                << false;
        QTest::newRow("bytes that are no UTF-8") << RawName << true;
        QTest::newRow("a sequence cut short before ASCII") << QByteArray("a\xe2\x82z\xf0\x9f\x98") << true;
        QTest::newRow("an overlong slash") << QByteArray("a\xc0\xafz\xe0\x80\xaf") << true;
        QTest::newRow("an encoded surrogate") << QByteArray("\xed\xa0\x80\xed\xb3\xbf") << true;
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << true;
        QTest::newRow("a character whose low half looks like an escape, then a raw byte")
            << QByteArray("\xf0\x90\x82\x80\x80") << true;
    }
    void RoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, raw);
        const QString name = DecodeFileName(bytes);
        QCOMPARE(EncodeFileName(name), bytes);
        QCOMPARE(HoldsRawBytes(name), raw);
        if (!raw) {
            // For valid names the result must match Qt's UTF-8 decoder; ConvertInitialBom keeps a
            // leading byte-order mark as a character instead of dropping it.
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
            QCOMPARE(name, QString(utf8(bytes)));
        }
        // Whatever the input, the visible form of a name carries no raw bytes.
        QVERIFY(!HoldsRawBytes(VisibleFileName(name)));
    }

    void EveryShortNameRoundTrips()
    {
        // Every name of one or two bytes, and every three-byte name whose first byte leads a longer sequence.
        for (int first = 1; first < 256; ++first) {
            // first starts at 1, so no name begins with a zero byte, and second 0 stands for a
            // one-byte name. The third byte runs from 0x70 to 0xcf, crossing both the 0x80 and
            // 0xc0 boundaries, and is tried only after a first byte of 0xe0 or more.
            for (int second = 0; second < 256; ++second) {
                QByteArray bytes(1, char(first));
                if (second > 0)
                    bytes += char(second);
                if (EncodeFileName(DecodeFileName(bytes)) != bytes)
                    QFAIL(qPrintable("lost: " + bytes.toHex()));
                if (first < 0xe0)
                    continue;
                for (int third = 0x70; third < 0xd0; ++third) {
                    const QByteArray longer = bytes + char(third);
                    if (EncodeFileName(DecodeFileName(longer)) != longer)
                        QFAIL(qPrintable("lost: " + longer.toHex()));
                }
            }
        }
    }

    void VisibleNamesShowRawBytesAsReplacements()
    {
        // Each of the two invalid bytes shows as one replacement character; TipVisibleName also
        // leaves out the extension.
        QCOMPARE(VisibleFileName(DecodeFileName(RawName)), QString("bad\uFFFD\uFFFD.txt"));
        QCOMPARE(TipVisibleName(DecodeFileName(RawName)), QString("bad\uFFFD\uFFFD"));
    }

    void LookalikeNamesAreTwoTipsThatReadTheirOwnFile()
    {
        FreshArchive();
        const TipsTree tree = ScanTipsFolder(m_options.TipsFolder);
        QStringList paths;
        QStringList contents;
        for (int node = 0; node < tree.Size(); ++node) {
            // Only level-2 nodes, the tip files under a category, are checked.
            if (tree.Level(node) != 2)
                continue;
            const QString path = tree.Path(node);
            // A node's caption must map back to its exact path, so two lookalike captions still
            // lead to different files.
            QCOMPARE(NodePath(tree.Caption(node)), path);
            const ReadablePath readable(path);
            QFile file(readable.Path());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            paths << path;
            contents << QString::fromLatin1(file.readAll());
        }
        // Three distinct paths with their own contents show that the two lookalikes were not
        // merged into one entry.
        QCOMPARE(paths, QStringList({Path("C/Cat/" + RawName), Path("C/Cat/" + LookalikeName),
                                     Path("C/" + RawCategory + "/keep.txt")}));
        QCOMPARE(contents, QStringList({"first", "second", "kept"}));
    }

    void RenameAndDeleteActOnTheListedFile_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("other");
        QTest::addColumn<bool>("rename");
        QTest::newRow("renaming the raw name leaves its lookalike") << RawName << LookalikeName << true;
        QTest::newRow("renaming the lookalike leaves the raw name") << LookalikeName << RawName << true;
        QTest::newRow("deleting the raw name leaves its lookalike") << RawName << LookalikeName << false;
        QTest::newRow("deleting the lookalike leaves the raw name") << LookalikeName << RawName << false;
    }
    void RenameAndDeleteActOnTheListedFile()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, other);
        QFETCH(bool, rename);
        FreshArchive();
        const QByteArray content = ReadRaw(m_tips + "C/Cat/" + name);
        const QByteArray otherContent = ReadRaw(m_tips + "C/Cat/" + other);
        // The selection names the category folder and one tip path at level 2; only that exact
        // file may change.
        const ArchiveSelection tip{2, Path("C/Cat/"), Path("C/Cat/" + name)};
        ScriptedPrompts prompts;
        ArchiveResult result;
        if (rename) {
            prompts.AnswerName("renamed", "txt");
            result = ArchiveCommands(prompts, m_messages).Rename(m_options, tip);
            QCOMPARE(ReadRaw(m_tips + "C/Cat/renamed.txt"), content);
        } else {
            prompts.AnswerTaskDialog(100);
            result = ArchiveCommands(prompts, m_messages).Delete(tip);
        }
        QVERIFY2(prompts.Errors().isEmpty(), qPrintable(prompts.Errors().join(" | ")));
        QVERIFY(result.RepaintPath);
        // The listed file is gone, and its lookalike still has its original content.
        QCOMPARE(ReadRaw(m_tips + "C/Cat/" + name), "(missing)");
        QCOMPARE(ReadRaw(m_tips + "C/Cat/" + other), otherContent);
    }

    void RenamingConfirmedUnchangedKeepsTheBytes()
    {
        FreshArchive();
        ScriptedPrompts prompts;
        // The new name given contains a raw byte, and the prompt must have been offered the old
        // category name with its bytes intact.
        prompts.AnswerName(DecodeFileName("C\xff"), QString());
        const ArchiveSelection category{1, Path("C/" + RawCategory + "/"), QString()};
        const ArchiveResult result = ArchiveCommands(prompts, m_messages).Rename(m_options, category);
        QCOMPARE(prompts.NameRequests.at(0).OldName, DecodeFileName(RawCategory));
        // The renamed folder and the file inside it keep the raw byte on disk.
        QCOMPARE(result.TipFolder, Path("C/C\xff/"));
        QCOMPARE(ReadRaw(m_tips + "C/C\xff/keep.txt"), "kept");
    }

    void CopyAndMoveKeepTheExactName_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("replace");
        QTest::newRow("a copy into a category named by raw bytes") << false << false;
        QTest::newRow("a move there removes exactly the source") << true << false;
        QTest::newRow("replacing a tip of that exact name") << false << true;
    }
    void CopyAndMoveKeepTheExactName()
    {
        QFETCH(bool, move);
        QFETCH(bool, replace);
        FreshArchive();
        const QByteArray target = m_tips + "C/" + RawCategory + "/" + RawName;
        // In the replace row the target already exists, so exactly one task dialog is expected;
        // otherwise none.
        if (replace)
            QVERIFY(WriteRaw(target, "old"));
        // A lookalike of the target in the destination must stay untouched by the copy or the
        // move.
        QVERIFY(WriteRaw(m_tips + "C/" + RawCategory + "/" + LookalikeName, "untouched"));
        ScriptedPrompts prompts;
        prompts.AnswerTaskDialog(100);
        const ArchiveResult result =
            TipTransfers(prompts, m_messages)
                .CopyOrMoveTip(Path("C/Cat/" + RawName), Path("C/" + RawCategory + "/" + RawName), move);
        QVERIFY2(prompts.Errors().isEmpty(), qPrintable(prompts.Errors().join(" | ")));
        QCOMPARE(int(prompts.TaskDialogs.size()), replace ? 1 : 0);
        QCOMPARE(result.RepaintPath, DecodeFileName(target));
        QCOMPARE(ReadRaw(target), "first");
        QCOMPARE(ReadRaw(m_tips + "C/Cat/" + RawName), move ? "(missing)" : "first");
        QCOMPARE(ReadRaw(m_tips + "C/Cat/" + LookalikeName), "second");
        QCOMPARE(ReadRaw(m_tips + "C/" + RawCategory + "/" + LookalikeName), "untouched");
    }

    void DroppedFilesKeepTheirNameAndNeverReplace()
    {
        FreshArchive();
        // The destination already holds a file named LookalikeName, so the second dropped file is
        // refused with an error and nothing is replaced, while the raw-named file is copied.
        QVERIFY(WriteRaw(m_tips + "C/" + RawCategory + "/" + LookalikeName, "there already"));
        ScriptedPrompts prompts;
        const ArchiveResult result = TipTransfers(prompts, m_messages)
                                         .DropFilesOnArchive({Path("C/Cat/" + RawName), Path("C/Cat/" + LookalikeName)},
                                                             m_options, {1, Path("C/" + RawCategory + "/"), QString()});
        QCOMPARE(ReadRaw(m_tips + "C/" + RawCategory + "/" + RawName), "first");
        QCOMPARE(ReadRaw(m_tips + "C/" + RawCategory + "/" + LookalikeName), "there already");
        // The error message shows the visible name, with replacement characters, not the raw
        // bytes.
        QCOMPARE(prompts.Errors(), QStringList("Can't copy bad\uFFFD\uFFFD.txt\r\rFile already exist."));
        // RepaintPath is the destination path of the last file in the list.
        QCOMPARE(result.RepaintPath, Path("C/" + RawCategory + "/" + LookalikeName));
    }

    // Where the file system cannot rename without replacing (network shares), a rename goes by a hard link.
    void ARenameByLinkNeverReplacesANameThatAppeared_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("onto a free name the file moves") << false;
        QTest::newRow("onto a name another machine took meanwhile nothing changes") << true;
    }
    void ARenameByLinkNeverReplacesANameThatAppeared()
    {
        QFETCH(bool, targetExists);
        FreshArchive();
        if (targetExists)
            QVERIFY(WriteRaw(m_tips + "C/Cat/theirs.txt", "theirs"));
        // RenameFileByLink returns true only when the file moved; when the target is taken it
        // returns false and both files keep their contents.
        QCOMPARE(RenameFileByLink(Path("C/Cat/" + RawName), Path("C/Cat/theirs.txt")), !targetExists);
        QCOMPARE(ReadRaw(m_tips + "C/Cat/theirs.txt"), targetExists ? QByteArray("theirs") : QByteArray("first"));
        QCOMPARE(ReadRaw(m_tips + "C/Cat/" + RawName), targetExists ? QByteArray("first") : QByteArray("(missing)"));
    }
};

QTEST_GUILESS_MAIN(FileNamesTest)
#include "FileNamesTest.moc"
