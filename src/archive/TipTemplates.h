#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

// The texts that replace the placeholders of a new tip, in the order they are filled in.
struct PlaceholderValues
{
    QString FileName;       // %FILENAME%: the tip's file name without its extension
    QString FileExtension;  // %FILEEXT%: its extension without the dot, in upper case
    QString Date;           // %DATE%: the short date
    QString FullDate;       // %FULLDATE%: the long date
    QString Time;           // %TIME%: the time with seconds
    QString Year;           // %YR%: four digits
    QString ProgramVersion; // %PGVER%: major.minor.release.build
    QString Developer;      // %DEVELOPER%
};

/// The values for the tip at `tipPath`, with dates and times in `locale`'s formats.
PlaceholderValues MakePlaceholderValues(const QString &tipPath, const QDateTime &now, const QLocale &locale,
                                        const QString &programVersion, const QString &developer);

// One replacement in the editor: `Length` characters at `Line`, `Column` (UTF-16 units) become `Text`.
// Positions hold in the text as it is when this edit is applied, after the edits before it.
struct TextEdit
{
    int Line = 0;
    int Column = 0;
    int Length = 0;
    QString Text;

    friend bool operator==(const TextEdit &, const TextEdit &) = default;
};

// What filling the placeholders does to the editor: the edits in order (each an undoable edit), then
// where the caret stands, with no selection.
struct PlaceholderFill
{
    std::vector<TextEdit> Edits;
    int CaretLine = 0;
    int CaretColumn = 0;
};

/// The placeholders "%FILENAME%", "%FILEEXT%", "%DATE%", "%FULLDATE%", "%TIME%", "%YR%", "%PGVER%",
/// "%DEVELOPER%" and "%CURSOR%", each in turn searched from the top, within single lines and with regard
/// to case, every occurrence replaced; the search goes on after the inserted text. A later placeholder
/// can therefore be found in an earlier value (a tip named "%YR%" shows the year). The caret ends where
/// the last "%CURSOR%" was, or at line 0, column 0 when there is none.
PlaceholderFill FillPlaceholders(const QStringList &lines, const PlaceholderValues &values);

/// `lines` with `edits` applied in order, for tests and for callers without an editor.
QStringList ApplyTextEdits(QStringList lines, const std::vector<TextEdit> &edits);

/// The template for a new tip of `extension` (lower case, no dot): "Template." + extension in
/// `templatesFolder`, else "Template.unknown"; each found without regard to letter case, an exact name
/// preferred. Empty when neither exists.
QString FindTemplate(const QString &templatesFolder, const QString &extension);

/// When `templatesFolder` holds no "Template.unknown" (a first start), copies into it every shipped template
/// of `shippedFolder` that it lacks, never replacing a template of the user (in any letter case). Creates no
/// folder: a missing one is left missing (a share that is not mounted must not receive files). Returns the
/// number of templates copied.
int InstallMissingTemplates(const QString &shippedFolder, const QString &templatesFolder);
