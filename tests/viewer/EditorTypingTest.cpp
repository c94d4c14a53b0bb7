// What a key typed in the editor tells the rest of the program, and what it does not pay for: the change marks, the
// text-changed and line-count signals come as before, while nothing counts the text from its start for
// accessibility when no assistive technology listens, and an input method reads the caret's line, not the whole text.
#include "localization/MessageTable.h"
#include "viewer/widgets/ChangeMarkers.h"
#include "viewer/widgets/EditorActions.h"
#include "viewer/widgets/TipEditor.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// A key and its modifiers kept as plain ints so one table column can hold both. The test turns
// them back into Qt::Key and Qt::KeyboardModifiers when it presses the key.
struct Key
{
    // A Qt::Key value such as Qt::Key_X. Zero is only the default and is never pressed.
    int Code = 0;
    // Bits of Qt::KeyboardModifiers. 0 means no modifier, and Qt::ControlModifier gives the Ctrl
    // rows.
    int Modifiers = 0;
};

} // namespace

// Registers Key with Qt's metatypes, so QTest::addColumn<Key> and QFETCH can carry it.
Q_DECLARE_METATYPE(Key)

class EditorTypingTest final : public QObject
{
    Q_OBJECT

    MessageTable m_messages;

private slots:
    // QTest runs init before every test function and every data row, so each Ctrl+V pastes the
    // same two lines, "p" and "q", each ending in a line break.
    void init() { QApplication::clipboard()->setText(QStringLiteral("p\nq\n")); }

