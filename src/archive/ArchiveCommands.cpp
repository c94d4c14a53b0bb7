/*
 * Carries out the archive tree's commands: new language, category or tip, import, rename and
 * delete. Each command asks the user through Prompts, cleans the typed name with CleanEntryName,
 * and refuses any path leading out of the archive before it writes. Failures are shown through the
 * message table. The returned ArchiveResult names what to repaint, select or hide, and an empty
 * result means nothing changed. Selection levels are 0 for a language, 1 for a category and 2 for
 * a tip.
 */
#include "archive/ArchiveCommands.h"

#include "archive/ArchiveBounds.h"
#include "archive/ArchiveLog.h"
#include "archive/EntryNames.h"
#include "archive/FileNames.h"
#include "archive/FileOperations.h"
#include "archive/FileTypes.h"
#include "archive/FolderListing.h"
#include "archive/Trash.h"
#include "dialogs/Prompts.h"
#include "localization/MessageTable.h"

namespace {

struct FilterEntry
{
    const char *Description;
    const char *Patterns;
};

// Entries 1 and 2 are looked up; the others are fixed English texts.
const FilterEntry ImportFilters[] = {
    {"Basic: Quick, Just, etc.. (*.bas)", "*.BAS"},
    {"C (*.c, *.h)", "*.C;*.H"},
    {"C# (*.cs)", "*.CS"},
    {"C++: VC, CBuilder (*.cpp, *.hpp)", "*.CPP;*.HPP"},
    {"Symbian OS(*.c, *.h, *.hrh, *.mmp, *.rss, *.pref)", "*.C;*.H;*.HRH;*.MMP;*.RSS;*.PREF;*.RESOURCES;*.INF"},
    {"Cascading Style Sheets (*.css)", "*.CSS"},
    {"COBOL (*.cbl, *.cob, *.cpy)", "*.CBL;*.COB;*.CPY"},
    {"Delphi, Pascal (*.pas, *.inc, *.dpr, *.dpk)", "*.PAS;*.INC;*.DPR;*.DPK"},
    {"HyperText (*.htm, *.html, *.dhtml, *.asp, *.php)", "*.HTM;*.HTML;*.DHTML;*.ASP;*.PHP"},
    {"Information file (*.inf)", "*.INF"},
    {"Initialization file (*.ini)", "*.INI"},
    {"InnerFuse Pascal Script (*.ifs)", "*.IFS"},
    {"Java Script (*.js)", "*.JS"},
    {"Perl script (*.pl)", "*.PL"},
    {"Python (*.py)", "*.PY"},
    {"Registry (*.reg)", "*.REG"},
    {"SQL: My, MS, etc.. (*.sql)", "*.SQL"},
    {"Text (*.txt, *.asc)", "*.TXT;*.ASC"},
    {"Visual Basic (*.bas, *.vbp, *.frm)", "*.BAS;*.VBP;*.FRM"},
    {"XML (*.xml)", "*.XML"},
    {"Bitmap file (*.bmp)", "*.BMP"},
    {"JPEG file (*.jpg, *.jpeg)", "*.JPEG;*.JPG"},
    {"GIF file (*.gif)", "*.GIF"},
    {"Portable Network Graphic (*.png)", "*.PNG"},
    {"TIFF file (*.tif, *.tiff)", "*.TIFF;*.TIF"},
    {"Windows metafile (*.wmf)", "*.WMF"},
    {"Enhanced metafile (*.emf)", "*.EMF"},
    {"Windows icons (*.ico)", "*.ICO"},
    {"Encapsulate postscript (*.eps)", "*.EPS"},
    {"ZSoft PC Painbrush (*.pcx, *.pcc)", "*.PCX;*.PCC"},
    {"Truevision Targa (*.tga, *.afi)", "*.TGA;*.AFI"},
    {"Truevision Vista (*.vst)", "*.VST"},
    {"Portable Bitmap (*.pbm)", "*.PBM"},
    {"Portable Greymap (*.pgm)", "*.PGM"},
    {"Portable Pixelmap (*.ppm)", "*.PPM"},
    {"DCX file (*.dcx)", "*.DCX"},
};

const char KnownPatterns[] = "*.PAS;*.DPR;*.DPK;*.INC;*.IFS;*.JS;*.HTM;*.HTML;*.DHTML;*.ASP;"
                             "*.PHP;*.CSS;*.CPP;*.HPP;*.C;*.H;*.HRH;*.CS;*.BAS;*.PAS;*.VBP;*.FRM;"
                             "*.SQL;*.PL;*.PY;*.INI;*.INF;*.REG;*.XML;*.TXT;*.ASC;*.HRH;*.MMP;*.RSS;*.PREF;*.RESOURCES;"
                             "*.BMP;*.JPG;*.JPEG;*.GIF;*.PNG;*.EMF;*.WMF;*.TIF;*.TIFF;*.ICO;*.EPS;*.PCX;*.AFI;*.VST;"
                             "*.TGA;*.PBM;*.PGM;*.PPM;*.DCX;*.PCC";

// Each pattern is followed by its lower-case form, and a pattern listed twice shows once: "C",
// "*.C;*.H" gives "C (*.C *.c *.H *.h)".
QString FilterText(const QString &description, const char *patterns)
{
    QStringList both;
    for (const QString &pattern : QString::fromLatin1(patterns).split(u';')) {
        if (!both.contains(pattern))
            both << pattern << pattern.toLower();
    }
    return description + QStringLiteral(" (") + both.join(u' ') + u')';
}

// The files below `folder`, hidden ones included, as far down as an archive reaches and a little further; links
// to folders could otherwise lead round in a circle.
int CountFiles(const QString &folder, int depth = 0)
{
    // Files here count at every depth; subfolders are entered only while depth is below 6, so
    // seven levels are counted at most.
    int files = 0;
    ListFolder(folder, FolderEntry::Files | FolderEntry::Hidden, [&files](const QString &) { ++files; });
    if (depth < 6) {
        ListFolder(folder, FolderEntry::Folders | FolderEntry::Hidden,
                   [&](const QString &name) { files += CountFiles(folder + name + u'/', depth + 1); });
    }
    return files;
}

} // namespace

