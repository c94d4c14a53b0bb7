#include "archive/ArchiveWatch.h"

#include "TestFiles.h"
#include "archive/TipsTree.h"
#include "archive/TipsTreeRescan.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace {

using Mode = ArchiveWatch::Mode;

// Generous: the machine running the tests may be loaded; the speed is measured by the benchmark.
constexpr int SignalWait = 8000;

// Runs a shell script, as another program changing the archive would.
void RunScript(const QString &script, const QString &folder)
{
    QProcess shell;
    shell.setWorkingDirectory(folder);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.exitCode(), 0);
}

// Every node's path in tree order: two trees are the same when these are.
QStringList TreePaths(const TipsTree &tree)
{
    QStringList paths;
    for (int node = 0; node < tree.Size(); ++node)
        paths.append(tree.Path(node));
    return paths;
}

// The folders that the TreeChanged signals of `spy` named; one empty list (anything changed) gives the tips folder.
QStringList ChangedFolders(const QSignalSpy &spy, const QString &tipsFolder)
{
    QStringList folders;
    for (const QList<QVariant> &signal : spy) {
        const QStringList named = signal.at(0).toStringList();
        folders += named.isEmpty() ? QStringList{tipsFolder} : named;
    }
    return folders;
}

} // namespace

class ArchiveWatchTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void changesByAnotherProgramReachTheTree_data();
    void changesByAnotherProgramReachTheTree();
    void aThousandFilesWrittenByAScriptGiveOneChange();
    void theOpenTipWrittenInPlaceIsNoticed_data();
    void theOpenTipWrittenInPlaceIsNoticed();
    void pollingSeesAChangeThatKeepsAnOldModificationTime();
    void aVanishedTipsFolderIsUnavailableAndComesBack_data();
    void aVanishedTipsFolderIsUnavailableAndComesBack();
    void aFolderThatCannotBeWatchedIsPolled();
    void aShareThatStopsAnsweringIsUnavailableWithoutBlocking();
    void aSnapshotReusesTheListingsOfUnchangedFolders();
    void aFolderChangedInTheSecondOfThePreviousPollIsListedAgain();

private:
    void StartWatch(ArchiveWatch &watch, bool polling);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_tips;
};

void ArchiveWatchTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_tips = m_dir->path() + QStringLiteral("/SNV.Tips/");
    QVERIFY(TestFiles::Write(m_tips + QStringLiteral("C++/Strings/split.cpp"), "int main();\n"));
    QVERIFY(TestFiles::Write(m_tips + QStringLiteral("C++/Strings/join.cpp"), "int join();\n"));
    QVERIFY(QDir().mkpath(m_tips + QStringLiteral("Pascal/Files")));
}

void ArchiveWatchTest::StartWatch(ArchiveWatch &watch, bool polling)
{
    ArchiveWatch::Options options;
    options.ForcePolling = polling;
    options.PollMs = 150;
    watch.SetOptions(options);
    QSignalSpy mode(&watch, &ArchiveWatch::ModeChanged);
    watch.Start(m_tips, false);
    QTRY_VERIFY_WITH_TIMEOUT(watch.CurrentMode() == Mode::Watching || watch.CurrentMode() == Mode::Polling, SignalWait);
    QCOMPARE(watch.CurrentMode(), polling ? Mode::Polling : Mode::Watching);
}

void ArchiveWatchTest::changesByAnotherProgramReachTheTree_data()
{
    QTest::addColumn<bool>("polling");
    QTest::addColumn<QString>("script");
    const std::pair<const char *, const char *> changes[] = {
        {"a tip created", "echo x > 'C++/Strings/trim.cpp'"},
        {"a tip renamed", "mv 'C++/Strings/split.cpp' 'C++/Strings/cut.cpp'"},
        {"a tip moved to another category", "mv 'C++/Strings/split.cpp' 'Pascal/Files/split.cpp'"},
        {"a tip deleted", "rm 'C++/Strings/join.cpp'"},
        {"a category created", "mkdir 'Pascal/Strings'"},
        {"a category renamed", "mv 'C++/Strings' 'C++/Text'"},
        {"a language created", "mkdir 'Python'"},
        {"a language deleted", "rm -r 'Pascal'"},
        {"a tip created in a category made a moment before", "mkdir 'Pascal/New' && echo x > 'Pascal/New/a.pas'"},
    };
    for (const bool polling : {false, true}) {
        for (const auto &[name, script] : changes)
            QTest::newRow(qPrintable(QString::fromLatin1(name) +
                                     (polling ? QStringLiteral(", polled") : QStringLiteral(", watched"))))
                << polling << QString::fromLatin1(script);
    }
}

