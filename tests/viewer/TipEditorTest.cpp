/*
 * Drives TipEditor, the Scintilla-based editor for one tip file, through loading, editing, saving,
 * reloading and key handling. The tests check the bytes on disk, the edited state, the change
 * markers and the read-only state. Each test builds its own editor on the shared MessageTable and
 * writes its tip files into one temporary folder through Tip. Most tests follow the same order:
 * LoadTip, then edits made with Type or simulated keys, then SaveTip or UndoAllChanges, whose
 * TipFileWrite result carries Ok and an Error text. The styling and colour tests read the lexer's
 * styles directly.
 */
#include "viewer/widgets/TipEditor.h"

#include "TestFiles.h"
#include "archive/ArchiveBounds.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/ChangeMarkers.h"
#include "viewer/widgets/EditorActions.h"
#include "viewer/widgets/TipLexer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Lets KeyCommand be a data column and be read back from the arguments of the CommandRequested
// signal.
Q_DECLARE_METATYPE(KeyCommand)

class TipEditorTest final : public QObject
{
    Q_OBJECT

private:
    MessageTable m_messages;
    // One temporary folder serves the whole test object. Every tip file and archive folder below
    // is made inside it and removed with it.
    QTemporaryDir m_dir;

    QString Tip(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        TestFiles::Write(path, bytes);
        // Returns the full path so the test can load, save and inspect the same file.
        return path;
    }

    // The bytes of a literal, NUL bytes included.
    template <qsizetype N> static QByteArray Bytes(const char (&text)[N]) { return QByteArray(text, N - 1); }

    static void Type(TipEditor &editor, const QString &text)
    {
        editor.insert(text); // an edit like typing: one undo step, change marks
    }

    static int StyleAt(TipEditor &editor, int position)
    {
        // Styling may lag behind the text, so the whole document (0 to -1, the end) is styled
        // before a style is read.
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        return int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
    }

private slots:
    // Runs before each test, so the clipboard check in UndoRedoKeys can only see what that test
    // copied.
    void init() { QApplication::clipboard()->clear(); }

    void LoadingIsNoEdit()
    {
        TipEditor editor(m_messages);
        QSignalSpy changes(&editor, &QsciScintilla::textChanged);
        QVERIFY(editor.LoadTip(Tip("Load.pas", "begin\r\n  x;\r\nend.\r\n")));
        // The CR LF line breaks must come back unchanged in the editor text.
        QCOMPARE(editor.text(), QString("begin\r\n  x;\r\nend.\r\n"));
        QVERIFY(!changes.isEmpty()); // loading fires the change signal; the window resets its flags after it
        QVERIFY(!editor.IsEdited());
        QVERIFY(editor.Markers().MarkedLines().isEmpty());
        // Loading leaves nothing to undo, so Ctrl+Z cannot take the editor back to an empty text.
        QVERIFY(!editor.Actions().Undo()->isEnabled());
        int line = -1;
        int index = -1;
        editor.getCursorPosition(&line, &index);
        QCOMPARE(line, 0);
        QCOMPARE(index, 0);
    }

    void TabsAreKept()
    {
        TipEditor editor(m_messages);
        const QString path = Tip("Makefile", "all:\r\n\tmake it\r\n");
        QVERIFY(editor.LoadTip(path));
        // The inserted text lands at the cursor, which loading put at the start.
        Type(editor, "# ");
        QVERIFY(editor.SaveTip(path).Ok);
        // The tab inside the second line survives the save as a tab.
        QCOMPARE(TestFiles::Read(path), QByteArray("# all:\r\n\tmake it\r\n"));
    }

    void SaveWritesTheTipFormatAndClearsTheEditedState()
    {
        TipEditor editor(m_messages);
        const QString path = Tip("Save.txt", "one  \ntwo\t\nthree");
        QVERIFY(editor.LoadTip(path));
        editor.setCursorPosition(1, 0);
        Type(editor, "2 ");
        QVERIFY(editor.IsEdited());
        QCOMPARE(editor.Markers().MarkedLines(), QList<int>{1});
        const TipFileWrite written = editor.SaveTip(path);
        QVERIFY2(written.Ok, qPrintable(written.Error));
        // The test expects trailing blanks to be dropped from every line, edited or not, and a
        // final line break to be added after "three".
        QCOMPARE(TestFiles::Read(path), QByteArray("one\n2 two\nthree\n"));
        QVERIFY(!editor.IsEdited());
        QVERIFY(!editor.CurrentTipStatus().Edited);
        QVERIFY(editor.Markers().MarkedLines().isEmpty());
    }

