/*
 * Opens real tip files from a temporary folder in a shown TipEditor and drives it with key clicks,
 * Scintilla messages and a wheel event. It checks the text, undo steps, saved bytes, zoom,
 * wrapping, status text and caret-line colours. Tip writes the bytes to a file, and Editor opens
 * that file through OpenTipInViews with the shared ImageViewer. Editor also gives the editor a key
 * context for a visible editor at tip level 2, so keys go through the same key map a user's keys
 * do. Each test makes its own editor, while the MessageTable, folder and viewer live as long as
 * the test object.
 */
#include "TestFiles.h"
#include "localization/MessageTable.h"
#include "viewer/TipStatus.h"
#include "viewer/widgets/EditorLook.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipViews.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

// The comforts of the tip editor driven through its keys: comment toggle, indentation, duplicate, zoom, wrap,
// and what it tells the status line.
class EditorComfortsTest final : public QObject
{
    Q_OBJECT

private:
    MessageTable m_messages;
    // Tip files are written here and removed with the test object.
    QTemporaryDir m_dir;
    ImageViewer m_viewer;

    QString Tip(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        TestFiles::Write(path, bytes);
        return path;
    }

    // A shown editor holding the tip, so that keys take the path a user's keys take.
    std::unique_ptr<TipEditor> Editor(const QString &path, const QByteArray &legacyCodePage = "windows-1252")
    {
        auto editor = std::make_unique<TipEditor>(m_messages);
        editor->SetLegacyCodePage(legacyCodePage);
        // Only level and visibility are set here; every other KeyContext field keeps its default.
        editor->SetKeyContextSource([] {
            KeyContext context;
            context.SelectedLevel = 2;
            context.EditorVisible = true;
            return context;
        });
        editor->resize(400, 200);
        editor->show();
        // Opened as the window opens a tip, so that the tip is coloured, and commented, as its name says.
        if (!OpenTipInViews(*editor, m_viewer, path, true).Notice.isEmpty())
            qInfo("opened read-only: %s", qPrintable(path));
        return editor;
    }

    static void SelectBytes(TipEditor &editor, long from, long to)
    {
        // SCI_SETSEL takes anchor and caret as byte positions in the document, not character
        // counts; with from equal to to it only places the caret.
        editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(from), static_cast<long>(to));
    }

    static void Undo(TipEditor &editor) { QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier); }

    // Luminance from the colour's 0 to 1 channels with the usual red, green and blue weights and
    // no gamma step, used to compare how far apart two colours look.
    static double Luminance(const QColor &c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); }

