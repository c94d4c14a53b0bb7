/*
 * File helpers for tests. Write and Read go through Qt's names, while WriteRaw and ReadRaw pass
 * byte names straight to the POSIX calls. AgeFolders backdates folder times so that later changes
 * stand out.
 */
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace TestFiles {

bool Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // True only when every byte was written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteRaw(const QByteArray &path, const QByteArray &content)
{
    // A new file gets mode 0644; an existing one is emptied.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0)
        return false;
    const bool written = ::write(descriptor, content.constData(), size_t(content.size())) == content.size();
    // The file is closed even after a short write, and both results count.
    return ::close(descriptor) == 0 && written;
}

QByteArray ReadRaw(const QByteArray &path)
{
    const int descriptor = ::open(path.constData(), O_RDONLY);
    if (descriptor < 0)
        return "(missing)";
    // One read of at most 4096 bytes; the array is cut to what was read, or to nothing on a read
    // error.
    QByteArray content(4096, '\0');
    const ssize_t length = ::read(descriptor, content.data(), size_t(content.size()));
    ::close(descriptor);
    content.resize(length < 0 ? 0 : length);
    return content;
}

void AgeFolders(const QString &root)
{
    // The access and modification times both become an hour before now.
    const timespec hourAgo{time(nullptr) - 3600, 0};
    const timespec times[2] = {hourAgo, hourAgo};
    QStringList folders{root};
    // The iterator leaves out `root` itself, which is why it heads the list; Hidden takes dot
    // folders in too.
    for (QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        folders << it.next();
    for (const QString &folder : folders)
        utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0);
}

} // namespace TestFiles
