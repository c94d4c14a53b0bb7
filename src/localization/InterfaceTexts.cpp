/*
 * Builds the language-dependent texts of the interface: the two rich-text help lists, padded tab
 * captions, the welcome caption and panels, the status-line counts, and the tables of components
 * whose captions copy others. Numbered texts go through L, which takes that entry's built-in text
 * and asks the message table for its translation, so the number picks the entry and the loaded
 * language file decides the words. The two developer-field functions form a pair around a language
 * change: the first runs while the old messages are loaded, the second after the new ones are.
 */
#include "localization/InterfaceTexts.h"

#include "localization/MessageTable.h"
#include "localization/PluralForms.h"

namespace {

// Looked up each time it is used, so the placeholder the field shows and the one it is compared
// with are both this text as translated by the language loaded at that moment.
const QString DeveloperPlaceholder = QStringLiteral("Write here your name or nickname.");

// Translates by way of the built-in text: the number becomes its English default, which
// LookupMessage then matches against the table's translations.
QString L(const MessageTable &messages, int number)
{
    return messages.LookupMessage(MessageTable::DefaultText(number));
}

QString Font(const char *attributes, const QString &text)
{
    // Both markers are filled in one arg call, so a "%1" or "%2" inside a translated text stays as
    // written instead of being replaced a second time.
    return QStringLiteral("<FONT %1>%2</FONT>").arg(QLatin1String(attributes), text);
}

// The folder diagram of the help page, with this system's path separator; its leading blanks line the branches
// up in a fixed-width font.
const char *const FolderDiagram[] = {
    "Tips/Language1/Category1/Tip1.ext", "    |         |         :",
    "    |         :         /TipN.ext", "    |         |",
    "    :         /CategoryN/Tip1.ext", "    |                   :",
    "    |                   /TipN.ext", "    |",
    "    /LanguageN/Category1/Tip1.ext", "              |         :",
    "              :         /TipN.ext", "              |",
    "              /CategoryN/Tip1.ext", "                        :",
    "                        /TipN.ext",
};

struct ShortcutEntry
{
    const char *Key;
    int Message;
};

// Ctrl Y redoes, as the editor's menu says; the line it once claimed to delete goes with Shift Ctrl L, the
// editor component's own key.
const ShortcutEntry Shortcuts[] = {
    {"Ctrl F", 92}, {"Ctrl R", 93}, {"Ctrl Z", 94}, {"Shift Ctrl Z", 95}, {"Ctrl Y", 95}, {"Shift Ctrl L", 109},
    {"Ctrl S", 96}, {"Ctrl N", 97}, {"Ctrl A", 98}, {"Del", 99},          {"F2", 100},    {"F3", 101},
};

} // namespace

const std::array<CaptionSource, 21> ToolButtonCaptionSources = {{
    {"B_SearchTips", "SearchTips1"},
    {"B_NewLanguage", "NewLanguage1"},
    {"B_NewCategory", "NewCategory1"},
    {"B_NewTipsTricks", "NewTipsTricks1"},
    {"B_LoadTips", "LoadTips1"},
    {"B_RenameTips", "RenameTips1"},
    {"B_DeleteTips", "DeleteTips1"},
    {"B_Exit", "Exit1"},
    {"B_SaveChanges", "SaveChanges1"},
    {"B_SaveAsRTF", "SaveasRTF1"},
    {"B_SaveAsHTML", "SaveasHTML1"},
    {"B_FindText", "FindText1"},
    {"B_ReplaceText", "ReplaceText1"},
    {"B_UndoEdit", "Undo1"},
    {"B_RedoEdit", "Redo1"},
    {"B_Reload", "Reload1"},
    {"B_Cut", "MenuCut1"},
    {"B_Copy", "MenuCopy1"},
    {"B_Paste", "MenuPaste1"},
    {"B_DeleteSel", "MenuDeleteSel1"},
    {"B_SelAll", "MenuSelectAll1"},
}};

const std::array<CaptionSource, 6> EditorMenuCaptionSources = {{
    {"MenuSaveChanges1", "SaveChanges1"},
    {"MenuFind1", "FindText1"},
    {"MenuReplace1", "ReplaceText1"},
    {"MenuUndo1", "Undo1"},
    {"MenuRedo1", "Redo1"},
    {"MenuUndoAll1", "Reload1"},
}};

QString PaddedTabCaption(const QString &caption, int skinIndex)
{
    const int trailing = skinIndex >= 0 && skinIndex <= 2 ? 4 : 1;
    return QLatin1Char(' ') + caption + QString(trailing, QLatin1Char(' '));
}

QString MenuTabCaption()
{
    return QString(22, QLatin1Char(' '));
}

