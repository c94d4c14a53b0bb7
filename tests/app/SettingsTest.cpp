/*
 * Tests loading, saving and first-start handling of the main settings against an INI file in a
 * temporary folder, mostly with a fixed 1920 by 1080 screen as the environment. Defaults derive
 * the window position from the screen. Loading then clamps or re-centres stored geometry onto the
 * screens given, and saving writes the normal geometry or keeps the stored one depending on the
 * window state passed in. Other tests cover conversion of single stored values, the last tip's
 * byte encoding, the separate code-page group and how the developer name falls back from a
 * placeholder.
 */
#include "app/Settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

// The screen most tests use; the default 965 by 700 window centres on it at left 477, top 190.
const SettingsEnvironment Screen1080{QSize(1920, 1080), QStringLiteral("/home/u/Documents/")};

// The 31 top-level keys a first start writes; the first-start test checks both the count and each
// name.
const QStringList AllNames = {
    "Height", "Width",     "Top",         "Left",        "Maximized", "TreeWidth",   "Path",           "Developer",
    "Dot",    "Local",     "CheckUpdate", "RememberTip", "Language",  "LastDir",     "LastTip",        "ClBack",
    "ClText", "FName",     "FSize",       "Skins",       "Minimize",  "Minimized",   "AutoStart",      "TxtSyntax",
    "Close",  "CreateLOG", "Shortcuts",   "ShortcutK",   "ShortcutB", "ShowWelcome", "HideRightMargin"};

} // namespace

class SettingsTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_store;

    // m_store is replaced in init, so tests reach the current store through this accessor.
    QSettings &Store() { return *m_store; }

