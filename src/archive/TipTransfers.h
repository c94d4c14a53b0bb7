#pragma once

#include "archive/ArchiveCommands.h"

#include <QString>
#include <QStringList>

class MessageTable;
class Prompts;

// What the tree does with a drag over an entry.
enum class TipDragAnswer
{
    Refuse,  // not here
    Accept,  // a tip over a category other than its own
    EndDrag, // a language or a category is being dragged: end the drag at once, without a drop
};

/// Only a tip (level 2) can be dragged, and only onto a category (level 1) that does not hold it. A target
/// level of -1 is empty space.
TipDragAnswer AnswerTipDrag(int draggedLevel, const QString &draggedPath, int targetLevel, const QString &targetPath);

// A copy or move waiting for the drop menu's choice.
struct PendingCopyMove
{
    QString Source; // the dragged tip's file
    QString Target; // the target category's folder + the tip's file name

    bool IsPending() const { return !Source.isEmpty() || !Target.isEmpty(); }
};

PendingCopyMove PlanTipDrop(const QString &tipPath, const QString &categoryPath);

// The drop menu's captions; Move is shown only while a copy or move is pending.
struct DropMenuCaptions
{
    QString Copy; // "Copy Sort.pas" while pending, else "Copy" (the picture goes to the clipboard)
    QString Move;
    QString Cancel;
    bool ShowMove = false;
};

DropMenuCaptions MakeDropMenuCaptions(const MessageTable &messages, const PendingCopyMove &pending);

// The choice offered when files are dropped on the editor; the values are the dialog's answers.
enum class EditorDropChoice
{
    Insert = 100,
    Append = 101,
    Replace = 102,
    Cancel = 103,
};

// Files dropped on the editor, read: what to put into the open tip. The file itself is not written.
struct EditorDrop
{
    EditorDropChoice Choice = EditorDropChoice::Cancel;
    QStringList Lines; // every file's lines in drop order; with Append and Replace an unreadable file adds ""
};

/// The text to put into the editor for a drop. Insert: at the caret, every line followed by `lineBreak`.
/// Append and Replace: at the end of `currentText` (for Replace, empty the editor first and pass ""), the
/// lines after the last line.
QString EditorDropInsertion(const EditorDrop &drop, const QString &currentText, const QString &lineBreak);

// Copying and moving tips between categories, and files dropped from the desktop on the tree or the editor.
class TipTransfers final
{
public:
    TipTransfers(Prompts &prompts, const MessageTable &messages);

    /// Copies (or moves) a tip to `target`, asking before it replaces a tip of that name, which is replaced
    /// in one step. A move deletes the source only after a good copy; a failed delete is reported, and both
    /// files stay. Nothing happens when source and target are the same file.
    ArchiveResult CopyOrMoveTip(const QString &source, const QString &target, bool move);

    /// Files dropped on the tree or the window: copied into the selected category, or for a selected
    /// language into a category picked in the folder browser; never overwriting a tip. Each failure has its
    /// own error box; the last dropped name is selected afterwards.
    ArchiveResult DropFilesOnArchive(const QStringList &paths, const ArchiveOptions &options,
                                     const ArchiveSelection &selection);

    /// Files dropped on the editor: asks INSERT, APPEND, REPLACE or CANCEL and reads the files, reporting
    /// each unreadable one.
    EditorDrop DropFilesOnEditor(const QStringList &paths, const ArchiveOptions &options);

private:
    QString PickCategory(const ArchiveOptions &options, const QString &languageFolder);

    Prompts &m_prompts;
    const MessageTable &m_messages;
};
