#include "localization/MessageTable.h"

#include <QFile>

namespace {

// The built-in texts, entry 1 first. Entries 102 to 108, 111 to 115 and 124 to 132 are texts of our own; 120
// and 133 to 138 are free for more. Language files address every entry by its number.
const char *const DefaultTexts[MessageTable::Count] = {
    /* 001 */ "ZOR",
    /* 002 */
    "This program is <b>TOTALLY FREE</b>. You can free distribute this programs to Your friends without any "
    "permission. For suggestions, feedbacks, bugs notify or translation in other language... You are welcome! Free "
    "contact me at:",
    /* 003 */
    "Dear friend, thank You for using this program... if You think that my work is useful for You, and want to support "
    "his future development, free donate through PayPal and become a user with highest priority for: bug resolution",
    /* 004 */
    ", enhancement request consideration and information for the newest releases of program (about one week before the "
    "web pubblication). Donate as much as you want.",
    /* 005 */ "Tip has been edited... save changes?",
    /* 006 */ "Languages",
    /* 007 */ "Tips",
    /* 008 */ "Categories",
    /* 009 */ "All Files",
    /* 010 */ "All Known Files",
    /* 011 */ "Select Tip File to Import...",
    /* 012 */ "Sorry...",
    /* 013 */ "Already exist?",
    /* 014 */ "File already exist.",
    /* 015 */ "Unknown error.",
    /* 016 */ "File in use, locked or don't exist.",
    /* 017 */ "Folder in use, locked or don't exist.",
    /* 018 */ "Folder must be EMPTY in order to be deleted.",
    /* 019 */ "Do You really want to delete this Tip and related File?",
    /* 020 */ "Do You really want to delete this Folder?",
    /* 021 */ "can't delete File!",
    /* 022 */ "can't delete Folder!",
    /* 023 */ "can't create File!",
    /* 024 */ "can't create Folder!",
    /* 025 */ "can't rename File!",
    /* 026 */ "can't rename Folder!",
    /* 027 */ "Select",
    /* 028 */ "folder:",
    /* 029 */ "Rename Language",
    /* 030 */ "Delete Language",
    /* 031 */ "Rename Category",
    /* 032 */ "Delete Category",
    /* 033 */ "Rename / Properties",
    /* 034 */ "Delete Tip",
    /* 035 */ "Rename",
    /* 036 */ "Delete",
    /* 037 */ "Remote Tips directory not found! Switch to Local Tips directory.",
    /* 038 */
    "The SNV can be totally used from GUI. But, if you want to manually organize the tips collection, follow this "
    "example:",
    /* 039 */ "How I can manually add new language (i.e. ASP)?",
    /* 040 */ "To add new language: simply put a folder named as language (\"ASP\", in this case) into \"",
    /* 041 */ ".Tips\" folder.",
    /* 042 */ "How I can add manually a category (i.e. \"Server Side\") to ASP language?",
    /* 043 */ "To add this new category: simply put a folder named \"Server Side\" into \"",
    /* 044 */ ".Tips/ASP\" folder.",
    /* 045 */ "How I can manually add tip (i.e. Printing routine) into \"Server Side\" category for ASP language?",
    /* 046 */
    "To add this new tip: simply put a file named \"printing routine.asp\", containing tip in plain text format, into "
    "\"",
    /* 047 */ ".Tips/ASP/Server Side\" folder.",
    /* 048 */ "NOTE: Manual changes to tree structure will be visualized at program restart.",
    /* 049 */ "Here are graphical rapresentation of folders structure for tips archive:",
    /* 050 */ "Warning",
    /* 051 */ "Error",
    /* 052 */ "Information",
    /* 053 */ "Confirm",
    /* 054 */ "CANCEL",
    /* 055 */ "YES",
    /* 056 */ "NO",
    /* 057 */ "OK",
    /* 058 */ "RENAME",
    /* 059 */ "Rename:",
    /* 060 */ "To:",
    /* 061 */ "Syntax:",
    /* 062 */ "Extension:",
    /* 063 */ "CREATE",
    /* 064 */ "CREATE NEW EMPTY TIP",
    /* 065 */ "Tip name:",
    /* 066 */ "CREATE NEW EMPTY CATEGORY",
    /* 067 */ "Name:",
    /* 068 */ "CREATE NEW EMPTY LANGUAGE",
    /* 069 */ "SEARCH",
    /* 070 */ "SEARCH FOR TIP",
    /* 071 */ "Search for:",
    /* 072 */ "Update available",
    /* 073 */ "No update available",
    /* 074 */ "<void1>",
    /* 075 */ "Translation",
    /* 076 */ "Write here your name or nickname.",
    /* 077 */ "Copy",
    /* 078 */ "Move",
    /* 079 */ "File already exist. Replace existing File?",
    /* 080 */ "Save as RTF...",
    /* 081 */ "Save as HTML...",
    /* 082 */ "RTF Files",
    /* 083 */ "HTML Files",
    /* 084 */ "ALL",
    /* 085 */ "All Tips Database",
    /* 086 */ "Text not found",
    /* 087 */ "Finished searching the document. The search item was not found.",
    /* 088 */ "Some notes about the manual managing of the Tips collection",
    /* 089 */ "Tip(s) found",
    /* 090 */ "Search stopped",
    /* 091 */ "Shortcut Keys",
    /* 092 */ "\"Find\" Text",
    /* 093 */ "\"Find and Replace\" text (edit mode only)",
    /* 094 */ "\"Undo\" (edit mode only)",
    /* 095 */ "\"Redo\" (edit mode only)",
    /* 096 */ "\"Save\" Tip",
    /* 097 */ "\"New\" Tip or Category",
    /* 098 */ "\"Add\" Tip from file",
    /* 099 */ "\"Delete\" Tip or Category",
    /* 100 */ "Rename Language, Category or Tip",
    /* 101 */ "\"Search\" Tips (names and contents)",
    /* 102 */ "Can't save: %s",
    /* 103 */ "This tip has been changed on disk since it was opened. Overwrite it with the text shown here?",
    /* 104 */ "Reached the end of the tip: the search went on from the beginning.",
    /* 105 */ "Reached the beginning of the tip: the search went on from the end.",
    /* 106 */ "Occurrences replaced: %d",
    /* 107 */ "Opened read-only: %s",
    /* 108 */
    "Saving would change bytes of this tip that were not edited: its encoding cannot be written back as it was read.",
    /* 109 */ "Delete line (edit mode only)",
    /* 110 */ "Standard:",
    /* 111 */ "Search tips: names and contents (F3)",
    /* 112 */ "Names only",
    /* 113 */ "Whole words",
    /* 114 */ "Regular expression",
    /* 115 */ "Only in the selected language or category",
    /* 116 */ "Unable to connect to ZOR server",
    /* 117 */ "Please, check Internet connection",
    /* 118 */ "Disable the updates check at startup",
    /* 119 */ "Download Standard Version",
    /* 120 */ "",
    /* 121 */ "See Version Changes",
    /* 122 */ "Please confirm:",
    /* 123 */ "Do not show next time",
    /* 124 */ "Bad regular expression: %s",
    /* 125 */ "%d tips - %d ms",
    /* 126 */ "Can't write the search log: %s",
    /* 127 */ "Empty the search field and go back to the tree",
    /* 128 */ "Search options",
    /* 129 */ "In a tip found: the next / previous hit of the search",
    /* 130 */ "Open the main menu",
    /* 131 */ "Open the menu of the tree or of the editor",
    /* 132 */ "Move between the tree and the editor",
    /* 133 */ "",
    /* 134 */ "",
    /* 135 */ "",
    /* 136 */ "",
    /* 137 */ "",
    /* 138 */ "",
    /* 139 */ "Please, select your language:",
    /* 140 */ "Show SNV",
    /* 141 */ "Donate...",
    /* 142 */ "What do you want to do?",
    /* 143 */ "Insert the file(s) contents at the current cursor position",
    /* 144 */ "Append the file(s) contents at the end of the current tip",
    /* 145 */ "Replace the current tip with the file(s) contents",
    /* 146 */ "- or -",
    /* 147 */ "Cancel the current operation",
    /* 148 */ "INSERT",
    /* 149 */ "APPEND",
    /* 150 */ "REPLACE",
    /* 151 */ "Can't open: %s",
    /* 152 */ "Bad file format or corrupted file",
    /* 153 */ "Can't copy %s",
    /* 154 */ "%s: select a  category...",
    /* 155 */ "Welcome to %s",
    /* 156 */ "Info1A",
    /* 157 */ "Info1B",
    /* 158 */ "Info1C",
    /* 159 */ "Info2A",
    /* 160 */ "Info2B",
    /* 161 */ "Info2C",
    /* 162 */ "Info3A",
    /* 163 */ "Info3B",
    /* 164 */ "Info3C",
    /* 165 */ "SNV Resizing: %d x %d",
    /* 166 */ "Path:",
    /* 167 */ "",
    /* 168 */ "",
    /* 169 */ "",
    /* 170 */ "",
};

} // namespace

MessageTable::MessageTable(QString logPath) : m_logPath(std::move(logPath)) {}

QString MessageTable::DefaultText(int number)
{
    if (number < 1 || number > Count)
        return {};
    return QString::fromUtf8(DefaultTexts[number - 1]);
}

QString MessageTable::Translation(int number) const
{
    if (number < 1 || number > Count)
        return {};
    return m_translations[number - 1];
}

void MessageTable::SetTranslation(int number, const QString &text)
{
    if (number >= 1 && number <= Count)
        m_translations[number - 1] = text;
}

QString MessageTable::LookupMessage(const QString &text) const
{
    if (!TranslationInForce())
        return text;
    for (int i = 0; i < Count; ++i) {
        if (!m_translations[i].isEmpty() && text == QLatin1String(DefaultTexts[i]))
            return m_translations[i];
    }
    if (!m_logPath.isEmpty()) {
        QFile log(m_logPath);
        if (log.open(QIODevice::WriteOnly | QIODevice::Append))
            log.write(text.toUtf8() + '\n');
    }
    return text;
}
