/*
 * Rules behind the name dialog, kept free of widgets. They are fixed tables of tip types, category
 * names and language names; lookups for the "Custom type" row and for matching an extension;
 * trimming of typed text; and one presentation per dialog mode. PresentationForMode builds folder
 * modes with FolderPresentation and tip modes with TipPresentation, which starts from a folder
 * presentation and overrides its captions and column widths. The tables are function-local
 * statics, built on their first call and shared afterwards.
 */
#include "dialogs/NameDialogRules.h"

#include <utility>

namespace {

const QString RenameCaption = QStringLiteral("RENAME");
const QString CreateCaption = QStringLiteral("CREATE");

// Rename modes show E_From for the old name; create modes leave it out. Neither list names L_Cust
// or E_Cust, so the custom-extension field starts hidden.
const QStringList FolderRenameControls = {"L_From", "E_From", "L_To", "E_To", "L_Ext", "CB_Ext"};
const QStringList CreateControls = {"L_From", "L_To", "E_To", "L_Ext", "CB_Ext"};

NameDialogPresentation FolderPresentation(QString ok, QString from, QString to, QStringList shown, NameListKind list)
{
    NameDialogPresentation presentation;
    presentation.OkCaption = std::move(ok);
    presentation.FromCaption = std::move(from);
    presentation.ToCaption = std::move(to);
    presentation.ExtCaption = QStringLiteral("Standard:");
    presentation.ShownControls = std::move(shown);
    // ShowsOldName is derived from the control list so the two cannot disagree.
    presentation.ShowsOldName = presentation.ShownControls.contains(QStringLiteral("E_From"));
    presentation.List = list;
    // A first-column width of 0 hides the first column, which is empty in every folder row anyway.
    presentation.FirstColumnWidth = 0;
    presentation.SecondColumnWidth = 350;
    return presentation;
}

NameDialogPresentation TipPresentation(QString ok, QString from, QString to, QStringList shown)
{
    NameDialogPresentation presentation =
        FolderPresentation(std::move(ok), std::move(from), std::move(to), std::move(shown), NameListKind::TipTypes);
    // Only tip modes set CustCaption, so in folder modes the custom label keeps its earlier text.
    presentation.ExtCaption = QStringLiteral("Syntax:");
    presentation.CustCaption = QStringLiteral("Extension:");
    // 50 pixels for the extension and 300 for its description, together about the folder modes'
    // single 350-pixel column.
    presentation.FirstColumnWidth = 50;
    presentation.SecondColumnWidth = 300;
    return presentation;
}

} // namespace

const QList<TwoColumnRow> &TipTypeTable()
{
    // "Custom type" must stay last, because CustomTypeRow and TipTypeRowForExtension find it by
    // position; new types go before it.
    static const QList<TwoColumnRow> table = {
        {"ASC", "ASCii Text file"},
        {"ASP", "Active Server Page (HTML)"},
        {"BAS", "BASic: VB, Quick, Just, etc.."},
        {"C", "C language code file"},
        {"CPP", "C++: VC, C++Builder, etc.."},
        {"CS", "C# code file"},
        {"CSS", "Cascading Style Sheets"},
        {"CBL", "CoBoL source"},
        {"COB", "COBol source"},
        {"CPY", "Cobol include"},
        {"DHTML", "Dynamic HTML"},
        {"DPK", "Delphi PacKage"},
        {"DPR", "Delphi PRoject"},
        {"FRM", "Visual Basic Form"},
        {"H", "C language Header file"},
        {"HPP", "C++: VC, C++Builder, etc.."},
        {"HRH", "Symbian C Header file"},
        {"HTM", "Hyper Text Markup"},
        {"HTML", "Hyper Text Markup Language"},
        {"IFS", "InnerFuse Pascal Script"},
        {"INC", "Pascal INClude file"},
        {"INF", "INFormation text file"},
        {"INI", "INItialization file"},
        {"JS", "Java Script"},
        {"MMP", "Symbian project file"},
        {"PAS", "Delphi, Pascal code"},
        {"PHP", "PHP script"},
        {"PHPS", "PHP Script"},
        {"PL", "PerL Script"},
        {"PREF", "Symbian preferences file"},
        {"PY", "PYthon"},
        {"REG", "REGistry"},
        {"RESOURCES", "Symbian resources file"},
        {"RSS", "Symbian resources file"},
        {"SQL", "MySQL, MS-SQL, etc.."},
        {"TXT", "Generic TeXT file"},
        {"VBP", "Visual Basic Project"},
        {"XML", "eXtensible Markup Language"},
        {"Custom type", ""},
    };
    return table;
}

