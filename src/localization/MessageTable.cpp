/*
 * Holds the program's built-in interface texts, numbered from 1, together with the translations a
 * language file gives them, and answers lookups by built-in text. A language file stores its texts
 * through SetTranslation; callers then pass LookupMessage an English built-in text, either
 * directly or by way of DefaultText of a number. A lookup that finds no translation while one is
 * in force returns the English text and, given a log path, records it once in a file of missing
 * translations. The built-in table is constant; only the translations and the lock-guarded log
 * state behind a shared pointer change.
 */
#include "localization/MessageTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace {

// Caps how much of an earlier log is read back: 1 << 20 is 1,048,576 bytes.
constexpr qint64 MaxLogBytesRead = 1 << 20;

// The built-in texts, entry 1 first. Entries 102 to 108, 111 to 115, 124 to 132 and 171 to 300 are texts of
// our own; the empty ones are free for more. Language files address every entry by its number.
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
    /* 132 */ "Move between the tree and the editor or the list of a category's tips",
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
    /* 171 */ "Word wrap",
    /* 172 */ "Ln %d, Col %d",
    /* 173 */ "Sel %d",
    /* 174 */ "UTF-8 with BOM",
    /* 175 */ "Modified",
    /* 176 */ "Read-only",
    /* 177 */ "Duplicate the line or the selection",
    /* 178 */ "Comment or uncomment the lines",
    /* 179 */ "Indent / unindent the selected lines",
    /* 180 */ "Zoom in / out / back to normal (also Ctrl and the mouse wheel)",
    /* 181 */ "It goes to the trash, from where the file manager can restore it.",
    /* 182 */ "This drive has no trash: the deletion is permanent and cannot be undone.",
    /* 183 */ "It goes to the trash with everything it holds (files: %d).",
    /* 184 */ "Name",
    /* 185 */ "Size",
    /* 186 */ "Modified",
    /* 187 */ "Tips of the selected category",
    /* 188 */ "",
    /* 189 */ "HTML Files",
    /* 190 */ "Copy as Rich Text",
    /* 191 */ "Line numbers",
    /* 192 */ "",
    /* 193 */ "",
    /* 194 */ "",
    /* 195 */ "",
    /* 196 */ "",
    /* 197 */ "The hot key %s is held by another program. Choose another key.",
    /* 198 */
    "This desktop does not let programs set a global key. Bind the command SNV --show to a key in your desktop's "
    "keyboard settings instead.",
    /* 199 */ "The hot key needs a letter or digit and at least one of Ctrl, Alt, Shift or Super.",
    /* 200 */ "The desktop refused the hot key %s.",
    /* 201 */ "Waiting for the desktop to confirm the hot key %s...",
    /* 202 */ "",
    /* 203 */ "",
    /* 204 */ "",
    /* 205 */ "",
    /* 206 */ "",
    /* 207 */ "",
    /* 208 */ "",
    /* 209 */ "",
    /* 210 */ "",
    /* 211 */ "",
    /* 212 */ "",
    /* 213 */ "",
    /* 214 */ "",
    /* 215 */ "This tip was changed by another program:",
    /* 216 */ "Reload",
    /* 217 */ "Keep mine",
    /* 218 */ "Compare",
    /* 219 */ "This tip was deleted or renamed by another program. Its text is kept here:",
    /* 220 */ "Save it again",
    /* 221 */ "The tips folder is not available: %s",
    /* 222 */ "The folder does not respond.",
    /* 223 */ "can't find this entry!",
    /* 224 */ "Another program deleted, renamed or moved it. The tree now shows the archive as it is.",
    /* 225 */ "Compare: %s",
    /* 226 */ "On disk",
    /* 227 */ "In the editor",
    /* 228 */ "Close",
    /* 229 */ "The tips folder is not available.",
    /* 230 */
    "NOTE: Changes made to the folders with the file manager or by other programs show in the tree within moments.",
    /* 231 */ "",
    /* 232 */ "",
    /* 233 */ "Keep a history of the archive (Git)",
    /* 234 */ "Sync with (URL or folder):",
    /* 235 */ "Tip History...",
    /* 236 */ "Sync Archive",
    /* 237 */ "History not recorded: %s",
    /* 238 */ "Syncing the archive... %d of %d objects",
    /* 239 */ "The archive is synced.",
    /* 240 */ "Sync failed: %s",
    /* 241 */ "Both machines changed this tip. The other machine's version is now the tip; yours is kept beside it as:",
    /* 242 */ "Restore this version",
    /* 243 */ "Tip History",
    /* 244 */ "Date",
    /* 245 */ "Author",
    /* 246 */ "Change",
    /* 247 */ "This tip has no recorded versions yet.",
    /* 248 */ "Enter the address to sync with on the setup page and switch on the history of the archive.",
    /* 249 */ "Cancel",
    /* 250 */ "Version shown",
    /* 251 */ "Current text",
    /* 252 */ "Sync cancelled.",
    /* 253 */ "",
    /* 254 */ "",
    /* 255 */ "",
    /* 256 */ "",
    /* 257 */ "",
    /* 258 */ "",
    /* 259 */ "",
    /* 260 */ "en",
    /* 261 */ "%d Language|%d Languages",
    /* 262 */ "%d Tip|%d Tips",
    /* 263 */ "%d tip - %d ms|%d tips - %d ms",
    /* 264 */ "No tips found",
    /* 265 */ "Searching...",
    /* 266 */ "",
    /* 267 */ "",
    /* 268 */ "",
    /* 269 */ "",
    /* 270 */ "The history is off: the Git library cannot be loaded (%s).",
    /* 271 */ "No update source is configured",
    /* 272 */
    "No server to ask for a newer version is set (MakerHost in the group Update of the settings file), so this copy "
    "cannot look for updates.",
    /* 273 */ "",
    /* 274 */ "",
    /* 275 */ "",
    /* 276 */ "",
    /* 277 */ "",
    /* 278 */ "",
    /* 279 */ "",
    /* 280 */ "Code page of tips that are not &Unicode:",
    /* 281 */ "Automatic (%s)",
    /* 282 */ "",
    /* 283 */ "",
    /* 284 */ "",
    /* 285 */ "",
    /* 286 */ "",
    /* 287 */ "",
    /* 288 */ "",
    /* 289 */ "",
    /* 290 */
    "The folder to sync with does not exist: %s. Correct the address on the setup page, or make an empty shared "
    "repository there (git init --bare).",
    /* 291 */
    "The folder to sync with holds no Git repository: %s. Enter the folder of a shared repository (made with git init "
    "--bare) on the setup page.",
    /* 292 */
    "Cannot sync with %s: enter a folder, an https:// or ssh:// address, or user@host:path on the setup page.",
    /* 293 */
    "The server asks for a login: sync again and enter your user name and password or access token, or set up an SSH "
    "key or a Git credential helper.",
    /* 294 */
    "The server refused the login (%s). Check the user name and the password or access token, then sync again.",
    /* 295 */
    "The server cannot be reached (%s). Check the address on the setup page and the network connection, then sync "
    "again.",
    /* 296 */ "The remote refused the changes (%s). Sync again to take in its changes first.",
    /* 297 */
    "The archive's repository is on no branch (a detached HEAD), so nothing is recorded or synced. Check out a branch "
    "in the archive folder (git switch main).",
    /* 298 */
    "%s is larger than %d MB, the most the history keeps. Move it out of the archive, or raise MaxFileMegabytes in the "
    "group History of the settings file.",
    /* 299 */ "User name for %s:",
    /* 300 */ "Password or access token:",
    /* 301 */ "",
    /* 302 */ "",
    /* 303 */ "",
    /* 304 */ "",
    /* 305 */ "",
    /* 306 */ "",
    /* 307 */ "",
    /* 308 */ "",
    /* 309 */ "",
    /* 310 */
    "This entry is a link that leads outside the archive: the program does not change what lies there.",
    /* 311 */ "",
    /* 312 */ "",
    /* 313 */ "",
    /* 314 */ "",
    /* 315 */ "",
    /* 316 */ "",
    /* 317 */ "",
    /* 318 */ "",
    /* 319 */ "",
    /* 320 */ "",
    /* 321 */ "",
    /* 322 */ "",
    /* 323 */ "",
    /* 324 */ "",
    /* 325 */ "",
    /* 326 */ "",
    /* 327 */ "",
    /* 328 */ "",
    /* 329 */ "",
    /* 330 */ "",
};

} // namespace