void ArchiveWatchTest::changesByAnotherProgramReachTheTree()
{
    QFETCH(bool, polling);
    QFETCH(QString, script);
    ArchiveWatch watch;
    StartWatch(watch, polling);
    const TipsTree before = ScanTipsFolder(m_tips);
    QSignalSpy changed(&watch, &ArchiveWatch::TreeChanged);
    RunScript(script, m_tips);
    QTRY_VERIFY_WITH_TIMEOUT(changed.count() >= 1, SignalWait);
    // The folders named are enough: reading only them gives the tree a whole scan gives.
    const QStringList whole = TreePaths(ScanTipsFolder(m_tips));
    QTRY_COMPARE_WITH_TIMEOUT(TreePaths(RescanTipsFolders(before, ChangedFolders(changed, m_tips))), whole, SignalWait);
}

void ArchiveWatchTest::aThousandFilesWrittenByAScriptGiveOneChange()
{
    ArchiveWatch watch;
    StartWatch(watch, false);
    // However slow the machine, the script fits in one burst here; the burst's end is what is checked.
    ArchiveWatch::Options options = watch.CurrentOptions();
    options.MaxDelayMs = 20000;
    watch.SetOptions(options);
    QSignalSpy changed(&watch, &ArchiveWatch::TreeChanged);
    RunScript(QStringLiteral("mkdir 'C++/Bulk' && i=0; while [ $i -lt 1000 ]; do echo $i > \"C++/Bulk/tip$i.txt\"; "
                             "i=$((i+1)); done"),
              m_tips);
    QTRY_VERIFY_WITH_TIMEOUT(changed.count() >= 1, SignalWait);
    // A change in another folder comes next. Had the script's burst been cut in two, its rest would come before
    // that change or together with it.
    RunScript(QStringLiteral("rm 'C++/Strings/split.cpp'"), m_tips);
    QTRY_VERIFY_WITH_TIMEOUT(changed.count() >= 2, SignalWait);
    QCOMPARE(changed.at(1).at(0).toStringList(), QStringList{m_tips + "C++/Strings/"});

    // The new category is watched from then on.
    RunScript(QStringLiteral("rm 'C++/Bulk/tip7.txt'"), m_tips);
    QTRY_VERIFY_WITH_TIMEOUT(changed.count() >= 3, SignalWait);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.at(2).at(0).toStringList(), QStringList{m_tips + "C++/Bulk/"});
}

void ArchiveWatchTest::theOpenTipWrittenInPlaceIsNoticed_data()
{
    QTest::addColumn<bool>("polling");
    QTest::addColumn<QString>("script");
    for (const bool polling : {false, true}) {
        const QString how = polling ? QStringLiteral(", polled") : QStringLiteral(", watched");
        QTest::newRow(qPrintable(QStringLiteral("rewritten in place") + how))
            << polling << QStringLiteral("echo changed > 'C++/Strings/split.cpp'");
        QTest::newRow(qPrintable(QStringLiteral("replaced by a rename") + how))
            << polling << QStringLiteral("echo new > t.tmp && mv t.tmp 'C++/Strings/split.cpp'");
        QTest::newRow(qPrintable(QStringLiteral("deleted") + how))
            << polling << QStringLiteral("rm 'C++/Strings/split.cpp'");
    }
}

void ArchiveWatchTest::theOpenTipWrittenInPlaceIsNoticed()
{
    QFETCH(bool, polling);
    QFETCH(QString, script);
    ArchiveWatch watch;
    watch.SetOpenTip(m_tips + QStringLiteral("C++/Strings/split.cpp"));
    StartWatch(watch, polling);
    QSignalSpy changed(&watch, &ArchiveWatch::OpenTipChanged);
    RunScript(script, m_tips);
    QTRY_VERIFY_WITH_TIMEOUT(changed.count() >= 1, SignalWait);

    // Watched again after it was replaced: a second change is seen too.
    if (QFile::exists(m_tips + QStringLiteral("C++/Strings/split.cpp"))) {
        const int before = changed.count();
        RunScript(QStringLiteral("echo again >> 'C++/Strings/split.cpp'"), m_tips);
        QTRY_VERIFY_WITH_TIMEOUT(changed.count() > before, SignalWait);
    }
}

