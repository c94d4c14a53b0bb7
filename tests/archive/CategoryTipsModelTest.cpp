/*
 * Checks the table model that lists one category's tip files in name, size and modification-time
 * columns. Both tests call FreshCategory for a new folder of four files with set sizes and times,
 * pass the paths through DescribeCategoryTips and hand the result to SetTips. One test sorts
 * through a QSortFilterProxyModel on the model's sort role. The other reads cells directly,
 * including the exact-path role and a row for a file that does not exist.
 */
#include "archive/CategoryTipsModel.h"

#include "TestFiles.h"
#include "archive/FileNames.h"
#include "localization/MessageTable.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <utime.h>

class CategoryTipsModelTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    MessageTable m_messages;
    // Counts the folders FreshCategory has made, so each call gets its own subfolder and
    // cleanupTestCase knows which raw files to unlink.
    int m_rounds = 0;

    // A category with four tips of the given sizes and times (seconds since 1970), named so that name, size
    // and time orders all differ, one of them a raw-byte name.
    QString FreshCategory()
    {
        const QByteArray folder = QFile::encodeName(m_dir.path()) + '/' + QByteArray::number(++m_rounds) + '/';
        // The setup runs in a void lambda because QVERIFY returns from the enclosing function on
        // failure, which a function returning QString cannot do.
        [&] {
            QVERIFY(::mkdir(folder.constData(), 0755) == 0);
            const struct
            {
                QByteArray Name;
                int Size;
                long Time;
            } tips[] = {{"b.txt", 10, 3000}, {"A.txt", 1000, 1000}, {"c.txt", 9, 2000}, {"bad\xff.c", 1, 500}};
            for (const auto &tip : tips) {
                QVERIFY(TestFiles::WriteRaw(folder + tip.Name, QByteArray(tip.Size, 'x')));
                // Access and modification times are both set to the tip's time, which the time
                // column then reports.
                const struct utimbuf times
                {
                    tip.Time, tip.Time
                };
                QVERIFY(::utime((folder + tip.Name).constData(), &times) == 0);
            }
        }();
        // The bytes go through DecodeFileName, so the raw 0xff byte survives in the QString paths
        // built from this folder.
        return DecodeFileName(folder);
    }

private slots:
    void cleanupTestCase()
    {
        // QTemporaryDir cannot name the raw files to remove them.
        for (int round = 1; round <= m_rounds; ++round)
            ::unlink((QFile::encodeName(m_dir.path()) + '/' + QByteArray::number(round) + "/bad\xff.c").constData());
    }

    void EachColumnSortsByItsValue_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("order");
        // Expected orders follow the data in FreshCategory: b.txt sorts before bad… because '.'
        // sorts before 'a', and the raw byte shows as a replacement character.
        QTest::newRow("names without regard to case")
            << int(CategoryTipsModel::NameColumn) << QStringList{"A.txt", "b.txt", "bad\uFFFD.c", "c.txt"};
        QTest::newRow("sizes as numbers, 9 before 10 before 1000")
            << int(CategoryTipsModel::SizeColumn) << QStringList{"bad\uFFFD.c", "c.txt", "b.txt", "A.txt"};
        QTest::newRow("times, oldest first")
            << int(CategoryTipsModel::ModifiedColumn) << QStringList{"bad\uFFFD.c", "A.txt", "c.txt", "b.txt"};
    }
    void EachColumnSortsByItsValue()
    {
        QFETCH(int, column);
        QFETCH(QStringList, order);
        const QString folder = FreshCategory();
        // A fixed UK English locale makes the size text predictable, as in "1,000 bytes".
        CategoryTipsModel model(m_messages, QLocale(QLocale::English, QLocale::UnitedKingdom));
        QAbstractItemModelTester tester(&model);
        model.SetTips(DescribeCategoryTips(
            {folder + "b.txt", folder + "A.txt", folder + "c.txt", folder + DecodeFileName("bad\xff.c")}));
        QSortFilterProxyModel sorted;
        sorted.setSourceModel(&model);
        // Sorting on SortRole instead of display text is what puts 9 before 10 before 1000; as
        // text, "1,000 bytes" would come before "10 bytes" because ',' sorts before '0'.
        sorted.setSortRole(CategoryTipsModel::SortRole);
        sorted.sort(column);
        QStringList shown;
        for (int row = 0; row < sorted.rowCount(); ++row)
            shown << sorted.index(row, CategoryTipsModel::NameColumn).data().toString();
        QCOMPARE(shown, order);
    }

    void ARowShowsItsFileAndKeepsItsExactPath()
    {
        const QString folder = FreshCategory();
        const QString raw = folder + DecodeFileName("bad\xff.c");
        CategoryTipsModel model(m_messages, QLocale(QLocale::English, QLocale::UnitedKingdom));
        // gone.txt is never created, so row 2 stands for a missing file; rows keep the order of
        // the given paths.
        model.SetTips(DescribeCategoryTips({folder + "A.txt", raw, folder + "gone.txt"}));
        const auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
            return model.index(row, column).data(role);
        };
        QCOMPARE(cell(0, CategoryTipsModel::NameColumn).toString(), QString("A.txt"));
        QCOMPARE(cell(0, CategoryTipsModel::SizeColumn).toString(), QString("1,000 bytes"));
        // The time is checked through SortRole, a QDateTime equal to what utime set, instead of
        // through locale-formatted text.
        QCOMPARE(cell(0, CategoryTipsModel::ModifiedColumn, CategoryTipsModel::SortRole).toDateTime(),
                 QDateTime::fromSecsSinceEpoch(1000));
        QCOMPARE(cell(1, CategoryTipsModel::NameColumn).toString(), QString("bad\uFFFD.c"));
        // PathRole gives the decoded path with its raw byte intact, while the name column shows
        // the replacement character.
        QCOMPARE(cell(1, CategoryTipsModel::NameColumn, CategoryTipsModel::PathRole).toString(), raw);
        QVERIFY2(cell(2, CategoryTipsModel::SizeColumn).toString().isEmpty(), "a file gone meanwhile has no size");
        QVERIFY(cell(2, CategoryTipsModel::ModifiedColumn).toString().isEmpty());
        QCOMPARE(model.headerData(CategoryTipsModel::SizeColumn, Qt::Horizontal).toString(), QString("Size"));
    }
};

QTEST_GUILESS_MAIN(CategoryTipsModelTest)
#include "CategoryTipsModelTest.moc"
