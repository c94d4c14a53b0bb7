#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class MessageTable;

/// The window name that main-window lines must hold.
inline constexpr QLatin1String MainWindowName("MainForm");

// What a line of a language file is, decided on the line without its outer blanks and control characters.
enum class LanguageLineKind
{
    Ignored,   // empty, or neither a message nor holding "="
    Comment,   // begins with "//" or ";"
    Message,   // begins with "msg["
    Component, // holds "=": window.component.property=value
};

// One "msg[NNN]=text" line.
struct MessageLine
{
    int Number = 0; // as written; only 1 to 300 address the table
    QString Text;   // unquoted
};

// One component line cut into its parts.
struct ComponentLine
{
    QString Window;
    QStringList Path; // the components below the window, outermost first; empty for the window itself
    QString Property; // "caption", "hint", "text" or an item number of a combo box
    QString Value;
};

/// Decodes a language file and splits it into lines at CR LF, LF or CR. A UTF-16 byte-order mark (either
/// byte order) decides the encoding; otherwise valid UTF-8 is UTF-8 (its mark dropped); otherwise the code
/// page of the file's character-set line. The text ends at the first zero character.
QStringList DecodeLanguageText(const QByteArray &bytes);

/// Reads and decodes a language file. Returns false, leaving `lines` untouched, when it cannot be read.
bool LoadLanguageLines(const QString &path, QStringList &lines);

/// The code page of a language file's font character set number: 204 gives "windows-1251", 128 "Shift_JIS",
/// and every number without a table entry "windows-1252".
QByteArray CodePageForCharset(int charset);

/// The code page a character set names as its own: as CodePageForCharset for the sets of its table; empty for
/// 0 (ANSI) and 1 (the system's default), which leave it to the system, and for every set without an entry.
QByteArray CodePageNamedByCharset(int charset);

/// A run of ASCII digits and nothing else (no sign, no blanks) of at most nine digits.
std::optional<int> DecimalNumber(const QString &text);

/// Removes blanks and control characters from both ends, as the line classification does.
QString TrimBlanks(const QString &text);

LanguageLineKind ClassifyLanguageLine(const QString &line);

/// For a line whose first 24 characters are "MainForm.ChrSet.caption=": the number in the three characters
/// that follow, trimmed, or 1 when they are not a number from 0 to 255. Nothing for any other line.
std::optional<int> CharsetOfLine(const QString &line);

/// The character set of the last character-set line, if any.
std::optional<int> LanguageCharset(const QStringList &lines);

/// Strips one pair of outer quotes: a text longer than one character that begins and ends with a double
/// quote or an apostrophe (the two need not match). `"a"` gives `a`; `"` stays `"`.
QString UnquoteMessageText(const QString &text);

/// The number is read from the three characters after the first "["; the text is everything after the
/// first "=", unquoted and not trimmed. Nothing when those characters are not a decimal number or the line
/// has no "=". Numbers come back as written, also outside the table.
std::optional<MessageLine> ParseMessageLine(const QString &line);

/// Stores the text of every message line in `messages`, in file order; numbers outside 1 to 300 address
/// nothing.
void ApplyMessageLines(const QStringList &lines, MessageTable &messages);

/// Reads the language file `path` and stores its message lines in `messages`, before any window is made with
/// texts looked up in it. False, changing nothing, when the file cannot be read.
bool LoadLanguageMessages(const QString &path, MessageTable &messages);

/// Cuts a main-window line without trimming anything: every "." before the first "=" ends a segment, the
/// first "=" ends the property. "MainForm.Panel.L_Lang.caption=a.b=c" gives window "MainForm", path
/// {"Panel", "L_Lang"}, property "caption" and value "a.b=c". Nothing without a "." before the first "=".
std::optional<ComponentLine> ParseMainWindowLine(const QString &line);

/// Cuts a line of another window: window before the first ".", component up to the second ".", property up
/// to the next "=", each trimmed and lower-cased; the value loses its first "=" and is then trimmed.
/// "AboutForm.L_Name.caption = a=b" gives "aboutform", {"l_name"}, "caption" and "ab". Nothing when the
/// line does not begin with `windowName` (case-sensitive) or lacks the second "." or the "=" after it.
std::optional<ComponentLine> ParseWindowLine(const QString &line, const QString &windowName);

/// The main window's component lines in file order: component lines holding "MainForm" anywhere.
QList<ComponentLine> MainWindowComponentLines(const QStringList &lines);

/// Another window's component lines in file order: component lines beginning with `windowName`.
QList<ComponentLine> WindowComponentLines(const QStringList &lines, const QString &windowName);
