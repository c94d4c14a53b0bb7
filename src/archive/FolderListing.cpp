/*
 * Lists a folder's files and folders and sorts their names in a case-insensitive but fixed order.
 * On Unix, names come raw from readdir and are decoded without loss; elsewhere QDirIterator
 * supplies them. SortedFolderEntries collects ListFolder's names and sorts them with
 * EntryNameLess.
 */
#include "archive/FolderListing.h"

#include "archive/FileNames.h"

#include <QStringList>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#else
#include <QDirIterator>
#include <QFileInfo>
#endif

#include <algorithm>

namespace {

// Case folding with a fast path for ASCII, which most names are: sorting folds every compared character.
char32_t Folded(char16_t c)
{
    if (c < 128)
        return (c >= u'A' && c <= u'Z') ? c + 32 : c;
    return QChar::toCaseFolded(char32_t(c));
}

} // namespace

bool EntryNameLess(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        const char32_t fx = Folded(x);
        const char32_t fy = Folded(y);
        if (fx != fy)
            return fx < fy;
    }
    // Names equal but for case fall through to a code comparison. For example, "Ab" precedes "ab"
    // because 'A' is 65 and 'a' is 97. Otherwise the shorter name comes first: "ab" before "abc".
    if (a.size() != b.size())
        return a.size() < b.size();
    return a.compare(b, Qt::CaseSensitive) < 0;
}

#ifdef Q_OS_UNIX

// readdir's entry types spare a stat call per tip, which keeps the scan of a large archive near `find`.
bool ListFolder(const QString &folder, FolderEntries wanted, const std::function<void(const QString &name)> &visit)
{
    DIR *dir = opendir(EncodeFileName(folder).constData());
    if (dir == nullptr)
        return false;
    while (const dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.') {
            if (name[1] == '\0' || (name[1] == '.' && name[2] == '\0') || !(wanted & FolderEntry::Hidden))
                continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        bool isFile = entry->d_type == DT_REG;
        // Links and unknown types need a stat that follows links. A failed stat, as for a dangling
        // link, leaves both flags false and the entry is skipped.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status;
            if (fstatat(dirfd(dir), name, &status, 0) == 0) {
                isFolder = S_ISDIR(status.st_mode);
                isFile = S_ISREG(status.st_mode);
            }
        }
        if ((isFolder && (wanted & FolderEntry::Folders)) || (isFile && (wanted & FolderEntry::Files)))
            visit(DecodeFileName(name));
    }
    closedir(dir);
    return true;
}

#else

bool ListFolder(const QString &folder, FolderEntries wanted, const std::function<void(const QString &name)> &visit)
{
    QDir::Filters filters = QDir::NoDotAndDotDot;
    if (wanted & FolderEntry::Folders)
        filters |= QDir::Dirs;
    if (wanted & FolderEntry::Files)
        filters |= QDir::Files;
    if (wanted & FolderEntry::Hidden)
        filters |= QDir::Hidden;
    // A missing folder is reported as false rather than listed as empty.
    if (!QFileInfo(folder).isDir())
        return false;
    QDirIterator it(folder, filters);
    while (it.hasNext()) {
        it.next();
        visit(it.fileName());
    }
    return true;
}

#endif

QStringList SortedFolderEntries(const QString &folder, FolderEntries wanted)
{
    QStringList names;
    // The result of ListFolder is ignored, so a folder that cannot be listed gives an empty list.
    ListFolder(folder, wanted, [&names](const QString &name) { names.append(name); });
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return EntryNameLess(a, b); });
    return names;
}
