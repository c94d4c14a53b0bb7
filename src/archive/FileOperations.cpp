/*
 * Writes files whole or not at all through a temporary file in the target's folder, copies files
 * that way, and reads text files for the editor. A CheckedFileWriter must be driven as Open, Write
 * (any number of times), then Commit. Commit flushes, forces to disk, sets permissions, gives the
 * file its name in PutInPlace, and then forces the folder to disk. After the first Fail every
 * later call returns false, and ErrorString keeps that first reason. ReplaceFileContent and
 * CopyFileSafely wrap the writer, and a process-wide delay hook, guarded by a mutex, runs before
 * each file sync.
 */
#include "archive/FileOperations.h"

#include "archive/ArchiveBounds.h"
#include "archive/ArchiveLog.h"
#include "archive/EntryNames.h"
#include "archive/FileNames.h"
#include "archive/TemporaryFiles.h"
#include "archive/TipText.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <system_error>

namespace {

// Copies read 1 << 20 = 1,048,576 bytes at a time, so a large source is never held whole in
// memory.
constexpr qint64 ChunkSize = 1 << 20;

// The mutex lets SetSyncDelay change Delay while a writer on another thread reads it.
struct SyncDelayHook
{
    std::mutex Lock;
    std::function<void()> Delay;
};

SyncDelayHook &SyncDelay()
{
    static SyncDelayHook hook;
    return hook;
}

void RunSyncDelay()
{
    // The hook is copied under the lock and called outside it, so a slow delay never holds the
    // lock and SetSyncDelay is not blocked meanwhile.
    std::function<void()> delay;
    {
        const std::lock_guard<std::mutex> locked(SyncDelay().Lock);
        delay = SyncDelay().Delay;
    }
    if (delay)
        delay();
}

// Forces what was written to `file` onto the disk. A file system that cannot sync is no failure.
bool SyncFile(QFileDevice &file, QString &reason)
{
    RunSyncDelay();
#ifdef Q_OS_UNIX
    // fsync reports EINVAL or EROFS where the file cannot be synced, so only other errors count as
    // a failure.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        reason = SystemReason(errno);
        return false;
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(reason);
#endif
    return true;
}

// After a rename the folder entry is what makes the new file survive a crash.
void SyncFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    // The folder is opened only to sync it. A failure to open or sync is not returned, since the
    // file already has its name by then.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fsync(fd) != 0)
        qCWarning(lcArchive) << "cannot sync folder" << folder << SystemReason(errno);
    ::close(fd);
#else
    Q_UNUSED(folder);
#endif
}

QString FolderOf(const QString &path)
{
    // The folder keeps its trailing slash: "/a/b.txt" gives "/a/". A path without a slash gives
    // "", because lastIndexOf returns -1.
    return path.left(path.lastIndexOf(u'/') + 1);
}

QFileDevice::Permissions CopyPermissions(const QFile &source)
{
    // The owner bits are added so the copy can be rewritten later. For example, a 0444 source
    // gives 0644.
    return source.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
           QFileDevice::WriteUser;
}

// What a new file gets: what the system's own creation of a file would give it (a temporary file is made 0600).
QFileDevice::Permissions NewFilePermissions()
{
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                           QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther;
#ifdef Q_OS_UNIX
    // umask can only be read by setting it, so it is set to 0 and restored at once. For example, a
    // mask of 022 clears both write bits and gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (mask & S_IWGRP)
        permissions &= ~QFileDevice::WriteGroup;
    if (mask & S_IRGRP)
        permissions &= ~QFileDevice::ReadGroup;
    if (mask & S_IWOTH)
        permissions &= ~QFileDevice::WriteOther;
    if (mask & S_IROTH)
        permissions &= ~QFileDevice::ReadOther;
#endif
    return permissions;
}

// A link to replace is followed, as an editor saving through it changes the file it names.
QString LinkFollowed(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.canonicalFilePath();
    // canonicalFilePath is empty for a dangling link, so the link path itself is kept and the link
    // is what gets replaced.
    return target.isEmpty() ? path : target;
}

} // namespace

bool ChangedSince(const FileStamp &before, const FileStamp &now)
{
    // A missing file on either side counts as unchanged. For example, if the expected file has
    // since been deleted, now.Size is -1, the result is false, and the write goes ahead.
    return before.Size >= 0 && now.Size >= 0 && before != now;
}

