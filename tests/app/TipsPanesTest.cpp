// The tips tree, the open-tip pane and the archive commands on their own, without a main window: what the tree
// reports when the user chooses, what the pane does with the edits of the open tip, and what a command does when
// its entry has gone.
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "app/Settings.h"
#include "app/widgets/ArchiveController.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/OpenTipPane.h"
#include "app/widgets/TipsTreePane.h"
#include "archive/ArchiveCommands.h"
#include "archive/ArchivePaths.h"
#include "archive/TipsTreeModel.h"
#include "localization/MessageTable.h"
#include "viewer/widgets/TipEditor.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

// One fixture serves every test: a temporary folder, a settings store inside it, and an owner
// widget for the command surfaces. Before each test, init rebuilds three tips in two categories
// under C++ and resets the scripted prompts, so neither queued answers nor recorded dialogs carry
// over from one test to the next.
class TipsPanesTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ArchivePaths m_paths;
    MessageTable m_messages;
    ScriptedPrompts m_prompts;
    // The store and the surfaces are made in initTestCase, once m_dir and m_owner exist, and they
    // live for the whole run.
    std::unique_ptr<QSettings> m_store;
    QWidget m_owner;
    std::unique_ptr<CommandSurfaces> m_surfaces;

    // TipsFolder ends in a slash, so the relative part is simply appended. Tip("C++/Lists/") names
    // a category folder and keeps its trailing slash.
    QString Tip(const char *relative) const { return m_paths.TipsFolder + QLatin1String(relative); }

    // Each call makes a fresh pane that shares the fixture's store, prompts and surfaces. Its
    // settings callbacks return fixed values, so the pane reads nothing from the real settings.
    std::unique_ptr<OpenTipPane> NewPane()
    {
        OpenTipSettings settings;
        settings.CodePage = [] { return QByteArray("windows-1252"); };
        settings.TxtSyntax = [] { return true; };
        settings.ExportFolder = [] { return QString(); };
        settings.ListPalette = [] { return QPalette(); };
        return std::make_unique<OpenTipPane>(m_paths, *m_store, m_messages, m_prompts, *m_surfaces,
                                             std::move(settings));
    }

    // Builds a level-2 entry, the level the tree reports for a tip, with an empty third member. A
    // different `node` with the same path shows the pane the same tip found under another node.
    static TreeEntry TipEntry(const QString &path, int node = 0) { return {2, path, {}, node}; }

