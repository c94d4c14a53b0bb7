#include "viewer/TipFile.h"

#include "TestFiles.h"
#include "localization/MessageTable.h"
#include "viewer/TipHeader.h"
#include "viewer/TipOpening.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(TipView)
Q_DECLARE_METATYPE(StylerId)

class TipFileTest final : public QObject
{
    Q_OBJECT

private slots:
    void SaveFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("saved");
        QTest::newRow("trailing blanks and tabs are stripped") << "a  \t\nb \n"
                                                               << "a\r\nb\r\n";
        QTest::newRow("a last line without a break gets one") << "a\nb"
                                                              << "a\r\nb\r\n";
        QTest::newRow("CR LF lines stay CR LF") << "a\r\nb\r\n"
                                                << "a\r\nb\r\n";
        QTest::newRow("old Mac line breaks become CR LF") << "a\rb"
                                                          << "a\r\nb\r\n";
        QTest::newRow("control characters at the end are stripped") << QString("a\x01\x1F") + QChar(0) + "\n"
                                                                    << "a\r\n";
        QTest::newRow("leading blanks stay") << "  x"
                                             << "  x\r\n";
        QTest::newRow("blank lines stay, emptied") << "a\n   \n\nb"
                                                   << "a\r\n\r\n\r\nb\r\n";
        QTest::newRow("blanks inside a line stay") << "a \t b"
                                                   << "a \t b\r\n";
        QTest::newRow("empty text is an empty file") << ""
                                                     << "";
        QTest::newRow("one line break is one empty line") << "\n"
                                                          << "\r\n";
        QTest::newRow("a no-break space is kept") << QString("a") + QChar(0xA0) << QString("a") + QChar(0xA0) + "\r\n";
    }
    void SaveFormat()
    {
        QFETCH(QString, text);
        QFETCH(QString, saved);
        QCOMPARE(SavedTipText(text), saved);
    }

    void RoundTripsByteForByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("windows-1252 tip") << QByteArray("caf\xE9 \x80 10\r\n\xABquoted\xBB\r\n");
        QTest::newRow("UTF-8 tip") << QByteArray("caf\xC3\xA9\r\n");
        QTest::newRow("UTF-8 tip with its mark") << QByteArray("\xEF\xBB\xBFx = 1\r\n");
    }
    void RoundTripsByteForByte()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("Tip.pas");
        QVERIFY(TestFiles::Write(path, bytes));
        const TipFileRead read = ReadTipFile(path);
        QVERIFY(read.Ok);
        const TipFileWrite written = WriteTipFile(path, read.Tip.Text, read.Tip.Encoding);
        QVERIFY2(written.Ok, qPrintable(written.Error));
        QCOMPARE(TestFiles::Read(path), bytes);
    }

    void LegacyTipWithNewCharactersIsSavedAsUtf8()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Tip.txt");
        QVERIFY(TestFiles::Write(path, "caf\xE9\r\n"));
        const TipFileRead read = ReadTipFile(path);
        QVERIFY(WriteTipFile(path, read.Tip.Text + QString::fromUtf8("Жук"), read.Tip.Encoding).Ok);
        QCOMPARE(TestFiles::Read(path), QByteArray("caf\xC3\xA9\r\n\xD0\x96\xD1\x83\xD0\xBA\r\n"));
    }

    void FailedSaveLeavesTheDiskAsItWas_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the tip's path is a folder") << "Folder.pas";
        QTest::newRow("the tip's folder vanished") << "Gone/Tip.pas";
    }
    void FailedSaveLeavesTheDiskAsItWas()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("Folder.pas/inside"));
        const TipFileWrite written = WriteTipFile(dir.filePath(target), u"new text", TextEncoding::Utf8);
        QVERIFY(!written.Ok);
        QVERIFY(!written.Error.isEmpty());
        QVERIFY(QFileInfo(dir.filePath("Folder.pas")).isDir());
        QVERIFY(!QFileInfo::exists(dir.filePath("Gone")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Folder.pas"});
    }

    void ReadingAMissingFileFails()
    {
        const TipFileRead read = ReadTipFile("/nonexistent/Tip.txt");
        QVERIFY(!read.Ok);
        QVERIFY(!read.Error.isEmpty());
    }

    void FailureTextHasTwoParts()
    {
        MessageTable messages;
        QCOMPARE(FileFailureText(messages, "Can't open: %s", "/t/a.txt", "No such file"),
                 QString("Can't open: /t/a.txt\r\rNo such file"));
    }

    void Opening_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("txtSyntax");
        QTest::addColumn<TipView>("view");
        QTest::addColumn<StylerId>("styler");
        QTest::newRow("Readme.txt, TxtSyntax on") << "/t/Readme.txt" << true << true << TipView::Text << StylerId::Text;
        QTest::newRow("Readme.txt, TxtSyntax off")
            << "/t/Readme.txt" << true << false << TipView::Text << StylerId::None;
        QTest::newRow("Script.pm is Text") << "/t/Script.pm" << true << true << TipView::Text << StylerId::Text;
        QTest::newRow("Photo.JPG is an image") << "/t/Photo.JPG" << true << true << TipView::Image << StylerId::Text;
        QTest::newRow("Logo.png is an image") << "/t/Logo.png" << true << true << TipView::Image << StylerId::Text;
        QTest::newRow("a deleted tip is an empty editor")
            << "/t/Gone.pas" << false << true << TipView::Empty << StylerId::Pascal;
    }
    void Opening()
    {
        QFETCH(QString, path);
        QFETCH(bool, exists);
        QFETCH(bool, txtSyntax);
        QFETCH(TipView, view);
        QFETCH(StylerId, styler);
        const TipOpening opening = PlanTipOpening(path, exists, txtSyntax);
        QCOMPARE(opening.View, view);
        QCOMPARE(opening.Styler.Id, styler);
    }

    void PathLabel_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("label");
        QTest::newRow("a category reads language, category") << "/a/SNV.Tips/ASP/Server Side/"
                                                             << "ASP, Server Side";
        QTest::newRow("a language reads its name") << "/a/SNV.Tips/C++/"
                                                   << "C++";
        QTest::newRow("a folder outside the tips shows whole") << "/elsewhere/x/"
                                                               << ", elsewhere, x";
        QTest::newRow("at most 1024 characters below the tips folder")
            << "/a/SNV.Tips/" + QString(1100, 'x') + "/" << QString(1024, 'x');
    }
    void PathLabel()
    {
        QFETCH(QString, folder);
        QFETCH(QString, label);
        QCOMPARE(PathLabelText(folder, "/a/SNV.Tips/"), label);
    }

    void TitleIsTheCaptionBeforeItsHiddenPart()
    {
        QCOMPARE(TitleFromCaption("Printing routine<!--/a/SNV.Tips/ASP/x.asp-->"), QString("Printing routine"));
        QCOMPARE(TitleFromCaption("No hidden part"), QString("No hidden part"));
    }

    void FitTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("labelWidth");
        QTest::addColumn<QString>("shown");
        // Each character is 10 pixels wide.
        QTest::newRow("a title that fits stays whole") << "abcdef" << 150 << "abcdef";
        QTest::newRow("exactly fitting stays whole") << "abcdef" << 100 << "abcdef";
        QTest::newRow("too long loses its end") << "abcdefghij" << 100 << "abcde...";
        QTest::newRow("a label narrower than the margin shows only dots") << "abc" << 30 << "...";
    }
    void FitTitle()
    {
        QFETCH(QString, title);
        QFETCH(int, labelWidth);
        QFETCH(QString, shown);
        QCOMPARE(::FitTitle(title, labelWidth, [](QStringView text) { return int(text.size()) * 10; }), shown);
    }
};

QTEST_GUILESS_MAIN(TipFileTest)
#include "TipFileTest.moc"
