/*
 * Tests how templates are filled and installed. FillPlaceholders scans each line for upper-case
 * %NAME% placeholders and returns TextEdits plus a caret position instead of changing the lines,
 * so the tests apply the edits with ApplyTextEdits and check the edit list, the resulting text and
 * the caret separately. MakePlaceholderValues builds the values from a tip path, a time, a locale,
 * the program version and the developer. FindTemplate picks Template.<ext>, preferring the exact
 * letter case to another case, and falls back to Template.unknown. InstallMissingTemplates copies
 * shipped templates only into a folder that already exists and never over a user's template of any
 * letter case. The templates shipped in the source tree are checked so that every built-in tip
 * type has one and every placeholder in them gets filled.
 */
#include "archive/TipTemplates.h"

#include "TestFiles.h"
#include "dialogs/NameDialogRules.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// SNV_SOURCE_DIR is a string macro for the source folder, so these tests read the real shipped
// templates.
const QString ShippedTemplates = QStringLiteral(SNV_SOURCE_DIR "/data/templates/");

// Fixed values make the filled text exactly predictable; the extension is upper case, as
// MakePlaceholderValues produces it.
PlaceholderValues SampleValues()
{
    PlaceholderValues values;
    values.FileName = "Sort";
    values.FileExtension = "PAS";
    values.Date = "16/12/2026";
    values.FullDate = "Wednesday, 16 December 2026";
    values.Time = "10:15:30";
    values.Year = "2026";
    values.ProgramVersion = "1.0.0.0";
    values.Developer = "Ada";
    return values;
}

} // namespace

class TipTemplatesTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void Fill_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<int>("caretColumn");

        QTest::newRow("every placeholder in its place")
            << QStringList{"%FILENAME%.%FILEEXT% %DATE% %FULLDATE% %TIME%", "(c) %YR% %DEVELOPER%, %PGVER%"} << "Sort"
            << QStringList{"Sort.PAS 16/12/2026 Wednesday, 16 December 2026 10:15:30", "(c) 2026 Ada, 1.0.0.0"} << 0
            << 0;
        QTest::newRow("%CURSOR% twice: both go, the caret stands at the second")
            << QStringList{"begin", "  %CURSOR%x", "  y%CURSOR%", "end"} << "Sort"
            << QStringList{"begin", "  x", "  y", "end"} << 2 << 3;
        QTest::newRow("a placeholder in lower case stays")
            << QStringList{"%filename% %FILENAME%"} << "Sort" << QStringList{"%filename% Sort"} << 0 << 0;
        QTest::newRow("a tip named %YR% shows the year, since the name is filled in first")
            << QStringList{"%FILENAME%"} << "%YR%" << QStringList{"2026"} << 0 << 0;
        QTest::newRow("a placeholder is found within one line only")
            << QStringList{"%FILE", "NAME%"} << "Sort" << QStringList{"%FILE", "NAME%"} << 0 << 0;
        QTest::newRow("a template without placeholders is left as it is")
            << QStringList{"plain"} << "Sort" << QStringList{"plain"} << 0 << 0;
        // The caret column is 10, the length of "LongerName", which is the text before it once the
        // name is filled in.
        QTest::newRow("the caret follows the text before it on its line")
            << QStringList{"%FILENAME%%CURSOR%"} << "LongerName" << QStringList{"LongerName"} << 0 << 10;
    }
    void Fill()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, fileName);
        QFETCH(QStringList, filled);
        QFETCH(int, caretLine);
        QFETCH(int, caretColumn);
        PlaceholderValues values = SampleValues();
        values.FileName = fileName;

        const PlaceholderFill fill = FillPlaceholders(lines, values);
        // Edits are applied to the original lines, and the caret is compared on its own because
        // the edits do not carry it.
        QCOMPARE(ApplyTextEdits(lines, fill.Edits), filled);
        QCOMPARE(fill.CaretLine, caretLine);
        QCOMPARE(fill.CaretColumn, caretColumn);
    }

    void EditsAreInTheOrderOfTheTable()
    {
        const PlaceholderFill fill = FillPlaceholders({"%CURSOR%%YR%%FILENAME%"}, SampleValues());
        // In "%CURSOR%%YR%%FILENAME%" the placeholders start at 0 (length 8), 8 (length 4) and 12
        // (length 10). The table order lists them from right to left, so applying the edits one
        // after another leaves the earlier offsets valid.
        const std::vector<TextEdit> expected{{0, 12, 10, "Sort"}, {0, 8, 4, "2026"}, {0, 0, 8, ""}};
        QCOMPARE(fill.Edits, expected);
    }

    void Values()
    {
        const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
        // Single-digit hour, minute and second check zero padding; Time is only checked to contain
        // "09:05:07" because the locale may add more to it.
        const QDateTime now(QDate(2026, 3, 4), QTime(9, 5, 7));
        const PlaceholderValues values =
            MakePlaceholderValues("/t/C/Cat/Quick_Sort.pas", now, locale, "1.2.3.4", "Ada");
        QCOMPARE(values.FileName, "Quick_Sort");
        QCOMPARE(values.FileExtension, "PAS");
        QCOMPARE(values.Date, locale.toString(now.date(), QLocale::ShortFormat));
        QCOMPARE(values.FullDate, locale.toString(now.date(), QLocale::LongFormat));
        QVERIFY2(values.Time.contains("09:05:07"), qPrintable(values.Time));
        QCOMPARE(values.Year, "2026");
        QCOMPARE(values.ProgramVersion, "1.2.3.4");
        QCOMPARE(values.Developer, "Ada");
    }

    void FindTemplate_data()
    {
        QTest::addColumn<QStringList>("templates");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("found");
        QTest::newRow("the template of the type") << QStringList{"Template.pas", "Template.unknown"} << "pas"
                                                  << "Template.pas";
        QTest::newRow("a type without template falls back") << QStringList{"Template.pas", "Template.unknown"} << "lua"
                                                            << "Template.unknown";
        QTest::newRow("a template name in other letter case is found") << QStringList{"Template.PAS"} << "pas"
                                                                       << "Template.PAS";
        // Both names can exist side by side on a file system that tells letter case apart, and the
        // exact one must win.
        QTest::newRow("the exact name is preferred") << QStringList{"Template.PAS", "Template.pas"} << "pas"
                                                     << "Template.pas";
        QTest::newRow("no template at all") << QStringList{"Template.pas"} << "lua"
                                            << "";
    }
    void FindTemplate()
    {
        QFETCH(QStringList, templates);
        QFETCH(QString, extension);
        QFETCH(QString, found);
        // Each data row gets a folder named after its tag, so templates written for one row cannot
        // affect another.
        const QString folder = m_dir.filePath(QTest::currentDataTag()) + "/";
        for (const QString &name : templates)
            QVERIFY(TestFiles::Write(folder + name, name.toUtf8()));
        // The scope operator reaches the free function that this test slot of the same name hides;
        // when no template is found, the result must be a null QString.
        QCOMPARE(::FindTemplate(folder, extension), found.isEmpty() ? QString() : folder + found);
    }

    void InstallKeepsTheUsersTemplates()
    {
        const QString shipped = m_dir.filePath("shipped") + "/";
        const QString templates = m_dir.filePath("templates") + "/";
        QVERIFY(TestFiles::Write(shipped + "Template.pas", "shipped pas"));
        QVERIFY(TestFiles::Write(shipped + "Template.c", "shipped c"));
        QVERIFY(TestFiles::Write(shipped + "Template.unknown", "shipped unknown"));
        QVERIFY(TestFiles::Write(templates + "Template.PAS", "mine"));

        // Two are copied, Template.c and Template.unknown; Template.pas is skipped because the
        // user's Template.PAS is there.
        QCOMPARE(InstallMissingTemplates(shipped, templates), 2);
        QCOMPARE(TestFiles::Read(templates + "Template.PAS"), "mine");
        QVERIFY(!QFileInfo::exists(templates + "Template.pas"));
        QCOMPARE(TestFiles::Read(templates + "Template.c"), "shipped c");
        QCOMPARE(TestFiles::Read(templates + "Template.unknown"), "shipped unknown");

        // With a Template.unknown present, a removed template stays removed.
        QVERIFY(QFile::remove(templates + "Template.c"));
        QCOMPARE(InstallMissingTemplates(shipped, templates), 0);
        QVERIFY(!QFileInfo::exists(templates + "Template.c"));
    }

    void InstallCreatesNoFolder_data()
    {
        QTest::addColumn<QString>("templates");
        QTest::addColumn<QString>("created");
        // Installing into a folder that does not exist returns 0 and must not create the folder or
        // its parent.
        QTest::newRow("a remote archive that is not there receives nothing")
            << m_dir.filePath("share/SNV.Templates/") << m_dir.filePath("share");
        QTest::newRow("an empty remote path makes no folder beside the program") << "?SNV.Templates/"
                                                                                 << "?SNV.Templates";
    }
    void InstallCreatesNoFolder()
    {
        QFETCH(QString, templates);
        QFETCH(QString, created);
        QCOMPARE(InstallMissingTemplates(ShippedTemplates, templates), 0);
        QVERIFY(!QFileInfo::exists(created));
    }

    void InstallFillsTheEmptyLocalFolder()
    {
        const QString templates = m_dir.filePath("local/SNV.Templates") + "/";
        QVERIFY(QDir().mkpath(templates));
        QVERIFY(InstallMissingTemplates(ShippedTemplates, templates) > 0);
        QVERIFY(QFileInfo::exists(templates + "Template.unknown"));
    }

    void EveryTipTypeHasAShippedTemplate()
    {
        // Rows before CustomTypeRow() are the built-in tip types; lower-casing the first column
        // gives the template name, e.g. a type named PAS needs Template.pas.
        const QList<TwoColumnRow> &types = TipTypeTable();
        for (int row = 0; row < CustomTypeRow(); ++row) {
            const QString name = "Template." + types[row].First.toLower();
            QVERIFY2(QFileInfo::exists(ShippedTemplates + name), qPrintable(name + " is not shipped"));
        }
        QVERIFY(QFileInfo::exists(ShippedTemplates + "Template.unknown"));
    }

    void ShippedTemplatesGetEveryPlaceholderFilled_data()
    {
        QTest::addColumn<QString>("name");
        // One data row per shipped file, so a newly shipped template is checked without changing
        // this test.
        for (const QString &name : QDir(ShippedTemplates).entryList(QDir::Files))
            QTest::newRow(qPrintable(name)) << name;
    }
    void ShippedTemplatesGetEveryPlaceholderFilled()
    {
        QFETCH(QString, name);
        // Splitting on \n alone leaves any \r at the end of a line, which does not touch the
        // placeholders.
        const QStringList lines = QString::fromUtf8(TestFiles::Read(ShippedTemplates + name)).split(u'\n');
        const PlaceholderFill fill = FillPlaceholders(lines, SampleValues());
        const QStringList filled = ApplyTextEdits(lines, fill.Edits);
        const QString text = filled.join(u'\n');
        // Any upper-case %WORD% left over is a placeholder that was not filled.
        static const QRegularExpression placeholder("%[A-Z]+%");
        QVERIFY2(!placeholder.match(text).hasMatch(), qPrintable(name + ":\n" + text));
        QVERIFY2(text.contains("Sort") && text.contains("Ada") && text.contains("1.0.0.0"), qPrintable(text));
        // The caret lands where the code goes.
        QVERIFY2(std::any_of(fill.Edits.begin(), fill.Edits.end(),
                             [](const TextEdit &edit) { return edit.Length == 8 && edit.Text.isEmpty(); }),
                 qPrintable(name + " has no %CURSOR%"));
        // The caret must land below the first line.
        QVERIFY(fill.CaretLine > 0);
    }
};

QTEST_GUILESS_MAIN(TipTemplatesTest)
#include "TipTemplatesTest.moc"