// Both texts are message keys, looked up separately and set apart by two breaks.
void ShowArchiveError(Prompts &prompts, const MessageTable &messages, const QString &what, const QString &why)
{
    ShowErrorMessage(prompts, messages,
                     messages.LookupMessage(what) + QStringLiteral("\r\r") + messages.LookupMessage(why));
}

// An empty reason and the outside-archive reason are message keys and get translated. Any other
// reason, such as a system error text, shows as written, escaped as HTML.
QString CopyFailureReason(const MessageTable &messages, const QString &reason)
{
    if (reason.isEmpty() || reason == OutsideArchiveReason())
        return messages.LookupMessage(reason.isEmpty() ? QStringLiteral("Unknown error.") : reason);
    return reason.toHtmlEscaped();
}

QStringList ListingsChangedBy(const ArchiveSelection &selection, const ArchiveResult &result)
{
    // Only a result that repaints or hides the editor changes a listing; otherwise there is
    // nothing to reread.
    if (!result.RepaintPath && !result.HideEditor)
        return {};
    // A folder path ends with "/": the folder holding it is its parent; a tip's is its own folder.
    const auto holder = [](const QString &path) { return path.endsWith(u'/') ? ParentFolder(path) : PathFolder(path); };
    QStringList folders;
    // The acted-on entry, together with every path the result names, gives the folder whose
    // listing it sits in. Each folder is listed once. For example, renaming tip "/T/C/L/a.txt" to
    // "b.txt" gives "/T/C/L/" only.
    const QString acted = selection.Level == 2 ? selection.OpenTipPath : selection.TipFolder;
    for (const std::optional<QString> &path :
         {std::optional<QString>(acted), result.RepaintPath, result.OpenTipPath, result.TipFolder}) {
        if (path && !path->isEmpty() && !folders.contains(holder(*path)))
            folders.append(holder(*path));
    }
    return folders;
}