// What the log of missing translations holds: read once, at the first missing text.
struct MessageTable::MissingLog
{
    // Held for the whole of LogMissing, file reading and writing included, so two threads cannot
    // both find the same text new and write it twice.
    QMutex Lock;
    // The texts already in the log or written during this run, compared exactly, case included.
    QSet<QString> Logged;
    // Set at the first missing text whether or not the earlier log could be read, so the file is
    // read back at most once per log state.
    bool Read = false;
};

// An empty log path turns the logging of missing texts off; the log state starts empty and unread
// and sits behind a shared pointer, so the const LogMissing can change it.
MessageTable::MessageTable(QString logPath) : m_logPath(std::move(logPath)), m_missing(std::make_shared<MissingLog>())
{
}

// Gives the built-in text of an entry; callers hand it to LookupMessage to get the translation of
// a numbered entry.
QString MessageTable::DefaultText(int number)
{
    // Numbers are 1-based: 1 is the first entry and Count the last; 0, negative numbers and
    // numbers past Count give an empty QString.
    if (number < 1 || number > Count)
        return {};
    // The built-in texts are decoded as UTF-8, and each call builds a new QString.
    return QString::fromUtf8(DefaultTexts[number - 1]);
}

// The text a language file set for the entry, with no fallback to the built-in text.
QString MessageTable::Translation(int number) const
{
    if (number < 1 || number > Count)
        return {};
    return m_translations[number - 1];
}

