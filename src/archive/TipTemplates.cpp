/*
 * Builds a new tip's text from a template. MakePlaceholderValues gathers the name, date, time and
 * version texts, and FillPlaceholders turns every placeholder into a list of edits and a caret
 * position, which ApplyTextEdits can replay on plain lines. FindTemplate picks the template file
 * for an extension, falling back to the catch-all template. InstallMissingTemplates copies shipped
 * templates only into a folder that does not yet hold that catch-all template.
 */
#include "archive/TipTemplates.h"

#include "archive/EntryNames.h"
#include "archive/FileNames.h"
#include "archive/FileOperations.h"
#include "archive/FolderListing.h"

namespace {

const QString UnknownTemplate = QStringLiteral("Template.unknown");

// The long time format without the time zone, which the long format of most locales ends with.
QString TimeWithSeconds(const QTime &time, const QLocale &locale)
{
    // Quote marks toggle literal text: a 't' inside quotes is a literal letter and stays, and
    // every other 't' is a time-zone field and is dropped; the quote marks themselves are kept.
    // Example: "HH:mm:ss t" becomes "HH:mm:ss ", trimmed to "HH:mm:ss".
    QString format = locale.timeFormat(QLocale::LongFormat);
    QString withoutZone;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            withoutZone += c;
    }
    return locale.toString(time, withoutZone.trimmed());
}

} // namespace

PlaceholderValues MakePlaceholderValues(const QString &tipPath, const QDateTime &now, const QLocale &locale,
                                        const QString &programVersion, const QString &developer)
{
    const QString fileName = PathFileName(tipPath);
    PlaceholderValues values;
    values.FileName = FileBaseName(fileName);
    values.FileExtension = FileExtension(fileName).toUpper();
    values.Date = locale.toString(now.date(), QLocale::ShortFormat);
    values.FullDate = locale.toString(now.date(), QLocale::LongFormat);
    values.Time = TimeWithSeconds(now.time(), locale);
    // Padded to four digits but never cut: year 987 gives "0987", year 12345 stays five digits.
    values.Year = QString::number(now.date().year()).rightJustified(4, u'0');
    values.ProgramVersion = programVersion;
    values.Developer = developer;
    return values;
}

PlaceholderFill FillPlaceholders(const QStringList &lines, const PlaceholderValues &values)
{
    const std::pair<QLatin1String, QString> placeholders[] = {
        {QLatin1String("%FILENAME%"), values.FileName},
        {QLatin1String("%FILEEXT%"), values.FileExtension},
        {QLatin1String("%DATE%"), values.Date},
        {QLatin1String("%FULLDATE%"), values.FullDate},
        {QLatin1String("%TIME%"), values.Time},
        {QLatin1String("%YR%"), values.Year},
        {QLatin1String("%PGVER%"), values.ProgramVersion},
        {QLatin1String("%DEVELOPER%"), values.Developer},
        {QLatin1String("%CURSOR%"), QString()},
    };
    PlaceholderFill fill;
    QStringList text = lines;
    for (const auto &[placeholder, value] : placeholders) {
        // The caret is reset for each placeholder, so only the last pass, %CURSOR%, decides where
        // it ends; without the reset, a text with no %CURSOR% would leave the caret after an
        // earlier placeholder's value.
        fill.CaretLine = 0;
        fill.CaretColumn = 0;
        for (int line = 0; line < text.size(); ++line) {
            qsizetype from = 0;
            for (;;) {
                const qsizetype found = text[line].indexOf(placeholder, from, Qt::CaseSensitive);
                if (found < 0)
                    break;
                text[line].replace(found, placeholder.size(), value);
                fill.Edits.push_back({line, int(found), int(placeholder.size()), value});
                // Searching on after the inserted value keeps a value that contains its own
                // placeholder (a file named "%FILENAME%") from being replaced forever. Columns are
                // those of the line as already changed: "%YR%-%YR%" with 2024 records column 0,
                // then column 5.
                from = found + value.size();
                fill.CaretLine = line;
                fill.CaretColumn = int(from);
            }
        }
    }
    return fill;
}

QStringList ApplyTextEdits(QStringList lines, const std::vector<TextEdit> &edits)
{
    // An edit for a line that does not exist is skipped rather than growing the list.
    for (const TextEdit &edit : edits) {
        if (edit.Line >= 0 && edit.Line < lines.size())
            lines[edit.Line].replace(edit.Column, edit.Length, edit.Text);
    }
    return lines;
}

QString FindTemplate(const QString &templatesFolder, const QString &extension)
{
    for (const QString &name : {QStringLiteral("Template.") + extension, UnknownTemplate}) {
        const QString existing = ExistingEntryName(templatesFolder, name);
        // A folder carrying a template's name does not count, so the search goes on to the
        // catch-all template.
        if (!existing.isEmpty() && KindOfEntry(templatesFolder + existing) == EntryKind::File)
            return templatesFolder + existing;
    }
    return {};
}

int InstallMissingTemplates(const QString &shippedFolder, const QString &templatesFolder)
{
    if (!templatesFolder.endsWith(u'/') || KindOfEntry(templatesFolder) != EntryKind::Folder ||
        !ExistingEntryName(templatesFolder, UnknownTemplate).isEmpty())
        return 0;
    int copied = 0;
    for (const QString &name : SortedFolderEntries(shippedFolder, FolderEntry::Files)) {
        // The prefix is matched in any letter case; a copy that fails or finds the name taken is
        // not counted.
        if (name.startsWith(QLatin1String("Template."), Qt::CaseInsensitive) &&
            CopyFileSafely(shippedFolder + name, templatesFolder + name, false) == CopyOutcome::Copied)
            ++copied;
    }
    return copied;
}
