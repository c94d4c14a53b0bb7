/*
 * Drives ArchiveCommands against real temporary folders, with scripted answers in place of
 * dialogs. FreshArchive builds a numbered archive with a tips folder, a templates folder, a fixed
 * clock and a "_" dot substitute, and each test checks the dialog requests, the shown errors, the
 * returned ArchiveResult and the resulting entries. Tests cover creating languages, categories and
 * tips (name cleaning, extension proposal, template choice and placeholder edits), importing,
 * renaming, and deleting with and without a trash. Entries and CreateEntries use the same
 * relative, slash-suffixed naming, so expected lists compare directly. The last test checks that a
 * file name that is not valid UTF-8 is shown escaped and deleted by its raw bytes.
 */
#include "archive/ArchiveCommands.h"

#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "archive/FileNames.h"
#include "archive/Trash.h"
#include "localization/MessageTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Shown errors are a title, two carriage returns, and then the reason, as each command reports it.
const QString FolderExists = QStringLiteral("can't create Folder!\r\rAlready exist?");
const QString FileExists = QStringLiteral("can't create File!\r\rFile already exist.");
const QString FileUnknown = QStringLiteral("can't create File!\r\rUnknown error.");
const QString RenameFileFailed = QStringLiteral("can't rename File!\r\rFile in use, locked or don't exist.");
const QString RenameFolderFailed = QStringLiteral("can't rename Folder!\r\rFolder in use, locked or don't exist.");
const QString DeleteFolderFailed =
    QStringLiteral("can't delete Folder!\r\rFolder must be EMPTY in order to be deleted.");

// Creates the entries below `root`: a name ending with "/" is a folder, any other a file holding its name.
void CreateEntries(const QString &root, const QStringList &entries)
{
    // Each file holds its own relative name as content, so later reads can tell which file ended
    // where.
    for (const QString &entry : entries) {
        if (entry.endsWith(u'/'))
            QVERIFY(QDir().mkpath(root + entry));
        else
            QVERIFY(TestFiles::Write(root + entry, entry.toUtf8()));
    }
}

// Every entry below `root`, relative, folders with their "/", sorted.
QStringList Entries(const QString &root)
{
    QStringList entries;
    // Folders get a trailing "/" so "C/Empty/" and a file named "C/Empty" cannot be confused.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << it.filePath().mid(root.size()) + (it.fileInfo().isDir() ? "/" : "");
    }
    entries.sort();
    return entries;
}

} // namespace

class ArchiveCommandsTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_archives = 0;
    MessageTable m_messages;

    // A fresh archive: a tips folder with `entries` and a templates folder with Template.pas,
    // Template.unknown and Template.gif.
    ArchiveOptions FreshArchive(const QStringList &entries = {})
    {
        // Each call takes the next number, so archives from earlier calls or data rows never
        // overlap.
        const QString root = m_dir.filePath(QString::number(++m_archives)) + "/";
        ArchiveOptions options;
        options.TipsFolder = root + "SNV.Tips/";
        options.TemplatesFolder = root + "SNV.Templates/";
        options.Dot = "_";
        options.Developer = "Ada";
        options.ProgramVersion = "1.0.0.0";
        options.LastDir = root;
        options.Locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
        options.Now = QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7));
        QDir().mkpath(options.TipsFolder);
        CreateEntries(options.TipsFolder, entries);
        // The tip templates: Template.pas with placeholders, Template.unknown as the fallback for
        // types without their own, and Template.gif as an image.
        TestFiles::Write(options.TemplatesFolder + "Template.pas",
                         "{ %FILENAME%.%FILEEXT% by %DEVELOPER% }\r\n%CURSOR%\r\n");
        TestFiles::Write(options.TemplatesFolder + "Template.unknown", "unknown %FILENAME%\n");
        TestFiles::Write(options.TemplatesFolder + "Template.gif", "GIF89a%FILENAME%");
        return options;
    }

    // Level 0 selects a language, 1 a category and 2 a tip. For a tip, tipFolder is its category
    // and openTip is the file.
    static ArchiveSelection Selected(int level, const QString &tipFolder, const QString &openTip = QString())
    {
        return {level, tipFolder, openTip};
    }