FileStamp StampOfDescriptor(int descriptor)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (::fstat(descriptor, &status) != 0)
        return {};
    // Each time is seconds × 1,000,000,000 + nanoseconds. The field order follows FileStamp: Size,
    // modified, changed, device, inode. A failed fstat gives the default stamp with Size -1.
    return {qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
            qint64(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec, quint64(status.st_dev),
            quint64(status.st_ino)};
#else
    Q_UNUSED(descriptor);
    return {};
#endif
}

void SetSyncDelay(std::function<void()> delay)
{
    const std::lock_guard<std::mutex> locked(SyncDelay().Lock);
    SyncDelay().Delay = std::move(delay);
}

QString SystemReason(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

// Only Replace follows a link. m_path stays as given, for the bounds check in Open and for the
// log.
CheckedFileWriter::CheckedFileWriter(const QString &path, Target target)
    : m_path(path), m_target(target == Target::Replace ? LinkFollowed(path) : path), m_kind(target)
{
}

// QTemporaryFile removes what was not committed.
CheckedFileWriter::~CheckedFileWriter() = default;

bool CheckedFileWriter::Open()
{
    if (LeadsOutsideArchive(m_path))
        return Fail(OutsideArchiveReason());
    // The temporary lies in the target's folder, so the final rename stays within one file system.
    // QTemporaryFile fills in the six Xs.
    m_file = std::make_unique<QTemporaryFile>(FolderOf(m_target) + WriteTemporaryPrefix + QLatin1String("XXXXXX"));
    if (!m_file->open())
        return Fail(m_file->errorString());
    return true;
}

bool CheckedFileWriter::Write(QByteArrayView bytes)
{
    // Once an error is recorded, writing stops, so the first reason is the one reported.
    if (!m_file || !m_error.isEmpty())
        return false;
    // A short write is followed by another: the call that then fails gives the system's reason.
    while (!bytes.isEmpty()) {
        const qint64 written = m_file->write(bytes.data(), bytes.size());
        // A return of 0 is also a failure; otherwise a write that makes no progress would loop
        // forever.
        if (written <= 0)
            return Fail(m_file->errorString());
        bytes = bytes.sliced(written);
    }
    return true;
}

bool CheckedFileWriter::FlushToDisk()
{
    // A flush that stops short is repeated until it fails with a reason or completes: on a full disk the last
    // buffered bytes are the ones that fail.
    for (;;) {
        const qint64 pending = m_file->bytesToWrite();
        if (m_file->flush())
            break;
        // The loop continues only while each flush leaves fewer bytes pending than before it.
        if (m_file->bytesToWrite() >= pending)
            return Fail(m_file->errorString());
    }
    QString reason;
    // Fail runs only when the sync failed, and it returns false.
    return SyncFile(*m_file, reason) || Fail(reason);
}

bool CheckedFileWriter::Commit(std::optional<QFileDevice::Permissions> permissions)
{
    if (!m_file || !m_error.isEmpty() || !FlushToDisk())
        return false;
    if (!permissions) {
        const QFileInfo replaced(m_target);
        // A replaced regular file keeps its own permissions; this is the link's target when the
        // path was a link. A new file, or a target that is not a file, gets the umask-derived
        // ones.
        permissions = m_kind == Target::Replace && replaced.isFile() ? replaced.permissions() : NewFilePermissions();
    }
    // Permissions are set before the rename, so the file never appears under its name as a 0600
    // temporary.
    if (!m_file->setPermissions(*permissions))
        return Fail(m_file->errorString());
    if (!PutInPlace())
        return false;
    // Auto-removal is turned off only after the rename succeeded. On any earlier failure, the
    // destructor removes the temporary.
    m_file->setAutoRemove(false);
    m_file->close();
    SyncFolder(FolderOf(m_target));
    return true;
}

// The file is still open while it takes its name, so that its stamp is taken from the file written and never from
// one another program put there right after.
bool CheckedFileWriter::PutInPlace()
{
    if (m_kind == Target::CreateNew) {
        // QFile::rename never replaces an existing file, so a file that appeared meanwhile is kept.
        QFile written(m_file->fileName());
        if (!written.rename(m_target)) {
            // Whether the name is taken now separates a file that appeared during the write from
            // any other rename failure.
            m_targetExists = QFileInfo::exists(m_target);
            return Fail(written.errorString());
        }
    } else {
        // Checked as late as can be: a change made while the bytes were written is not replaced unasked.
        if (m_expected && ChangedSince(*m_expected, StampOfFile(m_target))) {
            m_targetChanged = true;
            // ESTALE supplies the system's wording for a file that changed underneath.
            return Fail(SystemReason(ESTALE));
        }
        // Unlike QFile::rename, std::rename replaces an existing target in one step.
        if (std::rename(QFile::encodeName(m_file->fileName()).constData(), QFile::encodeName(m_target).constData()) !=
            0)
            return Fail(SystemReason(errno));
    }
    // The stamp comes from the open descriptor, so it describes the inode that now holds the name.
    m_written = StampOfDescriptor(m_file->handle());
    return true;
}

bool CheckedFileWriter::Fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason.isEmpty() ? SystemReason(EIO) : reason;
    qCWarning(lcArchive) << "cannot write" << m_path << m_error;
    return false;
}

