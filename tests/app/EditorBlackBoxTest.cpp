// The real program's editor under Xvfb and openbox, used from the keyboard as a user does: Ctrl+/ comments the
// caret's line and Ctrl+S writes it, Tab and Shift+Tab indent a selection, Ctrl+D duplicates a line, Enter in Find
// and Replace walks the matches, Ctrl+Z goes on past a save, a large log takes a line typed at its end, Ctrl+Plus
// zooms and the zoom is there again after a restart, and the status line follows the caret.
#include "RealProgramTest.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

namespace {

QByteArray FileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int StoredZoom()
{
    const QSettings store(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Quillmarsh/Snipvault.conf", QSettings::IniFormat);
    return store.value("Editor/Zoom", -100).toInt();
}

} // namespace

class EditorBlackBoxTest final : public RealProgramTest
{
    Q_OBJECT

public:
    EditorBlackBoxTest() : RealProgramTest(QStringLiteral(SNV_BIN_DIR "/SNV")) {}

private:
    QString m_tip;

    bool StartShown() { return m_program.Start() && m_program.WaitForActiveMainWindow(); }

    // The tree starts with the focus and the language selected: open it and the category, select the tip, and
    // move into the editor.
    void OpenTipInEditor() { m_session.Keys({"Right", "Down", "Right", "Down", "F6"}); }

    // The status line between the counts on its left and the clock on its right, where the tip's panel lies.
    QImage TipPanelArea() const
    {
        const QRect window = m_session.Geometry(m_program.MainWindow());
        return m_session.Grab(QRect(window.x() + 260, window.bottom() - 20, window.width() - 420, 18));
    }

    void PrepareTestCase() override { m_tip = m_tips + "Lang/CatA/tip.cpp"; }

private slots:
    void init()
    {
        QVERIFY(RealProgram::WriteSettings());
        QDir(m_tips).removeRecursively();
        QVERIFY(QDir().mkpath(m_tips + "Lang/CatA"));
        QFile tip(m_tip);
        QVERIFY(tip.open(QIODevice::WriteOnly));
        tip.write("int a;\r\nint b;\r\n");
    }

    void CtrlSlashThenCtrlSWritesTheCommentedLine()
    {
        QVERIFY(StartShown());
        OpenTipInEditor();
        m_session.Keys({"ctrl+slash", "ctrl+s"});
        QTRY_COMPARE_WITH_TIMEOUT(FileContent(m_tip), QByteArray("// int a;\r\nint b;\r\n"), 10000);
        m_session.Keys({"ctrl+slash", "ctrl+s"});
        QTRY_COMPARE_WITH_TIMEOUT(FileContent(m_tip), QByteArray("int a;\r\nint b;\r\n"), 10000);
    }

    void TabShiftTabAndCtrlDEditTheFileAsSaved()
    {
        QVERIFY(StartShown());
        OpenTipInEditor();
        // Tab reaches the editor (it does not move the focus on) and indents every selected line.
        m_session.Keys({"ctrl+a", "Tab", "ctrl+s"});
        QTRY_COMPARE_WITH_TIMEOUT(FileContent(m_tip), QByteArray("    int a;\r\n    int b;\r\n"), 10000);
        m_session.Keys({"shift+Tab", "ctrl+Home", "ctrl+d", "ctrl+s"});
        QTRY_COMPARE_WITH_TIMEOUT(FileContent(m_tip), QByteArray("int a;\r\nint a;\r\nint b;\r\n"), 10000);
    }

    void StatusLineFollowsTheCaret()
    {
        QVERIFY(StartShown());
        const QImage empty = TipPanelArea();
        OpenTipInEditor();
        QImage atStart;
        QTRY_VERIFY_WITH_TIMEOUT((atStart = TipPanelArea()) != empty, 10000); // the tip's panel came up
        m_session.Keys({"End"});
        QTRY_VERIFY_WITH_TIMEOUT(TipPanelArea() != atStart, 10000); // "Col 7" in place of "Col 1"
        m_session.Keys({"Home"});
        QTRY_VERIFY_WITH_TIMEOUT(TipPanelArea() == atStart, 10000);
        m_session.Keys({"ctrl+shift+t", "Up"}); // back in the tree, the category: no tip, no panel
        QTRY_VERIFY_WITH_TIMEOUT(TipPanelArea() == empty, 10000);
    }

