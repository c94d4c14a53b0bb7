// The real program under Xvfb while another program changes its archive: a language written by the test
// appears in the tree, and an edited tip rewritten elsewhere shows the bar above the editor.
#include "RealProgramTest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {

// The bar's background, the colour of a notice.
constexpr QRgb BarColour = qRgb(0xFF, 0xF4, 0xC8);

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int CountPixels(const QImage &picture, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Near enough for a screen of fewer colours.
            const QRgb pixel = picture.pixel(x, y);
            count += qAbs(qRed(pixel) - qRed(colour)) <= 8 && qAbs(qGreen(pixel) - qGreen(colour)) <= 8 &&
                             qAbs(qBlue(pixel) - qBlue(colour)) <= 8
                         ? 1
                         : 0;
        }
    }
    return count;
}

} // namespace

class WatchBlackBoxTest final : public RealProgramTest
{
    Q_OBJECT

public:
    WatchBlackBoxTest() : RealProgramTest(QStringLiteral(SNV_BIN_DIR "/SNV")) {}

private:
    // The tree (the left column under the tool bar) and the status line's first panel, the counts.
    QImage TreeArea() const
    {
        const QRect window = m_session.Geometry(m_program.MainWindow());
        return m_session.Grab(QRect(window.x(), window.y() + 80, 240, window.height() - 120));
    }
    QImage CountsPanel() const
    {
        const QRect window = m_session.Geometry(m_program.MainWindow());
        return m_session.Grab(QRect(window.x() + 4, window.bottom() - 20, 250, 18));
    }

private slots:
    void init()
    {
        QVERIFY(RealProgram::WriteSettings());
        QDir(m_tips).removeRecursively();
        QVERIFY(WriteFile(m_tips + "Lang/CatA/tip.txt", "hello\n"));
    }

    void ALanguageWrittenByAnotherProgramAppearsInTheTree()
    {
        QVERIFY(m_program.Start() && m_program.WaitForActiveMainWindow());
        // Nothing changes by itself. A change made before the watch's first look is over still reaches the tree:
        // that look compares the folders with the time the tree was read.
        const QImage tree = TreeArea();
        const QImage counts = CountsPanel();
        QCOMPARE(TreeArea(), tree);
        // A new language ("Zed" after "Lang") adds a row to the tree and changes the counts, without a key or click.
        QVERIFY(WriteFile(m_tips + "Zed/Basics/new.txt", "new\n"));
        QTRY_VERIFY_WITH_TIMEOUT(TreeArea() != tree && CountsPanel() != counts, 10000);
    }

    void AnEditedTipRewrittenElsewhereShowsTheBar()
    {
        QVERIFY(m_program.Start() && m_program.WaitForActiveMainWindow());
        m_session.Keys({"Right", "Down", "Right", "Down"}); // the tip opens in the editor
        m_session.Keys({"F6", "a", "b"});
        const QRect window = m_session.Geometry(m_program.MainWindow());
        QVERIFY(CountPixels(m_session.Grab(window), BarColour) == 0);
        // The keys are taken in order: once the main menu that F10 opens is up, the tip holds the typed letters.
        m_session.Keys({"F10"});
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.OtherWindows().isEmpty(), 10000);
        m_session.Keys({"Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(m_program.OtherWindows().isEmpty(), 10000);
        QVERIFY(WriteFile(m_tips + "Lang/CatA/tip.txt", "changed elsewhere\n"));
        QTRY_VERIFY_WITH_TIMEOUT(CountPixels(m_session.Grab(window), BarColour) > 1000, 10000);
        // Nothing was written over: the other program's text stays on disk until the user chooses.
        QFile tip(m_tips + "Lang/CatA/tip.txt");
        QVERIFY(tip.open(QIODevice::ReadOnly));
        QCOMPARE(tip.readAll(), QByteArray("changed elsewhere\n"));
    }
};

QTEST_MAIN(WatchBlackBoxTest)
#include "WatchBlackBoxTest.moc"