QStringList ImportFileFilters(const MessageTable &messages)
{
    // The two summary filters come first, ahead of the per-language ones from ImportFilters.
    QStringList filters{FilterText(messages.LookupMessage(QStringLiteral("All Known Files")), KnownPatterns),
                        messages.LookupMessage(QStringLiteral("All Files")) + QStringLiteral(" (*.*) (*)")};
    for (const FilterEntry &entry : ImportFilters)
        filters << FilterText(QString::fromLatin1(entry.Description), entry.Patterns);
    return filters;
}

ArchiveCommands::ArchiveCommands(Prompts &prompts, const MessageTable &messages, const Trash *trash)
    : m_prompts(prompts), m_messages(messages), m_trash(trash)
{
}

void ArchiveCommands::Fail(const char *what, const char *why)
{
    ShowArchiveError(m_prompts, m_messages, QString::fromLatin1(what), QString::fromLatin1(why));
}

// Checks the paths in order and stops at the first that leads outside, showing one error. True
// means the caller must stop without writing.
bool ArchiveCommands::RefusedOutside(const char *what, std::initializer_list<QString> paths)
{
    for (const QString &path : paths) {
        if (LeadsOutsideArchive(path)) {
            ShowArchiveError(m_prompts, m_messages, QString::fromLatin1(what), OutsideArchiveReason());
            return true;
        }
    }
    return false;
}

void ArchiveCommands::FailToCopy(const QString &reason)
{
    ShowErrorMessage(m_prompts, m_messages,
                     m_messages.LookupMessage(QStringLiteral("can't create File!")) + QStringLiteral("\r\r") +
                         CopyFailureReason(m_messages, reason));
}

// A language is a folder straight under the tips folder, so its path ends with "/" like every
// folder path here.
ArchiveResult ArchiveCommands::NewLanguage(const ArchiveOptions &options)
{
    NameRequest request;
    request.Mode = DialogMode::CreateLanguage;
    if (!m_prompts.AskName(request))
        return {};
    const QString name = CleanEntryName(request.NewName, false, true, options.Dot);
    if (name.isEmpty())
        return {};
    return CreateFolder(options.TipsFolder + name + u'/');
}

ArchiveResult ArchiveCommands::NewCategory(const ArchiveOptions &options, const ArchiveSelection &selection)
{
    // Any of the three levels can hold a new category; a negative or larger level means no
    // selection.
    if (selection.Level < 0 || selection.Level > 2)
        return {};
    NameRequest request;
    request.Mode = DialogMode::CreateCategory;
    if (!m_prompts.AskName(request))
        return {};
    const QString name = CleanEntryName(request.NewName, false, true, options.Dot);
    if (name.isEmpty())
        return {};
    // A new category always goes into the language of the selected entry.
    const QString language = selection.Level == 0 ? selection.TipFolder : ParentFolder(selection.TipFolder);
    return CreateFolder(language + name + u'/');
}

ArchiveResult ArchiveCommands::CreateFolder(const QString &path)
{
    if (RefusedOutside("can't create Folder!", {path}))
        return {};
    // An entry already found under that name fails like a failed creation, before any folder is
    // made.
    if (!ExistingEntryName(ParentFolder(path), FolderName(path)).isEmpty() || !MakeFolder(path)) {
        qCWarning(lcArchive) << "cannot create folder" << path;
        Fail("can't create Folder!", "Already exist?");
        return {};
    }
    ArchiveResult result;
    // The path ends with "/", so ListingsChangedBy treats it as a folder and rereads its parent.
    result.RepaintPath = path;
    return result;
}

QString ArchiveCommands::ProposedExtension(const QString &folder)
{
    // The first file with an extension, in sorted order, proposes its extension, so a category of
    // ".pas" tips proposes "pas". An empty folder proposes "TXT".
    for (const QString &name : SortedFolderEntries(folder, FolderEntry::Files)) {
        const QString extension = FileExtension(name);
        if (!extension.isEmpty())
            return extension;
    }
    return QStringLiteral("TXT");
}

