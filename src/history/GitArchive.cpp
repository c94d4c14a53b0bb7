#include "history/GitArchive.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace {

bool Check(int result, QString &error)
{
    if (result >= 0)
        return true;
    error = LastGitError();
    return false;
}

// libgit2 takes paths as the bytes the file system holds, so a name that is not UTF-8 stays that name.
QByteArray GitPath(const QString &relativePath)
{
    return QFile::encodeName(relativePath);
}

// A file whose size and time are those the index holds is not read again: a folder's walk then costs a
// look at each file, not a hash of each.
bool Unchanged(git_index *index, const QString &relative, const QFileInfo &info)
{
    const git_index_entry *entry = git_index_get_bypath(index, GitPath(relative).constData(), 0);
    if (!entry)
        return false;
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    return entry->file_size == quint32(info.size()) && qint64(entry->mtime.seconds) == modified / 1000 &&
           entry->mtime.nanoseconds / 1000000 == quint32(modified % 1000);
}

// Entries under `relative` (a folder still there) whose files are gone.
void RemoveVanished(git_index *index, const QString &folder, const QString &relative)
{
    const QByteArray prefix = GitPath(relative) + '/';
    size_t position = 0;
    if (git_index_find_prefix(&position, index, prefix.constData()) < 0)
        return;
    QList<QByteArray> gone;
    for (size_t i = position; i < git_index_entrycount(index); ++i) {
        const git_index_entry *entry = git_index_get_byindex(index, i);
        const QByteArray path(entry->path);
        if (!path.startsWith(prefix))
            break;
        if (!QFileInfo::exists(folder + QFile::decodeName(path)))
            gone.append(path);
    }
    for (const QByteArray &path : gone)
        git_index_remove_bypath(index, path.constData());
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
    git_repository *repository = nullptr;
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    // Only a repository in the archive folder itself: one further up (a home folder under Git) is not ours.
    const int result = git_repository_open_ext(&repository, path.constData(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr);
    if (result < 0) {
        error = LastGitError();
        return std::nullopt;
    }
    GitRepositoryHandle handle(repository);
    if (git_repository_is_bare(repository)) {
        error = QStringLiteral("The archive folder is a bare repository");
        return std::nullopt;
    }
    return GitArchive(std::move(handle), folder.endsWith(u'/') ? folder : folder + u'/');
}

std::optional<GitArchive> GitArchive::OpenOrCreate(const QString &folder, QString &error)
{
    if (auto opened = Open(folder, error))
        return opened;
    const GitLibrary library;
    // Without the library the repository may be fine; there, but broken, it is never replaced either.
    if (!library.Loaded() || QFileInfo::exists(folder + QStringLiteral("/.git")))
        return std::nullopt;
    git_repository *repository = nullptr;
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    if (!Check(git_repository_init(&repository, path.constData(), 0), error))
        return std::nullopt;
    error.clear();
    return GitArchive(GitRepositoryHandle(repository), folder.endsWith(u'/') ? folder : folder + u'/');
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
    if (change.WholeTree) {
        return Check(git_index_add_all(index, nullptr, 0, nullptr, nullptr), error) &&
               Check(git_index_update_all(index, nullptr, nullptr, nullptr), error);
    }
    // Each path by itself, never as a pattern: tip names may hold "*" or "[".
    for (const QString &relative : change.Paths) {
        const QFileInfo info(m_folder + relative);
        const QByteArray bytes = GitPath(relative);
        if (info.isDir()) {
            if (!StageFolder(index, relative, error))
                return false;
        } else if (info.isFile()) {
            if (!IsIgnored(relative) && !Check(git_index_add_bypath(index, bytes.constData()), error))
                return false;
        } else {
            git_index_remove_bypath(index, bytes.constData());
            if (!Check(git_index_remove_directory(index, bytes.constData(), 0), error))
                return false;
        }
    }
    return true;
}

bool GitArchive::IsIgnored(const QString &relative) const
{
    int ignored = 0;
    return git_ignore_path_is_ignored(&ignored, m_repository.get(), GitPath(relative).constData()) == 0 && ignored;
}

bool GitArchive::StageFolder(git_index *index, const QString &relative, QString &error)
{
    QDirIterator files(m_folder + relative, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = RelativeArchivePath(m_folder, files.next());
        if (file.startsWith(QLatin1String(".git/")) || IsIgnored(file) || Unchanged(index, file, files.fileInfo()))
            continue;
        if (!Check(git_index_add_bypath(index, GitPath(file).constData()), error))
            return false;
    }
    RemoveVanished(index, m_folder, relative);
    return true;
}

bool GitArchive::Commit(const HistoryChange &change, QString &error)
{
    git_index *rawIndex = nullptr;
    if (!Check(git_repository_index(&rawIndex, m_repository.get()), error))
        return false;
    GitIndexHandle index(rawIndex);
    // The index on disk may have been changed by the user's own Git tools since the last commit.
    if (!Check(git_index_read(index.get(), 0), error) || !Stage(index.get(), change, error))
        return false;
    git_oid treeId;
    if (!Check(git_index_write_tree(&treeId, index.get()), error) || !Check(git_index_write(index.get()), error))
        return false;

    // An unborn HEAD (a new repository) gets a first commit without parent; a detached one moves itself.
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
