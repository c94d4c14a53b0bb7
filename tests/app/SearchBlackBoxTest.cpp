// The real program under Xvfb and openbox, searched and read as a user does: tips that look alike show their
// extensions in the tree and the results, a result keeps its name and number of hits in the narrow pane, a search
// that finds nothing says so, the counts of one tip read in the singular, and a search with many hits lists them
// while the keys typed meanwhile reach the field.
#include "RealProgramTest.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QTest>

namespace {

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool Near(QRgb pixel, QRgb colour, int tolerance)
{
    return qAbs(qRed(pixel) - qRed(colour)) <= tolerance && qAbs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
           qAbs(qBlue(pixel) - qBlue(colour)) <= tolerance;
}

// Pixels of the brown-red the number of hits is drawn in (#804040), not of the grey or the red beside it.
int CountHitsColour(const QImage &picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            count += Near(pixel, qRgb(0x80, 0x40, 0x40), 0x20) && qRed(pixel) - qGreen(pixel) >= 0x30 ? 1 : 0;
        }
    }
    return count;
}

// The colour most of `picture` has.
QRgb Ground(const QImage &picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    }
    QRgb ground = 0;
    int most = 0;
    for (auto colour = counts.cbegin(); colour != counts.cend(); ++colour) {
        if (colour.value() > most) {
            most = colour.value();
            ground = colour.key();
        }
    }
    return ground;
}

// A pixel that is part of a text or a mark rather than the ground.
bool Ink(const QImage &picture, QRgb ground, int x, int y)
{
    return !Near(picture.pixel(x, y), ground, 48);
}

// The runs of pixel rows that hold ink: one per line of text, from the top.
QList<QRect> InkBands(const QImage &picture)
{
    const QRgb ground = Ground(picture);
    QList<QRect> bands;
    int top = -1;
    for (int y = 0; y <= picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; y < picture.height() && x < picture.width() && !ink; ++x)
            ink = Ink(picture, ground, x, y);
        if (ink && top < 0)
            top = y;
        if (!ink && top >= 0) {
            bands << QRect(0, top, picture.width(), y - top);
            top = -1;
        }
    }
    return bands;
}