private slots:
    void initTestCase()
    {
        m_store = std::make_unique<QSettings>(m_dir.filePath("store.conf"), QSettings::IniFormat);
        m_surfaces = std::make_unique<CommandSurfaces>(m_messages, &m_owner);
    }

    void init()
    {
        m_paths.TipsFolder = m_dir.filePath("tips/");
        // The folder is cleared and the files written again, because earlier tests delete or edit
        // tips.
        QDir(m_paths.TipsFolder).removeRecursively();
        QVERIFY(TestFiles::Write(Tip("C++/Strings/Trim.cpp"), "trim\n"));
        QVERIFY(TestFiles::Write(Tip("C++/Strings/Split.cpp"), "split\n"));
        QVERIFY(TestFiles::Write(Tip("C++/Lists/Sort.cpp"), "sort\n"));
        m_prompts = ScriptedPrompts();
    }

    void TheTreeReportsEachChoiceOnceAndFollowsTheArchive()
    {
        TipsTreePane pane(m_paths, m_messages);
        QSignalSpy chosen(&pane, &TipsTreePane::EntryChosen);
        QSignalSpy lost(&pane, &TipsTreePane::SelectionLost);
        pane.Rebuild();
        QVERIFY(!pane.IsEmpty());

        QVERIFY(pane.Choose(Tip("C++/Strings/Trim.cpp")));
        QCOMPARE(chosen.count(), 1);
        // takeFirst removes the emission it reads, so each later count covers only the choices
        // made after it.
        const auto entry = chosen.takeFirst().at(0).value<TreeEntry>();
        QCOMPARE(entry.Level, 2);
        QCOMPARE(entry.Path, Tip("C++/Strings/Trim.cpp"));
        // The pane must be told which entry is open; the check that follows shows that choosing
        // that entry again then emits nothing.
        pane.MarkOpened(entry);
        // The open tip chosen again asks for nothing.
        QVERIFY(pane.Choose(Tip("C++/Strings/Trim.cpp")));
        QCOMPARE(chosen.count(), 0);

        // A category carries its tips; when it goes, the selection goes with it.
        QVERIFY(pane.Choose(Tip("C++/Lists/")));
        const auto category = chosen.takeFirst().at(0).value<TreeEntry>();
        QCOMPARE(category.CategoryTips, QStringList{Tip("C++/Lists/Sort.cpp")});
        pane.MarkOpened(category);
        QVERIFY(QDir(Tip("C++/Lists/")).removeRecursively());
        // Only the changed parent folder is passed, and the pane works out which entries went.
        pane.RefreshFromDisk({Tip("C++/")});
        QCOMPARE(lost.count(), 1);

        // An open tip that went away stays selected in the pane showing it: the tree does not drop it.
        QVERIFY(pane.Choose(Tip("C++/Strings/Split.cpp")));
        pane.MarkOpened(chosen.takeFirst().at(0).value<TreeEntry>());
        QVERIFY(QFile::remove(Tip("C++/Strings/Split.cpp")));
        pane.RefreshFromDisk({Tip("C++/Strings/")});
        QCOMPARE(lost.count(), 1);
        // EntryOf gives an empty path: the tree no longer lists the removed tip, yet `lost` stayed
        // at 1.
        QVERIFY(!pane.EntryOf(Tip("C++/Strings/Split.cpp")).Path.size());
    }

    void TheTreeGoesBackToTheOpenTipWhenTheChoiceIsRefused()
    {
        TipsTreePane pane(m_paths, m_messages);
        pane.Rebuild();
        pane.Choose(Tip("C++/Strings/Trim.cpp"));
        // QTRY_COMPARE waits for the view, so the new current index may be set only once events
        // are processed.
        pane.ReturnTo(Tip("C++/Lists/Sort.cpp"));
        QTRY_COMPARE(pane.View()->currentIndex().data(TipsTreeModel::PathRole).toString(), Tip("C++/Lists/Sort.cpp"));
    }

    void TheSaveQuestionDecidesWhetherAnotherEntryIsShown_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QByteArray>("onDisk");
        // 100, 101 and 102 are the answers the scripted save question returns. Only "save" writes
        // the edit to disk, and only "cancel" keeps the open tip in place of Sort.
        QTest::newRow("save") << 100 << int(OpenTipPane::Outcome::Shown) << QByteArray("edited trim\n");
        QTest::newRow("discard") << 101 << int(OpenTipPane::Outcome::Shown) << QByteArray("trim\n");
        QTest::newRow("cancel") << 102 << int(OpenTipPane::Outcome::Kept) << QByteArray("trim\n");
    }

    void TheSaveQuestionDecidesWhetherAnotherEntryIsShown()
    {
        QFETCH(int, answer);
        QFETCH(int, outcome);
        QFETCH(QByteArray, onDisk);
        auto pane = NewPane();
        QSignalSpy saved(pane.get(), &OpenTipPane::Saved);
        QSignalSpy moved(pane.get(), &OpenTipPane::PathChanged);
        QCOMPARE(pane->Show(TipEntry(Tip("C++/Strings/Trim.cpp"))), OpenTipPane::Outcome::Shown);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(pane->Editor().text(), QStringLiteral("trim\n"));

        pane->Editor().insertAt(QStringLiteral("edited "), 0, 0);
        QVERIFY(pane->IsEdited());
        // The open tip found again under another node keeps its edits and asks nothing.
        QCOMPARE(pane->Show(TipEntry(Tip("C++/Strings/Trim.cpp"), 7)), OpenTipPane::Outcome::AlreadyShown);
        QVERIFY(m_prompts.TaskDialogs.empty());

        // The answer is queued before the switch, and the size check after it shows that exactly
        // one question was asked.
        m_prompts.AnswerTaskDialog(answer);
        QCOMPARE(int(pane->Show(TipEntry(Tip("C++/Lists/Sort.cpp")))), outcome);
        QCOMPARE(m_prompts.TaskDialogs.size(), std::size_t(1));
        QCOMPARE(TestFiles::Read(Tip("C++/Strings/Trim.cpp")), onDisk);
        QCOMPARE(saved.count(), answer == 100 ? 1 : 0);
        const bool kept = outcome == int(OpenTipPane::Outcome::Kept);
        QCOMPARE(pane->Path(), kept ? Tip("C++/Strings/Trim.cpp") : Tip("C++/Lists/Sort.cpp"));
        // After a save or a discard the pane shows Sort with no edits; after a cancel it still
        // holds Trim with its edits.
        QCOMPARE(pane->IsEdited(), kept);
    }

    void ACommandOnAnEntryThatHasGoneIsRefusedAndTheTreeReadAgain()
    {
        Settings settings;
        ArchiveHost host;
        const QString gone = Tip("C++/Strings/Trim.cpp");
        // The selection still names Trim, at level 2 in the Strings category, although the file is
        // removed below, so the command starts from an entry that has gone.
        host.Selection = [&] { return ArchiveSelection{2, Tip("C++/Strings/"), gone}; };
        host.SettleEdits = [] { return true; };
        host.CodePage = [] { return QByteArray("windows-1252"); };
        host.HoldWatch = [] { return false; };
        host.ChangedSinceRead = [](const QString &) { return QStringList(); };
        ArchiveController archive(m_paths, settings, m_messages, m_prompts, std::move(host));
        QSignalSpy changed(&archive, &ArchiveController::Changed);
        QSignalSpy reread(&archive, &ArchiveController::TreeChanged);
        // The file is removed only after the controller is built, so the controller starts out
        // with a selection of an existing file.
        QVERIFY(QFile::remove(gone));

        archive.Run(Command::Rename);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(reread.count(), 1);
        // No changes are reported and the tree is read again with an empty list of changed paths,
        // together with exactly one error message.
        QCOMPARE(reread.at(0).at(0).toStringList(), QStringList());
        QCOMPARE(m_prompts.Errors().size(), 1);
        QVERIFY(m_prompts.Errors().at(0).contains(QStringLiteral("can't find this entry!")));
    }
};

QTEST_MAIN(TipsPanesTest)
#include "TipsPanesTest.moc"