private slots:
    void NewLanguageNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("dot");
        QTest::addColumn<QString>("created");
        // Dots are replaced by options.Dot, "/" and ":" are dropped, and letters outside ASCII are
        // kept.
        QTest::newRow("dots become the substitute") << "my.first tip"
                                                    << "_"
                                                    << "my_first tip";
        QTest::newRow("an emptied substitute drops the dots") << "my.first tip"
                                                              << ""
                                                              << "myfirst tip";
        QTest::newRow("separators and colons go") << "a/b:c"
                                                  << "_"
                                                  << "abc";
        QTest::newRow("accented letters stay") << "Pascal für Anfänger"
                                               << "_"
                                               << "Pascal für Anfänger";
        // A name that cleans to nothing creates nothing and shows no error.
        QTest::newRow("only forbidden characters: nothing, silently") << "\\/:*?\"<>|"
                                                                      << "_"
                                                                      << "";
        QTest::newRow("only dots with an empty substitute: nothing, silently") << "..."
                                                                               << ""
                                                                               << "";
        QTest::newRow("only blanks: nothing, silently") << "   "
                                                        << "_"
                                                        << "";
    }
    void NewLanguageNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, dot);
        QFETCH(QString, created);
        ArchiveOptions options = FreshArchive();
        options.Dot = dot;
        ScriptedPrompts prompts;
        prompts.AnswerName(typed);

        const ArchiveResult result = ArchiveCommands(prompts, m_messages).NewLanguage(options);
        // Exactly one name dialog is shown, and no task dialog, so even an empty result is silent.
        QCOMPARE(prompts.NameRequests.size(), 1u);
        QCOMPARE(int(prompts.NameRequests[0].Mode), int(DialogMode::CreateLanguage));
        QVERIFY(prompts.TaskDialogs.empty());
        if (created.isEmpty()) {
            QVERIFY(!result.RepaintPath);
            QCOMPARE(Entries(options.TipsFolder), QStringList());
        } else {
            // RepaintPath is the new language folder with its trailing "/".
            QCOMPARE(result.RepaintPath.value_or(""), options.TipsFolder + created + "/");
            QCOMPARE(Entries(options.TipsFolder), QStringList{created + "/"});
        }
    }

    void NewLanguageThatExists_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("the same name") << "Delphi";
        // The check ignores letter case, so "DELPHI" is refused beside "Delphi" even on a
        // case-sensitive file system.
        QTest::newRow("the same name in other letter case, which would clash on Windows") << "DELPHI";
    }
    void NewLanguageThatExists()
    {
        QFETCH(QString, typed);
        const ArchiveOptions options = FreshArchive({"Delphi/Strings/a.pas"});
        ScriptedPrompts prompts;
        prompts.AnswerName(typed);
        const ArchiveResult result = ArchiveCommands(prompts, m_messages).NewLanguage(options);
        QCOMPARE(prompts.Errors(), QStringList{FolderExists});
        QVERIFY(!result.RepaintPath);
        QCOMPARE(Entries(options.TipsFolder), (QStringList{"Delphi/", "Delphi/Strings/", "Delphi/Strings/a.pas"}));
    }

    void CancelledDialogsChangeNothing()
    {
        const ArchiveOptions options = FreshArchive({"C/Cat/a.c"});
        const QStringList before = Entries(options.TipsFolder);
        ScriptedPrompts prompts;
        ArchiveCommands commands(prompts, m_messages);
        const ArchiveSelection tip = Selected(2, options.TipsFolder + "C/Cat/", options.TipsFolder + "C/Cat/a.c");
        // Four cancels are queued for the four name dialogs below, in order. Import gets no file
        // answer, and Delete gets no answer to its question.
        for (int i = 0; i < 4; ++i)
            prompts.CancelName();
        QVERIFY(!commands.NewLanguage(options).RepaintPath);
        QVERIFY(!commands.NewCategory(options, tip).RepaintPath);
        QVERIFY(!commands.NewTip(options, tip).RepaintPath);
        QVERIFY(!commands.Rename(options, tip).RepaintPath);
        QVERIFY(!commands.ImportTip(options, tip).LastDir);
        // Delete shows its question instead of a name dialog, so this call does not use one of the
        // cancels.
        QVERIFY(!commands.Delete(tip).RepaintPath); // the question is answered NO
        QCOMPARE(Entries(options.TipsFolder), before);
        QVERIFY(prompts.Errors().isEmpty());
    }

    void NewCategoryGoesIntoTheSelectedLanguage_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("tipFolder");
        QTest::newRow("a language selected") << 0 << "C/";
        QTest::newRow("a category selected") << 1 << "C/Strings/";
        // With a tip selected, tipFolder is its category "C/Strings/", yet the new category goes
        // one level up into C.
        QTest::newRow("a tip selected: its language, not its category") << 2 << "C/Strings/";
    }
    void NewCategoryGoesIntoTheSelectedLanguage()
    {
        QFETCH(int, level);
        QFETCH(QString, tipFolder);
        const ArchiveOptions options = FreshArchive({"C/Strings/a.c"});
        ScriptedPrompts prompts;
        prompts.AnswerName("Date & Time");
        const ArchiveResult result = ArchiveCommands(prompts, m_messages)
                                         .NewCategory(options, Selected(level, options.TipsFolder + tipFolder,
                                                                        options.TipsFolder + "C/Strings/a.c"));
        QCOMPARE(int(prompts.NameRequests.at(0).Mode), int(DialogMode::CreateCategory));
        QCOMPARE(result.RepaintPath.value_or(""), options.TipsFolder + "C/Date & Time/");
        QVERIFY(QFileInfo(options.TipsFolder + "C/Date & Time").isDir());
    }

    void NewTipProposesAnExtension_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("proposal");
        // A file without an extension gives no proposal, and the first extension found is proposed
        // with its stored letter case.
        QTest::newRow("readme has none, notes.Pas gives Pas as stored") << QStringList{"readme", "notes.Pas"} << "Pas";
        QTest::newRow("an empty category proposes TXT") << QStringList{} << "TXT";
        // Hidden files and folders are skipped, so the category counts as empty and "TXT" is
        // proposed.
        QTest::newRow("hidden files and folders give nothing") << QStringList{".x.cpp", "sub.h/"} << "TXT";
    }
    void NewTipProposesAnExtension()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, proposal);
        QStringList entries{"C/Cat/"};
        for (const QString &file : files)
            entries << "C/Cat/" + file;
        const ArchiveOptions options = FreshArchive(entries);
        ScriptedPrompts prompts;
        // The second argument is the extension typed in the dialog, here the proposal itself.
        prompts.AnswerName("Sort", proposal); // confirmed as proposed
        const ArchiveResult result =
            ArchiveCommands(prompts, m_messages).NewTip(options, Selected(1, options.TipsFolder + "C/Cat/"));
        QCOMPARE(prompts.NameRequests.at(0).Extension, proposal);
        QCOMPARE(int(prompts.NameRequests.at(0).Mode), int(DialogMode::CreateTip));
        // The new file's extension is in lower case.
        QCOMPARE(result.RepaintPath.value_or(""), options.TipsFolder + "C/Cat/Sort." + proposal.toLower());
    }

    void NewTipFromItsTemplate()
    {
        const ArchiveOptions options = FreshArchive({"Pascal/Sorting/"});
        ScriptedPrompts prompts;
        // "Quick.Sort" becomes "Quick_Sort" through the dot substitute, and "PAS" gives the file
        // extension ".pas".
        prompts.AnswerName("Quick.Sort", "PAS");
        const ArchiveResult result =
            ArchiveCommands(prompts, m_messages).NewTip(options, Selected(1, options.TipsFolder + "Pascal/Sorting/"));
        const QString tip = options.TipsFolder + "Pascal/Sorting/Quick_Sort.pas";
        QCOMPARE(result.RepaintPath.value_or(""), tip);
        // The file is the template byte for byte; the placeholders are filled in the editor.
        QCOMPARE(TestFiles::Read(tip), TestFiles::Read(options.TemplatesFolder + "Template.pas"));
        QVERIFY(result.Placeholders.has_value());
        const QStringList lines{"{ %FILENAME%.%FILEEXT% by %DEVELOPER% }", "%CURSOR%"};
        // The edits fill %FILENAME% and %FILEEXT% with the name and the extension as typed, "PAS"
        // rather than "pas".
        QCOMPARE(ApplyTextEdits(lines, result.Placeholders->Edits), (QStringList{"{ Quick_Sort.PAS by Ada }", ""}));
        QCOMPARE(result.Placeholders->CaretLine, 1);
        QCOMPARE(result.Placeholders->CaretColumn, 0);
    }

    void NewTipFallsBackToTheUnknownTemplate()
    {
        // No Template.lua exists, so the template chosen is Template.unknown.
        const ArchiveOptions options = FreshArchive({"Lua/Tables/"});
        ScriptedPrompts prompts;
        prompts.AnswerName("pairs", "LUA");
        const ArchiveResult result =
            ArchiveCommands(prompts, m_messages).NewTip(options, Selected(1, options.TipsFolder + "Lua/Tables/"));
        const QString tip = options.TipsFolder + "Lua/Tables/pairs.lua";
        QCOMPARE(result.RepaintPath.value_or(""), tip);
        QCOMPARE(TestFiles::Read(tip), "unknown %FILENAME%\n");
        QCOMPARE(ApplyTextEdits({"unknown %FILENAME%"}, result.Placeholders->Edits), QStringList{"unknown pairs"});
    }

    void NewTipInARemoteArchiveFallsBackToTheLocalTemplates_data()
    {
        QTest::addColumn<QStringList>("remoteTemplates"); // empty: the remote archive has no templates folder
        QTest::addColumn<QByteArray>("tip");
        const QByteArray local("{ %FILENAME%.%FILEEXT% by %DEVELOPER% }\r\n%CURSOR%\r\n");
        QTest::newRow("no templates folder: the local template of the type") << QStringList() << local;
        QTest::newRow("a folder holding neither template: the local one")
            << QStringList{"SNV.Templates/Template.sql"} << local;
        QTest::newRow("the remote template of the type")
            << QStringList{"SNV.Templates/Template.pas"} << QByteArray("SNV.Templates/Template.pas");
        QTest::newRow("the remote Template.unknown, as for a local archive")
            << QStringList{"SNV.Templates/Template.unknown"} << QByteArray("SNV.Templates/Template.unknown");
    }
    void NewTipInARemoteArchiveFallsBackToTheLocalTemplates()
    {
        QFETCH(QStringList, remoteTemplates);
        QFETCH(QByteArray, tip);
        // The remote archive's templates folder may be missing or incomplete. Whatever it lacks
        // comes from LocalTemplatesFolder.
        ArchiveOptions options = FreshArchive({"Pascal/Sorting/"});
        const QString remote = m_dir.filePath("remote-" + QString::number(m_archives)) + "/";
        QVERIFY(QDir().mkpath(remote));
        CreateEntries(remote, remoteTemplates);
        options.LocalTemplatesFolder = options.TemplatesFolder;
        options.TemplatesFolder = remote + "SNV.Templates/";
        ScriptedPrompts prompts;
        prompts.AnswerName("Quick", "pas");
        const ArchiveResult result =
            ArchiveCommands(prompts, m_messages).NewTip(options, Selected(1, options.TipsFolder + "Pascal/Sorting/"));
        QCOMPARE(prompts.Errors(), QStringList());
        QCOMPARE(result.RepaintPath.value_or(""), options.TipsFolder + "Pascal/Sorting/Quick.pas");
        QCOMPARE(TestFiles::Read(options.TipsFolder + "Pascal/Sorting/Quick.pas"), tip);
        // The remote templates folder exists only in rows that created entries there. Creating a
        // tip must never create it.
        QVERIFY2(remoteTemplates.isEmpty() != QFileInfo::exists(options.TemplatesFolder),
                 "no folder is made in the remote archive");
    }

    // An image tip receives the template bytes unchanged, and the result carries no placeholder
    // edits.
    void NewImageTipGetsNoPlaceholders()
    {
        const ArchiveOptions options = FreshArchive({"Web/Pictures/"});
        ScriptedPrompts prompts;
        prompts.AnswerName("logo", "gif");
        const ArchiveResult result =
            ArchiveCommands(prompts, m_messages).NewTip(options, Selected(1, options.TipsFolder + "Web/Pictures/"));
        QCOMPARE(result.RepaintPath.value_or(""), options.TipsFolder + "Web/Pictures/logo.gif");
        QCOMPARE(TestFiles::Read(options.TipsFolder + "Web/Pictures/logo.gif"), "GIF89a%FILENAME%");
        QVERIFY(!result.Placeholders.has_value());
    }

    void NewTipFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("templates");
        QTest::addColumn<QString>("error");
        // An existing tip is found regardless of letter case, so "SORT.PAS" clashes with
        // "Sort.pas".
        QTest::newRow("a tip of that name exists") << "Sort"
                                                   << "pas" << true << FileExists;
        QTest::newRow("a tip of that name exists in other letter case") << "SORT"
                                                                        << "PAS" << true << FileExists;
        QTest::newRow("no template at all") << "New"
                                            << "pas" << false << FileUnknown;
        QTest::newRow("an extension of dots only: nothing, silently") << "New"
                                                                      << "..." << true << "";
        QTest::newRow("a name of blanks only: nothing, silently") << "  "
                                                                  << "pas" << true << "";
    }
    void NewTipFailures()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(bool, templates);
        QFETCH(QString, error);
        const ArchiveOptions options = FreshArchive({"P/S/Sort.pas"});
        // Without any templates folder the tip cannot be created, and the reason shown is "Unknown
        // error.".
        if (!templates)
            QVERIFY(QDir(options.TemplatesFolder).removeRecursively());
        ScriptedPrompts prompts;
        prompts.AnswerName(name, extension);
        const ArchiveResult result =
            ArchiveCommands(prompts, m_messages)
                .NewTip(options, Selected(2, options.TipsFolder + "P/S/", options.TipsFolder + "P/S/Sort.pas"));
        QVERIFY(!result.RepaintPath);
        QCOMPARE(prompts.Errors(), error.isEmpty() ? QStringList() : QStringList{error});
        // In every failing row the category keeps only its original file, with its original
        // content.
        QCOMPARE(Entries(options.TipsFolder), (QStringList{"P/", "P/S/", "P/S/Sort.pas"}));
        QCOMPARE(TestFiles::Read(options.TipsFolder + "P/S/Sort.pas"), "P/S/Sort.pas");
    }

    void Import_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("tip");
        // The dots of the base name are replaced, while the last dot and the extension's case are
        // kept. A leading-dot name has no base name to clean.
        QTest::newRow("dots in the name become the substitute, the extension keeps its case") << "Report.Q3.TXT"
                                                                                              << "Report_Q3.TXT";
        QTest::newRow("a name that is only an extension keeps the whole file name") << ".htaccess"
                                                                                    << ".htaccess";
        QTest::newRow("a name without extension") << "Makefile"
                                                  << "Makefile";
        QTest::newRow("a Linux name with characters Windows forbids is cleaned") << "what? it: is.c"
                                                                                 << "what it is.c";
    }
    void Import()
    {
        QFETCH(QString, source);
        QFETCH(QString, tip);
        ArchiveOptions options = FreshArchive({"C/Cat/"});
        const QString snippets = m_dir.filePath("snippets " + QString::number(m_archives)) + "/";
        // The bytes start with NUL, so the length 11 is passed explicitly. Without it, the
        // QByteArray would stop at the NUL.
        QVERIFY(TestFiles::Write(snippets + source, QByteArray("\x00\xFFraw bytes", 11)));
        ScriptedPrompts prompts;
        // One file answer for each of the two imports below.
        prompts.AnswerFile(snippets + source);
        prompts.AnswerFile(snippets + source);
        ArchiveCommands commands(prompts, m_messages);
        const ArchiveSelection selection = Selected(1, options.TipsFolder + "C/Cat/");

        const ArchiveResult first = commands.ImportTip(options, selection);
        // LastDir becomes the folder of the picked file, and the source file stays where it was:
        // import copies.
        QCOMPARE(first.LastDir.value_or(""), snippets);
        QCOMPARE(first.RepaintPath.value_or(""), options.TipsFolder + "C/Cat/" + tip);
        QCOMPARE(TestFiles::Read(options.TipsFolder + "C/Cat/" + tip), QByteArray("\x00\xFFraw bytes", 11));
        QVERIFY(QFileInfo::exists(snippets + source));

        const FilePickRequest &request = prompts.FileRequests.at(0);
        QCOMPARE(request.Title, "Select Tip File to Import...");
        // The picker opens in the archive's LastDir and lists 38 filters: known files first, then
        // all files, then one per type.
        QCOMPARE(request.Folder, options.LastDir);
        QCOMPARE(request.Filters.size(), 38);
        QVERIFY(request.Filters.at(0).startsWith("All Known Files ("));
        QVERIFY(request.Filters.at(0).contains("*.PAS *.pas"));
        QVERIFY(request.Filters.at(1).startsWith("All Files (*.*)"));
        QVERIFY(request.Filters.at(8).startsWith("COBOL (*.cbl, *.cob, *.cpy) (*.CBL *.cbl"));

        // The same file again: refused, and LastDir is still updated.
        options.LastDir = *first.LastDir;
        const ArchiveResult second = commands.ImportTip(options, selection);
        QCOMPARE(second.LastDir.value_or(""), snippets);
        QVERIFY(!second.RepaintPath);
        QCOMPARE(prompts.Errors(), QStringList{FileExists});
    }

    void RenameTip_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("newExtension");
        QTest::addColumn<QString>("renamed"); // empty: nothing happens
        // The extension is stored in lower case, so confirming "notes.PAS" unchanged still renames
        // the file to notes.pas.
        QTest::newRow("notes.PAS confirmed unchanged becomes notes.pas") << "notes.PAS"
                                                                         << "notes"
                                                                         << "PAS"
                                                                         << "notes.pas";
        QTest::newRow("rev.2 takes the substitute and keeps the extension") << "notes.txt"
                                                                            << "rev.2"
                                                                            << "txt"
                                                                            << "rev_2.txt";
        QTest::newRow("a new extension alone") << "notes.txt"
                                               << "notes"
                                               << "pas"
                                               << "notes.pas";
        QTest::newRow("an emptied extension drops the dot") << "notes.txt"
                                                            << "notes"
                                                            << ""
                                                            << "notes";
        // Image tips keep their extension whatever is typed, so only the base name changes.
        QTest::newRow("an image keeps its extension") << "photo.JPG"
                                                      << "holiday"
                                                      << "png"
                                                      << "holiday.JPG";
        QTest::newRow("an emptied name: nothing, silently") << "notes.txt"
                                                            << " "
                                                            << "txt"
                                                            << "";
        // A name and extension that match the file exactly cause no rename and no repaint.
        QTest::newRow("no change: nothing") << "notes.txt"
                                            << "notes"
                                            << "txt"
                                            << "";
    }
    void RenameTip()
    {
        QFETCH(QString, file);
        QFETCH(QString, newName);
        QFETCH(QString, newExtension);
        QFETCH(QString, renamed);
        const ArchiveOptions options = FreshArchive({"C/Cat/" + file});
        const QString tip = options.TipsFolder + "C/Cat/" + file;
        ScriptedPrompts prompts;
        prompts.AnswerName(newName, newExtension);
        const ArchiveResult result =
            ArchiveCommands(prompts, m_messages).Rename(options, Selected(2, options.TipsFolder + "C/Cat/", tip));
        const NameRequest &request = prompts.NameRequests.at(0);
        QCOMPARE(int(request.Mode), int(DialogMode::RenameTip));
        // The dialog opens with the old name filled in as the new one, with the name and extension
        // split at the last dot.
        QCOMPARE(request.OldName, request.NewName);
        QCOMPARE(request.OldName + "." + request.Extension, file);
        QVERIFY(prompts.Errors().isEmpty());
        if (renamed.isEmpty()) {
            QVERIFY(!result.RepaintPath);
            QCOMPARE(Entries(options.TipsFolder + "C/Cat/"), QStringList{file});
        } else {
            // A renamed tip is reopened at its new path, and the tree repaints at that same path.
            QCOMPARE(result.OpenTipPath.value_or(""), options.TipsFolder + "C/Cat/" + renamed);
            QCOMPARE(result.RepaintPath, result.OpenTipPath);
            QCOMPARE(Entries(options.TipsFolder + "C/Cat/"), QStringList{renamed});
            // The content still names the original file, which shows the file was moved and not
            // recreated.
            QCOMPARE(TestFiles::Read(options.TipsFolder + "C/Cat/" + renamed), ("C/Cat/" + file).toUtf8());
        }
    }

    void RenameTipOntoAnotherTip_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::newRow("the same name") << "b";
        // Renaming a.txt onto b.txt fails even when the letter case differs, and both files keep
        // their content.
        QTest::newRow("the same name in other letter case") << "B";
    }
    void RenameTipOntoAnotherTip()
    {
        QFETCH(QString, newName);
        const ArchiveOptions options = FreshArchive({"C/Cat/a.txt", "C/Cat/b.txt"});
        ScriptedPrompts prompts;
        prompts.AnswerName(newName, "txt");
        const ArchiveResult result =
            ArchiveCommands(prompts, m_messages)
                .Rename(options, Selected(2, options.TipsFolder + "C/Cat/", options.TipsFolder + "C/Cat/a.txt"));
        QVERIFY(!result.RepaintPath);
        QCOMPARE(prompts.Errors(), QStringList{RenameFileFailed});
        QCOMPARE(TestFiles::Read(options.TipsFolder + "C/Cat/b.txt"), "C/Cat/b.txt");
        QCOMPARE(TestFiles::Read(options.TipsFolder + "C/Cat/a.txt"), "C/Cat/a.txt");
    }

    void RenameFolder_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("renamed"); // empty: refused with an error
        QTest::newRow("a category") << 1 << "C/Strings/"
                                    << "Text.Handling"
                                    << "C/Text_Handling/";
        // A change of letter case alone is a real rename of "C/" to "c/".
        QTest::newRow("a language, letter case only") << 0 << "C/"
                                                      << "c"
                                                      << "c/";
        // Confirming the same name still reports the folder as the new TipFolder.
        QTest::newRow("confirmed unchanged") << 1 << "C/Strings/"
                                             << "Strings"
                                             << "C/Strings/";
        // An existing target folder is refused even when it is empty.
        QTest::newRow("onto an existing empty category") << 1 << "C/Strings/"
                                                         << "Empty"
                                                         << "";
        QTest::newRow("onto an existing category in other letter case") << 1 << "C/Strings/"
                                                                        << "EMPTY"
                                                                        << "";
    }
    void RenameFolder()
    {
        QFETCH(int, level);
        QFETCH(QString, folder);
        QFETCH(QString, newName);
        QFETCH(QString, renamed);
        const ArchiveOptions options = FreshArchive({"C/Strings/a.c", "C/Empty/"});
        ScriptedPrompts prompts;
        prompts.AnswerName(newName);
        const ArchiveResult result =
            ArchiveCommands(prompts, m_messages).Rename(options, Selected(level, options.TipsFolder + folder));
        // The dialog mode's number is the selection level plus four: the language and category
        // renames sit next to each other.
        QCOMPARE(int(prompts.NameRequests.at(0).Mode), level + 4);
        QCOMPARE(prompts.NameRequests.at(0).OldName, QDir(options.TipsFolder + folder).dirName());
        if (renamed.isEmpty()) {
            QCOMPARE(prompts.Errors(), QStringList{RenameFolderFailed});
            QVERIFY(!result.RepaintPath);
            QVERIFY(QFileInfo::exists(options.TipsFolder + "C/Strings/a.c"));
            QVERIFY(QFileInfo(options.TipsFolder + "C/Empty").isDir());
        } else {
            QVERIFY(prompts.Errors().isEmpty());
            // A renamed folder becomes the new TipFolder, and the tree repaints there.
            QCOMPARE(result.TipFolder.value_or(""), options.TipsFolder + renamed);
            QCOMPARE(result.RepaintPath, result.TipFolder);
            QVERIFY(QFileInfo(options.TipsFolder + renamed).isDir());
        }
    }

    void Delete_data()
    {
        QTest::addColumn<bool>("trash"); // the archive's file system has a trash
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("name"); // as the question names it
        QTest::addColumn<QString>("note"); // the question's last line
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("repaint"); // empty: no rebuild
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("trashed"); // what the trash's files/ holds afterwards
        const QStringList all{"C/", "C/Empty/", "C/Full/", "C/Full/a.c", "C/Nested/", "C/Nested/Sub/", "Lone/"};
        // The last line of the question: permanent deletion without a trash, a restore hint with
        // one, and a file count when the folder holds files.
        const QString forGood = "This drive has no trash: the deletion is permanent and cannot be undone.";
        const QString restorable = "It goes to the trash, from where the file manager can restore it.";
        const QString oneFile = "It goes to the trash with everything it holds (files: 1).";
        // Answer 100 is YES and 101 is NO. RepaintPath is the parent to select, or the deleted
        // path itself when it has no parent.
        QTest::newRow("a tip, YES: gone, its category selected")
            << false << 2 << "C/Full/a.c" << 100 << "a.c" << forGood << ""
            << "C/Full/" << QStringList{"C/", "C/Empty/", "C/Full/", "C/Nested/", "C/Nested/Sub/", "Lone/"}
            << QStringList();
        QTest::newRow("a tip, NO: nothing") << false << 2 << "C/Full/a.c" << 101 << "a.c" << forGood << ""
                                            << "" << all << QStringList();
        QTest::newRow("an empty category: gone, its language selected")
            << false << 1 << "C/Empty/" << 100 << "C, Empty" << forGood << ""
            << "C/" << QStringList{"C/", "C/Full/", "C/Full/a.c", "C/Nested/", "C/Nested/Sub/", "Lone/"}
            << QStringList();
        // Without a trash, only empty folders can be deleted. A folder holding only a sub-folder
        // also counts as non-empty.
        QTest::newRow("a category holding a tip is kept") << false << 1 << "C/Full/" << 100 << "C, Full" << forGood
                                                          << DeleteFolderFailed << "" << all << QStringList();
        QTest::newRow("a category holding only a sub-folder is kept")
            << false << 1 << "C/Nested/" << 100 << "C, Nested" << forGood << DeleteFolderFailed << "" << all
            << QStringList();
        QTest::newRow("an empty language: gone, nothing to select")
            << false << 0 << "Lone/" << 100 << "Lone" << forGood << ""
            << "Lone/" << QStringList{"C/", "C/Empty/", "C/Full/", "C/Full/a.c", "C/Nested/", "C/Nested/Sub/"}
            << QStringList();
        QTest::newRow("a language holding categories is kept")
            << false << 0 << "C/" << 100 << "C" << forGood << DeleteFolderFailed << "" << all << QStringList();
        QTest::newRow("with a trash, a tip goes there, its category selected")
            << true << 2 << "C/Full/a.c" << 100 << "a.c" << restorable << ""
            << "C/Full/" << QStringList{"C/", "C/Empty/", "C/Full/", "C/Nested/", "C/Nested/Sub/", "Lone/"}
            << QStringList{"a.c"};
        QTest::newRow("with a trash, NO keeps the tip") << true << 2 << "C/Full/a.c" << 101 << "a.c" << restorable << ""
                                                        << "" << all << QStringList();
        QTest::newRow("with a trash, a category goes there with the tip it holds")
            << true << 1 << "C/Full/" << 100 << "C, Full" << oneFile << ""
            << "C/" << QStringList{"C/", "C/Empty/", "C/Nested/", "C/Nested/Sub/", "Lone/"}
            << QStringList{"Full/", "Full/a.c"};
        // Nested holds folders but no files, so its note is the plain restore hint rather than
        // "files: 0".
        QTest::newRow("with a trash, an empty category goes there")
            << true << 1 << "C/Nested/" << 100 << "C, Nested" << restorable << ""
            << "C/" << QStringList{"C/", "C/Empty/", "C/Full/", "C/Full/a.c", "Lone/"}
            << QStringList{"Nested/", "Nested/Sub/"};
        // C holds one file, a.c, anywhere below it, so the note reads "files: 1".
        QTest::newRow("with a trash, a language goes there with its categories")
            << true << 0 << "C/" << 100 << "C" << oneFile << ""
            << "C/" << QStringList{"Lone/"}
            << QStringList{"C/", "C/Empty/", "C/Full/", "C/Full/a.c", "C/Nested/", "C/Nested/Sub/"};
    }
    void Delete()
    {
        QFETCH(bool, trash);
        QFETCH(int, level);
        QFETCH(QString, selected);
        QFETCH(int, answer);
        QFETCH(QString, name);
        QFETCH(QString, note);
        QFETCH(QString, error);
        QFETCH(QString, repaint);
        QFETCH(QStringList, left);
        QFETCH(QStringList, trashed);
        const ArchiveOptions options = FreshArchive({"C/Empty/", "C/Full/a.c", "C/Nested/Sub/", "Lone/"});
        // Dropping the 9 characters of "SNV.Tips/" puts the trash beside the tips folder under the
        // archive root.
        const QString trashFolder = options.TipsFolder.chopped(9) + "Trash/";
        // Without a trash the command gets none; a trash below a file stands for a drive that has none.
        const Trash noTrash(options.TemplatesFolder + "Template.pas/Trash/", false);
        const Trash archiveTrash(trashFolder);
        ScriptedPrompts prompts;
        prompts.AnswerTaskDialog(answer);
        const QString path = options.TipsFolder + selected;
        const ArchiveSelection selection =
            level == 2 ? Selected(2, path.left(path.lastIndexOf('/') + 1), path) : Selected(level, path);
        const ArchiveResult result =
            ArchiveCommands(prompts, m_messages, trash ? &archiveTrash : &noTrash).Delete(selection);

        const TaskDialogRequest &question = prompts.TaskDialogs.at(0);
        QCOMPARE(question.Icon, TaskDialogIcon::Warning);
        QCOMPARE(question.Content, (level == 2 ? "Do You really want to delete this Tip and related File?"
                                               : "Do You really want to delete this Folder?") +
                                       QString("\r<b>%1</b>\r\r%2").arg(name, note));
        // The question defaults to NO, so pressing Enter keeps the entry.
        QCOMPARE(question.DefaultButton, 101);
        QCOMPARE(prompts.Errors(), error.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(result.RepaintPath.value_or(""), repaint.isEmpty() ? QString() : options.TipsFolder + repaint);
        // The editor is hidden only when a tip was actually deleted. Folder deletions are checked
        // separately below.
        QCOMPARE(result.HideEditor, level == 2 && !repaint.isEmpty());
        QCOMPARE(Entries(options.TipsFolder), left);
        // The trash keeps deleted items under files/ and their records under info/, as in the
        // freedesktop.org trash layout.
        QCOMPARE(Entries(trashFolder + "files/"), trashed);
        for (const QString &entry : trashed) {
            // Only top-level trash entries have a record: "Full/" is checked as "Full.trashinfo",
            // while "Full/a.c" is not checked.
            if (!entry.contains(u'/') || entry.indexOf(u'/') == entry.size() - 1)
                QVERIFY(QFileInfo::exists(trashFolder + "info/" + entry.chopped(entry.endsWith('/')) + ".trashinfo"));
        }
    }

    void TheOpenTipGoesWithItsFolder_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("the category of the open tip: the editor lets the tip go") << "C/Full/" << true;
        QTest::newRow("the language of the open tip: the editor lets the tip go") << "C/" << true;
        QTest::newRow("another category: the open tip stays") << "C/Empty/" << false;
    }
    void TheOpenTipGoesWithItsFolder()
    {
        QFETCH(QString, selected);
        QFETCH(bool, hidden);
        const ArchiveOptions options = FreshArchive({"C/Empty/", "C/Full/a.c"});
        const Trash trash(options.TipsFolder.chopped(9) + "Trash/");
        ScriptedPrompts prompts;
        prompts.AnswerTaskDialog(100);
        // The level is the number of "/" minus one: "C/Full/" gives 1 and "C/" gives 0.
        const int level = selected.count(u'/') - 1;
        const ArchiveSelection selection =
            Selected(level, options.TipsFolder + selected, options.TipsFolder + "C/Full/a.c");
        const ArchiveResult result = ArchiveCommands(prompts, m_messages, &trash).Delete(selection);
        QVERIFY(result.RepaintPath);
        // The open tip is C/Full/a.c, so deleting C/Full or C hides the editor, while deleting
        // C/Empty leaves it open.
        QCOMPARE(result.HideEditor, hidden);
    }

    void TheDeleteQuestionShowsARawNameAsTextAndEscaped()
    {
        const ArchiveOptions options = FreshArchive({"C/Cat/"});
        // The file name contains a raw byte that is not valid UTF-8 and starts with markup-like
        // text. A second file's valid UTF-8 name reads the same once decoded.
        const QByteArray raw = QFile::encodeName(options.TipsFolder + "C/Cat/") + "<b>bad\xff.c";
        QVERIFY(TestFiles::WriteRaw(raw, "raw"));
        QVERIFY(TestFiles::WriteRaw(QFile::encodeName(options.TipsFolder + "C/Cat/") + "<b>bad\xef\xbf\xbd.c",
                                    "lookalike"));
        const Trash trash(options.TipsFolder.chopped(9) + "Trash/");
        ScriptedPrompts prompts;
        prompts.AnswerTaskDialog(100);
        // The selection holds the decoded name, and Delete must still reach the raw-named file
        // rather than the lookalike.
        const ArchiveSelection selection = Selected(2, options.TipsFolder + "C/Cat/", DecodeFileName(raw));
        QVERIFY(ArchiveCommands(prompts, m_messages, &trash).Delete(selection).RepaintPath);
        // The question escapes the "<" and ">" of the name and shows the undecodable byte as the
        // replacement character.
        QVERIFY(prompts.TaskDialogs.at(0).Content.contains(QString("<b>&lt;b&gt;bad\uFFFD.c</b>")));
        // The raw-named file, with content "raw", is the one in the trash, and the lookalike stays
        // in the category.
        QCOMPARE(TestFiles::ReadRaw(QFile::encodeName(options.TipsFolder + "../Trash/files/") + "<b>bad\xff.c"), "raw");
        QCOMPARE(Entries(options.TipsFolder), (QStringList{"C/", "C/Cat/", QString::fromUtf8("C/Cat/<b>bad\uFFFD.c")}));
        // QTemporaryDir cannot name the raw file to remove it.
        QCOMPARE(::unlink(QFile::encodeName(options.TipsFolder.chopped(9) + "Trash/files/") + "<b>bad\xff.c"), 0);
    }
};

QTEST_GUILESS_MAIN(ArchiveCommandsTest)
#include "ArchiveCommandsTest.moc"
