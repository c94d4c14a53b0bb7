// The history where libgit2 cannot be loaded (the loader is pointed at a missing file): switching it on
// says why it stays off, nothing calls into the library, and the archive is left as it was.
#include "TestFiles.h"
#include "history/ArchiveHistory.h"
#include "history/GitArchive.h"
#include "history/TipVersions.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class HistoryWithoutLibraryTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_tips;

private slots:
    void initTestCase()
    {
        // Read at the history's first use, which comes after this.
        qputenv("SNV_LIBGIT2_FILE", QFile::encodeName(m_dir.filePath("missing/libgit2.so.1.5")));
        m_tips = m_dir.filePath("SNV.Tips") + "/";
        QVERIFY(TestFiles::Write(m_tips + "C++/Strings/Trim.cpp", "trim\n"));
    }

    void OpeningTheRepositoryFailsWithTheLoadersReason_data()
    {
        QTest::addColumn<bool>("create");
        QTest::newRow("opening only") << false;
        QTest::newRow("opening or creating") << true;
    }
    void OpeningTheRepositoryFailsWithTheLoadersReason()
    {
        QFETCH(bool, create);
        QString error;
        const auto archive = create ? GitArchive::OpenOrCreate(m_tips, error) : GitArchive::Open(m_tips, error);
        QVERIFY(!archive);
        QVERIFY2(error.contains("missing/libgit2.so.1.5"), qPrintable(error));
        QVERIFY(!QFileInfo::exists(m_tips + ".git"));
    }

    void SwitchedOnTheHistorySaysItIsUnavailableAndStaysOff()
    {
        ArchiveHistory history;
        QSignalSpy unavailable(&history, &ArchiveHistory::Unavailable);
        QSignalSpy failed(&history, &ArchiveHistory::Failed);
        history.Enable(m_tips);
        QTRY_COMPARE(unavailable.count(), 1);
        QVERIFY2(unavailable.at(0).at(0).toString().contains("missing/libgit2.so.1.5"),
                 qPrintable(unavailable.at(0).at(0).toString()));
        QVERIFY(!history.IsEnabled());

        // What the window does next goes nowhere near the library.
        history.Record({QStringLiteral("Save C++/Strings/Trim.cpp"), {QStringLiteral("C++/Strings/Trim.cpp")}, {}});
        bool ran = false;
        GitArchive *given = reinterpret_cast<GitArchive *>(1);
        history.Run([&ran, &given](GitArchive *archive) {
            ran = true;
            given = archive;
        });
        history.WaitForIdle();
        QVERIFY(ran);
        QCOMPARE(given, nullptr);
        QCOMPARE(failed.count(), 0);
        QVERIFY(!QFileInfo::exists(m_tips + ".git"));
        QCOMPARE(TestFiles::Read(m_tips + "C++/Strings/Trim.cpp"), QByteArray("trim\n"));
    }

    void ComparingTwoTextsEndsNothingAndFindsNoChangedLines()
    {
        const ChangedLines lines = CompareLines("a\nb\n", "a\nc\n");
        QVERIFY(lines.Older.isEmpty());
        QVERIFY(lines.Newer.isEmpty());
    }
};

QTEST_GUILESS_MAIN(HistoryWithoutLibraryTest)
#include "HistoryWithoutLibraryTest.moc"
