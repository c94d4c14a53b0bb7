#include "history/TipVersions.h"

#include "TestFiles.h"
#include "history/GitArchive.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(ChangedLines)

class TipVersionsTest final : public QObject
{
    Q_OBJECT

    GitLibrary m_library;

private slots:
    void versionsFollowTheTipAcrossMovesAndRenames();
    void anUnbornRepositoryHasNoVersions();
    void changedLines_data();
    void changedLines();
};

void TipVersionsTest::versionsFollowTheTipAcrossMovesAndRenames()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    TestFiles::Write(folder + "Go/Io/Read.go", "one\n");
    TestFiles::Write(folder + "Go/Io/Other.go", "other\n");
    QString error;
    auto archive = GitArchive::OpenOrCreate(folder, error);
    QVERIFY(archive);
    const auto commit = [&](const QString &message, const QStringList &paths) {
        QVERIFY2(archive->Commit({message, paths, "Ann", false}, error), qPrintable(error));
    };
    commit("New Go/Io/Read.go", {"Go/Io/Read.go", "Go/Io/Other.go"});
    TestFiles::Write(folder + "Go/Io/Read.go", "one\ntwo\n");
    commit("Save Go/Io/Read.go", {"Go/Io/Read.go"});
    TestFiles::Write(folder + "Go/Io/Other.go", "changed\n");
    commit("Save Go/Io/Other.go", {"Go/Io/Other.go"});
    QVERIFY(QDir().mkpath(folder + "Go/Files"));
    QVERIFY(QDir(folder).rename("Go/Io/Read.go", "Go/Files/ReadAll.go"));
    commit("Move Go/Io/Read.go → Go/Files/ReadAll.go", {"Go/Io/Read.go", "Go/Files/ReadAll.go"});
    QVERIFY(QDir(folder).rename("Go", "Golang"));
    commit("Rename Go → Golang", {"Go", "Golang"});
    TestFiles::Write(folder + "Golang/Files/ReadAll.go", "one\ntwo\nthree\n");
    commit("Save Golang/Files/ReadAll.go", {"Golang/Files/ReadAll.go"});

    const QList<TipVersion> versions = ListTipVersions(archive->Repository(), "Golang/Files/ReadAll.go", error);
    QStringList seen;
    for (const TipVersion &version : versions)
        seen << version.Message + " | " + version.Path + " | " + QString::fromUtf8(version.Text).replace('\n', '/');
    QCOMPARE(seen, QStringList({
                       "Save Golang/Files/ReadAll.go | Golang/Files/ReadAll.go | one/two/three/",
                       "Rename Go → Golang | Golang/Files/ReadAll.go | one/two/",
                       "Move Go/Io/Read.go → Go/Files/ReadAll.go | Go/Files/ReadAll.go | one/two/",
                       "Save Go/Io/Read.go | Go/Io/Read.go | one/two/",
                       "New Go/Io/Read.go | Go/Io/Read.go | one/",
                   }));
    QCOMPARE(versions.first().Author, QStringLiteral("Ann"));
    QVERIFY(versions.first().When.isValid());
}

void TipVersionsTest::anUnbornRepositoryHasNoVersions()
{
    QTemporaryDir dir;
    QString error;
    auto archive = GitArchive::OpenOrCreate(dir.path(), error);
    QVERIFY(archive);
    QVERIFY(ListTipVersions(archive->Repository(), "A/B/t.txt", error).isEmpty());
    QVERIFY(error.isEmpty());
}

void TipVersionsTest::changedLines_data()
{
    QTest::addColumn<QByteArray>("older");
    QTest::addColumn<QByteArray>("newer");
    QTest::addColumn<ChangedLines>("expected");
    QTest::newRow("the same text has nothing marked") << QByteArray("a\nb\n") << QByteArray("a\nb\n") << ChangedLines{};
    QTest::newRow("a line changed in the middle is marked on both sides")
        << QByteArray("a\nb\nc\n") << QByteArray("a\nB\nc\n") << ChangedLines{{1}, {1}};
    QTest::newRow("a line added at the end is marked in the newer text only")
        << QByteArray("a\n") << QByteArray("a\nb\n") << ChangedLines{{}, {1}};
    QTest::newRow("a line removed is marked in the older text only")
        << QByteArray("a\nb\nc\n") << QByteArray("a\nc\n") << ChangedLines{{1}, {}};
    QTest::newRow("Windows line ends count as the same lines")
        << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nx\r\n") << ChangedLines{{1}, {1}};
    QTest::newRow("a last line without a line end that gets one is that line changed")
        << QByteArray("a\nb") << QByteArray("a\nb\n") << ChangedLines{{1}, {1}};
    QTest::newRow("a NUL byte does not make the text binary")
        << QByteArray("a\n\0b\n", 5) << QByteArray("a\n\0c\n", 5) << ChangedLines{{1}, {1}};
}

void TipVersionsTest::changedLines()
{
    QFETCH(QByteArray, older);
    QFETCH(QByteArray, newer);
    QFETCH(ChangedLines, expected);
    const ChangedLines lines = CompareLines(older, newer);
    QCOMPARE(lines.Older, expected.Older);
    QCOMPARE(lines.Newer, expected.Newer);
}

QTEST_GUILESS_MAIN(TipVersionsTest)
#include "TipVersionsTest.moc"