const QStringList &StandardCategoryNames()
{
    static const QStringList names = {
        "API",
        "Arrays",
        "Compression",
        "Cookies",
        "Database",
        "Date & Time",
        "Debug & Error Handling",
        "Disks & Drives",
        "Drag'n'drop & Clipboard",
        "Email",
        "Encryption",
        "Files & Directories",
        "Fonts",
        "Forms & Controls",
        "Graphics & Colors",
        "HTML",
        "Ini Files",
        "Internet & Networking",
        "Linux",
        "MAC OS",
        "Math",
        "Memory & Processes",
        "Miscellaneous",
        "Mouse & Keyboard",
        "Multimedia",
        "Office",
        "Printer",
        "Registry",
        "Shell & Applications",
        "Strings & Conversion",
        "System",
        "Tutorial",
        "Validation",
        "Windows",
        "XML",
    };
    return names;
}

const QStringList &StandardLanguageNames()
{
    static const QStringList names = {
        "ASP.NET",       "C",          "C++",        "C++ Builder", "C#",           "C# Builder",  "COBOL",
        "CSS",           "Delphi",     "HTML",       "Inf files",   "Ini files",    "Java Script", "Just BASIC",
        "Liberty BASIC", "Perl",       "PHP",        "Python",      "Quick BASIC",  "Reg files",   "Scripts",
        "SQL",           "Symbian OS", "Text Files", "VB.NET",      "Visual BASIC", "Visual C++",  "XML",
        "Pascal",
    };
    return names;
}

int CustomTypeRow()
{
    // 39 rows minus one gives 38, the index of "Custom type".
    return int(TipTypeTable().size()) - 1;
}

bool IsTipMode(DialogMode mode)
{
    return mode == DialogMode::RenameTip || mode == DialogMode::CreateTip;
}

int TipTypeRowForExtension(const QString &extension)
{
    // The walk leaves out "Custom type": an extension spelled like it must still open the custom field.
    int selected = CustomTypeRow();
    // Each match overwrites the previous one, so the last matching row wins. For example "pas"
    // matches PAS at row 25, while "jpg" or an empty string matches nothing and stays at 38.
    for (int row = 0; row < CustomTypeRow(); ++row) {
        if (TipTypeTable()[row].First.compare(extension, Qt::CaseInsensitive) == 0)
            selected = row;
    }
    return selected;
}

QString TrimControlCharacters(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Code 32 or lower covers the space, tab, newline and NUL. "\t ab \n" gives "ab", and an
    // all-blank string stops with first equal to last and gives an empty string.
    while (first < last && text[first].unicode() <= 32)
        ++first;
    // The last > first bound keeps the second scan from crossing the first, so an all-blank string
    // is not scanned twice.
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

QString CustomFieldExtension(const QString &text)
{
    return TrimControlCharacters(text).toLower();
}

QList<TwoColumnRow> NameListRows(NameListKind kind)
{
    // The tip list is the table itself, "Custom type" row included.
    if (kind == NameListKind::TipTypes)
        return TipTypeTable();
    const QStringList &names = kind == NameListKind::CategoryNames ? StandardCategoryNames() : StandardLanguageNames();
    QList<TwoColumnRow> rows;
    rows.reserve(names.size());
    for (const QString &name : names)
        rows.append({QString(), name});
    return rows;
}

NameDialogPresentation PresentationForMode(DialogMode mode)
{
    switch (mode) {
    case DialogMode::RenameTip:
        // The captions are English keys; the dialog looks them up before showing them.
        return TipPresentation(RenameCaption, "Rename:", "To:", FolderRenameControls);
    case DialogMode::CreateTip:
        return TipPresentation(CreateCaption, "CREATE NEW EMPTY TIP", "Tip name:", CreateControls);
    case DialogMode::CreateCategory:
        return FolderPresentation(CreateCaption, "CREATE NEW EMPTY CATEGORY", "Name:", CreateControls,
                                  NameListKind::CategoryNames);
    case DialogMode::CreateLanguage:
        return FolderPresentation(CreateCaption, "CREATE NEW EMPTY LANGUAGE", "Name:", CreateControls,
                                  NameListKind::LanguageNames);
    case DialogMode::RenameLanguage:
        return FolderPresentation(RenameCaption, "Rename:", "To:", FolderRenameControls, NameListKind::LanguageNames);
    case DialogMode::RenameCategory:
        return FolderPresentation(RenameCaption, "Rename:", "To:", FolderRenameControls, NameListKind::CategoryNames);
    }
    // Reached only for a value outside the six enumerators, for example a number computed by a
    // caller. Such a value falls back to the CreateTip presentation.
    return PresentationForMode(DialogMode::CreateTip);
}
