// The real program's tips page under Xvfb and openbox, used with the mouse and the keyboard as a user does:
// a tip dragged onto another category is copied through the drop menu, F6 and Ctrl+Shift+T move between the
// tree and the editor, F10 and Shift+F10 open the main menu, and F3 finds a tip.
#include "RealProgramTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// One line of text in the tree: where it lies on the screen.
struct TreeLine
{
    int Left = 0;
    int CentreY = 0;
};

QByteArray FileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TipsBlackBoxTest final : public RealProgramTest
{
    Q_OBJECT

public:
    TipsBlackBoxTest() : RealProgramTest(QStringLiteral(SNV_BIN_DIR "/SNV")) {}

private:
    // The lines of text in the tree, from the top. The tree is the white area on the left of the window; read
    // upwards from its empty middle, each run of rows holding other colours is one entry, until its top edge.
    QList<TreeLine> TreeLines(int count) const
    {
        const QRect window = m_session.Geometry(m_program.MainWindow());
        const QImage picture = m_session.Grab(QRect(window.x(), window.y(), 240, window.height()));
        const int middle = picture.height() / 2;
        const QRgb background = picture.pixel(120, middle);
        QList<TreeLine> lines;
        int bottom = -1;
        int done = 0;
        for (int y = middle; y >= 0 && done < count; --y) {
            int left = -1;
            for (int x = 24; x < picture.width() && left < 0; ++x) {
                if (picture.pixel(x, y) != background)
                    left = x;
            }
            if (left >= 0 && bottom < 0) {
                bottom = y;
                lines.prepend({left, 0});
            } else if (left >= 0) {
                lines.first().Left = qMin(lines.first().Left, left);
            } else if (bottom >= 0) {
                lines.first().CentreY = (y + 1 + bottom) / 2;
                bottom = -1;
                ++done;
            }
        }
        if (done < count)
            return {};
        for (TreeLine &line : lines) {
            line.Left += window.x();
            line.CentreY += window.y();
        }
        return lines;
    }

    bool StartShown() { return m_program.Start() && m_program.WaitForActiveMainWindow(); }

    bool WaitForMenu()
    {
        return QTest::qWaitFor([this] { return !m_program.OtherWindows().isEmpty(); }, 10000);
    }

private slots:
    void init()
    {
        QVERIFY(RealProgram::WriteSettings());
        QDir(m_tips).removeRecursively();
        for (const char *category : {"Lang/CatA", "Lang/CatB"})
            QVERIFY(QDir().mkpath(m_tips + category));
        QFile tip(m_tips + "Lang/CatA/tip.txt");
        QVERIFY(tip.open(QIODevice::WriteOnly));
        tip.write("hello\n");
    }

    void DraggingATipOntoAnotherCategoryCopiesItThroughTheDropMenu()
    {
        QVERIFY(StartShown());
        // The tree starts with the focus and the language selected: open it and the first category.
        m_session.Keys({"Right", "Down", "Right"});
        QList<TreeLine> lines;
        QTRY_VERIFY_WITH_TIMEOUT((lines = TreeLines(4)).size() == 4, 10000); // Lang, CatA, tip, CatB
        const TreeLine tip = lines.at(2);
        const TreeLine target = lines.at(3);

        const auto at = [](int x, int y) { return QStringList{"mousemove", QString::number(x), QString::number(y)}; };
        m_session.Xdotool(at(tip.Left + 6, tip.CentreY) + QStringList{"mousedown", "1"});
        for (int step = 1; step <= 8; ++step)
            m_session.Xdotool(at(tip.Left + 6, tip.CentreY + (target.CentreY - tip.CentreY) * step / 8 + 1));
        m_session.Xdotool(at(target.Left + 6, target.CentreY) + QStringList{"sleep", "0.3", "mouseup", "1"});

        QVERIFY2(WaitForMenu(), "the drop was refused");
        m_session.Keys({"Down", "Return"}); // Copy is the first entry
        QTRY_COMPARE_WITH_TIMEOUT(FileContent(m_tips + "Lang/CatB/tip.txt"), QByteArray("hello\n"), 10000);
        QVERIFY(QFile::exists(m_tips + "Lang/CatA/tip.txt"));
    }

    void F6AndCtrlShiftTMoveBetweenTheTreeAndTheEditor()
    {
        QVERIFY(StartShown());
        m_session.Keys({"Right", "Down", "Right", "Down"}); // the tip opens in the editor
        const QString tip = m_tips + "Lang/CatA/tip.txt";
        m_session.Keys({"F6", "a", "b", "ctrl+s"});
        QTRY_VERIFY_WITH_TIMEOUT(FileContent(tip).startsWith("abhello"), 10000);

        // Back in the tree a letter only looks for an entry; the editor keeps its caret for the next one.
        m_session.Keys({"ctrl+shift+t", "x", "F6", "c", "ctrl+s"});
        QTRY_VERIFY_WITH_TIMEOUT(FileContent(tip).startsWith("abchello"), 10000);
    }

    void F3TypingAndEnterOpenTheTipFoundWithItsFirstHitSelected()
    {
        const QString found = m_tips + "Lang/CatB/found.txt";
        QFile tip(found);
        QVERIFY(tip.open(QIODevice::WriteOnly));
        tip.write("alpha\nfind the needle here\nneedle\n");
        tip.close();
        QVERIFY(StartShown());
        const QRect window = m_session.Geometry(m_program.MainWindow());
        // The middle of the edit panel, which changes only when a tip opens.
        const QRect editArea(window.x() + window.width() * 3 / 5, window.y() + window.height() / 3, window.width() / 4,
                             window.height() / 3);
        const QImage before = m_session.Grab(editArea);

        m_session.Keys({"F3", "n", "e", "e", "d", "l", "e", "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(m_session.Grab(editArea) != before, 10000);
        // What is typed replaces the selected hit.
        m_session.Keys({"X", "ctrl+s"});
        QTRY_COMPARE_WITH_TIMEOUT(FileContent(found), QByteArray("alpha\nfind the X here\nneedle\n"), 10000);
    }

    void MenuKeysOpenTheMainMenu_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("asTheWindowAppears");
        QTest::newRow("F10 drops the main menu down") << "F10" << false;
        QTest::newRow("Shift+F10 opens it in the tree as a right click does") << "shift+F10" << false;
        // The window is on the screen before its widgets: a key pressed then waits for them.
        QTest::newRow("F10 pressed the moment the window appears") << "F10" << true;
    }

    void MenuKeysOpenTheMainMenu()
    {
        QFETCH(QString, key);
        QFETCH(bool, asTheWindowAppears);
        if (asTheWindowAppears) {
            QVERIFY(m_program.Start());
            // Each look is a round trip to the display, no longer than it takes: the key goes the moment it can.
            const QDeadlineTimer deadline(30000);
            while (m_session.FocusedWindowName() != "Snipvault" && !deadline.hasExpired()) {
            }
        } else {
            QVERIFY(StartShown());
        }
        m_session.Keys({key});
        QVERIFY(WaitForMenu());
        // Exit, the last entry, tells the main menu from any other.
        m_session.Keys({"Up", "Return"});
        QVERIFY(m_program.Process().waitForFinished(15000));
        QCOMPARE(m_program.Process().exitStatus(), QProcess::NormalExit);
    }
};

QTEST_GUILESS_MAIN(TipsBlackBoxTest)
#include "TipsBlackBoxTest.moc"
