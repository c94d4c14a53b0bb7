/*
 * Table-driven tests for the helpers that clean and split entry names: CleanEntryName with its dot
 * options and substitute, CleanDotField with the caret it returns after an edit, the split into
 * base name and extension, the case-insensitive lookup of an existing entry, and the parent-folder
 * and file-name parts of a path. Each _data slot lists inputs and expected outputs, and the
 * matching slot fetches one row and compares.
 */
#include "archive/EntryNames.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

class EntryNamesTest final : public QObject
{
    Q_OBJECT

private slots:
    void CleanEntryName_data()
    {
        QTest::addColumn<QString>("name");
        // removeDots drops every dot, substituteDots replaces each dot with the dot column's text,
        // and cleaned is the expected result.
        QTest::addColumn<bool>("removeDots");
        QTest::addColumn<bool>("substituteDots");
        QTest::addColumn<QString>("dot");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("dots become the substitute") << "my.first tip" << false << true << "_"
                                                    << "my_first tip";
        QTest::newRow("an emptied substitute drops dots") << "my.first tip" << false << true << ""
                                                          << "myfirst tip";
        // Every character of this set is dropped, not substituted, even where Linux would accept
        // it in a name.
        QTest::newRow("the Windows forbidden set goes, also on Linux")
            << "a/b:c*d?e\"f<g>h|i\\j" << false << true << "_"
            << "abcdefghij";
        QTest::newRow("accented letters and symbols above 127 stay") << "Café Ünïcode € 日本" << false << true << "_"
                                                                     << "Café Ünïcode € 日本";
        QTest::newRow("control characters go, so names stay portable") << QString("a\tb\nc\x01") << false << true << "_"
                                                                       << "abc";
        QTest::newRow("only forbidden characters leave nothing") << "/:*?" << false << true << "_"
                                                                 << "";
        QTest::newRow("only dots with an empty substitute leave nothing") << "..." << false << true << ""
                                                                          << "";
        QTest::newRow("only blanks leave nothing") << "   " << false << true << "_"
                                                   << "";
        QTest::newRow("blanks around are trimmed, inside kept") << "  two  words  " << false << true << "_"
                                                                << "two  words";
        // Dropping the slash leaves "name ", and trimming runs after that, giving "name".
        QTest::newRow("a blank left by a dropped character at the end is trimmed") << "name /" << false << true << "_"
                                                                                   << "name";
        QTest::newRow("an extension loses its dots") << ".p.a.s" << true << false << "_"
                                                     << "pas";
        // The substitute is cleaned too: "/" becomes empty, so the dot is simply dropped.
        QTest::newRow("a substitute with a slash cannot bring it into a name") << "a.b" << false << true << "/"
                                                                               << "ab";
        // Cleaning " ._ " removes its blanks and its dot, leaving "_" as the substitute.
        QTest::newRow("a substitute with a dot cannot bring one back") << "a.b" << false << true << " ._ "
                                                                       << "a_b";
        QTest::newRow("a percent sign is allowed") << "%YR%" << false << true << "_"
                                                   << "%YR%";
    }
    void CleanEntryName()
    {
        QFETCH(QString, name);
        QFETCH(bool, removeDots);
        QFETCH(bool, substituteDots);
        QFETCH(QString, dot);
        QFETCH(QString, cleaned);
        QCOMPARE(::CleanEntryName(name, removeDots, substituteDots, dot), cleaned);
    }

    void DotField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretAfter");
        // The caret is a position in the typed text and moves back by the characters removed
        // before it, so caret 2 after "a." becomes 1 in "ab".
        QTest::newRow("a typed dot disappears and the caret stays") << "a.b" << 2 << "ab" << 1;
        QTest::newRow("a typed star disappears") << "*_" << 1 << "_" << 0;
        // Caret 2 at the end of "_ " drops to 1 once the trailing blank is removed.
        QTest::newRow("a blank at the end disappears") << "_ " << 2 << "_" << 1;
        QTest::newRow("an allowed character stays") << "_-" << 2 << "_-" << 2;
    }
    void DotField()
    {
        QFETCH(QString, typed);
        QFETCH(int, caret);
        QFETCH(QString, text);
        QFETCH(int, caretAfter);
        const DotFieldEdit edit = CleanDotField(typed, caret);
        QCOMPARE(edit.Text, text);
        QCOMPARE(edit.Caret, caretAfter);
    }

    void FileNameParts_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("extension");
        QTest::newRow("the last dot splits") << "Report.Q3.TXT"
                                             << "Report.Q3"
                                             << "TXT";
        QTest::newRow("no dot, no extension") << "readme"
                                              << "readme"
                                              << "";
        // A leading dot counts as the splitting dot, so the base name is empty.
        QTest::newRow("a name that is only an extension") << ".htaccess"
                                                          << ""
                                                          << "htaccess";
    }
    void FileNameParts()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, base);
        QFETCH(QString, extension);
        QCOMPARE(FileBaseName(fileName), base);
        QCOMPARE(FileExtension(fileName), extension);
    }

    void ExistingEntries()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        QVERIFY(TestFiles::Write(folder + "Notes.pas"));
        QVERIFY(TestFiles::Write(folder + ".hidden"));
        QCOMPARE(ExistingEntryName(folder, "Notes.pas"), "Notes.pas");
        // The lookup ignores case and returns the spelling found on disk, also for a name that
        // starts with a dot.
        QCOMPARE(ExistingEntryName(folder, "NOTES.PAS"), "Notes.pas");
        QCOMPARE(ExistingEntryName(folder, ".HIDDEN"), ".hidden");
        // A missing name and an empty query both give an empty string.
        QCOMPARE(ExistingEntryName(folder, "other.pas"), "");
        QCOMPARE(ExistingEntryName(folder, ""), "");
        // ParentFolder drops the last folder and keeps the trailing slash; PathFileName keeps only
        // what follows the last slash.
        QCOMPARE(ParentFolder("/t/C/Cat/"), "/t/C/");
        QCOMPARE(PathFileName("/t/C/Cat/a.txt"), "a.txt");
    }
};

QTEST_GUILESS_MAIN(EntryNamesTest)
#include "EntryNamesTest.moc"
