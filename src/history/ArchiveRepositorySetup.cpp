#include "history/ArchiveRepositorySetup.h"

#include "history/GitHandles.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Each value wins over the user's global and system configuration because the repository's own level is read
// last.
constexpr const char *FalseSettings[] = {"core.symlinks", "core.autocrlf"};

constexpr char Attributes[] = "* -text -eol -filter -ident -working-tree-encoding";
constexpr char Excluded[] = ".snv-*";

bool SetFalse(git_repository *repository, bool &changed, QString &error)
{
    git_config *rawConfig = nullptr;
    if (git_repository_config(&rawConfig, repository) < 0) {
        error = LastGitError();
        return false;
    }
    GitConfigHandle config(rawConfig);
    for (const char *name : FalseSettings) {
        int value = 1;
        if (git_config_get_bool(&value, config.get(), name) == 0 && value == 0)
            continue;
        if (git_config_set_bool(config.get(), name, 0) < 0) {
            error = LastGitError();
            return false;
        }
        changed = true;
    }
    return true;
}

// Appends `line` to the file at `path` (made when missing) unless the file holds it already.
bool EnsureLine(const QByteArray &path, const QByteArray &line, bool &changed, QString &error)
{
    // The repository may lie in a folder whose name is not UTF-8: the file is opened by its bytes.
    const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + QString::fromUtf8(path);
        return false;
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        error = file.errorString();
        ::close(descriptor);
        return false;
    }
    const QByteArray content = file.readAll();
    for (const QByteArray &present : content.split('\n')) {
        if (present.trimmed() == line)
            return true;
    }
    const QByteArray addition = (content.isEmpty() || content.endsWith('\n') ? "" : "\n") + line + '\n';
    if (!file.seek(content.size()) || file.write(addition) != addition.size() || !file.flush()) {
        error = file.errorString();
        return false;
    }
    changed = true;
    return true;
}

} // namespace

bool PrepareArchiveRepository(git_repository *repository, bool &changed, QString &error)
{
    changed = false;
    if (!SetFalse(repository, changed, error))
        return false;
    const QByteArray info = QByteArray(git_repository_path(repository)) + "info";
    if (::mkdir(info.constData(), 0755) != 0 && errno != EEXIST) {
        error = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(": ") + QString::fromUtf8(info);
        return false;
    }
    return EnsureLine(info + "/attributes", Attributes, changed, error) &&
           EnsureLine(info + "/exclude", Excluded, changed, error);
}
