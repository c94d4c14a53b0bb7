#include "history/GitArchive.h"

#include "archive/FileNames.h"
#include "archive/FolderListing.h"
#include "history/ArchiveRepositorySetup.h"

#include <QDir>
#include <QSysInfo>

#include <sys/stat.h>

#include <cerrno>

namespace {

bool Check(int result, QString &error)
{
    if (result >= 0)
        return true;
    error = LastGitError();
    return false;
}

// libgit2 takes paths as bytes; EncodeFileName gives back the very bytes the name was read from, so a name that
// is not UTF-8 is recorded as itself, never as the look-alike with U+FFFD in its place.
QByteArray GitPath(const QString &relativePath)
{
    return EncodeFileName(relativePath);
}

// Only a repository in the archive folder itself: one further up (a home folder under Git) is not ours.
GitRepositoryHandle OpenHere(const QByteArray &path, QString &error)
{
    git_repository *repository = nullptr;
    if (git_repository_open_ext(&repository, path.constData(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr) < 0) {
        error = LastGitError();
        return {};
    }
    return GitRepositoryHandle(repository);
}

// What lies at a path, the link itself rather than its target: a link is recorded as a link, and a folder
// reached through one is never walked, since it may lie outside the archive.
struct DiskEntry
{
    enum Kind
    {
        Missing,
        Folder,
        Recorded, // a regular file or a link
        Other,    // a pipe, socket or device: not a tip
    } Type = Missing;
    qint64 Size = 0;
    qint64 ModifiedNanoseconds = 0;
};

DiskEntry LookAt(const QString &path)
{
    struct stat status;
    if (::lstat(EncodeFileName(path).constData(), &status) != 0) {
        // Only an entry known to be gone counts as deleted; one that cannot be looked at is left as recorded.
        DiskEntry unknown;
        if (errno != ENOENT && errno != ENOTDIR)
            unknown.Type = DiskEntry::Other;
        return unknown;
    }
    DiskEntry entry;
    entry.Type = S_ISDIR(status.st_mode)                              ? DiskEntry::Folder
                 : S_ISREG(status.st_mode) || S_ISLNK(status.st_mode) ? DiskEntry::Recorded
                                                                      : DiskEntry::Other;
    entry.Size = qint64(status.st_size);
    entry.ModifiedNanoseconds = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return entry;
}

// A file whose size and time are those the index holds is not read again: a folder's walk then costs a
// look at each file, not a hash of each.
bool Unchanged(git_index *index, const QString &relative, const DiskEntry &disk)
{
    const git_index_entry *entry = git_index_get_bypath(index, GitPath(relative).constData(), 0);
    if (!entry)
        return false;
    return entry->file_size == quint32(disk.Size) &&
           qint64(entry->mtime.seconds) == disk.ModifiedNanoseconds / 1'000'000'000 &&
           qint64(entry->mtime.nanoseconds) == disk.ModifiedNanoseconds % 1'000'000'000;
}

// Entries under `relative` (a folder still there) whose files are gone.
void RemoveVanished(git_index *index, const QString &folder, const QString &relative)
{
    const QByteArray prefix = relative.isEmpty() ? QByteArray() : GitPath(relative) + '/';
    size_t position = 0;
    if (git_index_find_prefix(&position, index, prefix.constData()) < 0)
        return;
    QList<QByteArray> gone;
    for (size_t i = position; i < git_index_entrycount(index); ++i) {
        const git_index_entry *entry = git_index_get_byindex(index, i);
        const QByteArray path(entry->path);
        if (!path.startsWith(prefix))
            break;
        const DiskEntry::Kind now = LookAt(folder + DecodeFileName(path)).Type;
        if (now == DiskEntry::Missing || now == DiskEntry::Folder)
            gone.append(path);
    }
    for (const QByteArray &path : gone)
        git_index_remove_bypath(index, path.constData());
}

// The program's own temporary files (".snv-write-…", ".snv-name-…", any ".snv-" name) in any folder. They are
// the only files the history leaves out: ignore rules are not asked, since a tracked .gitignore comes with the
// remote and the user's global one was written for other work, and either would keep tips out unnoticed.
bool IsTemporary(const QString &relative)
{
    for (const QStringView part : QStringView(relative).split(u'/')) {
        if (part.startsWith(QLatin1String(".snv-")))
            return true;
    }
    return false;
}

// `name` in `folder`, both relative to the archive; the archive itself is the empty folder.
QString Joined(const QString &folder, const QString &name)
{
    return folder.isEmpty() ? name : folder + u'/' + name;
}

} // namespace

QString HistoryAuthorName(const QString &developer)
{
    QString name;
    for (const QChar c : developer) {
        if (c.category() == QChar::Other_Control)
            name.append(u' ');
        else if (c != u'<' && c != u'>')
            name.append(c);
    }
    name = name.simplified();
    return name.isEmpty() ? QStringLiteral("Snipvault") : name;
}

QString RelativeArchivePath(const QString &archiveFolder, const QString &path)
{
    if (!path.startsWith(archiveFolder))
        return {};
    QString relative = path.mid(archiveFolder.size());
    while (relative.endsWith(u'/'))
        relative.chop(1);
    return relative;
}

QString HistoryMessage(const QString &verb, const QString &archiveFolder, const QStringList &paths)
{
    QStringList shown;
    for (const QString &path : paths) {
        const QString relative = RelativeArchivePath(archiveFolder, path);
        if (!relative.isEmpty() && !shown.contains(relative))
            shown.append(relative);
    }
    return shown.isEmpty() ? verb : verb + u' ' + shown.join(QStringLiteral(" → "));
}

GitArchive::GitArchive(GitRepositoryHandle repository, QString folder)
    : m_repository(std::move(repository)), m_folder(std::move(folder))
{
}

std::optional<GitArchive> GitArchive::Open(const QString &folder, QString &error)
{
    const GitLibrary library;
    if (!library.Loaded()) {
        GitLibraryLoaded(&error);
        return std::nullopt;
    }
    const QByteArray path = EncodeFileName(QDir::cleanPath(folder));
    GitRepositoryHandle handle = OpenHere(path, error);
    if (!handle)
        return std::nullopt;
    if (git_repository_is_bare(handle.get())) {
        error = QStringLiteral("The archive folder is a bare repository");
        return std::nullopt;
    }
    // Before anything is checked out or staged; also for a repository made before, or by the user's own tools.
    bool changed = false;
    if (!PrepareArchiveRepository(handle.get(), changed, error))
        return std::nullopt;
    if (changed) {
        // libgit2 keeps what it read of the configuration: the values just written hold from a new opening on.
        handle.reset();
        handle = OpenHere(path, error);
        if (!handle)
            return std::nullopt;
    }
    error.clear();
    return GitArchive(std::move(handle), folder.endsWith(u'/') ? folder : folder + u'/');
}

std::optional<GitArchive> GitArchive::OpenOrCreate(const QString &folder, QString &error)
{
    if (auto opened = Open(folder, error))
        return opened;
    const GitLibrary library;
    // Without the library the repository may be fine; there, but broken, it is never replaced either.
    if (!library.Loaded() || EntryExists(folder + QStringLiteral("/.git")))
        return std::nullopt;
    git_repository *repository = nullptr;
    const QByteArray path = EncodeFileName(QDir::cleanPath(folder));
    if (!Check(git_repository_init(&repository, path.constData(), 0), error))
        return std::nullopt;
    git_repository_free(repository);
    return Open(folder, error);
}

QString GitArchive::AuthorEmail() const
{
    git_config *config = nullptr;
    if (git_repository_config_snapshot(&config, m_repository.get()) == 0) {
        GitConfigHandle owned(config);
        const char *email = nullptr;
        if (git_config_get_string(&email, config, "user.email") == 0 && email && *email)
            return QString::fromUtf8(email);
    }
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QStringLiteral("snipvault");
    QString host = QSysInfo::machineHostName();
    if (host.isEmpty())
        host = QStringLiteral("localhost");
    return user + u'@' + host;
}

bool GitArchive::Stage(git_index *index, const HistoryChange &change, QString &error)
{
    if (change.WholeTree)
        return StageFolder(index, {}, error);
    // Each path by itself, never as a pattern: tip names may hold "*" or "[".
    for (const QString &relative : change.Paths) {
        const QByteArray bytes = GitPath(relative);
        switch (LookAt(m_folder + relative).Type) {
        case DiskEntry::Folder:
            if (!StageFolder(index, relative, error))
                return false;
            break;
        case DiskEntry::Recorded:
            if (IsTemporary(relative))
                break;
            if (LookAt(m_folder + relative).Size > m_fileSizeLimit)
                return Refuse(SyncProblem::TooLarge, relative, error);
            if (!Check(git_index_add_bypath(index, bytes.constData()), error))
                return false;
            break;
        case DiskEntry::Other:
            break;
        case DiskEntry::Missing:
            git_index_remove_bypath(index, bytes.constData());
            if (!Check(git_index_remove_directory(index, bytes.constData(), 0), error))
                return false;
            break;
        }
    }
    return true;
}

bool GitArchive::StageFolder(git_index *index, const QString &relative, QString &error)
{
    // Names listed by their bytes: Qt's own listing would give a name that is not UTF-8 as another name.
    QStringList folders{relative};
    while (!folders.isEmpty()) {
        const QString folder = folders.takeLast();
        bool ok = true;
        const bool listed =
            ListFolder(m_folder + folder, FolderEntry::Folders | FolderEntry::Files | FolderEntry::Hidden,
                       [&](const QString &name) {
                           const QString file = Joined(folder, name);
                           if (!ok || name == QLatin1String(".git") || IsTemporary(file))
                               return;
                           const DiskEntry disk = LookAt(m_folder + file);
                           if (disk.Type == DiskEntry::Folder)
                               folders.append(file);
                           else if (disk.Type != DiskEntry::Recorded || Unchanged(index, file, disk))
                               return;
                           else if (disk.Size > m_fileSizeLimit)
                               ok = Refuse(SyncProblem::TooLarge, file, error);
                           else
                               ok = Check(git_index_add_bypath(index, GitPath(file).constData()), error);
                       });
        if (!ok)
            return false;
        // A folder that cannot be read would otherwise count as emptied: its tips recorded as deleted.
        if (!listed) {
            error = QStringLiteral("Cannot read the folder %1").arg(VisibleFileName(m_folder + folder));
            return false;
        }
    }
    RemoveVanished(index, m_folder, relative);
    return true;
}

bool GitArchive::Refuse(SyncProblem problem, const QString &detail, QString &error)
{
    m_refusal = {problem, detail};
    error = SyncProblemText(problem)
                .replace(QStringLiteral("%d"), QString::number(m_fileSizeLimit / (1024 * 1024)))
                .replace(QStringLiteral("%s"), VisibleFileName(detail));
    return false;
}

bool GitArchive::Commit(const HistoryChange &change, QString &error)
{
    m_refusal = {};
    if (git_repository_head_detached(m_repository.get()) == 1)
        return Refuse(SyncProblem::DetachedHead, {}, error);
    git_index *rawIndex = nullptr;
    if (!Check(git_repository_index(&rawIndex, m_repository.get()), error))
        return false;
    GitIndexHandle index(rawIndex);
    // The index on disk may have been changed by the user's own Git tools since the last commit, and what a
    // failed commit staged in memory is not to be recorded by the next one.
    if (!Check(git_index_read(index.get(), 1), error) || !Stage(index.get(), change, error))
        return false;
    git_oid treeId;
    if (!Check(git_index_write_tree(&treeId, index.get()), error) || !Check(git_index_write(index.get()), error))
        return false;

    // An unborn HEAD (a new repository) gets a first commit without parent.
    GitCommitHandle parent;
    git_reference *head = nullptr;
    const int headResult = git_repository_head(&head, m_repository.get());
    GitReferenceHandle ownedHead(head);
    if (headResult == 0) {
        git_commit *commit = nullptr;
        if (!Check(git_reference_peel(reinterpret_cast<git_object **>(&commit), head, GIT_OBJECT_COMMIT), error))
            return false;
        parent.reset(commit);
        if (git_oid_equal(git_commit_tree_id(commit), &treeId))
            return true;
    } else if (headResult != GIT_EUNBORNBRANCH && headResult != GIT_ENOTFOUND) {
        error = LastGitError();
        return false;
    }

    git_tree *tree = nullptr;
    if (!Check(git_tree_lookup(&tree, m_repository.get(), &treeId), error))
        return false;
    GitTreeHandle ownedTree(tree);
    git_signature *signature = nullptr;
    const QByteArray name = HistoryAuthorName(change.AuthorName).toUtf8();
    const QByteArray email = AuthorEmail().toUtf8();
    if (!Check(git_signature_now(&signature, name.constData(), email.constData()), error))
        return false;
    GitSignatureHandle ownedSignature(signature);
    const QByteArray message = change.Message.toUtf8() + '\n';
    const git_commit *parents[] = {parent.get()};
    git_oid commitId;
    return Check(git_commit_create(&commitId, m_repository.get(), "HEAD", signature, signature, nullptr,
                                   message.constData(), tree, parent ? 1 : 0, parents),
                 error);
}
