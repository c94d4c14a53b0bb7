/*
 * Checks the desktop autostart entry: its text, how Exec quotes the program path, creating and
 * deleting the file, reading the path back, and whether an existing entry is kept or rewritten.
 * All files go to a temporary folder that lives as long as this test object. init deletes the
 * entry before each test, so no test finds one left by another.
 */
#include "app/Autostart.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class AutostartTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The trailing slash matters because the entry path is this folder followed directly by the
    // file name.
    QString Folder() const { return m_dir.filePath("autostart") + "/"; }

private slots:
    void init() { QFile::remove(AutostartEntryPath(Folder())); }

    void TheEntryStartsTheProgramWithAuto()
    {
        // The second argument becomes Path. Because of the blank, Exec quotes the executable,
        // while TryExec carries it unquoted.
        const QString text = AutostartEntryText("/opt/snip vault/SNV", "/opt/snip vault/");
        QVERIFY(text.startsWith("[Desktop Entry]\n"));
        QVERIFY(text.contains("\nType=Application\n"));
        QVERIFY(text.contains("\nName=Snipvault\n"));
        QVERIFY(text.contains("\nExec=\"/opt/snip vault/SNV\" auto\n"));
        // Without the program the desktop skips the entry instead of failing to start it at every login.
        QVERIFY(text.contains("\nTryExec=/opt/snip vault/SNV\n"));
        QVERIFY(text.contains("\nPath=/opt/snip vault/\n"));
    }

    // Inside Exec's quotes, a dollar or quote gets a backslash, and the desktop file's string
    // escaping then doubles that backslash. A percent sign is doubled so it is not read as a field
    // code.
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
        // Reading the entry back as INI checks that it parses with its group and keys.
        QSettings written(entry, QSettings::IniFormat);
        QCOMPARE(written.value("Desktop Entry/Path").toString(), QString("/opt/"));
        SetAutostart(false, Folder(), "/opt/SNV", "/opt/");
        QVERIFY(!QFile::exists(entry));
    }

    // Paths holding every character the quoting handles must survive a round trip through the
    // entry text.
    void EveryPathIsReadBackFromTheEntry_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::newRow("blanks") << "/opt/snip vault/SNV";
        QTest::newRow("quotes, dollar, backquote, backslash") << "/opt/a\"b$c`d\\e/SNV";
        QTest::newRow("percent signs") << "/opt/100% sure/%f/SNV";
        QTest::newRow("a line break") << "/opt/two\nlines/SNV";
        QTest::newRow("letters beyond ASCII") << "/opt/Zoë/ツール/SNV";
    }
    void EveryPathIsReadBackFromTheEntry()
    {
        QFETCH(QString, executable);
        // The folder is everything up to and including the last slash; for /opt/snip vault/SNV it
        // is /opt/snip vault/.
        const QString folder = executable.left(executable.lastIndexOf('/') + 1);
        const QString text = AutostartEntryText(executable, folder);
        QVERIFY2(AutostartEntryPointsAt(text, executable, folder), qPrintable(text));
        // Appending PE checks that the executable is matched whole, not as a prefix.
        QVERIFY(!AutostartEntryPointsAt(text, executable + "PE", folder));
        QVERIFY(!AutostartEntryPointsAt(text, executable, folder + "old/"));
    }

    // Called at every start, so an entry left by a moved or renamed copy, or a deleted one, is repaired.
    void AnExistingEntry_data()
    {
        // kept means the file's bytes must be unchanged; otherwise they must equal freshly
        // generated entry text.
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<bool>("kept");
        QTest::newRow("an entry for this program, extended by the user, is kept")
            << QByteArray("[Desktop Entry]\nTryExec=/opt/SNV\nExec=\"/opt/SNV\" auto\nPath=/opt\n"
                          "X-GNOME-Autostart-Delay=9\n")
            << true;
        QTest::newRow("an entry of an earlier version, without TryExec, is rewritten")
            << QByteArray("[Desktop Entry]\nExec=\"/opt/SNV\" auto\nPath=/opt\n") << false;
        QTest::newRow("an entry whose TryExec names another program is rewritten")
            << QByteArray("[Desktop Entry]\nTryExec=/old/SNV\nExec=\"/opt/SNV\" auto\nPath=/opt\n") << false;
        QTest::newRow("an entry for a program that moved is rewritten")
            << QByteArray("[Desktop Entry]\nExec=\"/old/SNV\" auto\nPath=/old/\n") << false;
        QTest::newRow("an entry for another name in this folder is rewritten")
            << QByteArray("[Desktop Entry]\nExec=/opt/SNVPE auto\nPath=/opt/\n") << false;
        QTest::newRow("an entry for another working folder is rewritten")
            << QByteArray("[Desktop Entry]\nExec=/opt/SNV auto\nPath=/tmp/\n") << false;
        QTest::newRow("an Exec outside the entry's group does not count")
            << QByteArray("[Desktop Entry]\nPath=/opt/\n[Desktop Action x]\nExec=/opt/SNV\n") << false;
    }
    void AnExistingEntry()
    {
        QFETCH(QByteArray, existing);
        QFETCH(bool, kept);
        const QString entry = AutostartEntryPath(Folder());
        // init removes only the file, so the folder may not exist yet on the first row.
        QDir().mkpath(Folder());
        QFile file(entry);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(existing);
        file.close();
        // Enabling over an existing file decides by its content. The user-extended row shows that
        // an entry for this program with a matching TryExec is left untouched, extra keys and all.
        SetAutostart(true, Folder(), "/opt/SNV", "/opt/");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray now = file.readAll();
        if (kept)
            QCOMPARE(now, existing);
        else
            QCOMPARE(now, AutostartEntryText("/opt/SNV", "/opt/").toUtf8());
    }
};

QTEST_GUILESS_MAIN(AutostartTest)
#include "AutostartTest.moc"