void ArchiveWatchTest::pollingSeesAChangeThatKeepsAnOldModificationTime()
{
    ArchiveWatch watch;
    watch.SetOpenTip(m_tips + QStringLiteral("C++/Strings/split.cpp"));
    StartWatch(watch, true);
    QSignalSpy tree(&watch, &ArchiveWatch::TreeChanged);
    QSignalSpy tip(&watch, &ArchiveWatch::OpenTipChanged);
    // A tip added with the folder's time put back, as a sync tool restoring times does.
    RunScript(QStringLiteral("touch -d '2001-02-03 04:05:06' Pascal/Files && echo x > Pascal/Files/a.pas && "
                             "touch -d '2001-02-03 04:05:06' Pascal/Files"),
              m_tips);
    QTRY_VERIFY_WITH_TIMEOUT(tree.count() >= 1, SignalWait);
    // The open tip rewritten with as many bytes and its old time put back.
    RunScript(QStringLiteral("f='C++/Strings/split.cpp'; touch -r \"$f\" ref && echo 'int nain();' > \"$f\" && "
                             "touch -r ref \"$f\""),
              m_tips);
    QTRY_VERIFY_WITH_TIMEOUT(tip.count() >= 1, SignalWait);
}

void ArchiveWatchTest::aVanishedTipsFolderIsUnavailableAndComesBack_data()
{
    QTest::addColumn<bool>("polling");
    QTest::newRow("watched") << false;
    QTest::newRow("polled") << true;
}