// How wide the ink of `picture` is, from its first column with ink to its last.
int InkWidth(const QImage &picture)
{
    const QRgb ground = Ground(picture);
    int first = -1;
    int last = -1;
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (Ink(picture, ground, x, y)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

} // namespace

class SearchBlackBoxTest final : public RealProgramTest
{
    Q_OBJECT

public:
    SearchBlackBoxTest() : RealProgramTest(QStringLiteral(SNV_BIN_DIR "/SNV")) {}

private:
    QString m_log;

    // The pane on the left under the search field, where the tree and the result list take turns.
    QImage Pane() const
    {
        const QRect window = m_session.Geometry(m_program.MainWindow());
        return m_session.Grab(QRect(window.x() + 4, window.y() + 95, 250, window.height() - 140));
    }
    // The first panel of the status line: the counts.
    QImage Counts() const
    {
        const QRect window = m_session.Geometry(m_program.MainWindow());
        return m_session.Grab(QRect(window.x() + 12, window.bottom() - 17, 232, 12));
    }

    bool StartShown()
    {
        // The pointer away from the window, so that no row shows it hovering.
        m_session.Xdotool({"mousemove", "1270", "790"});
        return m_program.Start() && m_program.WaitForActiveMainWindow();
    }
    void Type(const QString &text) const { m_session.Xdotool({"type", "--delay", "40", text}); }
    QByteArray Log() const
    {
        QFile log(m_log);
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    // The lowest line of text in the pane is the same picture as a line above it: two entries that read alike.
    static bool LastLineAlikeOneAbove(const QImage &pane)
    {
        const QList<QRect> bands = InkBands(pane);
        if (bands.isEmpty())
            return false;
        const QRect last = bands.last();
        for (int up = 8; up <= 64 && up <= last.top(); ++up) {
            if (pane.copy(last) == pane.copy(last.translated(0, -up)))
                return true;
        }
        return false;
    }

    void PrepareTestCase() override
    {
        const QString desktop = qEnvironmentVariable("HOME") + "/Desktop";
        QVERIFY(QDir().mkpath(desktop));
        m_log = desktop + "/SNV Search.log";
    }

private slots:
    void init()
    {
        QVERIFY(RealProgram::WriteSettings("CreateLOG=1\n"));
        QDir(m_tips).removeRecursively();
        QFile::remove(m_log);
    }

    void TipsThatLookAlikeShowTheirExtensionsInTheTreeAndTheResults()
    {
        QVERIFY(WriteFile(m_tips + "Go/Entry/main.go", "nothing to see\n"));
        QVERIFY(WriteFile(m_tips + "Go/Entry/main.rs", "nothing to see\n"));
        QVERIFY(StartShown());
        // The language is selected at the start: open it and its category, whose two tips end the tree.
        m_session.Keys({"Right", "Down", "Right"});
        QTRY_VERIFY_WITH_TIMEOUT(InkBands(Pane()).size() >= 6, 10000); // the dots of the i on lines of their own
        QVERIFY2(!LastLineAlikeOneAbove(Pane()), "main.go and main.rs read the same in the tree");

        // Found by their names, they are the two rows of the list.
        m_session.Keys({"F3"});
        Type("main");
        QTRY_VERIFY_WITH_TIMEOUT(Log().contains("\"main\""), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(InkBands(Pane()).size() >= 2, 10000);
        QVERIFY2(!LastLineAlikeOneAbove(Pane()), "main.go and main.rs read the same in the results");
    }

    void AResultInTheNarrowPaneKeepsItsNameAndItsHits()
    {
        QVERIFY(WriteFile(m_tips + "A language with quite a long name/A category whose name is long too/needle.txt",
                          "a needle in it\n"));
        QVERIFY(StartShown());
        m_session.Keys({"F3"});
        Type("needle");
        QTRY_VERIFY_WITH_TIMEOUT(Log().contains("\"needle\""), 10000);
        // The number of hits, "(2)" for the name and the text, is drawn in its own colour at the end of the line.
        QTRY_VERIFY_WITH_TIMEOUT(CountHitsColour(Pane()) >= 5, 10000);
    }

    void ASearchThatFindsNothingSaysSo()
    {
        QVERIFY(WriteFile(m_tips + "Lang/Cat/one.txt", "one needle\n"));
        QVERIFY(StartShown());
        const QImage treeCounts = Counts();
        m_session.Keys({"F3"});
        Type("needle");
        QTRY_VERIFY_WITH_TIMEOUT(Log().contains("\"needle\""), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(Counts() != treeCounts, 10000);
        const QImage oneFound = Counts();

        Type("zz");
        QTRY_VERIFY_WITH_TIMEOUT(Log().contains("\"needlezz\""), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(Counts() != oneFound, 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(!InkBands(Pane()).isEmpty(), "the pane of a search that found nothing is blank",
                                  10000);
    }

    void TheCountsOfOneTipReadInTheSingular()
    {
        QVERIFY(WriteFile(m_tips + "Lang/Cat/one.txt", "one\n"));
        QVERIFY(StartShown());
        // "1 Language - 1 Tip"; a second tip written meanwhile by another program makes it "1 Language - 2 Tips",
        // one letter longer. Digits are all as wide, so a plural from the start would not grow.
        const QImage one = Counts();
        QVERIFY(InkWidth(one) > 40);
        QVERIFY(WriteFile(m_tips + "Lang/Cat/two.txt", "two\n"));
        QTRY_VERIFY_WITH_TIMEOUT(Counts() != one, 15000);
        const int grown = InkWidth(Counts()) - InkWidth(one);
        QVERIFY2(grown >= 4, qPrintable(QString("the counts grew by %1 pixels").arg(grown)));
    }

    void ASearchWithManyHitsListsThemAndTakesTheKeysTypedMeanwhile()
    {
        for (int tip = 0; tip < 3000; ++tip) {
            const QString path = QString("%1L%2/C%3/tip%4.txt").arg(m_tips).arg(tip % 10).arg(tip % 30).arg(tip);
            QVERIFY(WriteFile(path, "int f() { return 1; }\n"));
        }
        QVERIFY(StartShown());
        m_session.Keys({"F3"});
        // Every tip holds "return"; the rest of the query comes while that search runs.
        Type("return");
        Type(" 1");
        QTRY_VERIFY_WITH_TIMEOUT(Log().contains("\"return 1\"  -  3000 tips"), 30000);
        // Rows from the top of the list to its bottom; the scroll bar on the right is left out.
        const QImage list = Pane();
        QVERIFY(InkBands(list.copy(0, 0, list.width() - 30, list.height())).size() >= 10);
    }
};

QTEST_GUILESS_MAIN(SearchBlackBoxTest)
#include "SearchBlackBoxTest.moc"
