#pragma once

#include "dialogs/Prompts.h"

#include <QList>
#include <QString>
#include <QStringList>

// One row of the name dialog's two-column list: an extension and its description in the tip modes, an
// empty first column and a standard name in the folder modes.
struct TwoColumnRow
{
    QString First;
    QString Second;

    friend bool operator==(const TwoColumnRow &, const TwoColumnRow &) = default;
};

/// The 38 tip types (upper-case extension without the dot, description) in their order, then the row
/// "Custom type" with no description. That row is recognised by being last, never by its text.
const QList<TwoColumnRow> &TipTypeTable();

/// The 35 category names offered by the name dialog, in their order; never translated.
const QStringList &StandardCategoryNames();

/// The 29 language names offered by the name dialog, in their order ("Pascal" last); never translated.
const QStringList &StandardLanguageNames();

/// The index of the last row of `TipTypeTable`, "Custom type".
int CustomTypeRow();

bool IsTipMode(DialogMode mode);

/// The row the list selects for `extension`: the last of the 38 types whose extension equals it without
/// regard to case ("pas" gives the row PAS); `CustomTypeRow()` when none does ("jpg", "").
int TipTypeRowForExtension(const QString &extension);

/// `text` without leading and trailing characters of code 32 or lower (blanks and control characters);
/// other characters, such as a no-break space, stay.
QString TrimControlCharacters(const QString &text);

/// The extension typed into the custom field: trimmed as above and in lower case (" Lua " gives "lua").
QString CustomFieldExtension(const QString &text);

enum class NameListKind
{
    TipTypes,
    CategoryNames,
    LanguageNames,
};

/// The rows of a list kind as the dialog shows them.
QList<TwoColumnRow> NameListRows(NameListKind kind);

// What the name dialog shows in one mode. Captions are the English texts, to be looked up.
struct NameDialogPresentation
{
    QString OkCaption;
    QString FromCaption;
    QString ToCaption;
    QString ExtCaption;
    QString CustCaption;       // empty: the label keeps the text it had
    QStringList ShownControls; // objectNames of the input controls shown; the others are hidden
    bool ShowsOldName = false; // E_From holds OldName
    NameListKind List = NameListKind::TipTypes;
    int FirstColumnWidth = 0;
    int SecondColumnWidth = 0;
};

NameDialogPresentation PresentationForMode(DialogMode mode);
