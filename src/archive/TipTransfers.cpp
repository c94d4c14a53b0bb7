/*
 * Carries tips and outside files into the archive and the editor. Free functions decide the parts
 * that need no dialog: whether a dragged tip may drop onto an entry, the planned target, the
 * captions of the copy-or-move menu and the text a file drop inserts into the editor. TipTransfers
 * performs the transfers, sending every question and error through Prompts with texts from
 * MessageTable. It copies or moves a tip, copies dropped files into a category (asking for one
 * when a language is selected) and reads dropped files as lines for the editor.
 */
#include "archive/TipTransfers.h"

#include "archive/ArchiveBounds.h"
#include "archive/ArchiveLog.h"
#include "archive/EntryNames.h"
#include "archive/FileNames.h"
#include "archive/FileOperations.h"
#include "controls/AppIdentity.h"
#include "dialogs/NameDialogRules.h"
#include "dialogs/Prompts.h"
#include "localization/MessageTable.h"

namespace {

// A file name inside the error box's rich text: "a<!--b.txt" must not hide the rest, nor a name make a link.
QString RichTextName(const QString &name)
{
    return VisibleFileName(name).toHtmlEscaped();
}

// A file name as a menu entry's text, where "&" would mark a mnemonic.
QString MenuTextName(const QString &name)
{
    // Each ampersand is doubled after VisibleFileName, so "R&D" turns into "R&&D".
    return VisibleFileName(name).replace(u'&', QLatin1String("&&"));
}

QString WithSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

TipDragAnswer AnswerTipDrag(int draggedLevel, const QString &draggedPath, int targetLevel, const QString &targetPath)
{
    // An entry at level 0 or 1 ends the drag at once. Only a level-2 entry may be dropped, and
    // only on a level-1 entry other than the folder it already lies in, which would copy it onto
    // itself.
    if (draggedLevel == 0 || draggedLevel == 1)
        return TipDragAnswer::EndDrag;
    if (draggedLevel != 2 || targetLevel != 1 || targetPath == PathFolder(draggedPath))
        return TipDragAnswer::Refuse;
    return TipDragAnswer::Accept;
}

PendingCopyMove PlanTipDrop(const QString &tipPath, const QString &categoryPath)
{
    // The target keeps the tip's file name inside the category; `categoryPath` must already end
    // with a slash, since none is added here.
    return {tipPath, categoryPath + PathFileName(tipPath)};
}

DropMenuCaptions MakeDropMenuCaptions(const MessageTable &messages, const PendingCopyMove &pending)
{
    DropMenuCaptions captions;
    captions.Copy = messages.LookupMessage(QStringLiteral("Copy"));
    captions.Cancel = messages.LookupMessage(QStringLiteral("CANCEL"));
    // Without a pending transfer only the bare Copy and Cancel captions are filled, and Move stays
    // hidden.
    if (pending.IsPending()) {
        const QString fileName = MenuTextName(PathFileName(pending.Source));
        captions.Copy += u' ' + fileName;
        captions.Move = messages.LookupMessage(QStringLiteral("Move")) + u' ' + fileName;
        captions.ShowMove = true;
    }
    return captions;
}

QString EditorDropInsertion(const EditorDrop &drop, const QString &currentText, const QString &lineBreak)
{
    if (drop.Choice == EditorDropChoice::Cancel || drop.Lines.isEmpty())
        return {};
    // An insertion ends with a line break so that the text after the cursor starts on its own
    // line.
    if (drop.Choice == EditorDropChoice::Insert)
        return drop.Lines.join(lineBreak) + lineBreak;
    // The lines go after the last line: a text that ends with a line break already has its last line ended.
    const bool lastLineEnded = currentText.isEmpty() || currentText.endsWith(u'\n') || currentText.endsWith(u'\r');
    // Every choice other than Cancel and Insert comes here. Example: with current text "abc",
    // lines "x" and "y" and a break of "\r\n", the result is "\r\nx\r\ny"; with "abc\n" it is
    // "x\r\ny".
    return (lastLineEnded ? QString() : lineBreak) + drop.Lines.join(lineBreak);
}

TipTransfers::TipTransfers(Prompts &prompts, const MessageTable &messages) : m_prompts(prompts), m_messages(messages) {}

ArchiveResult TipTransfers::CopyOrMoveTip(const QString &source, const QString &target, bool move)
{
    const QString folder = PathFolder(target);
    const QString existing = ExistingEntryName(folder, PathFileName(target));
    // A tip that differs only in letter case is the same tip once the archive is on Windows: replace that one.
    const QString destination = existing.isEmpty() ? target : folder + existing;
    // Copying a tip onto itself, by path or by SameEntry, does nothing and asks nothing.
    if (source == destination || SameEntry(source, destination))
        return {};
    // A move takes the source away: a link that leads out of the archive is not moved, and no copy is left.
    if (move && LeadsOutsideArchive(source)) {
        ShowArchiveError(m_prompts, m_messages, QStringLiteral("can't delete File!"), OutsideArchiveReason());
        return {};
    }
    // Only a name that already exists, in any letter case, is asked about; declining leaves both
    // files as they were.
    if (!existing.isEmpty() &&
        !AskWarningQuestion(m_prompts, m_messages,
                            m_messages.LookupMessage(QStringLiteral("File already exist. Replace existing File?"))))
        return {};

    QString reason;
    // The copy is made before the source is removed, so a failed copy loses nothing; overwriting
    // is allowed only for the name the user just agreed to replace.
    if (CopyFileByName(source, destination, !existing.isEmpty(), &reason) != CopyOutcome::Copied) {
        ShowErrorMessage(m_prompts, m_messages,
                         m_messages.LookupMessage(QStringLiteral("can't create File!")) + QStringLiteral("\r\r") +
                             CopyFailureReason(m_messages, reason));
        return {};
    }
    // A source that cannot be removed leaves two copies; the result still repaints the
    // destination, since the copy exists.
    if (move && !RemoveFile(source)) {
        qCWarning(lcArchive) << "moved tip copied, but its source stays:" << source;
        ShowArchiveError(m_prompts, m_messages, QStringLiteral("can't delete File!"),
                         QStringLiteral("File in use, locked or don't exist."));
    }
    ArchiveResult result;
    result.RepaintPath = destination;
    return result;
}

QString TipTransfers::PickCategory(const ArchiveOptions &options, const QString &languageFolder)
{
    QString language = languageFolder;
    // Only the title uses this shortened name: the tips-folder prefix (matched with regard to
    // case) and the trailing slash are cut, so "<tips>English/" shows as "English".
    if (language.startsWith(options.TipsFolder))
        language = language.mid(options.TipsFolder.size());
    if (language.endsWith(u'/'))
        language.chop(1);
    FolderPickRequest request;
    request.Title = m_messages.LookupMessage(QStringLiteral("%s: select a  category..."))
                        .replace(QLatin1String("%s"), VisibleFileName(language));
    request.StartFolder = languageFolder;
    // Repeats until the user cancels, which returns an empty path, or picks a folder whose parent
    // is the language folder, compared without regard to case.
    for (;;) {
        const QString chosen = m_prompts.PickFolder(request);
        if (chosen.isEmpty())
            return {};
        const QString folder = WithSlash(chosen);
        // The language itself, or a folder that is not one of its categories, brings the browser back.
        if (folder.compare(languageFolder, Qt::CaseInsensitive) != 0 &&
            ParentFolder(folder).compare(languageFolder, Qt::CaseInsensitive) == 0)
            return folder;
    }
}

ArchiveResult TipTransfers::DropFilesOnArchive(const QStringList &paths, const ArchiveOptions &options,
                                               const ArchiveSelection &selection)
{
    QString target;
    // A selection at level 1 or 2 copies into its folder, and level 0 asks for a category; any
    // other level leaves the target empty, so nothing is copied.
    if (selection.Level == 1 || selection.Level == 2)
        target = selection.TipFolder;
    else if (selection.Level == 0)
        target = PickCategory(options, selection.TipFolder);
    if (target.isEmpty() || paths.isEmpty())
        return {};

    QString lastName;
    for (const QString &path : paths) {
        const QString source = TrimControlCharacters(path);
        // A trailing slash is dropped so that a dropped folder still yields its name; an empty
        // name is reported instead of copied.
        lastName = PathFileName(source.endsWith(u'/') ? source.chopped(1) : source);
        QString reason;
        const CopyOutcome outcome = lastName.isEmpty() ? CopyOutcome::SourceUnusable
                                                       : CopyFileByName(source, target + lastName, false, &reason);
        // Each file is copied without overwriting; a failure is reported, and the remaining files
        // are still tried.
        if (outcome == CopyOutcome::Copied)
            continue;
        // An existing name, a folder and an unreadable file are all reported as an existing file.
        const QString what = m_messages.LookupMessage(QStringLiteral("Can't copy %s"))
                                 .replace(QLatin1String("%s"), RichTextName(lastName));
        const QString why = outcome == CopyOutcome::WriteFailed
                                ? CopyFailureReason(m_messages, reason)
                                : m_messages.LookupMessage(QStringLiteral("File already exist."));
        ShowErrorMessage(m_prompts, m_messages, what + QStringLiteral("\r\r") + why);
    }
    ArchiveResult result;
    // Repaints at the last dropped name even when that file failed to copy.
    result.RepaintPath = target + lastName;
    return result;
}

EditorDrop TipTransfers::DropFilesOnEditor(const QStringList &paths, const ArchiveOptions &options)
{
    TaskDialogRequest request;
    request.Icon = TaskDialogIcon::Question;
    request.Title = AppIdentity::ApplicationTitle;
    request.Instruction = m_messages.LookupMessage(QStringLiteral("What do you want to do?"));
    QStringList content;
    for (const char *line :
         {"Insert the file(s) contents at the current cursor position",
          "Append the file(s) contents at the end of the current tip",
          "Replace the current tip with the file(s) contents", "- or -", "Cancel the current operation"})
        content << m_messages.LookupMessage(QString::fromLatin1(line));
    request.Content = content.join(u'\r');
    for (const char *button : {"INSERT", "APPEND", "REPLACE", "CANCEL"})
        request.Buttons << m_messages.LookupMessage(QString::fromLatin1(button));
    // Answers are compared with EditorDropChoice values, and the default button is the one
    // numbered as Cancel.
    request.DefaultButton = int(EditorDropChoice::Cancel);
    request.EscapeAnswer = 0; // the question closes through its four buttons only

    EditorDrop drop;
    const int answer = m_prompts.ShowTaskDialog(request).Answer;
    // Any answer outside Insert to Replace returns the drop as constructed, before any file is
    // read.
    if (answer < int(EditorDropChoice::Insert) || answer > int(EditorDropChoice::Replace))
        return drop;
    drop.Choice = EditorDropChoice(answer);
    for (const QString &path : paths) {
        const QString source = TrimControlCharacters(path);
        const ReadablePath readable(source);
        // Each file is read in the options' legacy code page, and the lines of all readable files
        // are joined in the order given.
        const ReadTextFile file = ReadTextFileLines(readable.Path(), options.LegacyCodePage);
        if (file.Readable) {
            drop.Lines << file.Lines;
            continue;
        }
        ShowErrorMessage(m_prompts, m_messages,
                         m_messages.LookupMessage(QStringLiteral("Can't open: %s"))
                                 .replace(QLatin1String("%s"), RichTextName(PathFileName(source))) +
                             QStringLiteral("\r\r") +
                             m_messages.LookupMessage(QStringLiteral("Bad file format or corrupted file")));
        // For any choice but Insert, an unreadable file leaves one empty line in its place; for
        // Insert it adds nothing.
        if (drop.Choice != EditorDropChoice::Insert)
            drop.Lines << QString();
    }
    return drop;
}
