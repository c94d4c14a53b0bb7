/*
 * Checks the system helper functions both on fixed inputs and on the account and environment the
 * tests run under. Data slots feed version formats, name length limits and GECOS fields through
 * QFETCH to the pure formatting functions, where exact results can be compared. The live getters
 * are only checked for shape: four dotted numbers, non-empty names within the same limits, and a
 * full name without commas. The special-folder test needs XDG_DATA_HOME and XDG_CONFIG_HOME set,
 * and it deletes the autostart folder under the config home before checking that only a create
 * request makes it again.
 */
#include "app/SystemHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

class SystemHelpersTest final : public QObject
{
    Q_OBJECT

private slots:
    void VersionText_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("format 0 gives all four parts") << 0 << "1.6.0.12";
        QTest::newRow("format 1 leaves the build out") << 1 << "1.6.0";
        QTest::newRow("format 2 gives the minor number") << 2 << "6";
        QTest::newRow("format 3 gives the release") << 3 << "0";
        QTest::newRow("format 4 gives the major number") << 4 << "1";
        QTest::newRow("format 5 gives the build") << 5 << "12";
        QTest::newRow("format 6 joins minor and release without a dot") << 6 << "1.60";
        QTest::newRow("an unknown format gives nothing") << 7 << "";
    }
    void VersionText()
    {
        QFETCH(int, format);
        QFETCH(QString, expected);
        // The four numbers are taken as major, minor, release and build, which is the order the
        // row names rely on.
        QCOMPARE(FormatVersionText(VersionNumber{1, 6, 0, 12}, format), expected);
    }

    // Without a version the text is empty even for format 0, which would otherwise give all four
    // parts.
    void NoVersionGivesAnEmptyText() { QCOMPARE(FormatVersionText(std::nullopt, 0), QString()); }

    void ProgramVersionHasFourParts()
    {
        // The real version depends on the build, so only the anchored pattern is checked: a
        // three-part text or one with a suffix fails it.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(GetVersionText(0)).hasMatch());
    }

    // The limit is inclusive: a name of exactly `limit` characters is kept, and one character more
    // turns the whole name into "Unknown" rather than cutting it. An empty name also gives
    // "Unknown".
    void NameLimits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a 15-character computer name is kept") << "abcdefghijklmno" << 15 << "abcdefghijklmno";
        QTest::newRow("a 16-character computer name is unknown") << "abcdefghijklmnop" << 15 << "Unknown";
        QTest::newRow("a 20-character user name is kept") << "abcdefghijklmnopqrst" << 20 << "abcdefghijklmnopqrst";
        QTest::newRow("a 21-character user name is unknown") << "abcdefghijklmnopqrstu" << 20 << "Unknown";
        QTest::newRow("no name is unknown") << "" << 15 << "Unknown";
    }
    void NameLimits()
    {
        QFETCH(QString, name);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(LimitedNameText(name, limit), expected);
    }

    // Only the text before the first comma counts, with blanks trimmed and bytes read as UTF-8. An
    // ampersand becomes the login name with its first letter raised, so "& Smith," with login
    // "bob" gives "Bob Smith".
    void RealNames_data()
    {
        QTest::addColumn<QByteArray>("gecos");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the part before the first comma") << QByteArray("Ann Lee,Room 12,555-0100,,") << "Ann Lee";
        QTest::newRow("a field without commas is the name") << QByteArray("Ann Lee") << "Ann Lee";
        QTest::newRow("an empty field gives nothing") << QByteArray() << "";
        QTest::newRow("commas only give nothing") << QByteArray(",,,") << "";
        QTest::newRow("an ampersand stands for the login name") << QByteArray("& Smith,") << "Bob Smith";
        QTest::newRow("blanks around the name go") << QByteArray("  Ann  ,x") << "Ann";
        QTest::newRow("UTF-8 letters stay") << QByteArray("Zoë Ünal") << "Zoë Ünal";
    }
    void RealNames()
    {
        QFETCH(QByteArray, gecos);
        QFETCH(QString, expected);
        QCOMPARE(RealNameFromGecos(gecos, "bob"), expected);
    }

    void TheAccountHasAFullName()
    {
        // Comes from the account running the tests, so only non-empty and comma-free can be
        // checked.
        const QString name = GetUserFullName();
        QVERIFY(!name.isEmpty());
        QVERIFY2(!name.contains(','), qPrintable(name));
    }

    void MachineNamesAreNeverEmpty()
    {
        // The live names must keep the same 15- and 20-character limits that the NameLimits rows
        // check.
        QVERIFY(!GetComputerNameText().isEmpty() && GetComputerNameText().size() <= 15);
        QVERIFY(!GetUserNameText().isEmpty() && GetUserNameText().size() <= 20);
    }

    void CurrentSystemsAddNoLineBreak()
    {
        QVERIFY(IsWindows7OrLater() || IsWindowsVista());
        QCOMPARE(OldSystemLineBreak(), QString());
    }

    void SpecialFoldersFollowTheXdgFolders()
    {
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY(!data.isEmpty() && !config.isEmpty());
        QCOMPARE(GetSpecialFolder(SpecialFolder::ApplicationData, false), data + "/");

        const QString autostart = config + "/autostart";
        // Removed first, so the next two checks show that a lookup without create returns the path
        // but does not make the folder.
        QDir(autostart).removeRecursively();
        QCOMPARE(GetSpecialFolder(SpecialFolder::Startup, false), autostart + "/");
        QVERIFY2(!QFileInfo::exists(autostart), "asking without create must not create the folder");
        // With create set, the same path comes back and the folder now exists as a directory.
        QCOMPARE(GetSpecialFolder(SpecialFolder::Startup, true), autostart + "/");
        QVERIFY(QFileInfo(autostart).isDir());

        // The documents folder differs between machines, so only the trailing slash shared by
        // every special folder is checked.
        QVERIFY(GetSpecialFolder(SpecialFolder::Documents, false).endsWith("/"));
    }
};

QTEST_GUILESS_MAIN(SystemHelpersTest)
#include "SystemHelpersTest.moc"