    void KeysMarkTheirLinesAndTellTheChange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor"); // byte positions of the selection before the key
        QTest::addColumn<int>("caret");
        QTest::addColumn<Key>("key");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<bool>("linesChanged");
        // Byte positions in this text: 0 and 1 are the spaces, 2 is "a", 3 is the break after it,
        // 4 is "b", 5 is its break, 6 is "c", 7 is its break and 8 is "d".
        const QString text = QStringLiteral("  a\nb\nc\nd");
        QTest::newRow("a letter marks its line")
            << text << 5 << 5 << Key{Qt::Key_X, 0} << "  a\nbx\nc\nd" << QList<int>{1} << false;
        QTest::newRow("Enter keeps the indentation and marks both lines")
            << text << 3 << 3 << Key{Qt::Key_Return, 0} << "  a\n  \nb\nc\nd" << QList<int>{0, 1} << true;
        // Bytes 1 to 7 cover " a\nb\nc", so replacing them with "x" leaves the first space, the
        // "x", and "\nd".
        QTest::newRow("a letter over a selection across lines")
            << text << 1 << 7 << Key{Qt::Key_X, 0} << " x\nd" << QList<int>{0} << true;
        QTest::newRow("Backspace at a line's start joins it to the one above")
            << text << 6 << 6 << Key{Qt::Key_Backspace, 0} << "  a\nbc\nd" << QList<int>{1} << true;
        QTest::newRow("Ctrl+V of two lines") << text << 6 << 6 << Key{Qt::Key_V, Qt::ControlModifier}
                                             << "  a\nb\np\nq\nc\nd" << QList<int>{2, 3, 4} << true;
        QTest::newRow("Ctrl+D below the line")
            << text << 5 << 5 << Key{Qt::Key_D, Qt::ControlModifier} << "  a\nb\nb\nc\nd" << QList<int>{1, 2} << true;
        QTest::newRow("Ctrl+/ over three lines") << text << 0 << 7 << Key{Qt::Key_Slash, Qt::ControlModifier}
                                                 << "//   a\n// b\n// c\nd" << QList<int>{0, 1, 2} << false;
    }
    void KeysMarkTheirLinesAndTellTheChange()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(Key, key);
        QFETCH(QString, after);
        QFETCH(QList<int>, marked);
        QFETCH(bool, linesChanged);
        TipEditor editor(m_messages);
        editor.setText(text);
        // Makes the loaded text the baseline, so that only the key can leave marks and the edited
        // state.
        editor.MarkUnchanged();
        // The Ctrl+/ row expects a "// " prefix while this styler is set.
        editor.SetStyler(StylerId::Cpp);
        // SCI_SETSEL takes the anchor as the first argument and the caret as the second, both in
        // bytes. Anchor 1 and caret 7 select from byte 1 to byte 7.
        editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(anchor), long(caret));
        // The spies are made after the setup, so they record only signals caused by the key press.
        QSignalSpy changed(&editor, &QsciScintilla::textChanged);
        QSignalSpy lines(&editor, &QsciScintilla::linesChanged);
        QTest::keyClick(&editor, Qt::Key(key.Code), Qt::KeyboardModifiers(key.Modifiers));
        QCOMPARE(editor.text(), after);
        QCOMPARE(editor.Markers().MarkedLines(), marked);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(!lines.isEmpty(), linesChanged);
        QVERIFY(editor.IsEdited());
        // Undo must be offered as soon as the first key has changed the text.
        QVERIFY(editor.Actions().Undo()->isEnabled());
    }

    void UndoOfAKeyMarksWhatItRestores()
    {
        TipEditor editor(m_messages);
        editor.setText("a\nb\nc");
        editor.MarkUnchanged();
        editor.setCursorPosition(1, 1);
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
        editor.Markers().Clear();
        QSignalSpy changed(&editor, &QsciScintilla::textChanged);
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.text(), QString("a\nb\nc"));
        QCOMPARE(editor.Markers().MarkedLines(), QList<int>{1});
        // Exactly one textChanged: the undo is told as a single change, not one per restored
        // piece.
        QCOMPARE(changed.size(), 1);
    }

    void CharactersFromAnInputMethodAreTold()
    {
        TipEditor editor(m_messages);
        editor.setText("a\nb");
        editor.MarkUnchanged();
        editor.setCursorPosition(1, 1);
        QSignalSpy changed(&editor, &QsciScintilla::textChanged);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("é\nж"));
        QApplication::sendEvent(&editor, &commit);
        QCOMPARE(editor.text(), QString("a\nbé\nж"));
        QCOMPARE(editor.Markers().MarkedLines(), (QList<int>{1, 2}));
        QCOMPARE(changed.size(), 1);
    }

    // QScintilla's accessible counts the characters from the start of the text to the caret at every repaint: in
    // a 10 MB tip a quarter of a second a key. Nobody reads it while no assistive technology listens.
    void WithNobodyListeningTheEditorsAccessibleCountsNoCharacters()
    {
        // The test is only meaningful while no assistive technology is active, because then the
        // editor's accessible is expected to offer no text interface.
        QVERIFY(!QAccessible::isActive());
        TipEditor editor(m_messages);
        editor.setText("a\nb");
        // The editor is shown and exposed so that the repaint below really paints, which is where
        // counting would take place.
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.setFocus();
        QTest::keyClicks(&editor, "xy");
        editor.viewport()->repaint();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&editor);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        // The role stays EditableText, so the widget is still described. With no text interface,
        // nothing answers character offsets and nothing counts characters.
        QCOMPARE(accessible->textInterface(), nullptr);
    }

    void AnInputMethodReadsTheCaretsLine_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("index"); // bytes into the line
        QTest::addColumn<int>("anchorLine");
        QTest::addColumn<QString>("surrounding");
        QTest::addColumn<int>("cursor"); // UTF-16 code units into the surrounding text
        QTest::addColumn<int>("anchor");
        QTest::newRow("the middle of a log without blank lines") << 2 << 3 << 2 << "line two" << 3 << 3;
        // "жж 😀 x" takes 9 bytes up to the emoji's end: 2 + 2 for the letters, 1 for the space,
        // and 4 for the emoji. In UTF-16 that is 1 + 1 + 1 + 2 = 5 units, so the cursor is 5.
        QTest::newRow("after letters of two bytes and a pair of UTF-16 units")
            << 3 << 9 << 3 << QString::fromUtf8("жж 😀 x") << 5 << 5;
        QTest::newRow("a selection from the line above: the anchor at the caret")
            << 2 << 4 << 0 << "line two" << 4 << 4;
        QTest::newRow("the last line, without a line break") << 4 << 4 << 4 << "last" << 4 << 4;
    }
    void AnInputMethodReadsTheCaretsLine()
    {
        QFETCH(int, line);
        QFETCH(int, index);
        QFETCH(int, anchorLine);
        QFETCH(QString, surrounding);
        QFETCH(int, cursor);
        QFETCH(int, anchor);
        TipEditor editor(m_messages);
        // CR LF line ends, so the surrounding text of a line must come without its "\r\n".
        editor.setText(QString::fromUtf8("line zero\r\nline one\r\nline two\r\nжж 😀 x\r\nlast"));
        const auto position = [&editor](int atLine, int bytes) {
            return editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(atLine)) +
                   bytes;
        };
        // When the anchor is on the caret's line it uses the same index, giving an empty
        // selection. Otherwise it sits at byte 1 of its own line.
        editor.SendScintilla(QsciScintillaBase::SCI_SETSEL,
                             static_cast<unsigned long>(position(anchorLine, anchorLine == line ? index : 1)),
                             position(line, index));
        QCOMPARE(editor.inputMethodQuery(Qt::ImSurroundingText).toString(), surrounding);
        QCOMPARE(editor.inputMethodQuery(Qt::ImCursorPosition).toInt(), cursor);
        QCOMPARE(editor.inputMethodQuery(Qt::ImAnchorPosition).toInt(), anchor);
    }
};

// QTEST_MAIN is used because the tests need widgets, a clipboard and key events.
QTEST_MAIN(EditorTypingTest)
#include "EditorTypingTest.moc"
