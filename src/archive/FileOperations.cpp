#include "archive/FileOperations.h"

#include "archive/ArchiveLog.h"
#include "archive/EntryNames.h"
#include "archive/TipText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <system_error>

namespace {

constexpr qint64 ChunkSize = 1 << 20;

// Forces what was written to `file` onto the disk. A file system that cannot sync is no failure.
bool SyncFile(QFileDevice &file, QString &reason)
{
#ifdef Q_OS_UNIX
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
    return path.left(path.lastIndexOf(u'/') + 1);
}

QFileDevice::Permissions CopyPermissions(const QFile &source)
{
    return source.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
           QFileDevice::WriteUser;
}

} // namespace

QString SystemReason(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

CheckedFileWriter::CheckedFileWriter(const QString &path, Target target) : m_path(path), m_target(target) {}

// QSaveFile and QTemporaryFile remove what was not committed.
CheckedFileWriter::~CheckedFileWriter() = default;

bool CheckedFileWriter::Open()
{
    if (m_target == Target::Replace) {
        m_replacement = std::make_unique<QSaveFile>(m_path);
        m_file = m_replacement.get();
        if (!m_replacement->open(QIODevice::WriteOnly))
            return Fail(m_replacement->errorString());
        return true;
    }
    m_newFile = std::make_unique<QTemporaryFile>(FolderOf(m_path) + QStringLiteral(".snv-write-XXXXXX"));
    m_file = m_newFile.get();
    if (!m_newFile->open())
        return Fail(m_newFile->errorString());
    return true;
}

bool CheckedFileWriter::Write(QByteArrayView bytes)
{
    if (!m_file || !m_error.isEmpty())
        return false;
    // A short write is followed by another: the call that then fails gives the system's reason.
    while (!bytes.isEmpty()) {
        const qint64 written = m_file->write(bytes.data(), bytes.size());
        if (written <= 0)
            return Fail(m_file->errorString());
        bytes = bytes.sliced(written);
    }
    return true;
}

bool CheckedFileWriter::FlushToDisk()
{
    // QSaveFile::commit() ignores a failed flush (Qt 6.4) and would put an empty or cut file in place, so the
    // buffer is flushed here; a flush that stops short is repeated until it fails with a reason or completes.
    for (;;) {
        const qint64 pending = m_file->bytesToWrite();
        if (m_file->flush())
            break;
        if (m_file->bytesToWrite() >= pending)
            return Fail(m_file->errorString());
    }
    QString reason;
    return SyncFile(*m_file, reason) || Fail(reason);
}

bool CheckedFileWriter::Commit(std::optional<QFileDevice::Permissions> permissions)
{
    if (!m_file || !m_error.isEmpty() || !FlushToDisk())
        return false;
    if (permissions && !m_file->setPermissions(*permissions))
        return Fail(m_file->errorString());
    if (m_replacement) {
        if (!m_replacement->commit())
            return Fail(m_replacement->errorString());
    } else {
        m_newFile->close();
        // QFile::rename never replaces an existing file, so a file that appeared meanwhile is kept.
        QFile written(m_newFile->fileName());
        if (!written.rename(m_path)) {
            m_targetExists = QFileInfo::exists(m_path);
            return Fail(written.errorString());
        }
        m_newFile->setAutoRemove(false);
    }
    SyncFolder(FolderOf(m_path));
    return true;
}

bool CheckedFileWriter::Fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason.isEmpty() ? SystemReason(EIO) : reason;
    qCWarning(lcArchive) << "cannot write" << m_path << m_error;
    return false;
}

FileWrite ReplaceFileContent(const QString &path, QByteArrayView bytes)
{
    CheckedFileWriter writer(path, CheckedFileWriter::Target::Replace);
    if (writer.Open() && writer.Write(bytes) && writer.Commit())
        return {true, {}};
    return {false, writer.ErrorString()};
}

CopyOutcome CopyFileSafely(const QString &source, const QString &target, bool replace, QString *failureReason)
{
    QString ignored;
    QString &reason = failureReason ? *failureReason : ignored;
    if (!QFileInfo(source).isFile())
        return CopyOutcome::SourceUnusable;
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
        return out.TargetExists() ? CopyOutcome::TargetExists : CopyOutcome::WriteFailed;
    }
    return CopyOutcome::Copied;
}

QStringList SplitTipLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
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
