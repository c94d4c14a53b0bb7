/*
 * Cleans typed names into portable path elements and splits names and paths at their last "." or
 * "/". The path helpers only work on text, with "/" as the separator and folder paths ending with
 * "/". ExistingEntryName is the one function that touches the disk: it tries the exact name and
 * then scans the folder for a match that ignores letter case.
 */
#include "archive/EntryNames.h"

#include "archive/FileNames.h"
#include "archive/FolderListing.h"
#include "dialogs/NameDialogRules.h"

#include <algorithm>

namespace {

bool IsForbidden(QChar c)
{
    // Every code below 32, NUL included, is refused.
    const char16_t code = c.unicode();
    if (code < 32)
        return true;
    switch (code) {
    case u'"':
    case u'*':
    case u'/':
    case u':':
    case u'<':
    case u'>':
    case u'?':
    case u'\\':
    case u'|':
        return true;
    default:
        return false;
    }
}

} // namespace

QString CleanEntryName(const QString &name, bool removeDots, bool substituteDots, const QString &dot)
{
    // The substitute is cleaned once, before the loop; the inner call passes substituteDots false,
    // so the recursion never goes deeper than one level.
    const QString substitute = substituteDots ? CleanEntryName(dot, true, false) : QString();
    QString cleaned;
    cleaned.reserve(name.size());
    for (const QChar c : name) {
        if (IsForbidden(c))
            continue;
        if (c == u'.') {
            if (removeDots)
                continue;
            if (substituteDots) {
                cleaned += substitute;
                continue;
            }
        }
        cleaned += c;
    }
    return TrimControlCharacters(cleaned);
}

DotFieldEdit CleanDotField(const QString &text, int caret)
{
    DotFieldEdit edit{CleanEntryName(text, true, false), caret};
    // The caret follows the change in length, "a.b" with caret 2 becomes "ab" with caret 1, and
    // the clamp keeps it inside the new text.
    if (edit.Text.size() < text.size())
        --edit.Caret;
    else if (edit.Text.size() > text.size())
        ++edit.Caret;
    edit.Caret = std::clamp(edit.Caret, 0, int(edit.Text.size()));
    return edit;
}

QString FileBaseName(const QString &fileName)
{
    // lastIndexOf gives -1 when there is no dot, and the whole name is then the base.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

QString FileExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

QString PathFileName(const QString &path)
{
    // With no "/", lastIndexOf gives -1, and -1 + 1 = 0 returns the whole path.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString PathFolder(const QString &filePath)
{
    // With no "/", left(0) gives an empty folder.
    return filePath.left(filePath.lastIndexOf(u'/') + 1);
}

QString FolderName(const QString &folderPath)
{
    return PathFileName(folderPath.endsWith(u'/') ? folderPath.chopped(1) : folderPath);
}

QString ParentFolder(const QString &folderPath)
{
    const QString withoutSlash = folderPath.endsWith(u'/') ? folderPath.chopped(1) : folderPath;
    return withoutSlash.left(withoutSlash.lastIndexOf(u'/') + 1);
}

QString ExistingEntryName(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return {};
    // The exact name is tried first, so the common case needs no folder listing.
    if (EntryExists(folder + name))
        return name;
    QString found;
    ListFolder(folder, FolderEntry::Folders | FolderEntry::Files | FolderEntry::Hidden,
               [&name, &found](const QString &entry) {
                   // found.isEmpty() keeps the first case-insensitive match in listing order and
                   // ignores later ones.
                   if (found.isEmpty() && entry.compare(name, Qt::CaseInsensitive) == 0)
                       found = entry;
               });
    return found;
}
