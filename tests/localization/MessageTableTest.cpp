#include "localization/MessageTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class MessageTableTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString LogPath() const { return m_dir.filePath("Missing Translations.log"); }

    QByteArray Log() const
    {
        QFile file(LogPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init() { QFile::remove(LogPath()); }

    void DefaultTexts_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("1 is the marker") << 1 << "ZOR";
        QTest::newRow("5 asks to save") << 5 << "Tip has been edited... save changes?";
        QTest::newRow("40 keeps its inner quotes") << 40
                                                   << "To add new language: simply put a folder named as language "
                                                      "(\"ASP\", in this case) into \"";
        QTest::newRow("47 names the folders with this system's slash") << 47 << ".Tips/ASP/Server Side\" folder.";
        QTest::newRow("86") << 86 << "Text not found";
        QTest::newRow("154 keeps its double blank") << 154 << "%s: select a  category...";
        QTest::newRow("165") << 165 << "SNV Resizing: %d x %d";
        QTest::newRow("170 is empty") << 170 << "";
        QTest::newRow("0 is outside the table") << 0 << "";
        QTest::newRow("301 is outside the table") << 301 << "";
    }
    void DefaultTexts()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(MessageTable::DefaultText(number), text);
    }

    void WithoutTranslationTextsComeBackAndNothingIsLogged()
    {
        MessageTable table(LogPath());
        table.SetTranslation(86, "Testo non trovato"); // no marker: not in force
        QCOMPARE(table.LookupMessage("Text not found"), QString("Text not found"));
        QVERIFY(!QFile::exists(LogPath()));
    }

    void WithTranslationMissingTextsAreLoggedEachTime()
    {
        MessageTable table(LogPath());
        table.SetTranslation(1, "ITA");
        table.SetTranslation(86, "Testo non trovato");
        QCOMPARE(table.LookupMessage("Text not found"), QString("Testo non trovato"));
        QCOMPARE(table.LookupMessage("Tips"), QString("Tips"));
        QCOMPARE(table.LookupMessage("Tips"), QString("Tips"));
        QCOMPARE(table.LookupMessage("text not found"), QString("text not found"));
        QCOMPARE(Log(), QByteArray("Tips\nTips\ntext not found\n"));
    }

    void AnUnwritableLogIsIgnored()
    {
        MessageTable table(m_dir.filePath("no/such/folder/log"));
        table.SetTranslation(1, "x");
        QCOMPARE(table.LookupMessage("Tips"), QString("Tips"));
    }

    void NumbersOutsideTheTableAreIgnored()
    {
        MessageTable table;
        table.SetTranslation(0, "zero");
        table.SetTranslation(301, "too far");
        QVERIFY(!table.TranslationInForce());
        QCOMPARE(table.Translation(301), QString());
    }

    void NoBuiltInTextSpeaksOfAnotherSystem()
    {
        // This system's words: "login" and "system tray", the Super key, paths with "/".
        static const QRegularExpression otherSystem(QStringLiteral(R"(\bWindows\b|\bWin\b|(?i:tray bar)|\\)"));
        for (int number = 1; number <= MessageTable::Count; ++number) {
            const QString text = MessageTable::DefaultText(number);
            QVERIFY2(!otherSystem.match(text).hasMatch(), qPrintable(QString::number(number) + ": " + text));
        }
    }
};

QTEST_GUILESS_MAIN(MessageTableTest)
#include "MessageTableTest.moc"
