/*
 * Checks, as a Qt data-driven test, that each archive command run on a real archive gives a
 * history change whose message names what changed, and that committing that change leaves exactly
 * the folder's files at the head. Each row carries the verb, the selection level, the selected
 * path, the name to type, the command as a callable, the expected message and the expected files.
 * The case seeds three tips, commits "start", scripts the prompts, runs the command, turns its
 * result into a change with HistoryChangeOfCommand and commits it. A second case checks that a
 * cancelled name prompt gives no change.
 */
#include "history/ArchiveChanges.h"

#include "GitInspect.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "archive/ArchiveCommands.h"
#include "localization/MessageTable.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using Command = std::function<ArchiveResult(ArchiveCommands &, const ArchiveOptions &, const ArchiveSelection &)>;
// Registering the callable type lets addColumn<Command> and QFETCH carry a different command in
// each data row.
Q_DECLARE_METATYPE(Command)

using Files = QMap<QString, QByteArray>;

// The archive commands run on a real archive whose history is kept: each leaves one commit that holds exactly
// what the folder holds afterwards.
class ArchiveChangesTest final : public QObject
{
    Q_OBJECT

    GitLibrary m_library;
    // Handed to every ArchiveCommands made here, together with that case's scripted prompts.
    MessageTable m_messages;

private slots:
    void eachCommandIsOneCommitOfWhatItChanged_data()
    {
        QTest::addColumn<QString>("verb");
        // As the rows use it: 0 selects a language folder, 1 a category folder, 2 a single tip;
        // only level 2 makes the selection carry a tip path.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("selected"); // the tip, or the folder, relative to the archive
        QTest::addColumn<QString>("answer");   // the name typed in the name dialog
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("files");

        const Command rename = [](ArchiveCommands &c, const ArchiveOptions &o, const ArchiveSelection &s) {
            return c.Rename(o, s);
        };
        // The typed name replaces the stem and the extension stays: "ReadAll" for Read.go gives
        // ReadAll.go in both the message and the head's files.
        QTest::newRow("a renamed tip") << "Rename" << 2 << "Go/Io/Read.go"
                                       << "ReadAll" << rename << "Rename Go/Io/Read.go → Go/Io/ReadAll.go"
                                       << QStringList{"Go/Io/ReadAll.go", "Go/Io/Write.go", "Go/Net/Dial.go"};
        QTest::newRow("a renamed category") << "Rename" << 1 << "Go/Io/"
                                            << "Files" << rename << "Rename Go/Io → Go/Files"
                                            << QStringList{"Go/Files/Read.go", "Go/Files/Write.go", "Go/Net/Dial.go"};
        QTest::newRow("a renamed language")
            << "Rename" << 0 << "Go/"
            << "Golang" << rename << "Rename Go → Golang"
            << QStringList{"Golang/Io/Read.go", "Golang/Io/Write.go", "Golang/Net/Dial.go"};
        // Delete asks for no name, so the answer is empty, no name is scripted, and the callable
        // ignores the options.
        QTest::newRow("a deleted tip") << "Delete" << 2 << "Go/Io/Read.go"
                                       << ""
                                       << Command([](ArchiveCommands &c, const ArchiveOptions &,
                                                     const ArchiveSelection &s) { return c.Delete(s); })
                                       << "Delete Go/Io/Read.go" << QStringList{"Go/Io/Write.go", "Go/Net/Dial.go"};
    }

    void eachCommandIsOneCommitOfWhatItChanged()
    {
        QFETCH(QString, verb);
        QFETCH(int, level);
        QFETCH(QString, selected);
        QFETCH(QString, answer);
        QFETCH(Command, command);
        QFETCH(QString, message);
        QFETCH(QStringList, files);

        QTemporaryDir dir;
        ArchiveOptions options;
        // Each tip's text is its own path, so every file's contents differ.
        options.TipsFolder = dir.path() + "/SNV.Tips/";
        for (const char *tip : {"Go/Io/Read.go", "Go/Io/Write.go", "Go/Net/Dial.go"})
            TestFiles::Write(options.TipsFolder + tip, tip);
        QString error;
        auto archive = GitArchive::OpenOrCreate(options.TipsFolder, error);
        // The baseline commit; the command's commit must sit directly on it, as the two expected
        // messages show.
        QVERIFY(archive && archive->Commit({"start", {}, {}, true}, error));

        ScriptedPrompts prompts;
        if (!answer.isEmpty())
            prompts.AnswerName(answer);
        // Scripted in every row; for Delete, 100 confirms the task dialog.
        prompts.AnswerTaskDialog(100); // "YES" to the deletion
        const QString path = options.TipsFolder + selected;
        // For level 2 and "Go/Io/Read.go" the folder is the archive path up to and including the
        // last slash, "…/Go/Io/", and the tip is the whole path; for levels 0 and 1 the folder is
        // the path and the tip is empty.
        const ArchiveSelection selection{level, level == 2 ? path.left(path.lastIndexOf('/') + 1) : path,
                                         level == 2 ? path : QString()};
        ArchiveCommands commands(prompts, m_messages);
        const ArchiveResult result = command(commands, options, selection);
        // Any error the prompts were asked to show fails the case, with those errors as its text.
        QVERIFY2(prompts.Errors().isEmpty(), qPrintable(prompts.Errors().join('\n')));

        // Built after the command has changed the folder, so the change has to describe what is on
        // disk now.
        const auto change = HistoryChangeOfCommand(verb, options.TipsFolder, selection, result);
        QVERIFY(change);
        QCOMPARE(change->Message, message);
        QVERIFY2(archive->Commit(*change, error), qPrintable(error));
        // The head's paths come back sorted as map keys, so each expected list is given sorted; no
        // old path may survive a rename or delete.
        QCOMPARE(GitInspect::HeadFiles(options.TipsFolder).keys(), files);
        QCOMPARE(GitInspect::Messages(options.TipsFolder), QStringList({message, "start"}));
    }

    // A cancelled name dialog must give no change; no repository is made here, since nothing would
    // be committed.
    void aCancelledCommandIsNoChange()
    {
        QTemporaryDir dir;
        ArchiveOptions options;
        options.TipsFolder = dir.path() + "/";
        TestFiles::Write(options.TipsFolder + "Go/Io/Read.go", "x");
        ScriptedPrompts prompts;
        prompts.CancelName();
        const ArchiveSelection selection{2, options.TipsFolder + "Go/Io/", options.TipsFolder + "Go/Io/Read.go"};
        const ArchiveResult result = ArchiveCommands(prompts, m_messages).Rename(options, selection);
        QVERIFY(!HistoryChangeOfCommand("Rename", options.TipsFolder, selection, result));
    }
};

QTEST_GUILESS_MAIN(ArchiveChangesTest)
#include "ArchiveChangesTest.moc"