    // Enter pressed again and again in Find or Replace walks the matches; typing after Escape replaces the match
    // selected last, and the save shows that no Enter reached the text.
    void EnterInTheFindDialogsFindsTheNextMatch_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::newRow("Find") << "ctrl+f"
                              << "Find";
        QTest::newRow("Replace") << "ctrl+r"
                                 << "Replace";
    }
    void EnterInTheFindDialogsFindsTheNextMatch()
    {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFile tip(m_tip);
        QVERIFY(tip.open(QIODevice::WriteOnly | QIODevice::Truncate));
        tip.write("a1 a2 a3 a4\r\n");
        tip.close();
        QVERIFY(StartShown());
        OpenTipInEditor();
        m_session.Keys({key});
        QTRY_COMPARE_WITH_TIMEOUT(m_session.FocusedWindowName(), title, 10000);
        m_session.Keys({"a", "Return", "Return", "Return"});
        QCOMPARE(m_session.FocusedWindowName(), title);
        m_session.Keys({"Escape"});
        QTRY_COMPARE_WITH_TIMEOUT(m_session.FocusedWindowName(), QString("Snipvault"), 10000);
        m_session.Keys({"Z", "ctrl+s"});
        QTRY_COMPARE_WITH_TIMEOUT(FileContent(m_tip), QByteArray("a1 a2 Z3 a4\r\n"), 10000);
    }

    void UndoGoesOnPastASave()
    {
        QVERIFY(StartShown());
        OpenTipInEditor();
        m_session.Keys({"x", "ctrl+s"});
        QTRY_COMPARE_WITH_TIMEOUT(FileContent(m_tip), QByteArray("xint a;\r\nint b;\r\n"), 10000);
        m_session.Keys({"ctrl+z", "ctrl+s"});
        QTRY_COMPARE_WITH_TIMEOUT(FileContent(m_tip), QByteArray("int a;\r\nint b;\r\n"), 10000);
    }

    // The log of the report: 52,000 lines of about 100 bytes, no blank line, with word wrap on. A jump to its end
    // used to freeze the window for minutes, and every key at the end to take a quarter of a second.
    void ALargeLogTakesALineTypedAtItsEnd()
    {
        QVERIFY(RealProgram::WriteSettings({}, "[Editor]\nWordWrap=1\n"));
        QVERIFY(QFile::remove(m_tip));
        QByteArray log;
        for (int line = 0; line < 52000; ++line)
            log += "2024-05-17 09:41:07.512 INFO  [worker-" + QByteArray::number(line % 8) + "] request " +
                   QByteArray::number(line * 7) + " served in " + QByteArray::number(line % 997) + " ms from 10.0.0." +
                   QByteArray::number(line % 250) + "\n";
        const QString path = m_tips + "Lang/CatA/Server.log";
        QFile tip(path);
        QVERIFY(tip.open(QIODevice::WriteOnly));
        QCOMPARE(tip.write(log), log.size());
        tip.close();
        QVERIFY(StartShown());
        OpenTipInEditor();
        m_session.Keys({"ctrl+End", "e", "n", "d", "ctrl+s"});
        QTRY_COMPARE_WITH_TIMEOUT(FileContent(path).size(), log.size() + 4, 30000);
        QCOMPARE(FileContent(path), log + "end\n");
    }

    void CtrlPlusZoomIsThereAgainAfterARestart()
    {
        QVERIFY(StartShown());
        OpenTipInEditor();
        m_session.Keys({"ctrl+plus"});
        QTRY_COMPARE_WITH_TIMEOUT(StoredZoom(), 1, 10000);
        m_program.End();

        // The remembered tip opens again; one step more only gives 2 when the first was kept.
        QVERIFY(StartShown());
        m_session.Keys({"F6", "ctrl+plus"});
        QTRY_COMPARE_WITH_TIMEOUT(StoredZoom(), 2, 10000);
        m_session.Keys({"ctrl+0"});
        QTRY_COMPARE_WITH_TIMEOUT(StoredZoom(), 0, 10000);
    }
};

QTEST_GUILESS_MAIN(EditorBlackBoxTest)
#include "EditorBlackBoxTest.moc"