// Overwrites any earlier translation of the same entry, so the last call wins.
void MessageTable::SetTranslation(int number, const QString &text)
{
    // Numbers outside 1 to Count are dropped without a word; ApplyMessageLines has already logged
    // such lines.
    if (number >= 1 && number <= Count)
        m_translations[number - 1] = text;
}

bool MessageTable::HasEntry(const QString &text)
{
    // Asks only whether the text is one of the built-in texts, whatever language is loaded, by
    // comparing it with every entry.
    return std::any_of(std::begin(DefaultTexts), std::end(DefaultTexts),
                       [&text](const char *entry) { return text == QLatin1String(entry); });
}

QString MessageTable::LookupMessage(const QString &text) const
{
    // Without a translation in force, as TranslationInForce decides, every text comes back
    // unchanged and nothing is logged.
    if (!TranslationInForce())
        return text;
    // A linear pass over the whole table, matched by built-in text and not by number; when two
    // entries share a text, as "Modified" does at 175 and 186, the first of them with a
    // translation answers for both.
    for (int i = 0; i < Count; ++i) {
        // The emptiness test comes first, so an untranslated entry is passed over and a later
        // entry with the same built-in text can still answer.
        if (!m_translations[i].isEmpty() && text == QLatin1String(DefaultTexts[i]))
            return m_translations[i];
    }
    // Reached both for texts not in the table at all and for entries without a translation; either
    // way the English text is returned.
    if (!m_logPath.isEmpty())
        LogMissing(text);
    return text;
}

// Appends each missing text to the log file once across runs: the first call loads the texts
// already logged, and each later call checks and extends that set.
void MessageTable::LogMissing(const QString &text) const
{
    // A translator wants each missing text once, not once for every time the program shows it.
    const QMutexLocker locker(&m_missing->Lock);
    if (!m_missing->Read) {
        // Marked before the file is opened, so a missing or unreadable log is not tried again; the
        // set then holds only this run's texts.
        m_missing->Read = true;
        // A log that does not exist yet, or cannot be opened, leaves the set empty without any
        // report.
        QFile earlier(m_logPath);
        if (earlier.open(QIODevice::ReadOnly)) {
            // A log grown huge by older versions is read only this far; a text past it may come again.
            for (QByteArray line : earlier.read(MaxLogBytesRead).split('\n')) {
                // Without this, a line ended with CR LF would keep its CR and never equal a
                // looked-up text.
                if (line.endsWith('\r'))
                    line.chop(1);
                // Decoded as UTF-8 to match the way texts are written below, so a text with
                // non-ASCII characters is recognised on the next run.
                m_missing->Logged.insert(QString::fromUtf8(line));
            }
        }
    }
    // Also keeps a text from being written twice in one run, once it was found in the earlier log
    // or written.
    if (m_missing->Logged.contains(text))
        return;
    // Recorded before the write is tried, so a log that cannot be opened is not tried again for
    // this text during the run.
    m_missing->Logged.insert(text);
    // On a first start the data folder may not be there yet when the window's first texts are looked up.
    QDir().mkpath(QFileInfo(m_logPath).absolutePath());
    // Each call opens the file for appending and closes it when log leaves scope, so earlier
    // entries stay in place.
    QFile log(m_logPath);
    // One UTF-8 line per text, ended with a bare LF.
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(text.toUtf8() + '\n');
}