QStringList FirstHelpLines(const MessageTable &messages, const QString &programName)
{
    const auto question = [&](int number) { return Font(R"(color="#206040" size="8")", L(messages, number)); };
    // An answer is two table texts with the program name between them: answer(40, 41) joins entry
    // 40's text, programName and entry 41's text.
    const auto answer = [&](int before, int after) {
        return Font(R"(color="#604040" size="8")", L(messages, before) + programName + L(messages, after));
    };
    QStringList lines{
        Font(R"(color="#0080C0" size="10")", QStringLiteral("<B>%1<hr></B>").arg(L(messages, 88))),
        Font(R"(color="#804040" size="8")", QStringLiteral("<B>%1</B>").arg(L(messages, 38))),
        QString(),
        question(39),
        answer(40, 41),
        QString(),
        question(42),
        answer(43, 44),
        QString(),
        question(45),
        answer(46, 47),
        QString(),
        Font(R"(color="#804040" size="8")", L(messages, 49)),
        QString(),
    };
    for (const char *line : FolderDiagram)
        lines.append(Font(R"(face="Courier New" color="#000080" size="8")", QLatin1String(line)));
    lines.append(QString());
    // The tree follows changes made outside the program as they happen, no longer at the next start only.
    lines.append(
        Font(R"(bgcolor="#E56767" color="#FFFFFF" size="8")", QStringLiteral("<b>%1</b>").arg(L(messages, 230))));
    return lines;
}

QStringList SecondHelpLines(const MessageTable &messages)
{
    QStringList lines{Font(R"(color="#0080C0" size="10")", QStringLiteral("<B>%1<hr></B>").arg(L(messages, 91)))};
    for (const ShortcutEntry &entry : Shortcuts) {
        const QString key = QLatin1String(entry.Key);
        // Two entries close the bold part before the line break; the list has always shown them that way.
        const bool closeBoldFirst = key == QLatin1String("Shift Ctrl Z") || key == QLatin1String("Ctrl Y");
        // Both prefixes set the key in bold through %1 and open the description's FONT tag; they
        // differ only in whether the break falls inside the key's FONT tag or after it.
        const QString prefix =
            closeBoldFirst
                ? QStringLiteral(
                      R"(<FONT color="#804040" size="8"><B>%1</B><br></FONT><FONT color="#206040" size="8">)")
                : QStringLiteral(
                      R"(<FONT color="#804040" size="8"><B>%1</B></FONT><br><FONT color="#206040" size="8">)");
        // A blank line goes before every shortcut but the first: at the first entry the list holds
        // only the title (size 1), giving title, key, blank, key, and so on.
        if (lines.size() > 1)
            lines.append(QString());
        // The key is filled in before the translation is appended, so a "%" in a translated
        // description is never taken as a marker.
        lines.append(prefix.arg(key) + L(messages, entry.Message));
    }
    return lines;
}

QString StatusCountsText(const MessageTable &messages, int languageCount, int tipCount)
{
    return CountText(messages, QStringLiteral("%d Language|%d Languages"), {languageCount}) + QLatin1String(" - ") +
           CountText(messages, QStringLiteral("%d Tip|%d Tips"), {tipCount});
}

QString WelcomeCaption(const MessageTable &messages, const QString &applicationName, const QString &applicationTitle)
{
    QString welcome = messages.LookupMessage(QStringLiteral("Welcome to %s"));
    // Name and title go in by position rather than through arg, so markers inside them stay as
    // typed; only the first "%s" is replaced, and a translation without one shows no names.
    const qsizetype placeholder = welcome.indexOf(QLatin1String("%s"));
    if (placeholder >= 0)
        welcome.replace(placeholder, 2, applicationName + QStringLiteral(" - ") + applicationTitle);
    return QStringLiteral(R"(<P align="center"><B>)") + welcome + QStringLiteral("</B></P>");
}

QStringList WelcomeInfoLines(const MessageTable &messages, int panel)
{
    if (panel < 1 || panel > 3)
        return {};
    // Each panel owns three consecutive entries from 156: panel 2 gives 159 to 161, panel 3 gives
    // 162 to 164.
    const int first = 156 + 3 * (panel - 1);
    return {L(messages, first), L(messages, first + 1), L(messages, first + 2)};
}

QString DeveloperTextBeforeSwitch(const QString &text, const MessageTable &messages)
{
    // Must run while the old language is loaded; run after the switch, it would compare with the
    // new placeholder and keep the old one as if the user had typed it.
    return text == messages.LookupMessage(DeveloperPlaceholder) ? QString() : text;
}

QString DeveloperTextAfterSwitch(const QString &text, const MessageTable &messages)
{
    // Only an empty field gets the placeholder, so a name the user typed survives the switch.
    return text.isEmpty() ? messages.LookupMessage(DeveloperPlaceholder) : text;
}