ArchiveResult ArchiveCommands::NewTip(const ArchiveOptions &options, const ArchiveSelection &selection)
{
    // A tip needs a category: a selected category, or the category holding the selected tip.
    if (selection.Level != 1 && selection.Level != 2)
        return {};
    NameRequest request;
    request.Mode = DialogMode::CreateTip;
    request.Extension = ProposedExtension(selection.TipFolder);
    if (!m_prompts.AskName(request))
        return {};
    const QString name = CleanEntryName(request.NewName, false, true, options.Dot);
    const QString extension = CleanEntryName(request.Extension, true, false).toLower();
    if (name.isEmpty() || extension.isEmpty())
        return {};

    const QString fileName = name + u'.' + extension;
    const QString target = selection.TipFolder + fileName;
    if (RefusedOutside("can't create File!", {target}))
        return {};
    QString source = FindTemplate(options.TemplatesFolder, extension);
    // Templates are installed only into the local archive: a remote archive need not have any.
    if (source.isEmpty() && !options.LocalTemplatesFolder.isEmpty())
        source = FindTemplate(options.LocalTemplatesFolder, extension);
    // The outcome starts as TargetExists, so a name already present skips the copy and reports
    // "File already exist.". Without a template the copy is never tried, and FailToCopy gets an
    // empty reason, which shows "Unknown error.".
    CopyOutcome outcome = CopyOutcome::TargetExists;
    QString reason;
    if (ExistingEntryName(selection.TipFolder, fileName).isEmpty())
        outcome = source.isEmpty() ? CopyOutcome::SourceUnusable : CopyFileByName(source, target, false, &reason);
    if (outcome == CopyOutcome::TargetExists) {
        Fail("can't create File!", "File already exist.");
        return {};
    }
    if (outcome != CopyOutcome::Copied) {
        qCWarning(lcArchive) << "cannot create" << target << "from template" << source << reason;
        FailToCopy(reason);
        return {};
    }

    ArchiveResult result;
    result.RepaintPath = target;
    if (!IsImageFile(target)) {
        // A valid options.Now fixes the time written into the placeholders; otherwise the current
        // time is used.
        const QDateTime now = options.Now.isValid() ? options.Now : QDateTime::currentDateTime();
        const PlaceholderValues values =
            MakePlaceholderValues(target, now, options.Locale, options.ProgramVersion, options.Developer);
        const ReadablePath readable(target);
        // The new text file is read back, and its placeholders are filled from the target's name,
        // the time, the locale, the version and the developer. Pictures are skipped.
        result.Placeholders =
            FillPlaceholders(ReadTextFileLines(readable.Path(), options.LegacyCodePage).Lines, values);
    }
    return result;
}

ArchiveResult ArchiveCommands::ImportTip(const ArchiveOptions &options, const ArchiveSelection &selection)
{
    if (selection.Level != 1 && selection.Level != 2)
        return {};
    FilePickRequest request;
    request.Title = m_messages.LookupMessage(QStringLiteral("Select Tip File to Import..."));
    request.Folder = options.LastDir;
    request.Filters = ImportFileFilters(m_messages);
    const QString chosen = m_prompts.PickFile(request);
    if (chosen.isEmpty())
        return {};

    ArchiveResult result;
    // The chosen folder is kept even when the import fails, so the next dialog opens there.
    result.LastDir = PathFolder(chosen);
    // Dots inside the name become the substitute; the extension keeps its case, and a name that is only an
    // extension (".htaccess") keeps the whole file name.
    const QString fileName = PathFileName(chosen);
    const QString name = CleanEntryName(FileBaseName(fileName), false, true, options.Dot);
    const QString extension =
        fileName.contains(u'.') ? u'.' + CleanEntryName(FileExtension(fileName), true, false) : QString();
    // A file is importable only with a cleaned base name or an extension of more than its dot.
    if (name.isEmpty() && extension.size() <= 1)
        return result;

    const QString target = selection.TipFolder + name + extension;
    if (RefusedOutside("can't create File!", {target}))
        return result;
    QString reason;
    // The import copies without overwriting, so an existing tip of that name stays and is
    // reported.
    const CopyOutcome outcome = CopyFileByName(chosen, target, false, &reason);
    if (outcome == CopyOutcome::TargetExists) {
        Fail("can't create File!", "File already exist.");
        return result;
    }
    if (outcome != CopyOutcome::Copied) {
        FailToCopy(reason);
        return result;
    }
    result.RepaintPath = target;
    return result;
}