FileWrite ReplaceFileContent(const QString &path, QByteArrayView bytes, const FileStamp *expected)
{
    CheckedFileWriter writer(path, CheckedFileWriter::Target::Replace);
    if (expected)
        writer.ExpectTarget(*expected);
    // The steps short-circuit, so the first one that fails ends the attempt with its reason.
    if (writer.Open() && writer.Write(bytes) && writer.Commit())
        return {true, {}, false, writer.WrittenStamp()};
    return {false, writer.ErrorString(), writer.TargetChanged(), {}};
}

CopyOutcome CopyFileSafely(const QString &source, const QString &target, bool replace, QString *failureReason)
{
    QString ignored;
    // Binding a reference to a local removes the null checks before each assignment.
    QString &reason = failureReason ? *failureReason : ignored;
    if (!QFileInfo(source).isFile())
        return CopyOutcome::SourceUnusable;
    // This early check only avoids reading the source. A file that appears later is caught by
    // CreateNew at Commit.
    if (!replace && !ExistingEntryName(FolderOf(target), PathFileName(target)).isEmpty())
        return CopyOutcome::TargetExists;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        qCWarning(lcArchive) << "cannot read" << source << in.errorString();
        reason = in.errorString();
        return CopyOutcome::SourceUnusable;
    }
    CheckedFileWriter out(target, replace ? CheckedFileWriter::Target::Replace : CheckedFileWriter::Target::CreateNew);
    if (!out.Open()) {
        reason = out.ErrorString();
        return CopyOutcome::WriteFailed;
    }
    for (;;) {
        const QByteArray chunk = in.read(ChunkSize);
        // An empty read means either the end or a read error, so the error is checked after the
        // loop.
        if (chunk.isEmpty())
            break;
        if (!out.Write(chunk)) {
            reason = out.ErrorString();
            return CopyOutcome::WriteFailed;
        }
    }
    if (in.error() != QFile::NoError) {
        qCWarning(lcArchive) << "cannot read" << source << in.errorString();
        reason = in.errorString();
        return CopyOutcome::SourceUnusable;
    }
    if (!out.Commit(CopyPermissions(in))) {
        reason = out.ErrorString();
        // A CreateNew rename that found the name taken is reported as TargetExists, not
        // WriteFailed.
        return out.TargetExists() ? CopyOutcome::TargetExists : CopyOutcome::WriteFailed;
    }
    return CopyOutcome::Copied;
}

QStringList SplitTipLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    // "a\r\nb\n" traces as: the CR at 1 yields "a" and skips the LF, then the LF at 4 yields "b"
    // and start becomes 5, the size, so no empty last line follows. A lone CR also ends a line.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

ReadTextFile ReadTextFileLines(const QString &path, const QByteArray &legacyCodePage)
{
    QFile file(path);
    // Any failure, a folder included, gives the default result with Readable false.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        return {};
    QString text = DecodeTipBytes(bytes, legacyCodePage).Text;
    const qsizetype zero = text.indexOf(QChar(u'\0'));
    if (zero >= 0)
        text.truncate(zero);
    return {true, SplitTipLines(text)};
}
