/*
 * Drives FindReplaceDialog against a TipEditor through its buttons, found by object name, and its
 * direction radio buttons. ScriptedPrompts records task dialogs instead of showing them, so a "not
 * found" prompt appears as an entry in TaskDialogs. A QSignalSpy records each StatusMessage the
 * dialog sends. Scintilla works in UTF-8 byte positions, while the expectations are QString
 * (UTF-16) offsets; Selection and Utf8Offset convert between the two. The tests cover wrapping in
 * both directions, replacing one or all matches with counts and translations, a single undoable
 * change, the Enter key keeping the focus in the dialog, and the dialog moving off a found match.
 */
#include "viewer/widgets/FindReplaceDialog.h"

#include "ScriptedPrompts.h"
#include "localization/MessageTable.h"
#include "viewer/TextSearch.h"
#include "viewer/widgets/ChangeMarkers.h"
#include "viewer/widgets/ScintillaCalls.h"
#include "viewer/widgets/TipEditor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// The exact texts the dialog sends when a forward or backward search wraps round; they are
// compared literally, so they must match the English messages.
const QString WrappedForward = QStringLiteral("Reached the end of the tip: the search went on from the beginning.");
const QString WrappedBackward = QStringLiteral("Reached the beginning of the tip: the search went on from the end.");

void Click(FindReplaceDialog &dialog, const char *button)
{
    // Buttons are looked up by object name, so renaming one in the dialog breaks this helper.
    auto *found = dialog.findChild<QPushButton *>(QString::fromLatin1(button));
    QVERIFY(found);
    QTest::mouseClick(found, Qt::LeftButton);
}

// The selection in UTF-16 offsets of the editor's text.
std::pair<qsizetype, qsizetype> Selection(const TipEditor &editor)
{
    // Scintilla reports byte positions, which must be read against the UTF-8 form of the text: in
    // "Été", the byte position 2 is the UTF-16 offset 1.
    const QByteArray bytes = editor.text().toUtf8();
    return {Utf16Offset(bytes, SciCall(editor, QsciScintillaBase::SCI_GETSELECTIONSTART)),
            Utf16Offset(bytes, SciCall(editor, QsciScintillaBase::SCI_GETSELECTIONEND))};
}

// Where the selected characters of one line are drawn, in screen coordinates.
QRect DrawnSelection(TipEditor &editor)
{
    // Returns the viewport point of a document position; the first argument of the message is
    // unused and passed as 0.
    const auto at = [&editor](long position) {
        return QPoint(int(SciCall(editor, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, position)),
                      int(SciCall(editor, QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, position)));
    };
    const QPoint start = at(SciCall(editor, QsciScintillaBase::SCI_GETSELECTIONSTART));
    const QPoint end = at(SciCall(editor, QsciScintillaBase::SCI_GETSELECTIONEND));
    // The rectangle runs from the top of the selection's start to one line height below its end,
    // so it only covers selections within one line, which is all these tests make.
    const int height = int(SciCall(editor, QsciScintillaBase::SCI_TEXTHEIGHT, 0));
    // Mapped to global coordinates so it can be compared with the dialog's frameGeometry, which is
    // in screen coordinates.
    return QRect(editor.viewport()->mapToGlobal(start), editor.viewport()->mapToGlobal(end + QPoint(0, height)));
}

} // namespace

