// Where the quick-tip flow finds the window and sends it back, and what a later start's command line asks of it.
#include "app/QuickTipFlow.h"

#include <QTest>

// Registers QuickTipOrigin as a metatype, so it can be a data column and go through QFETCH and
// QTEST. Without it those macros do not compile for the enum.
Q_DECLARE_METATYPE(QuickTipOrigin)

namespace {

// Each standing is {visible, minimized, active}, the same order TheOriginIsWhereTheWindowWas
// builds one from its columns. So Minimised is visible and minimised but not active, and Behind is
// visible only.
constexpr WindowStanding Hidden{false, false, false};
constexpr WindowStanding Minimised{true, true, false};
constexpr WindowStanding Behind{true, false, false};
constexpr WindowStanding InFront{true, false, true};

} // namespace

class QuickTipFlowTest final : public QObject
{
    Q_OBJECT

private slots:
    // "earlier" is the origin a previous flow left, and "origin" is what QuickTipOriginOf must
    // return. A hidden window gives Tray whatever came before, and a minimised one gives Minimized
    // even after a tray flow. A visible window that is not active also gives Minimized. Only an
    // active window keeps "earlier", including None.
    void TheOriginIsWhereTheWindowWas_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QuickTipOrigin>("earlier");
        QTest::addColumn<QuickTipOrigin>("origin");

        QTest::newRow("hidden: the tray") << false << false << false << QuickTipOrigin::None << QuickTipOrigin::Tray;
        QTest::newRow("hidden after a flow from the task bar: the tray")
            << false << false << false << QuickTipOrigin::Minimized << QuickTipOrigin::Tray;
        QTest::newRow("minimised: the task bar")
            << true << true << false << QuickTipOrigin::Tray << QuickTipOrigin::Minimized;
        QTest::newRow("behind other windows: minimised, the way back the desktop allows")
            << true << false << false << QuickTipOrigin::None << QuickTipOrigin::Minimized;
        QTest::newRow("in front: the flow that brought it keeps its way back")
            << true << false << true << QuickTipOrigin::Tray << QuickTipOrigin::Tray;
        QTest::newRow("in front with no flow: nowhere to go back to")
            << true << false << true << QuickTipOrigin::None << QuickTipOrigin::None;
    }

    // QTEST compares the result with the row's "origin" column and reports the row's name on a
    // mismatch.
    void TheOriginIsWhereTheWindowWas()
    {
        QFETCH(bool, visible);
        QFETCH(bool, minimized);
        QFETCH(bool, active);
        QFETCH(QuickTipOrigin, earlier);
        QTEST(QuickTipOriginOf({visible, minimized, active}, earlier), "origin");
    }

    // The second argument is whether there is a tray now. Only a Tray origin with a tray present
    // returns true, so a tray that vanished falls back to minimising.
    void TheWayBackIsTheTrayOnlyWhereThereIsOne()
    {
        QVERIFY(QuickTipBackToTray(QuickTipOrigin::Tray, true));
        QVERIFY2(!QuickTipBackToTray(QuickTipOrigin::Tray, false), "the tray went away meanwhile: minimised");
        QVERIFY(!QuickTipBackToTray(QuickTipOrigin::Minimized, true));
        QVERIFY(!QuickTipBackToTray(QuickTipOrigin::None, true));
    }

    // The second argument is whether a dialog is waiting. Of the four standings, only InFront with
    // no dialog returns true.
    void TheKeySendsBackOnlyAWindowInFrontWithNoDialogWaiting()
    {
        QVERIFY(HotKeySendsBack(InFront, false));
        QVERIFY(!HotKeySendsBack(InFront, true));
        for (const WindowStanding &away : {Hidden, Minimised, Behind})
            QVERIFY(!HotKeySendsBack(away, false));
    }

    // Each argument list starts with the program path, as a handed-over command line would. Only
    // --show, and --search in both its separate and "=" forms, set QuickTip. A misspelt option and
    // --help leave every field false and the text empty.
    void ACommandLineHandedOverStartsTheQuickTipOnlyForShowAndSearch_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("quickTip");
        QTest::addColumn<bool>("search");
        QTest::addColumn<QString>("text");

        QTest::newRow("a tip path only wakes") << QStringList{"/opt/SNV", "tip.txt"} << false << false << "";
        QTest::newRow("no arguments only wake") << QStringList{"/opt/SNV"} << false << false << "";
        QTest::newRow("--show") << QStringList{"/opt/SNV", "--show"} << true << false << "";
        QTest::newRow("--search TEXT") << QStringList{"/opt/SNV", "--search", "std::move"} << true << true
                                       << "std::move";
        QTest::newRow("--search=TEXT") << QStringList{"/opt/SNV", "--search=a b"} << true << true << "a b";
        QTest::newRow("a wrong option only wakes") << QStringList{"/opt/SNV", "--serch", "x"} << false << false << "";
        QTest::newRow("--help handed over only wakes") << QStringList{"/opt/SNV", "--help"} << false << false << "";
    }

    // One handOver is checked field by field against the row's three expected columns.
    void ACommandLineHandedOverStartsTheQuickTipOnlyForShowAndSearch()
    {
        QFETCH(QStringList, arguments);
        const CommandHandOver handOver = HandOverOf(arguments);
        QTEST(handOver.QuickTip, "quickTip");
        QTEST(handOver.Search, "search");
        QTEST(handOver.SearchText, "text");
    }
};

// The flow functions need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(QuickTipFlowTest)
#include "QuickTipFlowTest.moc"