ArchiveResult ArchiveCommands::Rename(const ArchiveOptions &options, const ArchiveSelection &selection)
{
    // Languages and categories are both folders and rename alike; a tip renames its file.
    if (selection.Level == 0 || selection.Level == 1)
        return RenameFolder(options, selection);
    if (selection.Level == 2)
        return RenameTip(options, selection);
    return {};
}

ArchiveResult ArchiveCommands::RenameFolder(const ArchiveOptions &options, const ArchiveSelection &selection)
{
    const QString oldName = FolderName(selection.TipFolder);
    NameRequest request;
    request.Mode = selection.Level == 0 ? DialogMode::RenameLanguage : DialogMode::RenameCategory;
    request.OldName = oldName;
    request.NewName = oldName;
    if (!m_prompts.AskName(request))
        return {};
    const QString newName = CleanEntryName(request.NewName, false, true, options.Dot);
    if (newName.isEmpty())
        return {};

    const QString parent = ParentFolder(selection.TipFolder);
    // The old and new paths are both checked, so a folder cannot be renamed from or to a place
    // outside the archive.
    if (RefusedOutside("can't rename Folder!", {parent + oldName, parent + newName}))
        return {};
    const QString existing = ExistingEntryName(parent, newName);
    // Renaming to the same name changes nothing and succeeds, as it does on Windows.
    if (newName != oldName &&
        ((!existing.isEmpty() && existing != oldName) || !RenameEntry(parent + oldName, parent + newName))) {
        qCWarning(lcArchive) << "cannot rename folder" << selection.TipFolder << "to" << newName;
        Fail("can't rename Folder!", "Folder in use, locked or don't exist.");
        return {};
    }
    ArchiveResult result;
    // The renamed folder becomes the selection, and its path ends with "/" so its parent listing
    // is reread.
    result.TipFolder = parent + newName + u'/';
    result.RepaintPath = result.TipFolder;
    return result;
}

ArchiveResult ArchiveCommands::RenameTip(const ArchiveOptions &options, const ArchiveSelection &selection)
{
    const QString path = selection.OpenTipPath;
    const QString folder = PathFolder(path);
    const QString fileName = PathFileName(path);
    const QString oldName = FileBaseName(fileName);
    const QString oldExtension = FileExtension(fileName);
    NameRequest request;
    request.Mode = DialogMode::RenameTip;
    request.OldName = oldName;
    request.NewName = oldName;
    request.Extension = oldExtension;
    if (!m_prompts.AskName(request))
        return {};
    const QString newName = CleanEntryName(request.NewName, false, true, options.Dot);
    // A picture keeps its type: only its name can change.
    const QString newExtension =
        IsImageFile(path) ? oldExtension : CleanEntryName(request.Extension, true, false).toLower();
    // Nothing happens when the name cleans to empty, or when name and extension are both
    // unchanged.
    if (newName.isEmpty() || (newName == oldName && newExtension == oldExtension))
        return {};

    // An empty extension gives a file name without a dot.
    const QString newFileName = newExtension.isEmpty() ? newName : newName + u'.' + newExtension;
    if (RefusedOutside("can't rename File!", {path, folder + newFileName}))
        return {};
    const QString existing = ExistingEntryName(folder, newFileName);
    // An existing entry under the new name blocks the rename unless it is this very file.
    if ((!existing.isEmpty() && existing != fileName) || !RenameEntry(path, folder + newFileName)) {
        qCWarning(lcArchive) << "cannot rename" << path << "to" << newFileName;
        Fail("can't rename File!", "File in use, locked or don't exist.");
        return {};
    }
    ArchiveResult result;
    result.OpenTipPath = folder + newFileName;
    result.RepaintPath = result.OpenTipPath;
    return result;
}

