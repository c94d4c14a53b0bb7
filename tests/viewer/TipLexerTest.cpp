// How much colouring a large tip costs: a jump to the end colours each line once and tells the editor of it once
// per request, and a key typed there colours no more than its line.
#include "viewer/widgets/TipLexer.h"

#include "TestFiles.h"
#include "localization/MessageTable.h"
#include "viewer/Tokenizer.h"
#include "viewer/widgets/TipEditor.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(StylerId)

namespace {

// Enough lines that colouring any of them twice, or notifying once per line, shows plainly in the
// counts.
constexpr int TipLines = 4000;

// Every line different, so that counting by text counts by line.
QByteArray LogTip()
{
    QByteArray text;
    for (int line = 0; line < TipLines; ++line)
        text += QByteArray::number(line) + " 12:00:01 INFO job " + QByteArray::number(line * 7) + " done in 12 ms\n";
    // The last line has no break; the editor's line count includes it, so it must be coloured too.
    return text + "last";
}

QByteArray CppTipWithOpenComment()
{
    QByteArray text;
    for (int line = 0; line < TipLines; ++line)
        text += (line == 3 ? "/* " : "int value") + QByteArray::number(line) + " = 42; // note\r\n";
    return text + "last";
}

} // namespace

class TipLexerTest final : public QObject
{
    Q_OBJECT

    MessageTable m_messages;
    // Shared by both rows, which write different file names into it.
    QTemporaryDir m_dir;

private slots:
    void JumpToTheEndColoursEachLineOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<StylerId>("styler");
        QTest::addColumn<bool>("endsInComment");
        QTest::newRow("a log, numbers on every line") << "Server.log" << LogTip() << StylerId::Text << false;
        QTest::newRow("C++ with a comment left open near the start")
            << "Open.cpp" << CppTipWithOpenComment() << StylerId::Cpp << true;
    }
    void JumpToTheEndColoursEachLineOnce()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(StylerId, styler);
        QFETCH(bool, endsInComment);
        const QString path = m_dir.filePath(name);
        TestFiles::Write(path, text);
        TipEditor editor(m_messages);
        QHash<QByteArray, int> coloured;
        // Each line handed to the tokenizer is counted by its text before being coloured as usual;
        // since all lines differ, each key stands for one line.
        editor.Lexer().SetLineTokenizer([&coloured](const StylerDefinition &definition, std::string_view line,
                                                    int state, std::vector<StyledRun> &runs) {
            ++coloured[QByteArray(line.data(), qsizetype(line.size()))];
            return TokenizeLine(definition, line, state, runs);
        });
        editor.resize(700, 400);
        QVERIFY(editor.LoadTip(path));
        editor.SetStyler(styler);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));

        int styleNotices = 0;
        // Counts only the modification notices that report a style change.
        connect(&editor, &QsciScintillaBase::SCN_MODIFIED, &editor,
                [&styleNotices](int, int type, const char *, int, int, int, int, int, int, int) {
                    styleNotices += (type & QsciScintillaBase::SC_MOD_CHANGESTYLE) != 0;
                });
        // Jumping to the end and painting makes the lexer colour the lines shown there, which
        // needs the state carried down from every line above them.
        editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        editor.viewport()->repaint();
        QTRY_COMPARE(coloured.size(), editor.lines());
        for (auto line = coloured.cbegin(); line != coloured.cend(); ++line)
            QVERIFY2(line.value() == 1,
                     qPrintable(
                         QStringLiteral("coloured %1 times: %2").arg(line.value()).arg(QString::fromUtf8(line.key()))));
        // Each notice makes the editor look at the lines it keeps laid out: one per run would add up to minutes.
        QVERIFY2(styleNotices <= 3, qPrintable(QStringLiteral("%1 notices").arg(styleNotices)));

        const StylerDefinition &definition = Styler(styler);
        const long end = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        const int lastStyle = int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, end - 1));
        QCOMPARE(lastStyle == definition.CommentStyle, endsInComment);

        coloured.clear();
        // The caret is still at the end, so the typed z lands on the last line; only that line may
        // be coloured again, and only once.
        QTest::keyClicks(&editor, "z");
        QTRY_VERIFY(!coloured.isEmpty());
        editor.viewport()->repaint();
        const QByteArray lastLine = editor.text(editor.lines() - 1).toUtf8();
        QCOMPARE(coloured.keys(), QList<QByteArray>{lastLine});
        QCOMPARE(coloured.value(lastLine), 1);
    }
};

QTEST_MAIN(TipLexerTest)
#include "TipLexerTest.moc"
