// The real program under Xvfb and openbox exports the open tip as a user does: Save as HTML... and Save as RTF...
// from the main menu with the file name typed into the save dialog, and Ctrl+Shift+C in the editor; what they
// write is read back by a real HTML parser, by unrtf and from the X clipboard by xclip.
#include "../viewer/ExportReaders.h"
#include "RealProgramTest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class ExportBlackBoxTest final : public RealProgramTest
{
    Q_OBJECT

public:
    ExportBlackBoxTest() : RealProgramTest(QStringLiteral(SNV_BIN_DIR "/SNV")) {}

private:
    static constexpr const char *Text = "unit Demo;\n// a <b>comment</b> & more\nbegin\n\tWriteLn('Grüße');\nend.\n";

private slots:
    void init()
    {
        QVERIFY(QDir().mkpath(m_tips + "Lang/CatA"));
        QFile tip(m_tips + "Lang/CatA/demo.pas");
        QVERIFY(tip.open(QIODevice::WriteOnly));
        tip.write(Text);
        tip.close();
        QVERIFY(RealProgram::WriteSettings());
        QVERIFY(m_program.Start() && m_program.WaitForActiveMainWindow());
        m_session.Keys({"Right", "Down", "Right", "Down"}); // the tip opens in the editor
    }

    void ExportFromTheMenuWritesTheTipAsTheFormatsReadersRead_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        // From the top of the main menu: Search Tips, New Language, New Category, New Tip, Add Tip From File,
        // Rename, Delete, then Save as RTF and Save as HTML (Save Changes is off while the tip is unedited).
        QTest::newRow("Save as HTML... writes a page") << 9 << "Save as HTML"
                                                       << "exported.html";
        QTest::newRow("Save as RTF... writes a document") << 8 << "Save as RTF"
                                                          << "exported.rtf";
    }
    void ExportFromTheMenuWritesTheTipAsTheFormatsReadersRead()
    {
        QFETCH(int, entry);
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        m_session.Keys({"F10"});
        QVERIFY(QTest::qWaitFor([this] { return !m_program.OtherWindows().isEmpty(); }, 10000));
        m_session.Keys(QStringList(entry, QStringLiteral("Down")) << QStringLiteral("Return"));
        QVERIFY(QTest::qWaitFor([&] { return m_session.VisibleWindow(title) != 0; }, 10000));

        QTemporaryDir out;
        const QString path = out.filePath(fileName);
        m_session.Keys({"ctrl+a"});
        m_session.Xdotool({"type", "--delay", "20", path});
        m_session.Keys({"Return"});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 10000);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        if (fileName.endsWith(QLatin1String(".rtf"))) {
            // unrtf turns tabs into runs of blanks and line breaks: the lines without the tab line.
            QStringList lines = ExportReaders::ReadRtfText(written).trimmed().split(u'\n');
            QCOMPARE(lines.mid(0, 3).join(u'\n'), QStringLiteral("unit Demo;\n// a <b>comment</b> & more\nbegin"));
            QVERIFY(written.contains("{\\colortbl;"));
            return;
        }
        const QJsonObject read = ExportReaders::ReadHtml(written);
        QCOMPARE(read.value(QLatin1String("text")).toString().toUtf8(), Text);
        QCOMPARE(read.value(QLatin1String("title")).toString(), QStringLiteral("demo"));
        QVERIFY(read.value(QLatin1String("spans")).toArray().size() >= 2); // coloured, not plain text
    }

    void CtrlShiftCCopiesTheSelectionInThreeFormats()
    {
        m_session.Keys({"F6", "shift+Down", "ctrl+shift+c"}); // the first line selected
        const auto clipboard = [this](const QString &type) {
            QProcess xclip;
            xclip.setProcessEnvironment(m_session.Environment());
            xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-o", "-t", type});
            xclip.waitForFinished(10000);
            return xclip.readAllStandardOutput();
        };
        QTRY_COMPARE_WITH_TIMEOUT(clipboard(QStringLiteral("text/plain")), QByteArray("unit Demo;\n"), 10000);
        QCOMPARE(ExportReaders::ReadHtml(clipboard(QStringLiteral("text/html"))).value(QLatin1String("text")),
                 QStringLiteral("unit Demo;\n"));
        QCOMPARE(ExportReaders::ReadRtfText(clipboard(QStringLiteral("text/rtf"))).trimmed(),
                 QStringLiteral("unit Demo;"));
    }
};

QTEST_GUILESS_MAIN(ExportBlackBoxTest)
#include "ExportBlackBoxTest.moc"
