#include "app/Settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

const SettingsEnvironment Screen1080{QSize(1920, 1080), QStringLiteral("/home/u/Documents/")};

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

    QSettings &Store() { return *m_store; }

private slots:
    void init()
    {
        QFile::remove(m_dir.filePath("store.conf"));
        m_store = std::make_unique<QSettings>(m_dir.filePath("store.conf"), QSettings::IniFormat);
    }

    void DefaultsCentreTheWindow()
    {
        Settings settings;
        settings.Developer = "changed";
        SetDefaultSettings(settings, Screen1080);
        QCOMPARE(settings.Developer, QString());
        QCOMPARE(settings.Top, (1080 - 700) / 2);
        QCOMPARE(settings.Left, (1920 - 965) / 2);
        QCOMPARE(settings.LastDir, Screen1080.DocumentsFolder);
        QCOMPARE(settings.ShortcutK, quint16(68));
        QCOMPARE(settings.ClBack, 0xFFFFFF);
    }

    void NoStoreIsAFirstStartThatWritesEveryValue()
    {
        Settings settings;
        QVERIFY(RunSettingsStartup(settings, Store(), Screen1080));
        QCOMPARE(settings.Language, QString("English"));
        QSettings written(m_dir.filePath("store.conf"), QSettings::IniFormat);
        QCOMPARE(written.childKeys().size(), 31);
        for (const QString &name : AllNames)
            QVERIFY2(written.contains(name), qPrintable(name));
        QCOMPARE(written.value("Language").toString(), QString("English"));
        QCOMPARE(written.value("Local").toString(), QString("1"));
        QCOMPARE(written.value("Maximized").toString(), QString("0"));
    }

    void OnlyLanguageStoredKeepsEveryOtherDefault()
    {
        Store().setValue("Language", "Italiano");
        Store().sync();
        Settings settings;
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
        out.Left = -20;
        out.Path = "/mnt/share, with comma/";
        out.Developer = "Zoë";
        out.Dot = "";
        out.Local = false;
        out.Language = "Deutsch";
        out.ClBack = 0x123456;
        out.FName = "DejaVu Sans Mono";
        out.Skins = -1;
        out.ShortcutK = 0xFFFF;
        out.HideRightMargin = true;
        SaveSettings(out, Store(), WindowState::Normal);

        Settings in;
        SetDefaultSettings(in, Screen1080);
        QVERIFY(LoadSettings(in, Store(), Screen1080));
        QCOMPARE(in.Height, 640);
        QCOMPARE(in.Top, 10);
        QCOMPARE(in.Left, -20);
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

    void StoredValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ShortcutK 65604 reads as 68") << "ShortcutK" << QVariant(65604) << "ShortcutK"
                                                     << "68";
        QTest::newRow("a text in an integer keeps the default") << "Width" << QVariant("wide") << "Width"
                                                                << "965";
        QTest::newRow("any non-zero integer is true") << "Close" << QVariant(7) << "Close"
                                                      << "1";
        QTest::newRow("a word in a Boolean keeps the default") << "Close" << QVariant("no") << "Close"
                                                               << "1";
        QTest::newRow("a list in a text keeps the default") << "Dot" << QVariant(QStringList{"a", "b"}) << "Dot"
                                                            << "_";
        QTest::newRow("a negative position stays") << "Top" << QVariant(-200) << "Top"
                                                   << "-200";
        QTest::newRow("a top beyond the screen re-centres") << "Top" << QVariant(5000) << "Top"
                                                            << "190";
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
        settings.Top = 3; // shows whether re-centring replaced the loaded position
        QVERIFY(LoadSettings(settings, Store(), Screen1080));
        const QMap<QString, QString> fields{{"ShortcutK", QString::number(settings.ShortcutK)},
                                            {"Width", QString::number(settings.Width)},
                                            {"Close", QString::number(settings.Close)},
                                            {"Dot", settings.Dot},
                                            {"Top", QString::number(settings.Top)},
                                            {"Left", QString::number(settings.Left)}};
        QCOMPARE(fields.value(field), expected);
    }

    void ShortcutKeyIsWrittenBackAsSixteenBits()
    {
        Store().setValue("ShortcutK", 65604);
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
        SaveSettings(settings, Store(), WindowState::Normal);
        settings.Top = 0;
        settings.Height = 1080;
        SaveSettings(settings, Store(), WindowState::Maximized);
        QCOMPARE(Store().value("Top").toInt(), 55);
        QCOMPARE(Store().value("Height").toInt(), 700);
        QCOMPARE(Store().value("Maximized").toInt(), 1);
        SaveSettings(settings, Store(), WindowState::Minimized);
        QCOMPARE(Store().value("Maximized").toInt(), 0);
        QCOMPARE(Store().value("Top").toInt(), 55);
    }

    void EmptyPersonalValuesAreFilled()
    {
        Settings settings;
        settings.Developer.clear();
        settings.Dot.clear();
        FillEmptyPersonalSettings(settings, "Schreib hier deinen Namen.");
        QCOMPARE(settings.Developer, QString("Schreib hier deinen Namen."));
        QCOMPARE(settings.Dot, QString("_"));
        settings.Developer = "ann";
        FillEmptyPersonalSettings(settings, "hint");
        QCOMPARE(settings.Developer, QString("ann"));
    }

    void DeveloperNameForTips_data()
    {
        QTest::addColumn<QString>("developer");
        QTest::addColumn<QString>("expected");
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
        QCOMPARE(::DeveloperNameForTips(developer, "Schreib deinen Namen.", "Ann Lee"), expected);
    }

    void TheUserStoreLiesInTheConfigFolder()
    {
        const auto store = OpenSettingsStore();
        QCOMPARE(store->fileName(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/Quillmarsh/Snipvault.conf");
    }
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "SettingsTest.moc"