private slots:
    void init()
    {
        // Removing the file before opening keeps one test's values out of the next.
        QFile::remove(m_dir.filePath("store.conf"));
        m_store = std::make_unique<QSettings>(m_dir.filePath("store.conf"), QSettings::IniFormat);
    }

    void DefaultsCentreTheWindow()
    {
        Settings settings;
        // Shows that SetDefaultSettings resets Developer rather than only filling unset fields.
        settings.Developer = "changed";
        SetDefaultSettings(settings, Screen1080);
        QCOMPARE(settings.Developer, QString());
        QCOMPARE(settings.Top, (1080 - 700) / 2);
        // Left is centred the same way: (1920 - 965) / 2 = 477.
        QCOMPARE(settings.Left, (1920 - 965) / 2);
        QCOMPARE(settings.LastDir, Screen1080.DocumentsFolder);
        QCOMPARE(settings.ShortcutK, quint16(68));
        QCOMPARE(settings.ClBack, 0xFFFFFF);
    }

    void NoStoreIsAFirstStartThatWritesEveryValue()
    {
        Settings settings;
        // With no file, startup reports a first start and writes all values out.
        QVERIFY(RunSettingsStartup(settings, Store(), Screen1080));
        QCOMPARE(settings.Language, QString("English"));
        // Read back through a separate object so the check sees the file, not the writer's own
        // cache.
        QSettings written(m_dir.filePath("store.conf"), QSettings::IniFormat);
        QCOMPARE(written.childKeys().size(), 31);
        for (const QString &name : AllNames)
            QVERIFY2(written.contains(name), qPrintable(name));
        QCOMPARE(written.value("Language").toString(), QString("English"));
        // Booleans are stored as the text "1" or "0".
        QCOMPARE(written.value("Local").toString(), QString("1"));
        QCOMPARE(written.value("Maximized").toString(), QString("0"));
    }

    void OnlyLanguageStoredKeepsEveryOtherDefault()
    {
        Store().setValue("Language", "Italiano");
        Store().sync();
        Settings settings;
        // A stored Language means no first start: startup gives false and adds nothing, as the key
        // count of 1 shows.
        QVERIFY(!RunSettingsStartup(settings, Store(), Screen1080));
        QCOMPARE(settings.Language, QString("Italiano"));
        QCOMPARE(settings.Width, 965);
        QCOMPARE(settings.Dot, QString("_"));
        QCOMPARE(Store().childKeys().size(), 1);
    }

    void RoundTripKeepsEveryValue()
    {
        Settings out;
        SetDefaultSettings(out, Screen1080);
        out.Height = 640;
        out.Width = 1000;
        out.Top = 10;
        out.Left = 20;
        // A comma in an INI value could be read back as a list; the path has to come back as one
        // string.
        out.Path = "/mnt/share, with comma/";
        out.Developer = "Zoë";
        // An empty Dot comes back empty, showing that loading does not fill it with "_".
        out.Dot = "";
        out.Local = false;
        out.Language = "Deutsch";
        out.ClBack = 0x123456;
        out.FName = "DejaVu Sans Mono";
        // A negative Skins value and the largest 16-bit shortcut test the edges of their fields.
        out.Skins = -1;
        out.ShortcutK = 0xFFFF;
        out.HideRightMargin = true;
        SaveSettings(out, Store(), WindowState::Normal);

        Settings in;
        SetDefaultSettings(in, Screen1080);
        QVERIFY(LoadSettings(in, Store(), Screen1080));
        QCOMPARE(in.Height, 640);
        QCOMPARE(in.Top, 10);
        QCOMPARE(in.Left, 20);
        QCOMPARE(in.Path, out.Path);
        QCOMPARE(in.Developer, out.Developer);
        QCOMPARE(in.Dot, QString());
        QCOMPARE(in.Local, false);
        QCOMPARE(in.ClBack, 0x123456);
        QCOMPARE(in.FName, out.FName);
        QCOMPARE(in.Skins, -1);
        QCOMPARE(in.ShortcutK, quint16(0xFFFF));
        QCOMPARE(in.HideRightMargin, true);
    }

    void TheLastTipComesBackByteForByte_data()
    {
        QTest::addColumn<QString>("lastTip");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a UTF-8 path is stored as it is") << QString("/home/u/SNV.Tips/C++/Zoë's tips/Trim 100%.cpp")
                                                         << "/home/u/SNV.Tips/C++/Zoë's tips/Trim 100%.cpp";
        // "bad\xff\xfe.txt" as the tree names it: each byte that is not UTF-8 as U+DC00 + byte.
        QTest::newRow("a name that is not UTF-8 is stored as its bytes")
            << QString("/home/u/SNV.Tips/C/bad") + QChar(0xDCFF) + QChar(0xDCFE) + ".txt"
            << "file:///home/u/SNV.Tips/C/bad%FF%FE.txt";
        // Real U+FFFD characters are valid text and are stored unchanged, so they are never
        // confused with encoded bytes.
        QTest::newRow("its lookalike stays itself") << QString::fromUtf8("/home/u/SNV.Tips/C/bad\uFFFD\uFFFD.txt")
                                                    << QString::fromUtf8("/home/u/SNV.Tips/C/bad\uFFFD\uFFFD.txt");
    }
    void TheLastTipComesBackByteForByte()
    {
        QFETCH(QString, lastTip);
        QFETCH(QString, stored);
        Settings out;
        SetDefaultSettings(out, Screen1080);
        out.LastTip = lastTip;
        SaveSettings(out, Store(), WindowState::Normal);
        // A separate reader shows the text form actually written.
        QSettings written(m_dir.filePath("store.conf"), QSettings::IniFormat);
        QCOMPARE(written.value("LastTip").toString(), stored);
        Settings in;
        SetDefaultSettings(in, Screen1080);
        QVERIFY(LoadSettings(in, Store(), Screen1080));
        QCOMPARE(in.LastTip, lastTip);
    }

    void StoredValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // 65604 is 65536 + 68, so only the low 16 bits are kept.
        QTest::newRow("ShortcutK 65604 reads as 68") << "ShortcutK" << QVariant(65604) << "ShortcutK"
                                                     << "68";
        QTest::newRow("a text in an integer keeps the default") << "Width" << QVariant("wide") << "Width"
                                                                << "965";
        // 7 counts as true and reads back as 1.
        QTest::newRow("any non-zero integer is true") << "Close" << QVariant(7) << "Close"
                                                      << "1";
        // "no" is not a number, so Close keeps its default of 1.
        QTest::newRow("a word in a Boolean keeps the default") << "Close" << QVariant("no") << "Close"
                                                               << "1";
        QTest::newRow("a list in a text keeps the default") << "Dot" << QVariant(QStringList{"a", "b"}) << "Dot"
                                                            << "_";
        // Top -200 is raised to 0, the screen's top edge.
        QTest::newRow("a position above the screen is brought onto it") << "Top" << QVariant(-200) << "Top"
                                                                        << "0";
        // Top 5000 is off the screen, so the window is centred: (1080 - 700) / 2 = 190.
        QTest::newRow("a top beyond the screen re-centres") << "Top" << QVariant(5000) << "Top"
                                                            << "190";
        // Left 1900 leaves 20 of the 965 pixels on the screen, and the window is centred at (1920
        // - 965) / 2 = 477.
        QTest::newRow("a left beyond the screen re-centres") << "Left" << QVariant(1900) << "Left"
                                                             << "477";
    }
    void StoredValues()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, stored);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        Store().setValue(name, stored);
        Store().sync();
        Settings settings;
        SetDefaultSettings(settings, Screen1080);
        // Top 3 differs from both the stored value and the centred 190, so 190 can only come from
        // re-centring.
        settings.Top = 3; // shows whether re-centring replaced the loaded position
        QVERIFY(LoadSettings(settings, Store(), Screen1080));
        const QMap<QString, QString> fields{{"ShortcutK", QString::number(settings.ShortcutK)},
                                            {"Width", QString::number(settings.Width)},
                                            {"Close", QString::number(settings.Close)},
                                            {"Dot", settings.Dot},
                                            {"Top", QString::number(settings.Top)},
                                            {"Left", QString::number(settings.Left)}};
        // Each row checks one field by name; a name missing from the map would compare as an empty
        // string.
        QCOMPARE(fields.value(field), expected);
    }

    // Stored as Left, Top, Width, Height, TreeWidth; the screen is 1920 x 1080 and the window at least 640 x 416.
    // Damaged values once overflowed, blanked the tips page for good or asked for gigabytes of window.
    void GeometryIsBroughtOntoTheScreen_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QList<int>>("expected");
        // The extremes of int, to show that clamping does not overflow.
        const int least = std::numeric_limits<int>::min();
        const int most = std::numeric_limits<int>::max();
        // With no screen list, rows fit to the environment's 1920 by 1080 size, as their expected
        // values show.
        const QList<QRect> one;
        // The second screen lies right of the first and 200 pixels higher, 1280 by 1024.
        const QList<QRect> two = {QRect(0, 0, 1920, 1080), QRect(1920, -200, 1280, 1024)};
        QTest::newRow("a window on the screen stays")
            << QList{100, 50, 965, 700, 260} << one << QList{100, 50, 965, 700, 260};
        // The least height becomes the minimum 416, and the off-screen top centres that height:
        // (1080 - 416) / 2 = 332.
        QTest::newRow("the least height with a top beyond the screen")
            << QList{477, 5000, 965, least, 260} << one << QList{477, 332, 965, 416, 260};
        // The least width becomes 640, and a tree 1 wide is raised to MinimumTreeWidth.
        QTest::newRow("the least width with a tree 1 wide")
            << QList{0, 0, least, 700, 1} << one << QList{0, 0, 640, 700, MinimumTreeWidth};
        QTest::newRow("the greatest size fills the screen")
            << QList{0, 0, most, most, 260} << one << QList{0, 0, 1920, 1080, 260};
        // The tree is capped at the window width minus 86: 965 - 86 = 879.
        QTest::newRow("the greatest tree width leaves the edit panel its minimum")
            << QList{100, 50, 965, 700, most} << one << QList{100, 50, 965, 700, 965 - 86};
        QTest::newRow("a negative tree width")
            << QList{100, 50, 965, 700, -5} << one << QList{100, 50, 965, 700, MinimumTreeWidth};
        // Zero width and height become the minimum 640 by 416.
        QTest::newRow("zero size") << QList{100, 50, 0, 0, 0} << one << QList{100, 50, 640, 416, MinimumTreeWidth};
        QTest::newRow("negative size") << QList{100, 50, -965, -700, 260} << one << QList{100, 50, 640, 416, 260};
        QTest::newRow("the least position is centred")
            << QList{least, least, 965, 700, 260} << one << QList{477, 190, 965, 700, 260};
        // The size fills the screen, which puts the window at 0, 0 with a tree of 1920 - 86.
        QTest::newRow("the greatest position is centred")
            << QList{most, most, most, most, most} << one << QList{0, 0, 1920, 1080, 1920 - 86};
        // Top 700 plus height 700 passes 1080, so top becomes 1080 - 700 = 380.
        QTest::newRow("a window hanging below the screen moves up")
            << QList{100, 700, 965, 700, 260} << one << QList{100, 380, 965, 700, 260};
        QTest::newRow("a window mostly left of the screen moves right")
            << QList{-900, 50, 965, 700, 260} << one << QList{0, 50, 965, 700, 260};
        QTest::newRow("a huge window partly on the screen fills it")
            << QList{-100, -100, 5000, 5000, 260} << one << QList{0, 0, 1920, 1080, 260};
        QTest::newRow("a window on the second screen stays there")
            << QList{2000, -100, 965, 700, 260} << two << QList{2000, -100, 965, 700, 260};
        // 1900 by 1050 exceeds 1280 by 1024, so the window takes the second screen's whole
        // rectangle at 1920, -200.
        QTest::newRow("a window larger than the second screen fits it")
            << QList{2000, 0, 1900, 1050, 260} << two << QList{1920, -200, 1280, 1024, 260};
        QTest::newRow("a window of a screen no longer there is centred on the first")
            << QList{4000, 100, 965, 700, 260} << two << QList{477, 190, 965, 700, 260};
        // The size stays at the minimum 640 by 416 though it exceeds 600 by 400, and the corner
        // goes to the screen's origin.
        QTest::newRow("a screen smaller than the window's minimum keeps the corner on it")
            << QList{300, 300, 965, 700, 260} << QList{QRect(0, 0, 600, 400)} << QList{0, 0, 640, 416, 260};
    }
    void GeometryIsBroughtOntoTheScreen()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QList<QRect>, screens);
        QFETCH(QList<int>, expected);
        const QStringList names = {"Left", "Top", "Width", "Height", "TreeWidth"};
        // Written as integers in the order of names, which matches the order in the data comment.
        for (qsizetype i = 0; i < names.size(); ++i)
            Store().setValue(names.at(i), stored.at(i));
        Store().sync();
        SettingsEnvironment environment = Screen1080;
        environment.Screens = screens;
        Settings settings;
        // Defaults come from the same environment, so centred fallbacks use its screens.
        SetDefaultSettings(settings, environment);
        QVERIFY(LoadSettings(settings, Store(), environment));
        QCOMPARE((QList{settings.Left, settings.Top, settings.Width, settings.Height, settings.TreeWidth}), expected);
    }

    void TheFrameStaysOnTheScreenToo()
    {
        SettingsEnvironment environment = Screen1080;
        // Margins of 2 left, 30 top, 2 right and 2 bottom leave 1920 - 4 = 1916 by 1080 - 32 =
        // 1048 for the window.
        environment.FrameMargins = QMargins(2, 30, 2, 2);
        Settings settings;
        SetDefaultSettings(settings, environment);
        settings.Width = settings.Height = std::numeric_limits<int>::max();
        settings.Left = 100;
        // Called without a store, so only fitting acts on the values set here.
        FitWindowGeometry(settings, environment);
        QCOMPARE((QList{settings.Left, settings.Top, settings.Width, settings.Height}), (QList{0, 0, 1916, 1048}));
    }

    void ShortcutKeyIsWrittenBackAsSixteenBits()
    {
        Store().setValue("ShortcutK", 65604);
        // A stored Language keeps startup from treating this as a first start, so the 16-bit value
        // it reads is what gets saved.
        Store().setValue("Language", "English");
        Store().sync();
        Settings settings;
        RunSettingsStartup(settings, Store(), Screen1080);
        SaveSettings(settings, Store(), WindowState::Normal);
        QCOMPARE(Store().value("ShortcutK").toInt(), 68);
    }

    void ExitWhileMaximisedKeepsTheNormalGeometry()
    {
        Settings settings;
        SetDefaultSettings(settings, Screen1080);
        settings.Top = 55;
        // This Normal save records Top 55 and the default Height 700 as the normal geometry.
        SaveSettings(settings, Store(), WindowState::Normal);
        settings.Top = 0;
        settings.Height = 1080;
        // A Maximized save writes the flag but keeps the earlier normal Top and Height, not the
        // maximised 0 and 1080.
        SaveSettings(settings, Store(), WindowState::Maximized);
        QCOMPARE(Store().value("Top").toInt(), 55);
        QCOMPARE(Store().value("Height").toInt(), 700);
        QCOMPARE(Store().value("Maximized").toInt(), 1);
        // A Minimized save clears the flag and still leaves the normal geometry as stored.
        SaveSettings(settings, Store(), WindowState::Minimized);
        QCOMPARE(Store().value("Maximized").toInt(), 0);
        QCOMPARE(Store().value("Top").toInt(), 55);
    }

    void ASaveWhileRunningLeavesTheWindowAsStored()
    {
        Settings settings;
        SetDefaultSettings(settings, Screen1080);
        settings.Top = 55;
        SaveSettings(settings, Store(), WindowState::Maximized);
        settings.Top = 0;
        settings.Shortcuts = true;
        // AsStored writes other values such as Shortcuts but leaves Maximized and the geometry as
        // the store has them.
        SaveSettings(settings, Store(), WindowState::AsStored);
        QCOMPARE(Store().value("Shortcuts").toInt(), 1);
        QCOMPARE(Store().value("Maximized").toInt(), 1);
        // Passes whether or not Top was ever written, but fails if the running Top 0 reached the
        // store.
        QVERIFY(!Store().contains("Top") || Store().value("Top").toInt() != 0);
    }

    void EmptyPersonalValuesAreFilled()
    {
        Settings settings;
        settings.Developer.clear();
        settings.Dot.clear();
        // The hint goes into an empty Developer, and an empty Dot becomes "_".
        FillEmptyPersonalSettings(settings, "Schreib hier deinen Namen.");
        QCOMPARE(settings.Developer, QString("Schreib hier deinen Namen."));
        QCOMPARE(settings.Dot, QString("_"));
        settings.Developer = "ann";
        // A filled Developer is kept rather than replaced by the hint.
        FillEmptyPersonalSettings(settings, "hint");
        QCOMPARE(settings.Developer, QString("ann"));
    }

    void DeveloperNameForTips_data()
    {
        QTest::addColumn<QString>("developer");
        QTest::addColumn<QString>("expected");
        // The second argument is the placeholder text and the third the account name; the
        // placeholder, empty text or blanks all give the account name.
        QTest::newRow("the placeholder is never a name: the account's name") << "Schreib deinen Namen."
                                                                             << "Ann Lee";
        QTest::newRow("an empty field gives the account's name") << ""
                                                                 << "Ann Lee";
        QTest::newRow("blanks only give the account's name") << "   "
                                                             << "Ann Lee";
        QTest::newRow("a typed name is kept") << "zoe"
                                              << "zoe";
    }
    void DeveloperNameForTips()
    {
        QFETCH(QString, developer);
        QFETCH(QString, expected);
        // The global qualifier is needed because this slot's own name would otherwise hide the
        // function.
        QCOMPARE(::DeveloperNameForTips(developer, "Schreib deinen Namen.", "Ann Lee"), expected);
    }

    void TheCodePageOfTipsLivesInAGroupOfItsOwn_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QByteArray>("codePage");
        // An invalid QVariant means nothing is written, so the key is absent.
        QTest::newRow("nothing stored is Automatic") << QVariant() << QByteArray();
        QTest::newRow("a code page Qt knows") << QVariant("windows-1251") << QByteArray("windows-1251");
        QTest::newRow("an East Asian code page") << QVariant("Shift_JIS") << QByteArray("Shift_JIS");
        QTest::newRow("a name Qt does not know is Automatic") << QVariant("windows-9999") << QByteArray();
        // A stored number is not taken as a code-page name.
        QTest::newRow("a number is Automatic") << QVariant(1251) << QByteArray();
    }
    void TheCodePageOfTipsLivesInAGroupOfItsOwn()
    {
        QFETCH(QVariant, stored);
        QFETCH(QByteArray, codePage);
        if (stored.isValid())
            Store().setValue("TipText/CodePage", stored);
        QCOMPARE(LoadTipTextSettings(Store()).CodePage, codePage);

        // Saving only this group writes under TipText and nowhere else.
        SaveTipTextSettings({"KOI8-R"}, Store());
        Store().sync();
        QCOMPARE(LoadTipTextSettings(Store()).CodePage, QByteArray("KOI8-R"));
        // The program's own values stay as they were: none of them is added.
        QCOMPARE(Store().childKeys(), QStringList());
        // TipText is the only group the store holds.
        QCOMPARE(Store().childGroups(), QStringList{"TipText"});
    }

    void TheUserStoreLiesInTheConfigFolder()
    {
        const auto store = OpenSettingsStore();
        // The expected path follows XDG_CONFIG_HOME as the test run sets it.
        QCOMPARE(store->fileName(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/Quillmarsh/Snipvault.conf");
    }
};

// No widgets are made, so a core application is enough.
QTEST_GUILESS_MAIN(SettingsTest)
#include "SettingsTest.moc"
