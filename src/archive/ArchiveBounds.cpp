/*
 * Decides whether a write would leave an archive folder through a link, and keeps the process-wide
 * list of folders to check. LeadsOutsideArchive copies that list under its mutex and asks
 * LeadsOutside for each folder. LeadsOutside first tests the path as written, then compares where
 * it really lands with the real root: on Unix link by link with lstat and readlink, elsewhere
 * through the canonical path of the nearest existing ancestor.
 */
#include "archive/ArchiveBounds.h"

#include "archive/FileNames.h"

#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#endif

#include <mutex>
#include <optional>

namespace {

// Drops trailing slashes but keeps the root: "/a/b//" becomes "/a/b", and "/" stays "/".
QByteArray WithoutTrailingSlash(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// The folder part of a path: "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".".
QByteArray FolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

#ifdef Q_OS_UNIX

// As the kernel gives up on a path with more links than this (ELOOP).
constexpr int MostLinks = 40;

std::optional<QByteArray> RealPath(const QByteArray &path)
{
    // With a null buffer, realpath allocates the result with malloc, so it is copied and then
    // freed here.
    char *real = ::realpath(path.constData(), nullptr);
    if (!real)
        return std::nullopt;
    QByteArray result(real);
    std::free(real);
    return result;
}

// Where a write at `path` would land: the entry with every link followed, or, for a missing entry, the real
// folder that would hold it. A dangling link leads to where its target would be made. Nothing when that cannot
// be worked out.
std::optional<QByteArray> LandingPlace(QByteArray path)
{
    int links = 0;
    for (;;) {
        path = WithoutTrailingSlash(path);
        struct stat status;
        // A missing entry is judged by its folder, climbing until something exists; reaching "/"
        // or "." gives up.
        if (::lstat(path.constData(), &status) != 0) {
            if (path == "/" || path == ".")
                return std::nullopt;
            path = FolderOf(path);
            continue;
        }
        // An entry that is not a link, or a link whose target exists (stat follows it), is
        // resolved by realpath; only a dangling link goes on.
        if (!S_ISLNK(status.st_mode) || ::stat(path.constData(), &status) == 0)
            return RealPath(path);
        if (++links > MostLinks)
            return std::nullopt;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length <= 0)
            return std::nullopt;
        // readlink does not end its text with a zero, so the returned length bounds the copy; a
        // relative target counts from the link's own folder.
        const QByteArray link(target, length);
        path = link.startsWith('/') ? link : FolderOf(path) + '/' + link;
    }
}

bool LandsOutside(const QString &root, const QString &path)
{
    const std::optional<QByteArray> realRoot = RealPath(WithoutTrailingSlash(EncodeFileName(root)));
    if (!realRoot)
        return false; // no archive there, so nothing inside it either
    const std::optional<QByteArray> landing = LandingPlace(EncodeFileName(path));
    if (!landing)
        return true;
    // Adding "/" to the prefix keeps "/arch2/x" from counting as inside "/arch"; a root of "/"
    // holds everything.
    return *landing != *realRoot && !landing->startsWith(*realRoot == "/" ? *realRoot : *realRoot + '/');
}

#else

bool LandsOutside(const QString &root, const QString &path)
{
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    if (realRoot.isEmpty())
        return false;
    QString existing = path;
    while (existing.size() > 1 && !QFileInfo::exists(existing))
        existing = QString::fromUtf8(FolderOf(existing.toUtf8()));
    const QString landing = QFileInfo(existing).canonicalFilePath();
    return landing != realRoot && !landing.startsWith(realRoot + u'/');
}

#endif

struct GuardedFolders
{
    std::mutex Lock;
    QStringList Folders;
};

GuardedFolders &Guarded()
{
    static GuardedFolders guarded;
    return guarded;
}

} // namespace

bool LeadsOutside(const QString &root, const QString &path)
{
    // A root of "/a/" also covers the path "/a" itself.
    if (root.isEmpty() || (!path.startsWith(root) && path != root.chopped(1)))
        return false;
    return LandsOutside(root, path);
}

void GuardArchiveFolder(const QString &folder)
{
    if (folder.isEmpty())
        return;
    GuardedFolders &guarded = Guarded();
    const std::lock_guard<std::mutex> locked(guarded.Lock);
    if (!guarded.Folders.contains(folder))
        guarded.Folders.append(folder);
}

bool LeadsOutsideArchive(const QString &path)
{
    // The list is copied under the lock, so the file system checks below run without holding it.
    QStringList folders;
    {
        GuardedFolders &guarded = Guarded();
        const std::lock_guard<std::mutex> locked(guarded.Lock);
        folders = guarded.Folders;
    }
    for (const QString &folder : folders) {
        if (LeadsOutside(folder, path))
            return true;
    }
    return false;
}

QString OutsideArchiveReason()
{
    return QStringLiteral("This entry is a link that leads outside the archive: the program does not change what "
                          "lies there.");
}
