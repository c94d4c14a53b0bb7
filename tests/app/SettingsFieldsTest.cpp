/*
 * Checks that each settings group's writer and reader agree through an INI file, and that one
 * integer parser decides what a stored number means for several groups. Each round-trip row packs
 * a group's expected keys with two closures, one that saves a record and one that compares a fresh
 * load with it. The test writes through the shared store, syncs, then reads through a new
 * QSettings on the same file. The integer rows feed one text both to the parser and to four stored
 * keys that different loaders read.
 */
#include "setup/SettingsFields.h"

#include "app/Settings.h"
#include "history/HistorySettings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// One group of the store: what its writer leaves there, and whether its reader gives back what was written.
struct GroupRoundTrip
{
    // Expected keys in the sorted order QSettings::allKeys gives, group prefix included; an extra
    // or missing key fails the row.
    QStringList Keys;
    std::function<void(QSettings &)> Save;
    std::function<bool(QSettings &)> LoadsWhatWasSaved;
};

// Record is deduced from the record and the function pointers, and it needs operator== for the
// compare closure. Both closures capture the record by value, so the row keeps its own copy after
// the data function returns.
template <typename Record>
GroupRoundTrip RoundTripOf(QStringList keys, Record record, void (*save)(const Record &, QSettings &),
                           Record (*load)(QSettings &))
{
    return {std::move(keys), [record, save](QSettings &store) { save(record, store); },
            [record, load](QSettings &store) { return load(store) == record; }};
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the struct inside a QVariant.
Q_DECLARE_METATYPE(GroupRoundTrip)

// Every group of the store read and written through one field table each and one integer parser.
class SettingsFieldsTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_store;

    // A new QSettings on the same file, so reads come from what was synced to disk rather than
    // from the writing object.
    std::unique_ptr<QSettings> Reopened() const
    {
        return std::make_unique<QSettings>(m_dir.filePath("store.conf"), QSettings::IniFormat);
    }

private slots:
    void init()
    {
        // Each row starts with no file, so the key list holds only what this row's writer left.
        QFile::remove(m_dir.filePath("store.conf"));
        m_store = Reopened();
    }

    void EveryGroupComesBackAsWritten_data()
    {
        QTest::addColumn<GroupRoundTrip>("group");
        QTest::newRow("Search") << RoundTripOf<SearchSettings>(
            {"Search/InSelection", "Search/NamesOnly", "Search/RegularExpression", "Search/WholeWords"},
            {true, false, true, true}, SaveSearchSettings, LoadSearchSettings);
        // A negative zoom shows that the round trip keeps the sign.
        QTest::newRow("Editor") << RoundTripOf<EditorSettings>({"Editor/WordWrap", "Editor/Zoom"}, {true, -7},
                                                               SaveEditorSettings, LoadEditorSettings);
        // A space, a non-ASCII letter and a trailing slash in the folder all have to survive the
        // INI file.
        QTest::newRow("Export") << RoundTripOf<ExportSettings>({"Export/Folder", "Export/LineNumbers"},
                                                               {QStringLiteral("/home/u/out ä/"), true},
                                                               SaveExportSettings, LoadExportSettings);
        QTest::newRow("TipText") << RoundTripOf<TipTextSettings>({"TipText/CodePage"}, {QByteArray("KOI8-R")},
                                                                 SaveTipTextSettings, LoadTipTextSettings);
        QTest::newRow("History") << RoundTripOf<HistorySettings>(
            {"History/Keep", "History/MaxFileMegabytes", "History/Remote", "History/SyncAtExit", "History/SyncMinutes"},
            {true, QStringLiteral("ssh://git@example.org/tips.git"), 15, true, 3}, SaveHistorySettings,
            LoadHistorySettings);
    }
    void EveryGroupComesBackAsWritten()
    {
        QFETCH(GroupRoundTrip, group);
        group.Save(*m_store);
        // Without the sync, the reopened store could read a file that lacks these values.
        m_store->sync();
        const std::unique_ptr<QSettings> reopened = Reopened();
        QCOMPARE(reopened->allKeys(), group.Keys); // sorted, as QSettings lists them
        QVERIFY(group.LoadsWhatWasSaved(*reopened));
    }

    void EveryGroupReadsIntegersAlike_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("read"); // -99: nothing read, the default stays

        QTest::newRow("a number") << "15" << 15;
        QTest::newRow("blanks around it") << " 15 " << 15;
        QTest::newRow("a sign") << "-4" << -4;
        // 4294967295 is 2^32 - 1; taken as a 32-bit pattern it is -1.
        QTest::newRow("a stored 32-bit value above INT_MAX keeps its bits") << "4294967295" << -1;
        // 2^32 needs 33 bits, so the parser gives no value and -99 stands.
        QTest::newRow("beyond 32 bits") << "4294967296" << -99;
        QTest::newRow("text") << "often" << -99;
        QTest::newRow("a fraction") << "1.5" << -99;
    }
    void EveryGroupReadsIntegersAlike()
    {
        QFETCH(QString, stored);
        QFETCH(int, read);
        QCOMPARE(ReadSettingInteger(stored).value_or(-99), read);

        // The groups' own readers take the same number, each then keeping it in its own range.
        m_store->setValue("Width", stored);
        m_store->setValue("History/SyncMinutes", stored);
        m_store->setValue("History/Keep", stored);
        m_store->setValue("Editor/Zoom", stored);
        Settings settings;
        // A 2^20 by 2^20 screen keeps screen fitting from shrinking the width, so only the minimum
        // window width acts on it.
        QVERIFY(LoadSettings(settings, *m_store, SettingsEnvironment{QSize(1 << 20, 1 << 20), QString()}));
        // Example: "-4" gives width -4, so the expected width is the minimum window width; "often"
        // falls back to the default Settings width.
        const int width = read == -99 ? Settings{}.Width : read;
        QCOMPARE(settings.Width, std::max(width, SettingsEnvironment{}.MinimumWindowSize.width()));
        // A negative number becomes 0, and unreadable text leaves 0.
        QCOMPARE(LoadHistorySettings(*m_store).SyncMinutes, read == -99 ? 0 : std::max(read, 0));
        // Keep is true for any non-zero number read, so "-4" gives true and "often" gives false.
        QCOMPARE(LoadHistorySettings(*m_store).Keep, read != -99 && read != 0);
        QCOMPARE(LoadEditorSettings(*m_store).Zoom,
                 read == -99 ? 0 : std::clamp(read, MinimumEditorZoom, MaximumEditorZoom));
    }
};

QTEST_MAIN(SettingsFieldsTest)
#include "SettingsFieldsTest.moc"