private slots:
    void CommentToggleOfACrLfTipIsSavedWithCrLf()
    {
        const QString path = Tip("Toggle.cpp", "int a;\r\n  int b;\r\n\r\nreturn;\r\n");
        auto editor = Editor(path);
        // The selection runs from the start to the r of return, covering the first three lines,
        // the empty one included, but not the return line.
        SelectBytes(*editor, 0, long(editor->text().indexOf("return")));
        QTest::keyClick(editor.get(), Qt::Key_Slash, Qt::ControlModifier);
        // The empty line gets no marker, and each commented line keeps its own indentation after
        // the marker.
        QCOMPARE(editor->text(), QString("// int a;\r\n//   int b;\r\n\r\nreturn;\r\n"));
        QVERIFY(editor->hasSelectedText()); // the lines stay selected for the next toggle
        QVERIFY(editor->SaveTip(path).Ok);
        // The saved bytes keep CR LF line breaks.
        QCOMPARE(TestFiles::Read(path), QByteArray("// int a;\r\n//   int b;\r\n\r\nreturn;\r\n"));

        QTest::keyClick(editor.get(), Qt::Key_Slash, Qt::ControlModifier);
        QCOMPARE(editor->text(), QString("int a;\r\n  int b;\r\n\r\nreturn;\r\n"));
        Undo(*editor); // the toggle of three lines is one step
        QCOMPARE(editor->text(), QString("// int a;\r\n//   int b;\r\n\r\nreturn;\r\n"));
        // Undoing back to the text just saved clears the edited state.
        QVERIFY(!editor->IsEdited());
    }

    void CommentToggleWithoutSelectionTakesTheCaretLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("toggled");
        // The marker follows the file's extension: # for .sh, a wrapped block for .html and
        // nothing for .json.
        QTest::newRow("a shell line gets #") << "run.sh" << QByteArray("echo a\necho b\n") << "# echo a\necho b\n";
        QTest::newRow("an HTML line gets its block form")
            << "page.html" << QByteArray("<p>a</p>\n<br>\n") << "<!-- <p>a</p> -->\n<br>\n";
        QTest::newRow("a JSON line is left alone: JSON has no comments")
            << "data.json" << QByteArray("{\"a\": 1}\n") << "{\"a\": 1}\n";
    }
    void CommentToggleWithoutSelectionTakesTheCaretLine()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, toggled);
        auto editor = Editor(Tip(name, bytes));
        // The caret goes to byte 3, inside the first line, with nothing selected.
        editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 3UL);
        QTest::keyClick(editor.get(), Qt::Key_Slash, Qt::ControlModifier);
        QCOMPARE(editor->text(), toggled);
    }

    void TabIndentsAndShiftTabUnindentsTheSelectedLines()
    {
        auto editor = Editor(Tip("Indent.py", "a\n  b\n\nc\nd\n"));
        // A size of 9 ends just after c, so the lines a to c are selected and d is not.
        SelectBytes(*editor, 0, long(QByteArray("a\n  b\n\nc").size()));
        QTest::keyClick(editor.get(), Qt::Key_Tab);
        // One step is four spaces, added to each selected line that has text.
        QCOMPARE(editor->text(), QString("    a\n      b\n\n    c\nd\n")); // the empty line stays empty
        QTest::keyClick(editor.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(editor->text(), QString("a\n  b\n\nc\nd\n"));
        QTest::keyClick(editor.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(editor->text(), QString("a\nb\n\nc\nd\n")); // less than a step comes off whole
        Undo(*editor);
        QCOMPARE(editor->text(), QString("a\n  b\n\nc\nd\n")); // one step for all the lines
    }

    void EnterKeepsThePreviousLinesIndentation()
    {
        auto editor = Editor(Tip("Auto.pas", "begin\r\n    x := 1;\r\nend.\r\n"));
        // The second line, four spaces and x := 1;, is eleven characters long, so column 11 is its
        // end.
        editor->setCursorPosition(1, 11);
        QTest::keyClick(editor.get(), Qt::Key_Return);
        QTest::keyClicks(editor.get(), "y");
        QCOMPARE(editor->text(), QString("begin\r\n    x := 1;\r\n    y\r\nend.\r\n"));
    }

    void DuplicateTheLineOrTheSelection_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("duplicated");
        QTest::newRow("no selection: the caret's line below itself")
            << QByteArray("one\r\ntwo\r\n") << 1 << 1 << "one\r\none\r\ntwo\r\n";
        // Byte 5 lies in the last line, two, which has no break; the copy is added after a new
        // break.
        QTest::newRow("the last line without a break") << QByteArray("one\ntwo") << 5 << 5 << "one\ntwo\ntwo";
        // Bytes 0 to 2 select ab, which is inserted right after itself.
        QTest::newRow("a selection after itself") << QByteArray("abc\n") << 0 << 2 << "ababc\n";
    }
    void DuplicateTheLineOrTheSelection()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, duplicated);
        auto editor = Editor(Tip("Dup.txt", bytes));
        SelectBytes(*editor, from, to);
        QTest::keyClick(editor.get(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(editor->text(), duplicated);
        Undo(*editor);
        // One undo restores the file's text exactly.
        QCOMPARE(editor->text(), QString::fromUtf8(bytes));
    }

    void EditingKeysDoNothingInAReadOnlyTip_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+/") << int(Qt::Key_Slash) << int(Qt::ControlModifier);
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
    }
    void EditingKeysDoNothingInAReadOnlyTip()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // A Shift_JIS tip cut in half cannot be written back as it was read: it is shown read-only.
        auto editor = Editor(Tip("Cut.cpp", "\x82\xA0\n  x;\n\x82"), "Shift_JIS");
        QVERIFY(editor->isReadOnly());
        const QString before = editor->text();
        // Everything is selected, so Tab and the comment key would have lines to act on.
        editor->selectAll();
        QTest::keyClick(editor.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(editor->text(), before);
        QVERIFY(!editor->IsEdited());
    }

    void ZoomKeysAndTheWheel()
    {
        auto editor = Editor(Tip("Zoom.txt", "zoom\n"));
        QSignalSpy zooms(editor.get(), &TipEditor::ZoomChanged);
        // Ctrl+Shift+Plus and Ctrl+= each zoom in by one level.
        QTest::keyClick(editor.get(), Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(editor.get(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(editor->ZoomLevel(), 2);
        // Minus with the keypad modifier counts as Ctrl+Minus as well.
        QTest::keyClick(editor.get(), Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(editor->ZoomLevel(), 1);
        const QPointF at(20, 20);
        // A wheel delta of three steps with Ctrl held zooms in three levels, from 1 to 4.
        QWheelEvent up(at, editor->mapToGlobal(at), {}, {0, 3 * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor->viewport(), &up);
        QCOMPARE(editor->ZoomLevel(), 4);
        QTest::keyClick(editor.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(editor->ZoomLevel(), 0);
        // Seven ZoomChanged signals: two zoom-ins by key, one zoom-out, one for each of the
        // wheel's three steps and one reset.
        QCOMPARE(zooms.size(), 7);
        QCOMPARE(zooms.last().at(0).toInt(), 0);
        QCOMPARE(editor->text(), QString("zoom\n")); // no key reached the text
    }

    void WordWrapBreaksLongLines()
    {
        // Sixty copies of "word " make a 300-character first line, far wider than the 400-pixel
        // editor, followed by a short one.
        auto editor = Editor(Tip("Wrap.txt", QByteArray("word ").repeated(60) + "\nshort\n"));
        const auto rows = [&editor](int line) {
            return int(editor->SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, static_cast<unsigned long>(line)));
        };
        // Wrapping starts off, so the long line takes a single row.
        QCOMPARE(rows(0), 1);
        editor->SetWordWrap(true);
        QVERIFY(editor->WordWrap());
        QTRY_VERIFY(rows(0) > 1); // Scintilla wraps as it finds time
        QCOMPARE(rows(1), 1);
        editor->SetWordWrap(false);
        QTRY_COMPARE(rows(0), 1);
    }

    void StatusOfAUtf8BomCrLfTip()
    {
        // A byte order mark followed by two CR LF lines, the second starting with a tab.
        auto editor = Editor(Tip("Bom.txt", "\xEF\xBB\xBF"
                                            "ab\r\n\tcd\r\n"));
        QSignalSpy changes(editor.get(), &TipEditor::TipStatusChanged);
        editor->setCursorPosition(1, 2); // after the tab and "c"
        QVERIFY(!changes.isEmpty());
        // Col 6 rather than 3: the tab counts as the display columns up to its stop, and then c
        // adds one.
        QCOMPARE(TipStatusText(m_messages, editor->CurrentTipStatus()), QString("Ln 2, Col 6  UTF-8 with BOM  CR LF"));
        QTest::keyClicks(editor.get(), "x");
        // Typing one character moves the column to 7 and adds Modified.
        QCOMPARE(TipStatusText(m_messages, editor->CurrentTipStatus()),
                 QString("Ln 2, Col 7  UTF-8 with BOM  CR LF  Modified"));
    }

    void StatusOfACp1251TipCountsCharactersNotBytes()
    {
        // "Привет" in windows-1251: each letter is two bytes in the editor.
        auto editor = Editor(Tip("Privet.txt", "\xCF\xF0\xE8\xE2\xE5\xF2\n"), "windows-1251");
        // Selecting bytes 0 to 6 ends after the third letter, so the status shows Sel 3 and column
        // 4, counting characters.
        SelectBytes(*editor, 0, 6);
        QCOMPARE(TipStatusText(m_messages, editor->CurrentTipStatus()),
                 QString("Ln 1, Col 4  Sel 3  windows-1251  LF"));
    }

    void CaretLineStandsOutOnLightAndDarkPaper_data()
    {
        QTest::addColumn<QColor>("paper");
        QTest::addColumn<QColor>("ink");
        QTest::newRow("black on white") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("white on black") << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("a dark grey theme") << QColor(0x1E, 0x1E, 0x1E) << QColor(0xD4, 0xD4, 0xD4);
        QTest::newRow("yellow on navy") << QColor(0x00, 0x00, 0x80) << QColor(Qt::yellow);
    }
    void CaretLineStandsOutOnLightAndDarkPaper()
    {
        QFETCH(QColor, paper);
        QFETCH(QColor, ink);
        EditorLook look;
        look.Background = paper;
        look.Text = ink;
        TipEditor editor(m_messages);
        editor.ApplyEditorColours(look);
        // Scintilla returns a colour as one number with red in the low byte, then green, then
        // blue.
        const long bgr = editor.SendScintilla(QsciScintillaBase::SCI_GETCARETLINEBACK);
        const QColor line(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
        QCOMPARE(line, CaretLineColour(look));
        QVERIFY(editor.SendScintilla(QsciScintillaBase::SCI_GETCARETLINEVISIBLE));
        // The caret line must differ from the paper by at least 0.02 in luminance to be seen at
        // all.
        QVERIFY2(std::abs(Luminance(line) - Luminance(paper)) >= 0.02, qPrintable(line.name()));
        // The text on the caret's line keeps at least three quarters of its contrast.
        QVERIFY(std::abs(Luminance(ink) - Luminance(line)) >= 0.75 * std::abs(Luminance(ink) - Luminance(paper)));

        // The bracket matching the one at the caret: its own background, its text as readable as the rest.
        const auto styleColour = [&editor](unsigned int message) {
            const long value =
                editor.SendScintilla(message, static_cast<unsigned long>(QsciScintillaBase::STYLE_BRACELIGHT));
            return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
        };
        const QColor brace = styleColour(QsciScintillaBase::SCI_STYLEGETBACK);
        // The matched brace has its own background, different from both the paper and the caret
        // line, and keeps the ink colour with at least 60 percent of the contrast.
        QVERIFY2(brace != paper && brace != line, qPrintable(brace.name()));
        QCOMPARE(styleColour(QsciScintillaBase::SCI_STYLEGETFORE), ink);
        QVERIFY(std::abs(Luminance(ink) - Luminance(brace)) >= 0.6 * std::abs(Luminance(ink) - Luminance(paper)));
    }
};

// A full application object, since the tests show widgets.
QTEST_MAIN(EditorComfortsTest)
#include "EditorComfortsTest.moc"
