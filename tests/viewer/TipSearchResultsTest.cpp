// The result list: batches come in as inserted rows under a view that keeps the row the user is on, and a search
// that finds nothing says so in the list.
#include "viewer/widgets/TipSearchResults.h"

#include "TestFiles.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

TipSearchResult Result(const QString &name, int hits)
{
    TipSearchResult result;
    result.Folder = QStringLiteral("/t/L/C/");
    result.Language = QStringLiteral("L");
    result.Category = QStringLiteral("C");
    result.FileName = name + QStringLiteral(".txt");
    result.Hits = hits;
    return result;
}

QString CurrentName(const QListView &list, const TipSearchResultModel &model)
{
    const QModelIndex current = list.currentIndex();
    return current.isValid() ? model.Result(current.row()).Name() : QString();
}

} // namespace

class TipSearchResultsTest final : public QObject
{
    Q_OBJECT

private slots:
    void BatchesComeInAsRowsUnderTheRowTheUserIsOn()
    {
        TipSearchResultModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QListView list;
        list.setModel(&model);
        list.resize(200, 120);
        list.show();
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

        QList<TipSearchResult> first;
        for (int i = 0; i < 40; ++i)
            first << Result(QStringLiteral("low%1").arg(i, 2, 10, QLatin1Char('0')), 1);
        model.Merge(first);
        list.setCurrentIndex(model.index(30));
        inserted.clear();

        // Better results arrive above it, and one below.
        model.Merge(
            {Result(QStringLiteral("high"), 9), Result(QStringLiteral("mid"), 5), Result(QStringLiteral("zz"), 1)});
        QCOMPARE(model.rowCount(), 43);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(inserted.count(), 2); // "high" and "mid" side by side at the top, "zz" at the end
        QCOMPARE(CurrentName(list, model), QStringLiteral("low30"));
        QCOMPARE(list.selectionModel()->selectedIndexes(), QModelIndexList{list.currentIndex()});
        QCOMPARE(model.Result(0).Name(), QStringLiteral("high"));
        QCOMPARE(model.Result(42).Name(), QStringLiteral("zz"));
        QCOMPARE(model.RowOf(Result(QStringLiteral("low30"), 1)), 32);
    }

    void ASearchThatFindsNothingSaysSoInTheList()
    {
        QTemporaryDir folder;
        const QString tips = folder.path() + QStringLiteral("/SNV.Tips/");
        QVERIFY(TestFiles::Write(tips + QStringLiteral("L/C/one.txt"), "needle"));
        const MessageTable messages;
        TipSearchPanel panel(messages);
        panel.SetTipsFolder(tips);
        panel.show();
        auto *list = qobject_cast<TipSearchResultList *>(panel.ResultList());
        QVERIFY(list);

        panel.Field()->setText(QStringLiteral("haystack"));
        QTRY_COMPARE(list->EmptyText(), QStringLiteral("No tips found"));
        QCOMPARE(list->model()->rowCount(), 0);

        // The next search says at once that it is under way, and its results take the text's place.
        panel.Field()->setText(QStringLiteral("needle"));
        QCOMPARE(list->EmptyText(), QStringLiteral("Searching..."));
        QTRY_COMPARE(list->EmptyText(), QString());
        QCOMPARE(list->model()->rowCount(), 1);
    }

    // A result opened while the search runs stops it: the window is told how many the list shows, once, so
    // that "Searching..." does not stay; a search that has ended tells nothing more.
    void AStoppedSearchTellsWhatTheListShows()
    {
        QTemporaryDir folder;
        const QString tips = folder.path() + QStringLiteral("/SNV.Tips/");
        QVERIFY(TestFiles::Write(tips + QStringLiteral("L/C/one.txt"), "needle"));
        const MessageTable messages;
        TipSearchPanel panel(messages);
        panel.SetTipsFolder(tips);
        QSignalSpy stopped(&panel, &TipSearchPanel::SearchStopped);
        QSignalSpy finished(&panel, &TipSearchPanel::SearchFinished);

        panel.Field()->setText(QStringLiteral("needle"));
        panel.Cancel();
        panel.Cancel();
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(stopped.at(0).at(0).value<TipSearchSummary>().Tips, 0);

        panel.Field()->setText(QStringLiteral("needl"));
        QTRY_COMPARE(finished.count(), 1);
        panel.Cancel();
        QCOMPARE(stopped.count(), 1);
    }
};

QTEST_MAIN(TipSearchResultsTest)
#include "TipSearchResultsTest.moc"
