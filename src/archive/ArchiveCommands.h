#pragma once

#include "archive/TipTemplates.h"
#include "archive/TipText.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

class MessageTable;
class Prompts;
class Trash;

// The settings and folders a command reads, taken from the main window when the command starts.
struct ArchiveOptions
{
    QString TipsFolder;      // ArchivePaths::TipsFolder, ending with "/"
    QString TemplatesFolder; // ArchivePaths::TemplatesFolder, ending with "/"
    // The local archive's templates folder (LocalTemplatesFolder), where the program installs its templates: New
    // Tip takes its template from there when TemplatesFolder (a remote one) has none. Empty: no such fallback.
    QString LocalTemplatesFolder;
    QString Dot;            // the dot substitute as the setup page shows it now (may be empty)
    QString Developer;      // the developer name as the setup page shows it now
    QString ProgramVersion; // "%PGVER%": GetVersionText(0)
    QString LastDir;        // where the import dialog opens
    QByteArray LegacyCodePage = DefaultLegacyCodePage;
    QLocale Locale; // date and time formats of the placeholders
    QDateTime Now;  // the moment of the placeholders; invalid: the current time
};

// The tree selection a command acts on: the main window's SelectedLevel, TipFolder and OpenTipPath.
struct ArchiveSelection
{
    int Level = -1;      // 0 language, 1 category, 2 tip, -1 nothing
    QString TipFolder;   // the selected folder, or the folder of the selected tip, ending with "/"
    QString OpenTipPath; // the selected tip's file
};

// What the main window does after a command, in this order. A default result means: nothing changed.
struct ArchiveResult
{
    std::optional<QString> LastDir;     // store as the LastDir setting
    std::optional<QString> TipFolder;   // set before the rebuild (a renamed folder)
    std::optional<QString> OpenTipPath; // set before the rebuild (a renamed tip), so pending edits are saved there
    bool HideEditor = false;            // the open tip's file is gone
    std::optional<QString> RepaintPath; // RepaintTree with this path (nothing is selected when it is gone)
    std::optional<PlaceholderFill> Placeholders; // once the new tip is open: apply, place the caret, focus
};

/// The folders whose listing a command may have changed when it acted on `selection` and ended in `result`: the
/// folder holding the entry it acted on and the folder holding each entry the result names. Those are the only
/// folders the tree must read again (RescanTipsFolders); empty when the command changed nothing.
QStringList ListingsChangedBy(const ArchiveSelection &selection, const ArchiveResult &result);

/// The error box with two looked-up parts joined by "\r\r": what failed, and why.
void ShowArchiveError(Prompts &prompts, const MessageTable &messages, const QString &what, const QString &why);

/// The second part of an error text for a failed copy: the system's `reason` ("File too large") as text of the
/// error box's rich text, or the translation of "Unknown error." when the system gave none.
QString CopyFailureReason(const MessageTable &messages, const QString &reason);

/// The import dialog's filters in their order, as "Description (patterns)" entries; the patterns come in
/// upper and lower case, since file names on Linux are matched with regard to case. The window should hide
/// the pattern part (QFileDialog::HideNameFilterDetails): the descriptions carry their own.
QStringList ImportFileFilters(const MessageTable &messages);

// The commands that create, import, rename and delete archive entries. They ask through the prompts
// interface, change the folders and say what the window must do next; they never touch a widget.
class ArchiveCommands final
{
public:
    /// Without a `trash`, deleting is for good (and only of empty folders).
    ArchiveCommands(Prompts &prompts, const MessageTable &messages, const Trash *trash = nullptr);

    /// New Language: a folder in the tips folder, named through the name dialog.
    ArchiveResult NewLanguage(const ArchiveOptions &options);
    /// New Category: a folder in the language of the selected entry (levels 0 to 2).
    ArchiveResult NewCategory(const ArchiveOptions &options, const ArchiveSelection &selection);
    /// New Tip: a copy of the template of its type in the selected category (levels 1 and 2); a text tip
    /// comes with the placeholder edits for the editor. The template is FindTemplate's in TemplatesFolder, or,
    /// when that folder holds neither, in LocalTemplatesFolder.
    ArchiveResult NewTip(const ArchiveOptions &options, const ArchiveSelection &selection);
    /// Add Tip From File: a byte-for-byte copy of a picked file into the selected category (levels 1, 2).
    ArchiveResult ImportTip(const ArchiveOptions &options, const ArchiveSelection &selection);
    /// Rename the selected language, category or tip; an image tip keeps its extension.
    ArchiveResult Rename(const ArchiveOptions &options, const ArchiveSelection &selection);
    /// Delete the selected tip, language or category after a question that names it. Where its file system
    /// has a trash, the entry goes there, a folder with all it holds; else it is deleted for good, a folder
    /// only when it is empty, and the question says so.
    ArchiveResult Delete(const ArchiveSelection &selection);

    /// The extension New Tip proposes for `folder`: that of the first visible file that has one, in
    /// name order, with its case as stored; "TXT" when there is none.
    static QString ProposedExtension(const QString &folder);

private:
    ArchiveResult CreateFolder(const QString &path);
    ArchiveResult RenameFolder(const ArchiveOptions &options, const ArchiveSelection &selection);
    ArchiveResult RenameTip(const ArchiveOptions &options, const ArchiveSelection &selection);
    void Fail(const char *what, const char *why);
    /// Shows the error `what` and returns true when a path leads out of the archive through a link.
    bool RefusedOutside(const char *what, std::initializer_list<QString> paths);
    void FailToCopy(const QString &reason);
    QString DeleteQuestion(const ArchiveSelection &selection, bool toTrash) const;
    bool DeleteEntry(const ArchiveSelection &selection, bool toTrash);

    Prompts &m_prompts;
    const MessageTable &m_messages;
    const Trash *m_trash = nullptr;
};
