#include "app/Autostart.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class AutostartTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString Folder() const { return m_dir.filePath("autostart") + "/"; }

private slots:
    void init() { QFile::remove(AutostartEntryPath(Folder())); }

    void TheEntryStartsTheProgramWithAuto()
    {
        const QString text = AutostartEntryText("/opt/snip vault/SNV", "/opt/snip vault/");
        QVERIFY(text.startsWith("[Desktop Entry]\n"));
        QVERIFY(text.contains("\nType=Application\n"));
        QVERIFY(text.contains("\nName=Snipvault\n"));
        QVERIFY(text.contains("\nExec=\"/opt/snip vault/SNV\" auto\n"));
        QVERIFY(text.contains("\nPath=/opt/snip vault/\n"));
    }

    void ExecQuoting_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("exec");
        QTest::newRow("a dollar is escaped") << "/opt/$HOME/SNV"
                                             << "Exec=\"/opt/\\\\$HOME/SNV\" auto";
        QTest::newRow("a quote is escaped") << "/opt/a\"b/SNV"
                                            << "Exec=\"/opt/a\\\\\"b/SNV\" auto";
        QTest::newRow("a percent sign is doubled") << "/opt/100%/SNV"
                                                   << "Exec=\"/opt/100%%/SNV\" auto";
    }
    void ExecQuoting()
    {
        QFETCH(QString, executable);
        QFETCH(QString, exec);
        QVERIFY2(AutostartEntryText(executable, "/opt/").contains("\n" + exec + "\n"),
                 qPrintable(AutostartEntryText(executable, "/opt/")));
    }

    void EnablingCreatesAndDisablingDeletes()
    {
        const QString entry = AutostartEntryPath(Folder());
        QCOMPARE(entry, Folder() + "Snipvault.desktop");
        SetAutostart(true, Folder(), "/opt/SNV", "/opt/");
        QSettings written(entry, QSettings::IniFormat);
        QCOMPARE(written.value("Desktop Entry/Path").toString(), QString("/opt/"));
        SetAutostart(false, Folder(), "/opt/SNV", "/opt/");
        QVERIFY(!QFile::exists(entry));
    }

    void AnExistingEntryIsLeftUntouched()
    {
        const QString entry = AutostartEntryPath(Folder());
        QDir().mkpath(Folder());
        QFile file(entry);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nExec=mine\n");
        file.close();
        SetAutostart(true, Folder(), "/opt/SNV", "/opt/");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[Desktop Entry]\nExec=mine\n"));
    }
};

QTEST_GUILESS_MAIN(AutostartTest)
#include "AutostartTest.moc"
