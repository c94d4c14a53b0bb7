/*
 * Drives OpenTipInViews, the image viewer, the tip editor and the find/replace dialog against real
 * files in a temporary folder. Opening picks the editor or the viewer for each path and sets the
 * styler. Read-only cases are reported through a notice, and saving the same tip later fails with
 * that same text. Several tests create files from raw bytes with POSIX calls, so that names that
 * are not UTF-8, permissions, pipes and folders can be set up and checked after a save. The find
 * tests answer prompts through ScriptedPrompts and inspect the task dialogs it records instead of
 * showing them.
 */
#include "viewer/widgets/TipViews.h"

#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "archive/FileNames.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/FindReplaceDialog.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipLexer.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(StylerId)

namespace {

using TestFiles::ReadRaw;
using TestFiles::WriteRaw;

// The names in a folder, counted through their bytes.
int CountEntries(const QByteArray &folder)
{
    // Returns -1 when the folder cannot be listed, so a comparison against a real count then
    // fails.
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return -1;
    int count = 0;
    while (const dirent *entry = ::readdir(listing))
        count += qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0;
    ::closedir(listing);
    return count;
}

// Encodes a PNG in memory so that WriteRaw can place it under a byte-level name that QImage::save
// could not be given.
QByteArray PictureBytes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Two names that Qt's own decoding makes one: invalid bytes, and the replacement characters they decode to.
const QByteArray RawName("bad\xff\xfe");
const QByteArray LookalikeName("bad\xef\xbf\xbd\xef\xbf\xbd");

} // namespace

class TipViewsTest final : public QObject
{
    Q_OBJECT

private:
    // Left without translations, so every notice and prompt the tests compare is English.
    MessageTable m_messages;
    QTemporaryDir m_dir;
    // Incremented by data-driven tests so that each row works in its own folder or file name.
    int m_folders = 0;

    // Returns an empty path when saving fails, which the callers check before opening.
    QString Picture(const QString &name, const char *format, QSize size = QSize(40, 20))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = m_dir.filePath(name);
        return image.save(path, format) ? path : QString();
    }

