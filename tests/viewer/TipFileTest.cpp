/*
 * Checks the tip file layer by driving its free functions with table-driven data. It covers how
 * text is normalised for saving and which line end a tip gets, and that a read followed by a write
 * restores the exact bytes. It checks that a save keeps the file's mode and leaves the old file
 * untouched when it fails. It also checks how failure messages, opening plans, path labels and
 * titles are built. Each write test works in its own QTemporaryDir, so rows never see each other's
 * files, and the full-disk rows are skipped when FullDisk reports a reason.
 */
#include "viewer/TipFile.h"

#include "FullDisk.h"
#include "TestFiles.h"
#include "controls/HtmlSubset.h"
#include "localization/MessageTable.h"
#include "viewer/TipHeader.h"
#include "viewer/TipOpening.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// These enums appear as QTest data columns and in QFETCH, which need them registered as metatypes.
Q_DECLARE_METATYPE(TipView)
Q_DECLARE_METATYPE(LineEnd)
Q_DECLARE_METATYPE(FullDisk::Kind)
Q_DECLARE_METATYPE(StylerId)

class TipFileTest final : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the edited text, the tip's line end and the exact string SavedTipText must
    // return. Blanks, tabs and control characters are stripped only at a line's end. Breaks
    // already in the text stay as they are, and the tip's line end is used only to close a last
    // line that has none.
    void SaveFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LineEnd>("lineEnd");
        QTest::addColumn<QString>("saved");
        QTest::newRow("trailing blanks and tabs are stripped") << "a  \t\nb \n" << LineEnd::Lf << "a\nb\n";
        QTest::newRow("a last line without a break gets the tip's") << "a\r\nb" << LineEnd::CrLf << "a\r\nb\r\n";
        QTest::newRow("LF lines stay LF") << "#!/bin/sh\necho in\n" << LineEnd::Lf << "#!/bin/sh\necho in\n";
        QTest::newRow("CR LF lines stay CR LF") << "a\r\nb\r\n" << LineEnd::CrLf << "a\r\nb\r\n";
        QTest::newRow("old Mac line breaks stay") << "a\rb" << LineEnd::Cr << "a\rb\r";
        // Worked case: "a\r\nb\nc\rd" with CR LF keeps \r\n, \n and \r after a, b and c, and only
        // d, which has no break, is given \r\n.
        QTest::newRow("each line keeps its own break") << "a\r\nb\nc\rd" << LineEnd::CrLf << "a\r\nb\nc\rd\r\n";
        QTest::newRow("a text without line breaks gets LF") << "x" << LineEnd::Lf << "x\n";
        QTest::newRow("control characters at the end are stripped") << QString("a\x01\x1F\n") << LineEnd::Lf << "a\n";
        // The \x01 and the blank after the second NUL are stripped, but stripping stops at the
        // NUL, which is kept as data.
        QTest::newRow("NUL bytes are data, also at a line's end")
            << QString("b") + QChar(0) + "in" + QChar(0) + "\x01 \n"
            << LineEnd::Lf << QString("b") + QChar(0) + "in" + QChar(0) + "\n";
        QTest::newRow("leading blanks stay") << "  x" << LineEnd::Lf << "  x\n";
        QTest::newRow("blank lines stay, emptied") << "a\r\n   \r\n\r\nb" << LineEnd::CrLf << "a\r\n\r\n\r\nb\r\n";
        QTest::newRow("blanks inside a line stay") << "a \t b" << LineEnd::Lf << "a \t b\n";
        // Nothing is added to empty text, while "x" above gains a break: a break is added only
        // when there is a last line to close.
        QTest::newRow("empty text is an empty file") << "" << LineEnd::CrLf << "";
        QTest::newRow("one line break is one empty line") << "\r\n" << LineEnd::CrLf << "\r\n";
        QTest::newRow("a no-break space is kept")
            << QString("a") + QChar(0xA0) << LineEnd::Lf << QString("a") + QChar(0xA0) + "\n";
    }
    void SaveFormat()
    {
        QFETCH(QString, text);
        QFETCH(LineEnd, lineEnd);
        QFETCH(QString, saved);
        QCOMPARE(SavedTipText(text, lineEnd), saved);
    }

    // Only the first break counts: "a\r\nb\nc\n" is CR LF although most of its lines use LF.
    // Without any break the answer is LF, and a CR with no LF after it counts as CR, even as the
    // last character.
    void TipLineEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LineEnd>("lineEnd");
        QTest::newRow("an empty tip gets LF") << "" << LineEnd::Lf;
        QTest::newRow("a tip without line breaks gets LF") << "one line" << LineEnd::Lf;
        QTest::newRow("the first line decides: CR LF") << "a\r\nb\nc\n" << LineEnd::CrLf;
        QTest::newRow("the first line decides: LF") << "a\nb\r\n" << LineEnd::Lf;
        QTest::newRow("a CR alone") << "a\rb" << LineEnd::Cr;
        QTest::newRow("a CR at the very end") << "a\r" << LineEnd::Cr;
    }
    void TipLineEnd()
    {
        QFETCH(QString, text);
        QFETCH(LineEnd, lineEnd);
        QCOMPARE(::TipLineEnd(text), lineEnd);
    }

    void RoundTripsByteForByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("windows-1252 tip") << QByteArray("caf\xE9 \x80 10\r\n\xABquoted\xBB\r\n");
        QTest::newRow("UTF-8 tip") << QByteArray("caf\xC3\xA9\r\n");
        QTest::newRow("UTF-8 tip with its mark") << QByteArray("\xEF\xBB\xBFx = 1\r\n");
        QTest::newRow("shell script with LF") << QByteArray("#!/bin/sh\nset -e\necho \"$1\"\n");
        QTest::newRow("NUL bytes in the middle") << QByteArray("bin\0ary\0\nx\0y\n", 13);
        QTest::newRow("a mark followed by windows-1252") << QByteArray("\xEF\xBB\xBF\x99\xE9\r\n");
    }
    // Writing straight back with the encoding and line ends that ReadTipFile reported must give
    // the same bytes, whatever the encoding, a byte-order mark or NUL bytes. WritesBack must be
    // true for each row.
    void RoundTripsByteForByte()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("Tip.pas");
        QVERIFY(TestFiles::Write(path, bytes));
        const TipFileRead read = ReadTipFile(path);
        QVERIFY(read.Ok);
        QVERIFY(read.WritesBack);
        const TipFileWrite written = WriteTipFile(path, read.Tip.Text, read.Tip.Encoding, read.LineEnds);
        QVERIFY2(written.Ok, qPrintable(written.Error));
        QCOMPARE(TestFiles::Read(path), bytes);
    }

    // The appended text is not in the encoding the file was read with, so the whole file, the old
    // line included, is expected back as UTF-8. The appended line has no break and gets CR LF from
    // the line ends that were read.
    void LegacyTipWithNewCharactersIsSavedAsUtf8()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Tip.txt");
        QVERIFY(TestFiles::Write(path, "caf\xE9\r\n"));
        const TipFileRead read = ReadTipFile(path);
        QVERIFY(WriteTipFile(path, read.Tip.Text + QString::fromUtf8("Жук"), read.Tip.Encoding, read.LineEnds).Ok);
        QCOMPARE(TestFiles::Read(path), QByteArray("caf\xC3\xA9\r\n\xD0\x96\xD1\x83\xD0\xBA\r\n"));
    }

    void SavingKeepsTheMode_data()
    {
        QTest::addColumn<uint>("mode");
        QTest::newRow("an executable script stays executable") << 0755u;
        QTest::newRow("a tip readable by the group stays so") << 0640u;
        QTest::newRow("a private tip stays private") << 0600u;
    }
    // The file is written first and then given the row's mode with chmod, since a newly written
    // file would carry the umask's mode. The save must leave those bits as they were and still
    // write the new text.
    void SavingKeepsTheMode()
    {
        QFETCH(uint, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath("run.sh");
        QVERIFY(TestFiles::Write(path, "#!/bin/sh\n"));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
        QVERIFY(WriteTipFile(path, u"#!/bin/sh\necho saved\n", TextEncoding::Utf8, LineEnd::Lf).Ok);
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file type bits, so 0755 compares as 0755.
        QCOMPARE(uint(status.st_mode & 07777), mode);
        QCOMPARE(TestFiles::Read(path), QByteArray("#!/bin/sh\necho saved\n"));
    }

    void FailedSaveLeavesTheDiskAsItWas_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the tip's path is a folder") << "Folder.pas";
        QTest::newRow("the tip's folder vanished") << "Gone/Tip.pas";
    }
    // Folder.pas is made a non-empty folder, so the first row's target is a folder, and the second
    // row's parent folder never exists. Either way the save must fail with a message, must not
    // create Gone, and must leave Folder.pas as the only visible entry.
    void FailedSaveLeavesTheDiskAsItWas()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("Folder.pas/inside"));
        const TipFileWrite written = WriteTipFile(dir.filePath(target), u"new text", TextEncoding::Utf8, LineEnd::Lf);
        QVERIFY(!written.Ok);
        QVERIFY(!written.Error.isEmpty());
        QVERIFY(QFileInfo(dir.filePath("Folder.pas")).isDir());
        QVERIFY(!QFileInfo::exists(dir.filePath("Gone")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Folder.pas"});
    }

    void SaveOnAFullDiskKeepsTheTip_data()
    {
        QTest::addColumn<FullDisk::Kind>("disk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("files may not grow") << FullDisk::Kind::FileSizeLimit << "File too large";
        QTest::newRow("a full tmpfs") << FullDisk::Kind::SmallTmpfs << "No space left on device";
    }
    // FullDisk runs the first lambda to write the old tip, then runs the second under the row's
    // condition and hands back what it returned. The four results are, in order: the save's
    // success flag, its error text, the file's bytes afterwards, and the file names in the folder.
    // Hidden names are included, so a leftover temporary file would show.
    void SaveOnAFullDiskKeepsTheTip()
    {
        QFETCH(FullDisk::Kind, disk);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("Tip.sh");
        const QByteArray old("#!/bin/sh\necho the old tip\n");
        // Small enough to stay in the write buffer until the file is flushed.
        const QString text("#!/bin/sh\necho the new and longer tip\n");
        const FullDisk::Run run = FullDisk::RunOnFullDisk(
            disk, dir.path(), [&] { TestFiles::Write(path, old); },
            [&] {
                const TipFileWrite written = WriteTipFile(path, text, TextEncoding::Utf8, LineEnd::Lf);
                return QVariantList{written.Ok, written.Error, TestFiles::Read(path),
                                    QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)};
            });
        // Skipped carries a reason when the full-disk condition cannot be set up here; the test
        // then skips rather than failing.
        if (!run.Skipped.isEmpty())
            QSKIP(qPrintable(run.Skipped));
        QCOMPARE(run.Results.size(), 4);
        QVERIFY2(!run.Results[0].toBool(), "a save that did not reach the disk must not report success");
        // The error must carry the system's reason for the row, for example No space left on
        // device on the full tmpfs.
        QVERIFY2(run.Results[1].toString().contains(reason), qPrintable(run.Results[1].toString()));
        // The old tip must still be whole: the failed save may neither truncate it nor partly
        // replace it.
        QCOMPARE(run.Results[2].toByteArray(), old);
        QStringList files = run.Results[3].toStringList();
        files.removeAll("filler"); // what fills the tmpfs
        QCOMPARE(files, QStringList{"Tip.sh"});
    }

    // A path whose folder does not exist must give Ok false together with a non-empty error.
    void ReadingAMissingFileFails()
    {
        const TipFileRead read = ReadTipFile("/nonexistent/Tip.txt");
        QVERIFY(!read.Ok);
        QVERIFY(!read.Error.isEmpty());
    }

    void FailureText_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("two parts") << "/t/a.txt"
                                   << "No such file";
        QTest::newRow("a name that opens a comment cannot hide the reason") << "/t/a<!--b.txt"
                                                                            << "Permission denied";
        QTest::newRow("a name with a link shows as text") << "/t/<a href=http://x.test>x</a>.txt"
                                                          << "No such file";
        QTest::newRow("an entity in a name stays as typed") << "/t/&lt;.txt"
                                                            << "Disk <full>";
    }
    // Only the format's leading words and a single \r\r are fixed here. The rows check the rich
    // text built from the result: a name holding <!-- must not swallow the reason, and markup in a
    // name must not become a link. An entity must show as typed, so for &lt; the shown text
    // contains &amp;lt;.
    void FailureText()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        MessageTable messages;
        const QString text = FileFailureText(messages, "Can't open: %s", path, reason);
        QVERIFY(text.startsWith("Can't open: "));
        QCOMPARE(text.count("\r\r"), 1);
        // What the error box shows: both parts as text, no link.
        const QString shown = HtmlSubsetToRichText(text);
        QVERIFY2(shown.contains(path.toHtmlEscaped()) && shown.contains(reason.toHtmlEscaped()), qPrintable(shown));
        QVERIFY(!shown.contains("<a "));
    }

    void Opening_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("txtSyntax");
        QTest::addColumn<TipView>("view");
        QTest::addColumn<StylerId>("styler");
        QTest::newRow("Readme.txt, TxtSyntax on") << "/t/Readme.txt" << true << true << TipView::Text << StylerId::Text;
        QTest::newRow("Readme.txt, TxtSyntax off")
            << "/t/Readme.txt" << true << false << TipView::Text << StylerId::None;
        QTest::newRow("Script.pm is Text") << "/t/Script.pm" << true << true << TipView::Text << StylerId::Text;
        QTest::newRow("Photo.JPG is an image") << "/t/Photo.JPG" << true << true << TipView::Image << StylerId::Text;
        QTest::newRow("Logo.png is an image") << "/t/Logo.png" << true << true << TipView::Image << StylerId::Text;
        QTest::newRow("a deleted tip is an empty editor")
            << "/t/Gone.pas" << false << true << TipView::Empty << StylerId::Pascal;
    }
    // Image extensions match in any case (Photo.JPG) and open the image view. A .txt file gets the
    // Text styler only while txtSyntax is on, and a missing .pas still gets the Pascal styler but
    // an empty view.
    void Opening()
    {
        QFETCH(QString, path);
        QFETCH(bool, exists);
        QFETCH(bool, txtSyntax);
        QFETCH(TipView, view);
        QFETCH(StylerId, styler);
        const TipOpening opening = PlanTipOpening(path, exists, txtSyntax);
        QCOMPARE(opening.View, view);
        QCOMPARE(opening.Styler.Id, styler);
    }

    void PathLabel_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("label");
        QTest::newRow("a category reads language, category") << "/a/SNV.Tips/ASP/Server Side/"
                                                             << "ASP, Server Side";
        QTest::newRow("a language reads its name") << "/a/SNV.Tips/C++/"
                                                   << "C++";
        QTest::newRow("a folder outside the tips shows whole") << "/elsewhere/x/"
                                                               << ", elsewhere, x";
        QTest::newRow("at most 1024 characters below the tips folder")
            << "/a/SNV.Tips/" + QString(1100, 'x') + "/" << QString(1024, 'x');
    }
    // Below the tips folder the remaining folders are joined with ", ", so /a/SNV.Tips/ASP/Server
    // Side/ gives ASP, Server Side. A folder elsewhere is split whole, so its leading slash gives
    // an empty first part and a leading comma. The 1100-character folder is cut to its first 1024
    // characters.
    void PathLabel()
    {
        QFETCH(QString, folder);
        QFETCH(QString, label);
        QCOMPARE(PathLabelText(folder, "/a/SNV.Tips/"), label);
    }

    // The title is what comes before <!--; a caption without it comes back unchanged.
    void TitleIsTheCaptionBeforeItsHiddenPart()
    {
        QCOMPARE(TitleFromCaption("Printing routine<!--/a/SNV.Tips/ASP/x.asp-->"), QString("Printing routine"));
        QCOMPARE(TitleFromCaption("No hidden part"), QString("No hidden part"));
    }

    void FitTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("labelWidth");
        QTest::addColumn<QString>("shown");
        // Each character is 10 pixels wide.
        QTest::newRow("a title that fits stays whole") << "abcdef" << 150 << "abcdef";
        QTest::newRow("exactly fitting stays whole") << "abcdef" << 100 << "abcdef";
        QTest::newRow("too long loses its end") << "abcdefghij" << 100 << "abcde...";
        QTest::newRow("a label narrower than the margin shows only dots") << "abc" << 30 << "...";
    }
    // The width function charges 10 pixels per character, so abcdef is 60 pixels. The 100-pixel
    // row, which its name calls exactly fitting, therefore leaves 40 pixels over. A 30-pixel label
    // is narrower than that margin and shows only the dots.
    void FitTitle()
    {
        QFETCH(QString, title);
        QFETCH(int, labelWidth);
        QFETCH(QString, shown);
        QCOMPARE(::FitTitle(title, labelWidth, [](QStringView text) { return int(text.size()) * 10; }), shown);
    }
};

// Nothing here needs a window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TipFileTest)
#include "TipFileTest.moc"