class FindReplaceDialogTest final : public QObject
{
    Q_OBJECT

private:
    MessageTable m_messages;

private slots:
    // Traces: in "one two one" with the caret at 11, a forward search finds no more matches and
    // wraps to 0. With the caret at 1 it finds 8 without wrapping and sends an empty status.
    // Backward from 0, "ONE" matches case-insensitively at 8 after wrapping.
    void FindGoesOnFromTheOtherEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<int>("anchor"); // the selection before the search, UTF-16 offsets
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("status");
        QTest::newRow("past the last match: the first one, wrapped")
            << "one two one"
            << "one" << false << 11 << 11 << 0 << WrappedForward;
        QTest::newRow("a match ahead: found without wrapping") << "one two one"
                                                               << "one" << false << 1 << 1 << 8 << "";
        QTest::newRow("backward before the first match: the last one, wrapped")
            << "one two one"
            << "ONE" << true << 0 << 0 << 8 << WrappedBackward;
        // A selection covering the only match is skipped in either direction, so the search wraps
        // and lands on the same match at 2.
        QTest::newRow("the only match, selected, is found again") << "x one y"
                                                                  << "one" << false << 2 << 5 << 2 << WrappedForward;
        QTest::newRow("the only match, selected, backward") << "x one y"
                                                            << "one" << true << 2 << 5 << 2 << WrappedBackward;
        // "Été\r\nun été" is 11 UTF-16 units; the caret at 10 sits inside the last "été", so the
        // forward search wraps to 0, where "ÉTÉ" matches "Été" ignoring case.
        QTest::newRow("across lines and accented letters")
            << QString::fromUtf8("Été\r\nun été") << QString::fromUtf8("ÉTÉ") << false << 10 << 10 << 0
            << WrappedForward;
    }
    void FindGoesOnFromTheOtherEnd()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(bool, backward);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(int, found);
        QFETCH(QString, status);
        TipEditor editor(m_messages);
        editor.setText(text);
        // SCI_SETSEL takes the anchor first and the caret second, both in bytes.
        SciCall(editor, QsciScintillaBase::SCI_SETSEL, Utf8Offset(text, anchor), Utf8Offset(text, caret));
        ScriptedPrompts prompts;
        FindReplaceDialog find(FindReplaceDialog::Mode::Find, editor, prompts, m_messages);
        QSignalSpy messages(&find, &FindReplaceDialog::StatusMessage);
        find.SetSearchText(what);
        find.findChild<QRadioButton *>(backward ? "RB_Up" : "RB_Down")->setChecked(true);
        Click(find, "B_FindNext");
        // The expected selection covers the match in UTF-16 units, from found up to found plus the
        // search text's length.
        QCOMPARE(Selection(editor), std::make_pair(qsizetype(found), qsizetype(found + what.size())));
        // Every find sends exactly one status, an empty one when it did not wrap.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0][0].toString(), status);
        QVERIFY(prompts.TaskDialogs.empty());
    }

    // "a1 a2" has matches at 0 and 3; four clicks give 0, 3, then a wrap back to 0 and a plain
    // find at 3. Only the third click's status reports the wrap, and the fourth clears it.
    void WrappingKeepsGoingRoundAndNothingFoundStillSaysSo()
    {
        TipEditor editor(m_messages);
        editor.setText("a1 a2");
        ScriptedPrompts prompts;
        FindReplaceDialog find(FindReplaceDialog::Mode::Find, editor, prompts, m_messages);
        QSignalSpy messages(&find, &FindReplaceDialog::StatusMessage);
        find.SetSearchText("a");
        QList<qsizetype> starts;
        for (int i = 0; i < 4; ++i) {
            Click(find, "B_FindNext");
            starts << Selection(editor).first;
        }
        QCOMPARE(starts, (QList<qsizetype>{0, 3, 0, 3}));
        QCOMPARE(messages.at(2).at(0).toString(), WrappedForward);
        QCOMPARE(messages.at(3).at(0).toString(), QString()); // a later plain find clears the notice
        find.SetSearchText("zz");
        Click(find, "B_FindNext");
        // A search with no match shows one task dialog and sends no status, so the count of status
        // messages stays at 4.
        QCOMPARE(prompts.TaskDialogs.size(), std::size_t(1));
        QCOMPARE(messages.size(), 4);
    }

    void ReplaceOneGoesOnFromTheStart()
    {
        TipEditor editor(m_messages);
        editor.setText("cat dog cat");
        // The last "cat" (bytes 8 to 11) is selected, so Replace replaces it first and then
        // searches on for the next match.
        SciCall(editor, QsciScintillaBase::SCI_SETSEL, 8, 11);
        ScriptedPrompts prompts;
        FindReplaceDialog replace(FindReplaceDialog::Mode::Replace, editor, prompts, m_messages);
        QSignalSpy messages(&replace, &FindReplaceDialog::StatusMessage);
        replace.SetSearchText("cat");
        replace.SetReplacementText("owl");
        Click(replace, "B_Replace");
        QCOMPARE(editor.text(), QString("cat dog owl"));
        // No match follows the replaced one, so the search wraps to the first "cat" and selects
        // it.
        QCOMPARE(Selection(editor), std::make_pair(qsizetype(0), qsizetype(3)));
        QCOMPARE(messages.last().at(0).toString(), WrappedForward);
    }

    void ReplaceAllSaysHowMany_data()
    {
        QTest::addColumn<QString>("translation"); // of the count's message; empty: English
        QTest::addColumn<QString>("status");
        QTest::newRow("English") << ""
                                 << "Occurrences replaced: 3";
        QTest::newRow("translated, the count in its place") << "%d Stellen ersetzt"
                                                            << "3 Stellen ersetzt";
    }
    void ReplaceAllSaysHowMany()
    {
        QFETCH(QString, translation);
        QFETCH(QString, status);
        MessageTable messages;
        // Both translations are set only for the translated row; message 106 carries the count
        // through its %d.
        if (!translation.isEmpty()) {
            messages.SetTranslation(1, "ZOR");
            messages.SetTranslation(106, translation);
        }
        TipEditor editor(messages);
        // Cyrillic in three letter cases, across a CRLF break, gives three case-insensitive
        // matches in multi-byte UTF-8.
        editor.setText("жук Жук\r\nЖУК");
        ScriptedPrompts prompts;
        FindReplaceDialog replace(FindReplaceDialog::Mode::Replace, editor, prompts, messages);
        QSignalSpy said(&replace, &FindReplaceDialog::StatusMessage);
        replace.SetSearchText("жук");
        replace.SetReplacementText("bug");
        Click(replace, "B_ReplaceAll");
        QCOMPARE(editor.text(), QString("bug bug\r\nbug"));
        // A successful Replace All sends one status with the count and shows no prompt.
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0][0].toString(), status);
        QVERIFY(prompts.TaskDialogs.empty());
    }

    // Told change by change, the matches of a large tip kept the window busy for minutes.
    void ReplaceAllIsOneChangeThatMarksItsLines()
    {
        TipEditor editor(m_messages);
        editor.setText("cat\ndog\ncat cat\n");
        // Only lines changed from here on get change markers.
        editor.MarkUnchanged();
        ScriptedPrompts prompts;
        FindReplaceDialog replace(FindReplaceDialog::Mode::Replace, editor, prompts, m_messages);
        QSignalSpy changed(&editor, &QsciScintilla::textChanged);
        replace.SetSearchText("cat");
        replace.SetReplacementText("owl\nbat");
        Click(replace, "B_ReplaceAll");
        // The replacement contains a line break, so the text grows from three lines to six and the
        // marks below must follow the new line numbers.
        QCOMPARE(editor.text(), QString("owl\nbat\ndog\nowl\nbat owl\nbat\n"));
        // All replacements arrive as one change, so textChanged fires once rather than once per
        // match.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(editor.Markers().MarkedLines(), (QList<int>{0, 1, 3, 4, 5}));
        // A single undo restores the whole text, since all replacements form one undo step.
        editor.undo();
        QCOMPARE(editor.text(), QString("cat\ndog\ncat cat\n"));
    }

    void ReplaceAllOfNothingShowsNotFoundOnly()
    {
        TipEditor editor(m_messages);
        editor.setText("abc");
        ScriptedPrompts prompts;
        FindReplaceDialog replace(FindReplaceDialog::Mode::Replace, editor, prompts, m_messages);
        QSignalSpy said(&replace, &FindReplaceDialog::StatusMessage);
        replace.SetSearchText("x");
        Click(replace, "B_ReplaceAll");
        // With no match, Replace All shows the not-found prompt and sends no status.
        QCOMPARE(prompts.TaskDialogs.size(), std::size_t(1));
        QCOMPARE(said.size(), 0);
    }

    // Enter is what the user presses again and again: it must reach the dialog each time, never the editor,
    // where it would replace the selected match with a line break.
    void EnterFindsTheNextMatchAndKeepsTheFocus_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("Find") << false;
        QTest::newRow("Replace") << true;
    }
    void EnterFindsTheNextMatchAndKeepsTheFocus()
    {
        QFETCH(bool, replace);
        TipEditor editor(m_messages);
        editor.setText("a1 a2 a3 a4");
        // The editor must be shown and active before the dialog, which is its child, can take the
        // focus.
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        ScriptedPrompts prompts;
        FindReplaceDialog dialog(replace ? FindReplaceDialog::Mode::Replace : FindReplaceDialog::Mode::Find, editor,
                                 prompts, m_messages, &editor);
        dialog.SetSearchText("a");
        dialog.Open();
        const auto focusInDialog = [&dialog] {
            return QApplication::focusWidget() && QApplication::focusWidget()->window() == &dialog;
        };
        QTRY_VERIFY(focusInDialog());
        QList<qsizetype> starts;
        for (int enter = 1; enter <= 3; ++enter) {
            // Pending events run first, so a window that the last Enter activated would already
            // have taken the focus before the check.
            QCoreApplication::processEvents(); // a window activated by the last Enter takes the focus here
            QVERIFY2(focusInDialog(),
                     qPrintable(QStringLiteral("the focus left the dialog before Enter %1").arg(enter)));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            starts << Selection(editor).first;
        }
        // The matches at 0, 3 and 6 are found in turn, and the text is unchanged even in Replace
        // mode, so Enter runs Find Next and never reaches the editor.
        QCOMPARE(starts, (QList<qsizetype>{0, 3, 6}));
        QCOMPARE(editor.text(), QString("a1 a2 a3 a4"));
        QVERIFY(prompts.TaskDialogs.empty());
    }

    void DialogMovesOffTheMatch_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("covered"); // the dialog where it opens covers the match
        QTest::newRow("a match under the dialog's corner") << 0 << 0 << true;
        QTest::newRow("a match further right on the second line") << 1 << 20 << true;
        QTest::newRow("a match that scrolls into view") << 150 << 4 << false;
    }
    void DialogMovesOffTheMatch()
    {
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(bool, covered);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        TipEditor editor(m_messages);
        editor.setGeometry(QRect(screen.topLeft() + QPoint(10, 10), QSize(screen.width() - 40, screen.height() - 40)));
        // 200 lines of 60 dots; "needle" replaces six dots at the given column of the given line.
        QStringList lines(200, QString(60, QLatin1Char('.')));
        lines[line].replace(column, 6, QStringLiteral("needle"));
        editor.setText(lines.join(QStringLiteral("\r\n")));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        ScriptedPrompts prompts;
        FindReplaceDialog find(FindReplaceDialog::Mode::Find, editor, prompts, m_messages, &editor);
        find.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&find));
        const QRect opened = find.frameGeometry();
        find.SetSearchText("needle");
        Click(find, "B_FindNext");
        QCOMPARE(editor.selectedText(), QString("needle"));
        const QRect selection = DrawnSelection(editor);
        // The match must be inside the viewport after the search, which proves the scroll in row
        // three.
        QVERIFY(editor.viewport()->rect().contains(editor.viewport()->mapFromGlobal(selection.center())));
        // For the covered rows, this proves that the dialog really started over the match, so the
        // check below tests a real move.
        if (covered)
            QVERIFY(opened.intersects(selection));
        QVERIFY2(!find.frameGeometry().intersects(selection),
                 qPrintable(QStringLiteral("dialog %1,%2 %3x%4 over the match at %5,%6")
                                .arg(find.frameGeometry().x())
                                .arg(find.frameGeometry().y())
                                .arg(find.width())
                                .arg(find.height())
                                .arg(selection.x())
                                .arg(selection.y())));
        // The moved dialog must stay wholly within the available screen area.
        QVERIFY(screen.contains(find.frameGeometry()));
    }
};

// QTEST_MAIN creates a full QApplication, which the shown windows and focus checks need.
QTEST_MAIN(FindReplaceDialogTest)
#include "FindReplaceDialogTest.moc"
