// The tips list of a category in the main window: what it shows, how it sorts, and that opening a row opens
// that tip as a click on it in the tree would.
#include "MainFormFixture.h"
#include "TestFiles.h"
#include "app/Settings.h"
#include "app/widgets/MainFrm.h"
#include "archive/ArchivePaths.h"
#include "archive/ArchiveWatch.h"
#include "archive/TipsTreeModel.h"
#include "localization/MessageTable.h"

#include <QApplication>
#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

class CategoryTipsTest final : public QObject, MainFormFixture
{
    Q_OBJECT

    static QModelIndex IndexOf(QTreeView *tree, const QString &path)
    {
        return tree->model()
            ->match(tree->model()->index(0, 0), TipsTreeModel::PathRole, path, 1,
                    Qt::MatchFixedString | Qt::MatchCaseSensitive | Qt::MatchRecursive | Qt::MatchWrap)
            .value(0);
    }

    // The names in the list's first column, from the top.
    static QStringList ShownNames(QTreeView *list)
    {
        QStringList names;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            names << list->model()->index(row, 0).data().toString();
        return names;
    }

private slots:
    void init()
    {
        ResetStore({{"Local", 1}, {"ShowWelcome", 1}});
        QDir(m_tips).removeRecursively();
        QVERIFY(TestFiles::Write(m_tips + "C++/Strings/trim.cpp", QByteArray(1000, 'x')));
        QVERIFY(TestFiles::Write(m_tips + "C++/Strings/Split.txt", QByteArray(9, 'x')));
        QVERIFY(TestFiles::Write(m_tips + "C++/Strings/Split.cpp", QByteArray(10, 'x')));
        QVERIFY(QDir().mkpath(m_tips + "C++/Empty"));
    }

    void ACategoryListsItsTipsAndEnterOpensOne()
    {
        auto form = ShownForm();
        QVERIFY(form);
        auto *tree = form->findChild<QTreeView *>("TreeTips");
        auto *list = form->findChild<QTreeView *>("LV_CategoryTips");
        auto *welcome = form->findChild<QWidget *>("Welcome");
        QVERIFY(tree && list && welcome);
        QVERIFY2(!list->isVisible() && welcome->isVisible(), "a language shows the welcome panel");

        tree->setFocus();
        tree->setCurrentIndex(IndexOf(tree, m_tips + "C++/Strings/"));
        QTRY_VERIFY(list->isVisible());
        QVERIFY2(!welcome->isVisible(), "the list takes the welcome panel's place");
        // Whole file names: the two Split tips, which the tree shows alike, are told apart.
        QCOMPARE(ShownNames(list), (QStringList{"Split.cpp", "Split.txt", "trim.cpp"}));
        QCOMPARE(list->model()->index(2, 1).data().toString(), QLocale::system().formattedDataSize(1000));
        QCOMPARE(list->model()->headerData(2, Qt::Horizontal).toString(), QString("Modified"));

        // A click on the size header sorts by the number of bytes.
        QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                          QPoint(list->header()->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(ShownNames(list), (QStringList{"Split.txt", "Split.cpp", "trim.cpp"}));

        // F6 moves from the tree to the list; there the keys choose a row and Enter opens it.
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_F6);
        QTRY_VERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(tree->currentIndex().data(TipsTreeModel::PathRole).toString(), m_tips + "C++/Strings/Split.cpp");
        QTRY_VERIFY(form->findChild<QWidget *>("AMemo1")->isVisible());
        QVERIFY(!list->isVisible());
        QCOMPARE(OpenTipOf(*form), m_tips + "C++/Strings/Split.cpp");

        // An empty category shows an empty list, not the welcome panel.
        tree->setFocus();
        tree->setCurrentIndex(IndexOf(tree, m_tips + "C++/Empty/"));
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->model()->rowCount(), 0);
        QVERIFY(!welcome->isVisible());
    }

    void AFileAddedFromOutsideJoinsTheListShown()
    {
        auto form = ShownForm();
        QVERIFY(form);
        auto *tree = form->findChild<QTreeView *>("TreeTips");
        auto *list = form->findChild<QTreeView *>("LV_CategoryTips");
        tree->setFocus();
        tree->setCurrentIndex(IndexOf(tree, m_tips + "C++/Strings/"));
        QTRY_VERIFY(list->isVisible());
        list->setFocus();
        list->setCurrentIndex(list->model()->index(2, 0));
        // Changes count from the end of the watch's first look at the archive.
        auto *watch = form->findChild<ArchiveWatch *>();
        QVERIFY(watch);
        QTRY_VERIFY_WITH_TIMEOUT(watch->CurrentMode() == ArchiveWatch::Mode::Watching ||
                                     watch->CurrentMode() == ArchiveWatch::Mode::Polling,
                                 20000);
        QVERIFY(TestFiles::Write(m_tips + "C++/Strings/Join.cpp", "// join\n"));
        QTRY_COMPARE_WITH_TIMEOUT(ShownNames(list), (QStringList{"Join.cpp", "Split.cpp", "Split.txt", "trim.cpp"}),
                                  20000);
        QCOMPARE(list->currentIndex().data().toString(), QString("trim.cpp"));
    }

    void ADoubleClickOpensTheTipUnderTheMouse()
    {
        auto form = ShownForm();
        QVERIFY(form);
        auto *tree = form->findChild<QTreeView *>("TreeTips");
        auto *list = form->findChild<QTreeView *>("LV_CategoryTips");
        tree->setFocus();
        tree->setCurrentIndex(IndexOf(tree, m_tips + "C++/Strings/"));
        QTRY_VERIFY(list->isVisible());
        const QPoint third = list->visualRect(list->model()->index(2, 0)).center();
        // As the system delivers a double click: a click, then the second press as a double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(tree->currentIndex().data(TipsTreeModel::PathRole).toString(), m_tips + "C++/Strings/");
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(tree->currentIndex().data(TipsTreeModel::PathRole).toString(), m_tips + "C++/Strings/trim.cpp");
        QTRY_VERIFY(form->findChild<QWidget *>("AMemo1")->isVisible());
    }
};

QTEST_MAIN(CategoryTipsTest)
#include "CategoryTipsTest.moc"