QString ArchiveCommands::DeleteQuestion(const ArchiveSelection &selection, bool toTrash) const
{
    const bool tip = selection.Level == 2;
    // Each message here is looked up by its English key before the name is set into it.
    QString question =
        m_messages.LookupMessage(tip ? QStringLiteral("Do You really want to delete this Tip and related File?")
                                     : QStringLiteral("Do You really want to delete this Folder?"));
    // Named as the path label shows a selection: "C, Strings" for a category, and a tip by its whole file
    // name, since "Sort.pas" and "Sort.txt" both show as "Sort" in the tree.
    QString name = tip ? PathFileName(selection.OpenTipPath) : FolderName(selection.TipFolder);
    if (selection.Level == 1)
        name = FolderName(ParentFolder(selection.TipFolder)) + QStringLiteral(", ") + name;
    // The name goes between breaks in bold and is escaped, so characters in it cannot be read as
    // markup.
    question += QStringLiteral("\r<b>") + VisibleFileName(name).toHtmlEscaped() + QStringLiteral("</b>\r\r");
    if (!toTrash)
        return question + m_messages.LookupMessage(QStringLiteral(
                              "This drive has no trash: the deletion is permanent and cannot be undone."));
    // Only a folder counts its files. A tip, or a folder with no files, gets the plain sentence
    // about the trash.
    const int files = tip ? 0 : CountFiles(selection.TipFolder);
    if (files == 0)
        return question + m_messages.LookupMessage(
                              QStringLiteral("It goes to the trash, from where the file manager can restore it."));
    return question +
           m_messages.LookupMessage(QStringLiteral("It goes to the trash with everything it holds (files: %d)."))
               .replace(QLatin1String("%d"), QString::number(files));
}

bool ArchiveCommands::DeleteEntry(const ArchiveSelection &selection, bool toTrash)
{
    const bool tip = selection.Level == 2;
    const QString path = tip ? selection.OpenTipPath : selection.TipFolder;
    const QLatin1String what(tip ? "can't delete File!" : "can't delete Folder!");
    if (toTrash) {
        // A failed move shows the trash's own reason, translated or escaped by CopyFailureReason.
        const Trash::Outcome outcome = m_trash->MoveToTrash(path);
        if (!outcome.Ok)
            ShowErrorMessage(m_prompts, m_messages,
                             m_messages.LookupMessage(what) + QStringLiteral("\r\r") +
                                 CopyFailureReason(m_messages, outcome.Error));
        return outcome.Ok;
    }
    // A permanent delete removes the tip's file or an empty folder only.
    if (tip ? RemoveFile(path) : RemoveFolder(path))
        return true;
    qCWarning(lcArchive) << "cannot delete" << path;
    // Without a trash only an empty folder goes; nothing inside is ever deleted.
    ShowArchiveError(m_prompts, m_messages, what,
                     tip ? QStringLiteral("File in use, locked or don't exist.")
                         : QStringLiteral("Folder must be EMPTY in order to be deleted."));
    return false;
}

ArchiveResult ArchiveCommands::Delete(const ArchiveSelection &selection)
{
    if (selection.Level < 0 || selection.Level > 2)
        return {};
    const bool tip = selection.Level == 2;
    // Refused before the question: a link that leads out of the archive is read-only, itself included.
    if (RefusedOutside(tip ? "can't delete File!" : "can't delete Folder!",
                       {tip ? selection.OpenTipPath : selection.TipFolder}))
        return {};
    // The trash is used only when one exists and can take this path; otherwise the question warns
    // that the deletion is permanent.
    const bool toTrash = m_trash && m_trash->CanTake(tip ? selection.OpenTipPath : selection.TipFolder);
    // A refused question or a failed delete leaves the result empty, so nothing is repainted.
    if (!AskWarningQuestion(m_prompts, m_messages, DeleteQuestion(selection, toTrash)) ||
        !DeleteEntry(selection, toTrash))
        return {};
    ArchiveResult result;
    // The open tip's file is gone also when it went with its folder.
    result.HideEditor =
        tip || (!selection.OpenTipPath.isEmpty() && selection.OpenTipPath.startsWith(selection.TipFolder));
    // A tip's or category's parent is selected afterwards; a deleted language leaves nothing selected.
    result.RepaintPath = tip                    ? PathFolder(selection.OpenTipPath)
                         : selection.Level == 1 ? ParentFolder(selection.TipFolder)
                                                : selection.TipFolder;
    return result;
}