void ArchiveWatchTest::aVanishedTipsFolderIsUnavailableAndComesBack()
{
    QFETCH(bool, polling);
    ArchiveWatch watch;
    StartWatch(watch, polling);
    QSignalSpy availability(&watch, &ArchiveWatch::AvailabilityChanged);
    QSignalSpy tree(&watch, &ArchiveWatch::TreeChanged);
    const QString away = m_dir->path() + QStringLiteral("/away");
    QVERIFY(QDir().rename(m_tips, away));
    QTRY_VERIFY_WITH_TIMEOUT(availability.count() == 1, SignalWait);
    QCOMPARE(availability.at(0).at(0).toBool(), false);
    QCOMPARE(availability.at(0).at(1).toString(), QStringLiteral("No such file or directory"));
    QVERIFY(!watch.IsAvailable());

    QVERIFY(TestFiles::Write(away + QStringLiteral("/Go/Basics/hello.go"), "package main\n"));
    tree.clear();
    QVERIFY(QDir().rename(away, m_tips));
    QTRY_VERIFY_WITH_TIMEOUT(availability.count() == 2, SignalWait);
    QCOMPARE(availability.at(1).at(0).toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(tree.count() >= 1, SignalWait);
    QTRY_COMPARE_WITH_TIMEOUT(watch.CurrentMode(), polling ? Mode::Polling : Mode::Watching, SignalWait);

    // Watched again: a later change is seen as before.
    tree.clear();
    RunScript(QStringLiteral("echo x > Go/Basics/loop.go"), m_tips);
    QTRY_VERIFY_WITH_TIMEOUT(tree.count() >= 1, SignalWait);
}

void ArchiveWatchTest::aFolderThatCannotBeWatchedIsPolled()
{
    // Qt's watcher takes names as text, so a category whose name is not UTF-8 cannot be watched by it.
    const QByteArray category = QFile::encodeName(m_tips) + "C++/bad\xff";
    QCOMPARE(::mkdir(category.constData(), 0700), 0);
    QVERIFY(TestFiles::WriteRaw(category + "/tip.txt", "x"));
    ArchiveWatch watch;
    ArchiveWatch::Options options;
    options.PollMs = 150;
    watch.SetOptions(options);
    watch.Start(m_tips, false);
    QTRY_COMPARE_WITH_TIMEOUT(watch.CurrentMode(), Mode::Polling, SignalWait);
    QSignalSpy tree(&watch, &ArchiveWatch::TreeChanged);
    RunScript(QStringLiteral("echo x > 'C++/Strings/new.cpp'"), m_tips);
    QTRY_VERIFY_WITH_TIMEOUT(tree.count() >= 1, SignalWait);
}

void ArchiveWatchTest::aShareThatStopsAnsweringIsUnavailableWithoutBlocking()
{
    // A look that hangs while `hang` is set, as stat() does on a share whose server went away.
    struct Share
    {
        std::mutex Mutex;
        std::condition_variable Answer;
        bool Hang = false;
    };
    auto share = std::make_shared<Share>();
    ArchiveWatch watch(
        [share](const QString &folder, const QString &tip, const ArchiveSnapshot &previous) {
            std::unique_lock lock(share->Mutex);
            share->Answer.wait(lock, [&share] { return !share->Hang; });
            lock.unlock();
            return TakeArchiveSnapshot(folder, tip, previous);
        },
        nullptr);
    ArchiveWatch::Options options;
    options.ForcePolling = true;
    options.PollMs = 100;
    options.HungAfterMs = 600;
    watch.SetOptions(options);
    watch.Start(m_tips, true);
    QTRY_COMPARE_WITH_TIMEOUT(watch.CurrentMode(), Mode::Polling, SignalWait);
    QSignalSpy availability(&watch, &ArchiveWatch::AvailabilityChanged);
    {
        const std::lock_guard lock(share->Mutex);
        share->Hang = true;
    }
    // The waiting below runs this thread's events: the watch never blocks the thread it lives on.
    QTRY_VERIFY_WITH_TIMEOUT(availability.count() == 1, SignalWait);
    QCOMPARE(availability.at(0).at(0).toBool(), false);
    QCOMPARE(availability.at(0).at(1).toString(), QString()); // no reason: the share does not answer
    QVERIFY(!watch.IsAvailable());

    QSignalSpy tree(&watch, &ArchiveWatch::TreeChanged);
    QVERIFY(TestFiles::Write(m_tips + QStringLiteral("C++/Strings/late.cpp"), "x"));
    {
        const std::lock_guard lock(share->Mutex);
        share->Hang = false;
    }
    share->Answer.notify_all();
    QTRY_VERIFY_WITH_TIMEOUT(watch.IsAvailable(), SignalWait);
    QTRY_VERIFY_WITH_TIMEOUT(tree.count() >= 1, SignalWait);
}

void ArchiveWatchTest::aSnapshotReusesTheListingsOfUnchangedFolders()
{
    // Changed long before the poll: no change can hide within the tick of their stamps.
    TestFiles::AgeFolders(m_tips);
    const ArchiveSnapshot first = TakeArchiveSnapshot(m_tips, QString());
    QVERIFY(first.Available);
    QCOMPARE(WatchedFolders(first, m_tips),
             (QStringList{m_tips, m_tips + QStringLiteral("C++/"), m_tips + QStringLiteral("C++/Strings/"),
                          m_tips + QStringLiteral("Pascal/"), m_tips + QStringLiteral("Pascal/Files/")}));
    // A listing handed in as the previous one for an unchanged folder is taken as it is, not read again.
    ArchiveSnapshot previous = first;
    previous.SubFolders[m_tips + QStringLiteral("Pascal/")] = QStringList{QStringLiteral("Remembered")};
    const ArchiveSnapshot second = TakeArchiveSnapshot(m_tips, QString(), previous);
    QCOMPARE(second.SubFolders.value(m_tips + QStringLiteral("Pascal/")), QStringList{QStringLiteral("Remembered")});
    // A changed folder is listed again.
    QVERIFY(QDir().mkdir(m_tips + QStringLiteral("Pascal/Units")));
    const ArchiveSnapshot third = TakeArchiveSnapshot(m_tips, QString(), previous);
    QCOMPARE(third.SubFolders.value(m_tips + QStringLiteral("Pascal/")).size(), 2);
    QVERIFY(third.Folders != first.Folders);
}

void ArchiveWatchTest::aFolderChangedInTheSecondOfThePreviousPollIsListedAgain()
{
    TestFiles::AgeFolders(m_tips);
    ArchiveSnapshot previous = TakeArchiveSnapshot(m_tips, QString());
    const QString language = m_tips + QStringLiteral("Pascal/");
    const QString category = m_tips + QStringLiteral("C++/Strings/");
    QVERIFY(QDir().mkdir(language + QStringLiteral("Units")));
    QVERIFY(TestFiles::Write(category + QStringLiteral("trim.cpp"), "x"));
    // On ext2, which keeps whole seconds, both changes keep the stamps the previous poll saw when they fall in the
    // second in which it began.
    const timespec second{time_t(previous.StartedNanoseconds / 1'000'000'000), 0};
    const timespec times[2] = {second, second};
    for (const QString &folder : {language, category}) {
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
        EntryStamp seen = StampOfEntry(folder);
        seen.Listing = previous.Folders.value(folder).Listing;
        previous.Folders[folder] = seen;
    }
    const ArchiveSnapshot next = TakeArchiveSnapshot(m_tips, QString(), previous);
    QCOMPARE(next.SubFolders.value(language), (QStringList{QStringLiteral("Files"), QStringLiteral("Units")}));
    QVERIFY(next.Folders.contains(language + QStringLiteral("Units/")));
    // The poll compares these: the tree reads the category again.
    QVERIFY(next.Folders.value(category) != previous.Folders.value(category));
}

QTEST_GUILESS_MAIN(ArchiveWatchTest)
#include "ArchiveWatchTest.moc"