private slots:
    void OpeningText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("txtSyntax");
        QTest::addColumn<StylerId>("styler");
        QTest::addColumn<bool>("plainText");
        // The .txt and .pm rows differ only in whether TxtSyntax turns on the Text styler; a .pm
        // file is not given a Perl styler.
        QTest::newRow("Readme.txt with TxtSyntax on") << "Readme.txt" << true << StylerId::Text << true;
        QTest::newRow("Readme.txt with TxtSyntax off") << "Readme.txt" << false << StylerId::None << true;
        QTest::newRow("Script.pm is Text, not Perl") << "Script.pm" << true << StylerId::Text << true;
        // The upper-case extension still selects Pascal, and such a tip is not plain text even
        // with TxtSyntax off.
        QTest::newRow("Unit.PAS is Pascal") << "Unit.PAS" << false << StylerId::Pascal << false;
    }
    void OpeningText()
    {
        QFETCH(QString, name);
        QFETCH(bool, txtSyntax);
        QFETCH(StylerId, styler);
        QFETCH(bool, plainText);
        const QString path = m_dir.filePath(name);
        QVERIFY(TestFiles::Write(path, ";; note 12\r\n"));
        TipEditor editor(m_messages);
        ImageViewer viewer;
        // The viewer is shown first so that the hidden check below proves that opening a text tip
        // hides it.
        viewer.show();
        const OpenedTip opened = OpenTipInViews(editor, viewer, path, txtSyntax);
        QCOMPARE(opened.PlainTextTip, plainText);
        QVERIFY(!opened.IsImage);
        QVERIFY(viewer.isHidden());
        QCOMPARE(editor.CurrentStyler(), styler);
        QCOMPARE(editor.text(), QString(";; note 12\r\n"));
        QVERIFY(!editor.IsEdited());
        QVERIFY(!editor.isReadOnly());
    }

    void TipThatSavingWouldChangeOpensReadOnlyWithANotice()
    {
        const QString cut = m_dir.filePath("Cut.txt");
        // Cut.txt holds the bytes of Whole.txt plus one more byte; under Shift_JIS only the first
        // opens read-only.
        QVERIFY(TestFiles::Write(cut, "\x82\xA0\x82"));
        const QString whole = m_dir.filePath("Whole.txt");
        QVERIFY(TestFiles::Write(whole, "\x82\xA0"));
        TipEditor editor(m_messages);
        editor.SetLegacyCodePage("Shift_JIS");
        ImageViewer viewer;
        const OpenedTip opened = OpenTipInViews(editor, viewer, cut, true);
        QVERIFY(editor.isReadOnly());
        // The notice starts with the path and two carriage returns, followed by the reason.
        QVERIFY2(opened.Notice.startsWith("Opened read-only: " + cut + "\r\r"), qPrintable(opened.Notice));
        // Opening a tip that can be saved unchanged clears both the notice and the read-only state
        // left by the previous tip.
        QVERIFY(OpenTipInViews(editor, viewer, whole, true).Notice.isEmpty());
        QVERIFY(!editor.isReadOnly());
    }

    void TipsWhoseNamesDecodeAlikeStayTwoFiles_data()
    {
        QTest::addColumn<QByteArray>("opened");
        QTest::addColumn<QByteArray>("other");
        QTest::newRow("the name with bytes that are not UTF-8") << RawName << LookalikeName;
        QTest::newRow("the name with the replacement characters") << LookalikeName << RawName;
    }
    void TipsWhoseNamesDecodeAlikeStayTwoFiles()
    {
        QFETCH(QByteArray, opened);
        QFETCH(QByteArray, other);
        // Each row gets a fresh numbered folder as raw bytes ending in a slash, so names can be
        // appended byte for byte.
        const QByteArray folder = QFile::encodeName(m_dir.filePath(QString::number(++m_folders))) + '/';
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        // QTemporaryDir cannot remove names that are not UTF-8.
        const auto removeFiles = qScopeGuard([&] {
            for (const QByteArray &name : {opened, other}) {
                ::unlink((folder + name + ".txt").constData());
                ::unlink((folder + name + ".png").constData());
            }
        });
        for (const QByteArray &name : {opened, other}) {
            QVERIFY(WriteRaw(folder + name + ".txt", name.toHex() + "\n"));
            // Only the opened name's picture is 40 by 20, so the viewer size checked later shows
            // which of the two PNG files was loaded.
            QVERIFY(WriteRaw(folder + name + ".png", PictureBytes(name == opened ? QSize(40, 20) : QSize(8, 8))));
        }
        // An unusual mode that the save must keep on the file it replaces.
        QCOMPARE(::chmod((folder + opened + ".txt").constData(), 0750), 0);
        // The editor gets a QString path, so opening and saving must map it back to exactly these
        // bytes and not to the lookalike name.
        const QString path = DecodeFileName(folder + opened + ".txt");
        TipEditor editor(m_messages);
        ImageViewer viewer;

        const OpenedTip tip = OpenTipInViews(editor, viewer, path, true);
        QVERIFY2(tip.Notice.isEmpty(), qPrintable(tip.Notice));
        QCOMPARE(editor.DocumentBytes(), opened.toHex() + "\n");
        QVERIFY(!editor.isReadOnly());
        // Rewriting the lookalike file with a different length must not be reported as a change to
        // the opened tip.
        QVERIFY(WriteRaw(folder + other + ".txt", "changed by another program, longer\n"));
        QVERIFY(!editor.ChangedOnDisk(path));
        editor.insert("saved ");
        const TipFileWrite written = editor.SaveTip(path);
        QVERIFY2(written.Ok, qPrintable(written.Error));
        // The save lands on the opened name, and the lookalike file keeps what the other write put
        // there.
        QCOMPARE(ReadRaw(folder + opened + ".txt"), "saved " + opened.toHex() + "\n");
        QCOMPARE(ReadRaw(folder + other + ".txt"), QByteArray("changed by another program, longer\n"));
        struct stat status = {};
        QCOMPARE(::stat((folder + opened + ".txt").constData(), &status), 0);
        // Mode bits 0750 survive the save.
        QCOMPARE(status.st_mode & 07777, 0750u);
        QVERIFY(!editor.ChangedOnDisk(path));
        // Only this write touches the opened file, so ChangedOnDisk now reports it.
        QVERIFY(WriteRaw(folder + opened + ".txt", "changed by another program\n"));
        QVERIFY(editor.ChangedOnDisk(path));

        const OpenedTip picture = OpenTipInViews(editor, viewer, DecodeFileName(folder + opened + ".png"), true);
        QVERIFY2(picture.ImageError.isEmpty(), qPrintable(picture.ImageError));
        QCOMPARE(viewer.ImageSize(), QSize(40, 20));
        // Two names times two extensions make four; the save left no temporary or backup file
        // behind.
        QCOMPARE(CountEntries(folder), 4); // nothing else was written into the folder
    }

    void TipThatCannotBeReadOpensReadOnlyWithANotice_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // Each reason is a substring the notice must contain; the read-error row uses an empty
        // one, which any notice contains.
        QTest::newRow("no read permission") << "mode 000"
                                            << "Permission denied";
        QTest::newRow("a read error") << "read error"
                                      << "";
        QTest::newRow("a folder in the tip's place") << "folder"
                                                     << "Is a directory";
        QTest::newRow("a named pipe in the tip's place: never opened, never replaced") << "pipe"
                                                                                       << "not supported";
    }
    void TipThatCannotBeReadOpensReadOnlyWithANotice()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // A new file name per row so the modes, folders and pipes of earlier rows do not
        // interfere.
        QString path = m_dir.filePath("Unreadable-" + QString::number(++m_folders) + ".txt");
        const QByteArray bytes = QFile::encodeName(path);
        if (kind == "mode 000") {
            // Root can read a mode 000 file, so the read-only case could not arise.
            if (::geteuid() == 0)
                QSKIP("permissions do not stop root from reading");
            QVERIFY(TestFiles::Write(path, "secret\n"));
            // The file keeps its 7 bytes "secret\n", which the size check after the failed save
            // relies on.
            QCOMPARE(::chmod(bytes.constData(), 0), 0);
        } else if (kind == "read error") {
            path = "/proc/self/mem"; // opens, but reading at its start fails
            if (!QFileInfo(path).isFile())
                QSKIP("no /proc here");
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path + "/inside"));
        } else {
            // A named pipe must not be opened for reading, which could block, nor replaced by a
            // save.
            QCOMPARE(::mkfifo(bytes.constData(), 0644), 0);
        }
        TipEditor editor(m_messages);
        ImageViewer viewer;
        const OpenedTip opened = OpenTipInViews(editor, viewer, path, true);
        const QString head = "Opened read-only: " + path + "\r\r";
        // Besides the head, the notice must carry some reason text.
        QVERIFY2(opened.Notice.startsWith(head) && opened.Notice.size() > head.size(), qPrintable(opened.Notice));
        QVERIFY2(opened.Notice.contains(reason), qPrintable(opened.Notice));
        QVERIFY(editor.isReadOnly());
        QVERIFY(editor.KeptUnchanged());
        QVERIFY(editor.text().isEmpty());
        // An empty key context lets the typed key reach the editor, so the next check shows that a
        // read-only tip ignores typing.
        editor.SetKeyContextSource([] { return KeyContext{}; });
        QTest::keyClicks(&editor, "x");
        QVERIFY(!editor.IsEdited());
        const TipFileWrite written = editor.SaveTip(path);
        QVERIFY(!written.Ok);
        // Saving is refused with the same notice that opening gave, and the checks below confirm
        // that the file, folder or pipe is still there untouched.
        QCOMPARE(written.Error, opened.Notice);
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        if (kind == "mode 000")
            QCOMPARE(qint64(status.st_size), qint64(7));
        if (kind == "folder")
            QVERIFY(S_ISDIR(status.st_mode));
        if (kind == "pipe")
            QVERIFY(S_ISFIFO(status.st_mode));

        // The next tip that can be read is writable again.
        const QString readable = m_dir.filePath("Readable.txt");
        QVERIFY(TestFiles::Write(readable, "text"));
        QVERIFY(OpenTipInViews(editor, viewer, readable, true).Notice.isEmpty());
        QVERIFY(!editor.isReadOnly());
    }

    void ReadOnlyNoticesAreTranslated()
    {
        MessageTable messages;
        // Setting entry 1 puts a language file in force, so entries 107 and 108 replace the
        // English notice texts.
        messages.SetTranslation(1, "ZOR");
        messages.SetTranslation(107, "Schreibgeschützt geöffnet: %s");
        messages.SetTranslation(108, "Die Kodierung lässt sich nicht zurückschreiben.");
        const QString cut = m_dir.filePath("Cut-translated.txt");
        QVERIFY(TestFiles::Write(cut, "\x82\xA0\x82"));
        const QString folder = m_dir.filePath("Folder-translated.txt");
        QVERIFY(QDir().mkpath(folder));
        TipEditor editor(messages);
        editor.SetLegacyCodePage("Shift_JIS");
        ImageViewer viewer;
        // The path fills the %s of entry 107, and entry 108 is the reason after the two carriage
        // returns.
        QCOMPARE(OpenTipInViews(editor, viewer, cut, true).Notice,
                 "Schreibgeschützt geöffnet: " + cut + "\r\rDie Kodierung lässt sich nicht zurückschreiben.");
        QVERIFY(OpenTipInViews(editor, viewer, folder, true).Notice.startsWith("Schreibgeschützt geöffnet: " + folder));
    }

    void OpeningImages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("Photo.JPG") << "Photo.JPG" << QByteArray("JPG");
        QTest::newRow("Logo.png") << "Logo.png" << QByteArray("PNG");
        // A PNG saved under a .gif name still opens in the viewer with its real size.
        QTest::newRow("a PNG named .gif still shows") << "Wrong.gif" << QByteArray("PNG");
    }
    void OpeningImages()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const QString path = Picture(name, format.constData());
        QVERIFY(!path.isEmpty());
        TipEditor editor(m_messages);
        // Text left from an earlier tip must be cleared when a picture opens.
        editor.setText("stale text of the previous tip");
        ImageViewer viewer;
        const OpenedTip opened = OpenTipInViews(editor, viewer, path, true);
        QVERIFY(opened.IsImage);
        QVERIFY(opened.ImageError.isEmpty());
        QVERIFY(!viewer.isHidden());
        QCOMPARE(viewer.ImageSize(), QSize(40, 20));
        // The editor under the picture can hold nothing that Ctrl+S could write over the image.
        QVERIFY(editor.text().isEmpty());
        QVERIFY(editor.isReadOnly());
        const QString textPath = m_dir.filePath("After.txt");
        QVERIFY(TestFiles::Write(textPath, "text"));
        // Opening a text tip afterwards makes the editor writable again and drops the picture from
        // the viewer.
        OpenTipInViews(editor, viewer, textPath, true);
        QVERIFY(!editor.isReadOnly());
        QVERIFY(!viewer.HasImage());
    }

    void UnreadableImageEmptiesTheViewer()
    {
        const QString good = Picture("Good.bmp", "BMP");
        const QString metafile = m_dir.filePath("Drawing.wmf");
        // Six bytes under a .wmf name that the viewer fails to show.
        QVERIFY(TestFiles::Write(metafile, QByteArray("\xD7\xCD\xC6\x9A\0\0", 6)));
        TipEditor editor(m_messages);
        ImageViewer viewer;
        // The viewer starts with a good picture, so the check below shows that a failed load
        // empties it.
        QVERIFY(viewer.LoadImageFile(good));
        const OpenedTip opened = OpenTipInViews(editor, viewer, metafile, true);
        QVERIFY(opened.IsImage);
        QVERIFY(!opened.ImageError.isEmpty());
        QVERIFY(!viewer.HasImage());
        // The viewer shows the same error text that OpenTipInViews returns.
        QCOMPARE(viewer.ErrorText(), opened.ImageError);
    }

    void DeletedTipEmptiesTheEditor()
    {
        TipEditor editor(m_messages);
        editor.setText("old");
        ImageViewer viewer;
        viewer.show();
        // A missing file still opens as text: the old content is cleared, the viewer is hidden and
        // the styler follows the .pas extension.
        const OpenedTip opened = OpenTipInViews(editor, viewer, m_dir.filePath("Gone.pas"), true);
        QVERIFY(!opened.IsImage);
        QVERIFY(opened.ImageError.isEmpty());
        QVERIFY(editor.text().isEmpty());
        QVERIFY(viewer.isHidden());
        QCOMPARE(editor.CurrentStyler(), StylerId::Pascal);
    }

    void ImageIsScaledDownToFitButNeverUp()
    {
        ImageViewer viewer;
        viewer.resize(100, 100);
        QVERIFY(viewer.LoadImageFile(Picture("Wide.png", "PNG", QSize(400, 100))));
        // 400 by 100 scaled to fit 100 by 100 gives 100 by 25, centred at (100 - 25) / 2 = 37.5,
        // truncated to 37.
        QCOMPARE(viewer.ImageRect(), QRect(0, 37, 100, 25));
        QVERIFY(viewer.LoadImageFile(Picture("Small.png", "PNG", QSize(20, 10))));
        // 20 by 10 is smaller than the viewer, so it stays unscaled and is centred at (100 - 20) /
        // 2 = 40 and (100 - 10) / 2 = 45.
        QCOMPARE(viewer.ImageRect(), QRect(40, 45, 20, 10));
        TipEditor editor(m_messages);
        EditorLook look;
        look.Background = Qt::black;
        ApplyEditorColours(editor, viewer, look);
        QCOMPARE(viewer.BackgroundColour(), QColor(Qt::black));
        // One call sets both the viewer background and the lexer paper of style 0.
        QCOMPARE(editor.Lexer().paper(0), QColor(Qt::black));
        viewer.Clear();
        // After Clear the viewer reports an empty image rectangle.
        QVERIFY(viewer.ImageRect().isEmpty());
    }

    void FindIgnoresCaseOfEveryScript()
    {
        TipEditor editor(m_messages);
        editor.setText("Été\r\nun été chaud\r\n");
        ScriptedPrompts prompts;
        FindReplaceDialog find(FindReplaceDialog::Mode::Find, editor, prompts, m_messages);
        find.SetSearchText("ÉTÉ");
        QVERIFY(find.FindNext());
        QCOMPARE(editor.selectedText(), QString("Été"));
        QVERIFY(find.FindNext());
        QCOMPARE(editor.selectedText(), QString("été"));
        int line = -1;
        int index = -1;
        editor.getCursorPosition(&line, &index);
        QCOMPARE(line, 1);
        find.SetSearchText("ÉTÉS");
        // A failed search records exactly one Information task dialog and leaves the earlier
        // selection in place.
        QVERIFY(!find.FindNext());
        QCOMPARE(prompts.TaskDialogs.size(), std::size_t(1));
        QCOMPARE(prompts.TaskDialogs[0].Icon, TaskDialogIcon::Information);
        QCOMPARE(prompts.TaskDialogs[0].Content,
                 QString("Finished searching the document. The search item was not found."));
        QCOMPARE(editor.selectedText(), QString("été")); // nothing changes when nothing is found
        find.SetSearchText("ÉTÉ");
        find.SetOptions({false, false, true});
        QVERIFY(find.FindNext());
        QCOMPARE(editor.selectedText(), QString("Été"));
    }

    void NotFoundTextIsAFormatOfTheSearchText()
    {
        MessageTable messages;
        messages.SetTranslation(1, "ZOR");
        // The search text fills the %s of entry 86 in the not-found message.
        messages.SetTranslation(86, "«%s» nicht gefunden");
        TipEditor editor(messages);
        editor.setText("abc");
        ScriptedPrompts prompts;
        FindReplaceDialog replace(FindReplaceDialog::Mode::Replace, editor, prompts, messages);
        replace.SetSearchText("xyz");
        // Replace All returns its count, 0 here, and still reports that nothing was found.
        QCOMPARE(replace.ReplaceAll(), 0);
        QCOMPARE(prompts.TaskDialogs.size(), std::size_t(1));
        QCOMPARE(prompts.TaskDialogs[0].Content, QString("«xyz» nicht gefunden"));
    }

    void ReplaceAllIsOneUndoStep()
    {
        TipEditor editor(m_messages);
        editor.setText("Жук жук ЖУКИ\r\nжук");
        editor.MarkUnchanged();
        ScriptedPrompts prompts;
        FindReplaceDialog replace(FindReplaceDialog::Mode::Replace, editor, prompts, m_messages);
        replace.SetSearchText("жук");
        replace.SetReplacementText("bug");
        replace.SetOptions({false, true, false});
        // Жук and both жук are replaced, while ЖУКИ, which only starts with the search text, is
        // left as it is under these options.
        QCOMPARE(replace.ReplaceAll(), 3);
        QCOMPARE(editor.text(), QString("bug bug ЖУКИ\r\nbug"));
        // Replace All that finds matches shows no dialog.
        QVERIFY(prompts.TaskDialogs.empty());
        editor.undo();
        QCOMPARE(editor.text(), QString("Жук жук ЖУКИ\r\nжук"));
        // One undo restores every replacement, and nothing older is left on the undo stack.
        QVERIFY(!editor.isUndoAvailable());
    }

    void ReplaceReplacesTheMatchThenFindsTheNext()
    {
        TipEditor editor(m_messages);
        editor.setText("a1 a2 a3");
        ScriptedPrompts prompts;
        FindReplaceDialog replace(FindReplaceDialog::Mode::Replace, editor, prompts, m_messages);
        replace.SetSearchText("A");
        replace.SetReplacementText("bé");
        // With nothing selected, the first call only selects the case-insensitive match "a" and
        // changes no text.
        QVERIFY(replace.ReplaceOne()); // nothing selected yet: finds the first
        QCOMPARE(editor.text(), QString("a1 a2 a3"));
        // The second call replaces the selected match and then selects the next "a".
        QVERIFY(replace.ReplaceOne());
        QCOMPARE(editor.text(), QString("bé1 a2 a3"));
        QCOMPARE(editor.selectedText(), QString("a"));
    }

    void OpeningTakesTheSelectionAndClearsIt()
    {
        TipEditor editor(m_messages);
        editor.setText("alpha beta");
        ScriptedPrompts prompts;
        FindReplaceDialog replace(FindReplaceDialog::Mode::Replace, editor, prompts, m_messages);
        replace.SetReplacementText("kept");
        editor.setSelection(0, 6, 0, 10);
        replace.Open();
        QVERIFY(replace.isVisible());
        QVERIFY(!replace.isModal());
        // Opening copies the selection into the search text, keeps the replacement text and clears
        // the editor selection.
        QCOMPARE(replace.SearchText(), QString("beta"));
        QCOMPARE(replace.ReplacementText(), QString("kept"));
        QVERIFY(!editor.hasSelectedText());
        replace.hide();
        // With no selection, the search text from the previous opening stays.
        replace.Open(); // no selection: the previous search text stays
        QCOMPARE(replace.SearchText(), QString("beta"));
        QCOMPARE(replace.objectName(), QString("ReplaceDialog"));
    }

    void FindButtonsWaitForASearchText()
    {
        TipEditor editor(m_messages);
        ScriptedPrompts prompts;
        FindReplaceDialog find(FindReplaceDialog::Mode::Find, editor, prompts, m_messages);
        auto *findNext = find.findChild<QPushButton *>("B_FindNext");
        QVERIFY(findNext);
        // Find Next stays disabled while the search field is empty and turns on once it has text.
        QVERIFY(!findNext->isEnabled());
        find.findChild<QLineEdit *>("E_Find")->setText("x");
        QVERIFY(findNext->isEnabled());
        // A dialog in Find mode has no Replace All button.
        QVERIFY(!find.findChild<QPushButton *>("B_ReplaceAll"));
    }
};

// Unlike the status test, these tests create widgets, so they need a full application.
QTEST_MAIN(TipViewsTest)
#include "TipViewsTest.moc"
