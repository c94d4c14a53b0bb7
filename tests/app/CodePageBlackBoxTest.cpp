// The real program under Xvfb and openbox with tips that are not Unicode, used as a user does: a windows-1251 tip
// under the Russian interface is shown, saved and found in its code page; choosing the code page on the setup page
// reads the open tip again; Auto text on dark paper is white; a tip with a NUL byte is found by its words. What the
// editor holds is read from the X clipboard after Ctrl+A, Ctrl+C; what the search found from its log on the desktop.
#include "RealProgramTest.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

namespace {

const QByteArray Cyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0\n"; // "Привет мир" in windows-1251
// The locale names no code page of its own, so Automatic comes from the interface language.
QProcessEnvironment PlainLocale()
{
    QProcessEnvironment locale;
    locale.insert("LANG", "C");
    locale.insert("LC_ALL", "C");
    return locale;
}

} // namespace

class CodePageBlackBoxTest final : public RealProgramTest
{
    Q_OBJECT

public:
    CodePageBlackBoxTest() : RealProgramTest(QStringLiteral(SNV_BIN_DIR "/SNV"), {XSession::Tray::None, {"xclip"}}) {}

private:
    QString m_tip;
    QString m_log;

    bool StartShown(const QByteArray &settings)
    {
        return RealProgram::WriteSettings(settings) && m_program.Start({}, PlainLocale()) &&
               m_program.WaitForActiveMainWindow();
    }

    // From the tree, which starts with the focus and the language selected: the tip opens and takes the keys.
    void OpenTipInEditor() const { m_session.Keys({"Right", "Down", "Right", "Down", "F6"}); }

    // What the editor holds, as Ctrl+A, Ctrl+C put it on the clipboard.
    QString EditorText() const { return CopiedText({"ctrl+a", "ctrl+c"}); }

    // SNV --search from a second start, and the number of tips the running copy found, from its search log.
    int Found(const QString &query) const
    {
        QProcess second;
        second.setProcessEnvironment(m_session.Environment());
        second.start(QStringLiteral(SNV_BIN_DIR "/SNV"), {"--search", query});
        if (!second.waitForFinished(15000))
            return -1;
        const QByteArray quoted = "\"" + query.toUtf8() + "\"";
        QByteArray line;
        const bool logged = QTest::qWaitFor(
            [&] {
                for (const QByteArray &entry : TestFiles::Read(m_log).split('\n')) {
                    if (entry.contains(quoted))
                        line = entry;
                }
                return !line.isEmpty();
            },
            15000);
        if (!logged)
            return -1;
        const qsizetype tips = line.indexOf(" tips");
        return tips < 0 ? -1 : line.left(tips).split(' ').last().toInt();
    }

    void PrepareTestCase() override
    {
        m_tip = m_tips + "Lang/Cat/privet.txt";
        const QString desktop = qEnvironmentVariable("HOME") + "/Desktop";
        QVERIFY(QDir().mkpath(desktop));
        m_log = desktop + "/SNV Search.log";
    }

private slots:
    void init()
    {
        QDir(m_tips).removeRecursively();
        QFile::remove(m_log);
        QVERIFY(TestFiles::Write(m_tip, Cyrillic));
    }

    void TheRussianInterfaceReadsSavesAndFindsAWindows1251Tip()
    {
        QVERIFY(
            StartShown("Language=Russian (\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9)\nCreateLOG=1\n"));
        OpenTipInEditor();
        QCOMPARE(EditorText(), QStringLiteral("Привет мир\n"));

        m_session.Keys({"ctrl+End"});
        m_session.Xdotool({"type", "--delay", "60", QStringLiteral("д")});
        m_session.Keys({"ctrl+s"});
        QTRY_COMPARE_WITH_TIMEOUT(TestFiles::Read(m_tip), Cyrillic + "\xE4\n", 10000);

        QCOMPARE(Found(QStringLiteral("мир")), 1);
        QCOMPARE(Found(QStringLiteral("ПРИВЕТ")), 1);
    }

    void ChoosingTheCodePageOnTheSetupPageReadsTheOpenTipAgain()
    {
        QVERIFY(StartShown({}));
        OpenTipInEditor();
        QCOMPARE(EditorText(), QStringLiteral("Ïðèâåò ìèð\n")); // Automatic: windows-1252 for English and C

        m_session.Keys({"ctrl+Tab", "alt+u"}); // SETUP, then the code page's box by its label's key
        m_session.Keys({"Down", "Down"});      // past windows-1250 to windows-1251
        m_session.Keys({"ctrl+shift+Tab", "F6"});
        QCOMPARE(EditorText(), QStringLiteral("Привет мир\n"));
        QCOMPARE(TestFiles::Read(m_tip), Cyrillic);
    }

    void AutoTextIsWhiteOnDarkPaper()
    {
        QVERIFY(TestFiles::Write(m_tip, QByteArray(12, '\n') + QByteArray(40, 'M') + "\n" + QByteArray(40, 'W')));
        QVERIFY(StartShown("ClBack=3355443\nClText=0\n")); // #333333
        OpenTipInEditor();
        QImage window;
        QRect paper;
        int light = 0;
        // The editor's paper is the only #333333 on the window; the text on it is counted once it is drawn.
        const bool drawn = QTest::qWaitFor(
            [&] {
                window =
                    m_session.Grab(m_session.Geometry(m_program.MainWindow())).convertToFormat(QImage::Format_RGB32);
                paper = QRect();
                for (int y = 0; y < window.height(); ++y) {
                    for (int x = 0; x < window.width(); ++x) {
                        if (window.pixel(x, y) == qRgb(0x33, 0x33, 0x33))
                            paper |= QRect(x, y, 1, 1);
                    }
                }
                light = 0;
                for (int y = paper.top(); y <= paper.bottom(); ++y) {
                    for (int x = paper.left(); x <= paper.right(); ++x) {
                        const QRgb pixel = window.pixel(x, y);
                        light += qRed(pixel) >= 0xF0 && qGreen(pixel) >= 0xF0 && qBlue(pixel) >= 0xF0;
                    }
                }
                return !paper.isEmpty() && light > 40;
            },
            15000);
        QVERIFY2(drawn && paper.width() > 200, qPrintable(QStringLiteral("%1 white pixels on the dark paper, %2x%3")
                                                              .arg(light)
                                                              .arg(paper.width())
                                                              .arg(paper.height())));
    }

    void ATipWithANulByteIsFoundByItsWords()
    {
        QVERIFY(TestFiles::Write(m_tips + "Lang/Cat/record.dat", QByteArray("\x01\0\0\0 quokkaword\n", 16)));
        QVERIFY(StartShown("CreateLOG=1\n"));
        QCOMPARE(Found(QStringLiteral("quokkaword")), 1);
    }
};

QTEST_GUILESS_MAIN(CodePageBlackBoxTest)
#include "CodePageBlackBoxTest.moc"