    void UndoGoesOnPastASaveAndTheEditedStateFollowsTheSavedText()
    {
        TipEditor editor(m_messages);
        const QString path = Tip("Undo.txt", "one\n");
        QVERIFY(editor.LoadTip(path));
        Type(editor, "a");
        QVERIFY(editor.SaveTip(path).Ok);
        Type(editor, "b");
        QVERIFY(editor.SaveTip(path).Ok);
        // Both inserts went in at the start: "a" first, then "b".
        QCOMPARE(editor.text(), QString("baone\n"));
        QVERIFY(editor.Actions().Undo()->isEnabled());

        QSignalSpy status(&editor, &TipEditor::TipStatusChanged);
        // Undo reaches back past the last save, to the text of the first save.
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.text(), QString("aone\n"));
        QVERIFY(editor.IsEdited()); // no longer the saved text
        QVERIFY(editor.CurrentTipStatus().Edited);
        QVERIFY(!status.isEmpty());
        QCOMPARE(editor.Markers().MarkedLines(), QList<int>{0});
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.text(), QString("one\n"));
        QVERIFY(!editor.isUndoAvailable()); // the history starts where the tip was loaded
        QVERIFY(editor.IsEdited());

        QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
        // The first redo gives back "aone", which is still not the saved text.
        QVERIFY(editor.IsEdited());
        QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor.text(), QString("baone\n"));
        QVERIFY(!editor.IsEdited()); // back at the text on disk
        QVERIFY(!editor.CurrentTipStatus().Edited);
    }

    void Windows1252TipRoundTripsByteForByte()
    {
        // These bytes are not valid UTF-8. The test expects them to be decoded through the legacy
        // code page and written back byte for byte.
        const QByteArray bytes("caf\xE9 \x80\r\n\xABx\xBB\r\n");
        TipEditor editor(m_messages);
        const QString path = Tip("Legacy.pas", bytes);
        QVERIFY(editor.LoadTip(path));
        QCOMPARE(editor.text(), QString("café €\r\n«x»\r\n"));
        QCOMPARE(editor.LoadedEncoding(), TextEncoding::Legacy);
        QVERIFY(editor.SaveTip(path).Ok);
        QCOMPARE(TestFiles::Read(path), bytes);
    }

    void UneditedBytesSurviveAnEditElsewhere_data()
    {
        QTest::addColumn<QByteArray>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        // Each row's second line is "x = 1". The test types "2" after it and expects only those
        // bytes to change, with the NUL bytes, byte order marks and other bytes around them kept.
        QTest::newRow("UTF-8") << QByteArray("windows-1252") << Bytes("bin\0ary\0\r\nx = 1\r\n\0\0end\r\n")
                               << Bytes("bin\0ary\0\r\nx = 12\r\n\0\0end\r\n");
        QTest::newRow("windows-1252") << QByteArray("windows-1252") << Bytes("caf\xE9\0\r\nx = 1\r\n\0\xFF\r\n")
                                      << Bytes("caf\xE9\0\r\nx = 12\r\n\0\xFF\r\n");
        QTest::newRow("UTF-16") << QByteArray("windows-1252") << Bytes("\xFF\xFEN\0\0\0\n\0x\0 \0=\0 \0001\0\n\0")
                                << Bytes("\xFF\xFEN\0\0\0\n\0x\0 \0=\0 \0001\0002\0\n\0");
        QTest::newRow("a second UTF-8 mark is text that stays") << QByteArray("windows-1252")
                                                                << Bytes("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                         "a\r\nx = 1\r\n")
                                                                << Bytes("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                         "a\r\nx = 12\r\n");
        QTest::newRow("a second UTF-16 mark is text that stays")
            << QByteArray("windows-1252") << Bytes("\xFF\xFE\xFF\xFEN\0\n\0x\0 \0=\0 \0001\0\n\0")
            << Bytes("\xFF\xFE\xFF\xFEN\0\n\0x\0 \0=\0 \0001\0002\0\n\0");
    }
    void UneditedBytesSurviveAnEditElsewhere()
    {
        QFETCH(QByteArray, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        TipEditor editor(m_messages);
        editor.SetLegacyCodePage(codePage);
        const QString path = Tip("Binary.dat", bytes);
        QVERIFY(editor.LoadTip(path));
        // These files stay editable, whereas KeptUnchanged would mean read-only.
        QVERIFY(!editor.KeptUnchanged());
        editor.setCursorPosition(1, 5);
        Type(editor, "2");
        const TipFileWrite written = editor.SaveTip(path);
        QVERIFY2(written.Ok, qPrintable(written.Error));
        QCOMPARE(TestFiles::Read(path), saved);
    }

    void NewLinesTakeTheTipsLineBreak_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("a shell script stays LF")
            << QByteArray("#!/bin/sh\necho a\n") << QByteArray("\n#!/bin/sh\necho a\n");
        QTest::newRow("a CR LF tip stays CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("\r\na\r\nb\r\n");
        // With no break to copy, LF is used, and the save also ends the last line.
        QTest::newRow("a tip without line breaks gets LF") << QByteArray("one") << QByteArray("\none\n");
        QTest::newRow("a new, empty tip gets LF") << QByteArray() << QByteArray("\n");
    }
    void NewLinesTakeTheTipsLineBreak()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        TipEditor editor(m_messages);
        // The editor asks this source for the context of a key press, as EditorKeys shows, and a
        // default context is given here.
        editor.SetKeyContextSource([] { return KeyContext{}; });
        const QString path = Tip("Lines.sh", bytes);
        QVERIFY(editor.LoadTip(path));
        QTest::keyClick(&editor, Qt::Key_Return);
        QVERIFY(editor.IsEdited());
        QVERIFY(editor.SaveTip(path).Ok);
        QCOMPARE(TestFiles::Read(path), saved);
    }

    void TipThatCannotBeWrittenBackIsReadOnly()
    {
        TipEditor editor(m_messages);
        editor.SetLegacyCodePage("Shift_JIS");
        // These are Shift_JIS bytes whose last character is cut in half, so the text cannot be
        // written back as the same bytes.
        const QByteArray bytes("\x82\xA0 cut in half: \x82");
        const QString path = Tip("Cut.txt", bytes);
        QVERIFY(editor.LoadTip(path));
        QVERIFY(editor.KeptUnchanged());
        QVERIFY(editor.isReadOnly());
        // Typing into the read-only editor changes nothing.
        QTest::keyClicks(&editor, "x");
        QVERIFY(!editor.IsEdited());
        const TipFileWrite written = editor.SaveTip(path);
        QVERIFY(!written.Ok);
        // The error text starts with the read-only notice: a heading, the path and two CR.
        QVERIFY2(written.Error.startsWith("Opened read-only: " + path + "\r\r"), qPrintable(written.Error));
        QCOMPARE(TestFiles::Read(path), bytes);

        // A later load of a file that decodes whole lifts the read-only state, so read-only is
        // decided for each load.
        QVERIFY(editor.LoadTip(Tip("Whole.txt", "\x82\xA0\n")));
        QVERIFY(!editor.KeptUnchanged());
        QVERIFY(!editor.isReadOnly());
    }

    // A tip that is a link out of the archive (a synced remote's, another program's) opens read-only: nothing is
    // typed that could never be saved. A link that stays inside the archive is edited as any tip.
    void ALinkOutOfTheArchiveOpensReadOnly()
    {
        const QString root = m_dir.filePath(QStringLiteral("Tips/"));
        QVERIFY(QDir().mkpath(root + "L/C"));
        GuardArchiveFolder(root);
        const QString outside = Tip("outside.txt", "outside\n");
        // Out.txt is a link to a file in the temporary folder, outside root.
        QVERIFY(QFile::link(outside, root + "L/C/Out.txt"));
        // The link is made before its target In.txt exists, and the target is written next.
        QVERIFY(QFile::link(root + "L/C/In.txt", root + "L/C/InLink.txt"));
        TestFiles::Write(root + "L/C/In.txt", "inside\n");

        TipEditor editor(m_messages);
        QVERIFY(editor.LoadTip(root + "L/C/Out.txt"));
        QVERIFY(editor.isReadOnly() && editor.KeptUnchanged());
        QCOMPARE(editor.text(), QStringLiteral("outside\n"));
        // The notice for that tip names OutsideArchiveReason.
        QVERIFY(editor.KeptUnchangedNotice(root + "L/C/Out.txt").contains(OutsideArchiveReason()));

        QVERIFY(editor.LoadTip(root + "L/C/InLink.txt"));
        QVERIFY(!editor.isReadOnly() && !editor.KeptUnchanged());
    }

    void UndoAllChangesOfATipThatCanNoLongerBeWrittenBackMakesItReadOnly()
    {
        TipEditor editor(m_messages);
        editor.SetLegacyCodePage("Shift_JIS");
        const QString path = Tip("Turned.txt", "\x82\xA0\n");
        // The tip decodes whole at first, so it loads as editable.
        QVERIFY(editor.LoadTip(path));
        QVERIFY(!editor.KeptUnchanged());
        Type(editor, "x");
        const QByteArray cut("\x82\xA0\x82"); // another program cut a character in half
        QVERIFY(TestFiles::Write(path, cut));
        // UndoAllChanges reads the file again, and the cut file it now finds on disk turns the
        // editor read-only just as a load would.
        QVERIFY(editor.UndoAllChanges(path).Ok);
        QVERIFY(editor.KeptUnchanged());
        QVERIFY(editor.isReadOnly());
        QVERIFY(editor.KeptUnchangedNotice(path).startsWith("Opened read-only: " + path + "\r\rSaving would change"));
        QVERIFY(!editor.SaveTip(path).Ok);
        // The refused save leaves the cut bytes untouched.
        QCOMPARE(TestFiles::Read(path), cut);
    }

    void FailedSaveKeepsFileAndEdits_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the tip's path became a folder") << "folder";
        QTest::newRow("the tip's folder vanished") << "vanished";
    }
    void FailedSaveKeepsFileAndEdits()
    {
        QFETCH(QString, how);
        const QString folder = m_dir.filePath("Fail-" + how);
        const QString path = folder + "/Tip.pas";
        QVERIFY(TestFiles::Write(path, "old\r\n"));
        TipEditor editor(m_messages);
        QVERIFY(editor.LoadTip(path));
        Type(editor, "new ");
        // Either way the write must fail, because the path is a folder or its parent folder no
        // longer exists.
        if (how == "folder") {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path + "/inside"));
        } else {
            QVERIFY(QDir(folder).removeRecursively());
        }
        const TipFileWrite written = editor.SaveTip(path);
        QVERIFY(!written.Ok);
        QVERIFY2(written.Error.startsWith("Can't save: " + path + "\r\r"), qPrintable(written.Error));
        // The error carries a reason after the heading, not just the heading.
        QVERIFY(written.Error.size() > QString("Can't save: " + path + "\r\r").size());
        // The failed save keeps the edits, the edited state and the marks.
        QVERIFY(editor.IsEdited());
        QCOMPARE(editor.text(), QString("new old\r\n"));
        QCOMPARE(editor.Markers().MarkedLines(), QList<int>{0});
        // The save created nothing and removed nothing. The folder in the tip's place keeps its
        // content, and the vanished folder stays gone.
        if (how == "folder")
            QVERIFY(QFileInfo(path + "/inside").isDir());
        else
            QVERIFY(!QFileInfo::exists(folder));
    }

    void UndoAllChangesReloadsTheFile()
    {
        TipEditor editor(m_messages);
        const QString path = Tip("Undo.cpp", "int a;\r\nint b;\r\n");
        QVERIFY(editor.LoadTip(path));
        editor.setCursorPosition(1, 3);
        Type(editor, "\r\nchanged");
        // A selection made after the edit must also be dropped by the reload.
        editor.setSelection(0, 0, 0, 3);
        QVERIFY(editor.UndoAllChanges(path).Ok);
        QCOMPARE(editor.text(), QString("int a;\r\nint b;\r\n"));
        QVERIFY(!editor.IsEdited());
        QVERIFY(!editor.hasSelectedText());
        QVERIFY(editor.Markers().MarkedLines().isEmpty());
        int line = -1;
        int index = -1;
        editor.getCursorPosition(&line, &index);
        QCOMPARE(line, 0);
        QCOMPARE(index, 0);
    }

    void ChangesByAnotherProgramAreNoticedUntilTheFileIsReadOrWrittenAgain()
    {
        TipEditor editor(m_messages);
        const QString path = Tip("Shared.cpp", "a\r\n");
        QVERIFY(editor.LoadTip(path));
        QVERIFY(!editor.ChangedOnDisk(path));

        // Another program writes the file: same size, a later time.
        QVERIFY(TestFiles::Write(path, "b\r\n"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The new content has the same size as the old, so only the later file time can show the
        // change.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        file.close();
        QVERIFY(editor.ChangedOnDisk(path));

        // Saving and reloading record the file as it now is, so it no longer counts as changed.
        QVERIFY(editor.SaveTip(path).Ok);
        QVERIFY(!editor.ChangedOnDisk(path));
        // A file of a new size is noticed without touching its time.
        QVERIFY(TestFiles::Write(path, "longer\r\n"));
        QVERIFY(editor.ChangedOnDisk(path));
        QVERIFY(editor.UndoAllChanges(path).Ok);
        QVERIFY(!editor.ChangedOnDisk(path));

        QVERIFY(QFile::remove(path));
        QVERIFY2(!editor.ChangedOnDisk(path), "a file that has gone is simply written anew");
        editor.ClearTip();
        QVERIFY(TestFiles::Write(path, "new\r\n"));
        QVERIFY2(!editor.ChangedOnDisk(path), "an empty editor holds no file");
    }

    void UndoAllChangesOfADeletedTipKeepsTheEdits()
    {
        TipEditor editor(m_messages);
        const QString path = Tip("Deleted.cpp", "x\r\n");
        QVERIFY(editor.LoadTip(path));
        Type(editor, "y");
        QVERIFY(QFile::remove(path));
        // The reload fails with "Can't open:" and leaves the edited text in place.
        const TipFileWrite reloaded = editor.UndoAllChanges(path);
        QVERIFY(!reloaded.Ok);
        QVERIFY(reloaded.Error.startsWith("Can't open: " + path + "\r\r"));
        QCOMPARE(editor.text(), QString("yx\r\n"));
        QVERIFY(editor.IsEdited());
    }

    void UnreadableTipGivesAnEmptyEditor()
    {
        TipEditor editor(m_messages);
        QVERIFY(editor.LoadTip(Tip("Some.txt", "text")));
        // A failed load still drops the earlier tip's text and edited state.
        QVERIFY(!editor.LoadTip(m_dir.filePath("Missing.txt")));
        QVERIFY(editor.text().isEmpty());
        QVERIFY(!editor.IsEdited());
    }

    void ChangedLinesAreMarked()
    {
        TipEditor editor(m_messages);
        QVERIFY(editor.LoadTip(Tip("Marks.txt", "a\r\nb\r\nc\r\nd\r\n")));
        editor.setCursorPosition(2, 1);
        Type(editor, "\r\nnew");
        QCOMPARE(editor.Markers().MarkedLines(), (QList<int>{2, 3}));
        editor.MarkUnchanged();
        QVERIFY(editor.Markers().MarkedLines().isEmpty());
        // The markers are drawn in this orange.
        QCOMPARE(ChangeMarkers::MarkColour, QColor(255, 128, 0));
    }

    void DeleteSelectionAndSelectAll()
    {
        TipEditor editor(m_messages);
        QVERIFY(editor.LoadTip(Tip("Select.txt", "abc\r\ndef")));
        // With no selection, nothing is deleted.
        editor.DeleteSelection();
        QCOMPARE(editor.text(), QString("abc\r\ndef"));
        QSignalSpy selections(&editor, &QsciScintilla::selectionChanged);
        editor.SelectAllText();
        QVERIFY(!selections.isEmpty());
        QCOMPARE(editor.selectedText(), QString("abc\r\ndef"));
        // A read-only editor keeps its text even with all of it selected.
        editor.setReadOnly(true);
        editor.DeleteSelection();
        QCOMPARE(editor.text(), QString("abc\r\ndef"));
        editor.setReadOnly(false);
        editor.DeleteSelection();
        QVERIFY(editor.text().isEmpty());
    }

    void StylerColoursTheText()
    {
        TipEditor editor(m_messages);
        // The Pascal comment opens at 2 and closes on the next line at 10 and 11. "begin" spans 13
        // to 17, the quoted s sits at 21, and "42" takes 24 and 25.
        QVERIFY(editor.LoadTip(Tip("Colour.pas", "x (* a\r\nb *) begin\r\n's' 42")));
        editor.SetStyler(StylerId::Pascal);
        const StylerDefinition &pascal = Styler(StylerId::Pascal);
        // Position 0, the "x", is plain text in style 0.
        QCOMPARE(StyleAt(editor, 0), 0);
        QCOMPARE(StyleAt(editor, 2), pascal.CommentStyle);
        QCOMPARE(StyleAt(editor, 8), pascal.CommentStyle); // the comment carried to the second line
        QCOMPARE(StyleAt(editor, 14), pascal.KeywordStyle("begin"));
        QCOMPARE(StyleAt(editor, 21), pascal.Regions[1].Style);
        QCOMPARE(StyleAt(editor, 25), pascal.NumberStyle);
        // With no styler, every position falls back to style 0.
        editor.SetStyler(StylerId::None);
        QCOMPARE(StyleAt(editor, 14), 0);
    }

    void ColoursReachEveryStyleOfANewStyler()
    {
        TipEditor editor(m_messages);
        EditorLook look;
        look.Background = QColor(0xFF, 0xFF, 0xF0);
        look.Text = QColor(0x30, 0x30, 0x30);
        look.HideRightMargin = true;
        editor.ApplyEditorColours(look);
        // The look is applied once, before the stylers are switched, and it must still reach every
        // style of each styler set afterwards, None included.
        for (const StylerId id : {StylerId::Cpp, StylerId::Cobol, StylerId::None}) {
            editor.SetStyler(id);
            const StylerDefinition &styler = Styler(id);
            for (int style = 0; style < int(styler.Styles.size()); ++style) {
                QCOMPARE(editor.Lexer().paper(style), look.Background);
                QVERIFY(editor.Lexer().font(style).fixedPitch());
                // A style with its own colour keeps it, and a style without one takes the look's
                // text colour.
                const QColor expected =
                    styler.Styles[style].Colour ? QColor::fromRgb(*styler.Styles[style].Colour) : look.Text;
                QCOMPARE(editor.Lexer().color(style), expected);
            }
        }
        // A hidden right margin takes the background colour, and a shown one is this light grey.
        QCOMPARE(RightMarginColour(look), look.Background);
        look.HideRightMargin = false;
        QCOMPARE(RightMarginColour(look), QColor(0xE2, 0xE2, 0xE2));
    }

    void StylerColoursStayReadableOnADarkBackground()
    {
        TipEditor editor(m_messages);
        EditorLook look;
        look.Background = QColor(0x1E, 0x1F, 0x22);
        look.Text = QColor(0xDC, 0xDC, 0xDC);
        editor.ApplyEditorColours(look);
        editor.SetStyler(StylerId::Cpp); // its keywords are black
        const int keywords = Styler(StylerId::Cpp).KeywordStyle("int");
        // Keywords that are black in the definition come out light on this dark background.
        QVERIFY(editor.Lexer().color(keywords).lightness() > 128);
        QCOMPARE(editor.Lexer().color(Styler(StylerId::Cpp).CommentStyle), QColor(0x7A, 0x85, 0x90));
    }

    void LookFromSettingsReadsWindowsColours()
    {
        // The colours come in COLORREF order, 0x00BBGGRR. So 0x0000FF is pure red, and 0x804020
        // gives red 0x20, green 0x40 and blue 0x80.
        const EditorLook look = EditorLook::FromSettings(0x0000FF, 0x804020, "NoSuchFontAnywhere", 12, false);
        QCOMPARE(look.Background, QColor(255, 0, 0));
        QCOMPARE(look.Text, QColor(0x20, 0x40, 0x80));
        // A font that does not exist is replaced, and the replacement is still fixed pitch at the
        // size asked for.
        QVERIFY(look.EditorFont().fixedPitch());
        QCOMPARE(look.EditorFont().pointSize(), 12);
    }

    void EditorKeys_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("canSave");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<KeyCommand>("requested");
        // Level -1 means nothing is selected, 0 a language and 2 a tip, as the row names show.
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("F2 asks for Rename") << 2 << false << int(Qt::Key_F2) << 0 << KeyCommand::Rename;
        QTest::newRow("Ctrl+N on a tip asks for New Tip") << 2 << false << int(Qt::Key_N) << ctrl << KeyCommand::NewTip;
        QTest::newRow("Ctrl+N on a language asks for New Category")
            << 0 << false << int(Qt::Key_N) << ctrl << KeyCommand::NewCategory;
        QTest::newRow("Ctrl+N with nothing selected asks nothing")
            << -1 << false << int(Qt::Key_N) << ctrl << KeyCommand::None;
        // Ctrl+S asks to save only when the context sets CanSave.
        QTest::newRow("Ctrl+S without edits asks nothing") << 2 << false << int(Qt::Key_S) << ctrl << KeyCommand::None;
        QTest::newRow("Ctrl+S with edits asks to save")
            << 2 << true << int(Qt::Key_S) << ctrl << KeyCommand::SaveChanges;
        QTest::newRow("Ctrl+F asks for Find") << 2 << false << int(Qt::Key_F) << ctrl << KeyCommand::FindText;
        QTest::newRow("Ctrl+R asks for Replace") << 2 << false << int(Qt::Key_R) << ctrl << KeyCommand::ReplaceText;
    }
    void EditorKeys()
    {
        QFETCH(int, level);
        QFETCH(bool, canSave);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(KeyCommand, requested);
        TipEditor editor(m_messages);
        // The text comes from setText, not LoadTip, so there is no file behind the editor.
        editor.setText("abc");
        editor.SetKeyContextSource([level, canSave] {
            KeyContext context;
            context.SelectedLevel = level;
            context.CanSave = canSave;
            return context;
        });
        QSignalSpy commands(&editor, &TipEditor::CommandRequested);
        QTest::keyClick(&editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(editor.text(), QString("abc")); // never typed into the text
        if (requested == KeyCommand::None) {
            QVERIFY(commands.isEmpty());
        } else {
            QCOMPARE(commands.size(), 1);
            // The command travels as the signal's first argument.
            QCOMPARE(commands[0][0].value<KeyCommand>(), requested);
        }
    }

    void UndoRedoKeys()
    {
        TipEditor editor(m_messages);
        QVERIFY(editor.LoadTip(Tip("Keys.txt", "a")));
        // The typed keys go in at the cursor, which is at the start, in front of "a".
        QTest::keyClicks(&editor, "bc");
        QCOMPARE(editor.text(), QString("bca"));
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        // One Ctrl+Z undoes at least part of the typing, and the loop then undoes the rest.
        QVERIFY(editor.text() != QString("bca"));
        while (editor.isUndoAvailable())
            QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.text(), QString("a"));
        // Shift+Ctrl+Z redoes just as Ctrl+Y does.
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(editor.text() != QString("a"));
        while (editor.isRedoAvailable())
            QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor.text(), QString("bca"));
        QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(editor.selectedText(), QString("bca"));
        QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("bca"));
        QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(editor.text().isEmpty());
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
        // The clipboard still holds "bca" after the cut, so pasting twice doubles it.
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor.text(), QString("bcabca"));
    }

    void SwallowedKeysNeverReachAShortcut_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+Z with nothing to undo") << int(Qt::Key_Z) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Y with nothing to redo") << int(Qt::Key_Y) << int(Qt::ControlModifier);
        QTest::newRow("Shift+Ctrl+Z with nothing to redo")
            << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+X without a selection") << int(Qt::Key_X) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+S without edits") << int(Qt::Key_S) << int(Qt::ControlModifier);
    }
    void SwallowedKeysNeverReachAShortcut()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QMainWindow window;
        auto *editor = new TipEditor(m_messages, &window);
        window.setCentralWidget(editor);
        auto *shortcut = new QAction(&window);
        // A window action is bound to the very key under test, and it must never fire.
        shortcut->setShortcut(QKeySequence(key | modifiers));
        window.addAction(shortcut);
        QSignalSpy triggered(shortcut, &QAction::triggered);
        window.show();
        window.activateWindow();
        editor->setFocus();
        // Window shortcuts only fire in an active window, so the test waits for activation before
        // pressing the key.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        editor->setText("keep");
        // Clears the edited state, so Ctrl+S finds no edits.
        editor->MarkUnchanged();
        QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The editor swallows the key even when it has nothing to do, so the shortcut never sees
        // it.
        QVERIFY(triggered.isEmpty());
        QCOMPARE(editor->text(), QString("keep"));
    }
};

// The full QTEST_MAIN is used rather than the GUI-less form, because these tests need a
// QApplication for widgets, the clipboard and windows.
QTEST_MAIN(TipEditorTest)
#include "TipEditorTest.moc"
