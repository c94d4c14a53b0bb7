/*
 * Maps file names between raw bytes and QString without loss. Valid UTF-8 is decoded, and each
 * byte that is not part of valid UTF-8 is kept as a lone low surrogate, U+DC00 plus the byte, so
 * encoding gives the exact bytes back. On Linux, entries are reached through POSIX calls on those
 * bytes, and every write first passes the check for links that leave the archive. A copy or
 * rewrite of a raw-byte name is written under a random plain temporary name reached through
 * /proc/self/fd, then renamed onto the exact bytes in one step. Elsewhere Qt's classes are used
 * directly.
 */
#include "archive/FileNames.h"

#include "archive/ArchiveBounds.h"
#include "archive/ArchiveLog.h"
#include "archive/EntryNames.h"
#include "archive/TemporaryFiles.h"

#include <QFile>
#include <QRandomGenerator>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <system_error>
#else
#include <QDir>
#include <QFileInfo>
#endif

namespace {

constexpr char16_t FirstEscape = 0xDC80;
constexpr char16_t LastEscape = 0xDCFF;

bool IsContinuation(uchar byte)
{
    // UTF-8 continuation bytes have the form 10xxxxxx.
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at`, or 0 when it is invalid (overlong forms, surrogates and
// code points above U+10FFFF included).
qsizetype SequenceLength(QByteArrayView bytes, qsizetype at)
{
    const uchar lead = uchar(bytes[at]);
    const qsizetype left = bytes.size() - at;
    // count is the number of continuation bytes. left <= count means the sequence would run past
    // the end: a lead 0xC3 as the last byte has left 1 and count 1, so it fails. Only the second
    // byte gets the narrowed low..high range.
    auto continued = [&](qsizetype count, uchar low, uchar high) {
        if (left <= count)
            return false;
        const uchar second = uchar(bytes[at + 1]);
        if (second < low || second > high)
            return false;
        for (qsizetype i = 2; i <= count; ++i) {
            if (!IsContinuation(uchar(bytes[at + i])))
                return false;
        }
        return true;
    };
    // The second-byte ranges follow the UTF-8 rules. 0xC0, 0xC1 and 0xE0 with 80..9F are overlong
    // forms. 0xED with A0..BF would be a surrogate. 0xF0 with 80..8F is overlong, and 0xF4 above
    // 8F exceeds U+10FFFF. Leads from 0xF5 up return 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continued(1, 0x80, 0xBF) ? 2 : 0;
    if (lead == 0xE0)
        return continued(2, 0xA0, 0xBF) ? 3 : 0;
    if (lead == 0xED)
        return continued(2, 0x80, 0x9F) ? 3 : 0;
    if (lead >= 0xE1 && lead <= 0xEF)
        return continued(2, 0x80, 0xBF) ? 3 : 0;
    if (lead == 0xF0)
        return continued(3, 0x90, 0xBF) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3)
        return continued(3, 0x80, 0xBF) ? 4 : 0;
    if (lead == 0xF4)
        return continued(3, 0x80, 0x8F) ? 4 : 0;
    return 0;
}

bool IsEscapeAt(QStringView name, qsizetype at)
{
    const char16_t c = name[at].unicode();
    // A low surrogate after a high one is half of a valid character, never an escaped byte.
    return c >= FirstEscape && c <= LastEscape && (at == 0 || !name[at - 1].isHighSurrogate());
}

} // namespace

QString DecodeFileName(QByteArrayView bytes)
{
    qsizetype at = 0;
    // Fast path: a name of ASCII bytes only is the same text in Latin-1.
    while (at < bytes.size() && uchar(bytes[at]) < 0x80)
        ++at;
    if (at == bytes.size())
        return QString::fromLatin1(bytes.data(), bytes.size());
    QString name = QString::fromLatin1(bytes.data(), at);
    name.reserve(bytes.size());
    while (at < bytes.size()) {
        if (uchar(bytes[at]) < 0x80) {
            name += QLatin1Char(bytes[at++]);
            continue;
        }
        const qsizetype length = SequenceLength(bytes, at);
        if (length == 0) {
            // An invalid byte b becomes U+DC00 + b. A lone 0xE9 without its continuation bytes
            // becomes U+DCE9, which EncodeFileName turns back into 0xE9.
            name += QChar(char16_t(0xDC00 + uchar(bytes[at++])));
            continue;
        }
        // Decoded here, since QString::fromUtf8 drops a byte-order mark that starts its input.
        char32_t code = uchar(bytes[at]) & (0x7F >> length);
        for (qsizetype i = 1; i < length; ++i)
            code = (code << 6) | (uchar(bytes[at + i]) & 0x3F);
        // fromUcs4 yields a surrogate pair for code points above U+FFFF.
        name += QChar::fromUcs4(code);
        at += length;
    }
    return name;
}

bool HoldsRawBytes(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (IsEscapeAt(name, i))
            return true;
    }
    return false;
}

QByteArray EncodeFileName(QStringView name)
{
    // With no escape, plain UTF-8 already gives the exact bytes.
    if (!HoldsRawBytes(name))
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size() + 8);
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!IsEscapeAt(name, i))
            continue;
        // The plain run before each escape is encoded as UTF-8, then the escape's low byte is
        // written raw: U+DCE9 & 0xFF gives 0xE9.
        bytes += name.mid(plainStart, i - plainStart).toUtf8();
        bytes += char(name[i].unicode() & 0xFF);
        plainStart = i + 1;
    }
    bytes += name.mid(plainStart).toUtf8();
    return bytes;
}

QString VisibleFileName(QStringView name)
{
    if (!HoldsRawBytes(name))
        return name.toString();
    QString visible = name.toString();
    for (qsizetype i = 0; i < visible.size(); ++i) {
        // visible is a copy of name with the same length, so index i means the same character in
        // both.
        if (IsEscapeAt(name, i))
            visible[i] = QChar::ReplacementCharacter;
    }
    return visible;
}

QString PathToSettingText(const QString &path)
{
    if (!HoldsRawBytes(path))
        return path;
    return QStringLiteral("file://") + QString::fromLatin1(EncodeFileName(path).toPercentEncoding("/"));
}

QString PathFromSettingText(const QString &text)
{
    const QLatin1String scheme("file://");
    if (!text.startsWith(scheme))
        return text;
    // Percent text is ASCII, so toUtf8 does not change it. fromPercentEncoding restores the exact
    // bytes, and DecodeFileName rebuilds the escapes.
    return DecodeFileName(QByteArray::fromPercentEncoding(text.sliced(scheme.size()).toUtf8()));
}

#ifdef Q_OS_LINUX

namespace {

// Closes a file descriptor when it goes out of scope.
class Descriptor final
{
    Q_DISABLE_COPY_MOVE(Descriptor)

public:
    // A negative descriptor is a failed open, which the destructor leaves alone.
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// A write that would leave the archive through a link fails as the system fails a forbidden one.
bool Refused(std::initializer_list<const QString *> paths)
{
    for (const QString *path : paths) {
        // The first path refused stops the check and sets errno to EPERM, so a caller that reports
        // errno shows a permission error.
        if (LeadsOutsideArchive(*path)) {
            qCWarning(lcArchive) << "refused to write through a link that leads outside the archive:" << *path;
            errno = EPERM;
            return true;
        }
    }
    return false;
}

QString ProcPath(int descriptor)
{
    // Gives Qt a plain path to a file that is already open by descriptor, so Qt never has to spell
    // the raw bytes.
    return QStringLiteral("/proc/self/fd/") + QString::number(descriptor);
}

QString TemporaryName()
{
    // A random 64-bit number in base 36. The callers retry up to 8 times when the name is taken.
    return NameTemporaryPrefix + QString::number(QRandomGenerator::global()->generate64(), 36);
}

QFileDevice::Permissions PermissionsOfMode(mode_t mode)
{
    using P = QFileDevice;
    // Each owner bit sets both Qt's Owner and User flags.
    const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
        {S_IRUSR, P::ReadOwner | P::ReadUser},
        {S_IWUSR, P::WriteOwner | P::WriteUser},
        {S_IXUSR, P::ExeOwner | P::ExeUser},
        {S_IRGRP, P::ReadGroup},
        {S_IWGRP, P::WriteGroup},
        {S_IXGRP, P::ExeGroup},
        {S_IROTH, P::ReadOther},
        {S_IWOTH, P::WriteOther},
        {S_IXOTH, P::ExeOther},
    };
    QFileDevice::Permissions permissions;
    for (const auto &[bit, permission] : bits) {
        if (mode & bit)
            permissions |= permission;
    }
    return permissions;
}

// What a new file gets: what the system's own creation of a file would give it.
mode_t NewFileMode()
{
    // The umask can only be read by setting it, so it is set to 0 and put back at once. For
    // example, umask 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// 0 when the file `from` has the name `to` and no longer its old one; else -1 with errno (EEXIST: `to` is taken,
// and nothing changed). Folders cannot be linked (EPERM).
int RenameFileByLinkAt(int fromFolder, const char *from, int toFolder, const char *to)
{
    // linkat fails with EEXIST when `to` exists, so this path never replaces a file.
    if (::linkat(fromFolder, from, toFolder, to, 0) != 0)
        return -1;
    if (::unlinkat(fromFolder, from, 0) == 0)
        return 0;
    // If the old name cannot be removed, the new link is undone so the file keeps one name, and
    // errno is put back to that first failure.
    const int error = errno;
    ::unlinkat(toFolder, to, 0);
    errno = error;
    return -1;
}

int RenameWithoutReplacing(int fromFolder, const char *from, int toFolder, const char *to)
{
    // RENAME_NOREPLACE fails with EEXIST instead of overwriting. Only EINVAL or ENOSYS, meaning
    // the flag is not supported, lead to the fallbacks; any other error is final.
    if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // File systems without RENAME_NOREPLACE (many network shares): a file is linked under the new name, which
    // only a free name takes, so a name that another machine made meanwhile is kept.
    const int linked = RenameFileByLinkAt(fromFolder, from, toFolder, to);
    // EEXIST from the link is a real clash and is returned. Other link errors fall through to the
    // check below.
    if (linked == 0 || errno == EEXIST)
        return linked;
    // No hard links there either (SMB without Unix extensions, FAT), or a folder: check first, accepting the small
    // race.
    struct stat status;
    // AT_SYMLINK_NOFOLLOW makes a dangling link count as a taken name.
    if (::fstatat(toFolder, to, &status, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat(fromFolder, from, toFolder, to);
}

// Gives the file written as `temporary` in `folder` the exact bytes of `name`; an empty text when done, else the
// system's reason, with the temporary removed. `error` receives errno for the caller's outcome.
QString PutUnderExactName(int folder, const QString &temporary, const QByteArray &name, bool replace, int &error)
{
    const QByteArray from = temporary.toUtf8();
    // With replace set, plain renameat overwrites the target in one step.
    const int renamed = replace ? ::renameat(folder, from.constData(), folder, name.constData())
                                : RenameWithoutReplacing(folder, from.constData(), folder, name.constData());
    if (renamed == 0) {
        ::fsync(folder);
        error = 0;
        return {};
    }
    error = errno;
    qCWarning(lcArchive) << "cannot give the written file its name" << name << ::strerror(error);
    ::unlinkat(folder, from.constData(), 0);
    return SystemReason(error);
}

} // namespace

EntryKind KindOfEntry(const QString &path)
{
    struct stat status;
    // stat follows links, so a dangling link is Missing here while EntryExists, which uses lstat,
    // reports it as present.
    if (::stat(EncodeFileName(path).constData(), &status) != 0)
        return EntryKind::Missing;
    if (S_ISREG(status.st_mode))
        return EntryKind::File;
    return S_ISDIR(status.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

bool EntryExists(const QString &path)
{
    struct stat status;
    return ::lstat(EncodeFileName(path).constData(), &status) == 0;
}

bool MakeFolder(const QString &path)
{
    if (Refused({&path}))
        return false;
    // 0777 is narrowed by the process umask.
    return ::mkdir(EncodeFileName(path).constData(), 0777) == 0;
}

bool RemoveFolder(const QString &path)
{
    if (Refused({&path}))
        return false;
    return ::rmdir(EncodeFileName(path).constData()) == 0;
}

bool RemoveFile(const QString &path)
{
    if (Refused({&path}))
        return false;
    return ::unlink(EncodeFileName(path).constData()) == 0;
}

bool RenameFileByLink(const QString &from, const QString &to)
{
    if (Refused({&from, &to}))
        return false;
    return RenameFileByLinkAt(AT_FDCWD, EncodeFileName(from).constData(), AT_FDCWD, EncodeFileName(to).constData()) ==
           0;
}

bool RenameEntry(const QString &from, const QString &to)
{
    if (Refused({&from, &to}))
        return false;
    const QByteArray source = EncodeFileName(from);
    const QByteArray target = EncodeFileName(to);
    if (RenameWithoutReplacing(AT_FDCWD, source.constData(), AT_FDCWD, target.constData()) == 0)
        return true;
    // On a file system that ignores letter case, "notes.PAS" to "notes.pas" finds itself as the target.
    return errno == EEXIST && source != target && SameEntry(from, to) &&
           ::rename(source.constData(), target.constData()) == 0;
}

bool SameEntry(const QString &a, const QString &b)
{
    struct stat first;
    struct stat second;
    // Two names are the same entry when device and inode match. A name that cannot be stat-ed
    // gives false.
    return ::stat(EncodeFileName(a).constData(), &first) == 0 && ::stat(EncodeFileName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

CopyOutcome CopyFileByName(const QString &source, const QString &target, bool replace, QString *failureReason)
{
    // A copy needs the byte-exact path only when one of the names holds raw bytes.
    if (!HoldsRawBytes(source) && !HoldsRawBytes(target))
        return CopyFileSafely(source, target, replace, failureReason);
    QString ignored;
    // reason refers to a local when the caller passed null, so the steps below can always write
    // it.
    QString &reason = failureReason ? *failureReason : ignored;
    if (Refused({&target})) {
        reason = OutsideArchiveReason();
        return CopyOutcome::WriteFailed;
    }
    const QString folder = PathFolder(target);
    // This check ignores letter case, so a name that differs only in case also counts as taken
    // when not replacing.
    if (!replace && !ExistingEntryName(folder, PathFileName(target)).isEmpty())
        return CopyOutcome::TargetExists;
    const Descriptor in(::open(EncodeFileName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0) {
        reason = SystemReason(errno);
        return CopyOutcome::SourceUnusable;
    }
    const Descriptor targetFolder(::open(EncodeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (targetFolder.Get() < 0) {
        reason = SystemReason(errno);
        return CopyOutcome::WriteFailed;
    }

    // The copy is written under a plain name that Qt can reach, then takes the target's bytes in one step.
    const QString readable = ProcPath(in.Get());
    const QString reachableFolder = ProcPath(targetFolder.Get()) + u'/';
    QString temporary;
    CopyOutcome outcome = CopyOutcome::TargetExists;
    // Retries while the random temporary name is taken, up to 8 times; any other outcome ends the
    // loop. Eight clashes return TargetExists.
    for (int attempt = 0; attempt < 8 && outcome == CopyOutcome::TargetExists; ++attempt) {
        temporary = TemporaryName();
        outcome = CopyFileSafely(readable, reachableFolder + temporary, false, &reason);
    }
    if (outcome != CopyOutcome::Copied)
        return outcome;
    int error = 0;
    // Without replace, a name that appeared meanwhile gives EEXIST, which is reported as
    // TargetExists.
    reason = PutUnderExactName(targetFolder.Get(), temporary, EncodeFileName(PathFileName(target)), replace, error);
    if (error == 0)
        return CopyOutcome::Copied;
    return error == EEXIST ? CopyOutcome::TargetExists : CopyOutcome::WriteFailed;
}

FileWrite ReplaceFileByName(const QString &path, QByteArrayView bytes, const FileStamp *expected)
{
    if (!HoldsRawBytes(path))
        return ReplaceFileContent(path, bytes, expected);
    if (Refused({&path}))
        return {false, OutsideArchiveReason(), false, {}};
    const Descriptor folder(::open(EncodeFileName(PathFolder(path)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0)
        return {false, SystemReason(errno), false, {}};
    const QByteArray name = EncodeFileName(PathFileName(path));
    struct stat status;
    // An existing file keeps its mode; fstatat with flag 0 follows links. A new file gets the mode
    // the umask would give it.
    const mode_t mode = ::fstatat(folder.Get(), name.constData(), &status, 0) == 0 ? status.st_mode : NewFileMode();

    // Written under a plain name that Qt can reach, checked and forced to disk, then renamed onto the exact bytes.
    QString temporary;
    QString failure;
    for (int attempt = 0; attempt < 8 && temporary.isEmpty(); ++attempt) {
        const QString candidate = TemporaryName();
        // CreateNew makes a taken temporary name report TargetExists, so another name is tried.
        // Any other failure returns at once.
        CheckedFileWriter writer(ProcPath(folder.Get()) + u'/' + candidate, CheckedFileWriter::Target::CreateNew);
        if (writer.Open() && writer.Write(bytes) && writer.Commit(PermissionsOfMode(mode)))
            temporary = candidate;
        else if (!writer.TargetExists())
            return {false, writer.ErrorString(), false, {}};
        else
            failure = writer.ErrorString();
    }
    if (temporary.isEmpty())
        return {false, failure, false, {}};
    // Opened before the rename, so the stamp returned is that of the file just written, even if
    // the name is reused later.
    const Descriptor written(::openat(folder.Get(), temporary.toUtf8().constData(), O_RDONLY | O_CLOEXEC));
    // Checked as late as can be: a change made while the bytes were written is not replaced unasked.
    if (expected && ChangedSince(*expected, StampOfFile(path))) {
        ::unlinkat(folder.Get(), temporary.toUtf8().constData(), 0);
        // This is the only failure with the third field set to true, which marks a file that was
        // changed on disk since `expected`.
        return {false, SystemReason(ESTALE), true, {}};
    }
    int error = 0;
    const QString reason = PutUnderExactName(folder.Get(), temporary, name, true, error);
    if (error != 0)
        return {false, reason, false, {}};
    // The stamp is taken from the descriptor, not from the name.
    return {true, {}, false, StampOfDescriptor(written.Get())};
}

FileStamp StampOfFile(const QString &path)
{
    // O_PATH needs no read permission, so even an unreadable file gets a stamp. A failed open
    // gives a default FileStamp.
    const Descriptor file(::open(EncodeFileName(path).constData(), O_PATH | O_CLOEXEC));
    return file.Get() < 0 ? FileStamp{} : StampOfDescriptor(file.Get());
}

ReadablePath::ReadablePath(const QString &path)
{
    // A plain name is used as it is. A raw-byte name is opened and reached through its /proc path,
    // which stays valid until the destructor closes the descriptor.
    if (!HoldsRawBytes(path)) {
        m_path = path;
        return;
    }
    m_descriptor = ::open(EncodeFileName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_descriptor >= 0)
        m_path = ProcPath(m_descriptor);
    else
        m_error = SystemReason(errno);
}

ReadablePath::~ReadablePath()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

#else

// Elsewhere names are Unicode text, which Qt's classes reach without loss.
EntryKind KindOfEntry(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return EntryKind::Missing;
    return info.isFile() ? EntryKind::File : info.isDir() ? EntryKind::Folder : EntryKind::Other;
}

bool EntryExists(const QString &path)
{
    // exists() follows links, so isSymLink adds dangling links, as lstat does on Linux.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

bool MakeFolder(const QString &path)
{
    return QDir().mkdir(path);
}

bool RemoveFolder(const QString &path)
{
    return QDir().rmdir(path);
}

bool RemoveFile(const QString &path)
{
    return QFile::remove(path);
}

bool RenameFileByLink(const QString &from, const QString &to)
{
    // Elsewhere a rename never replaces a file that exists.
    return QFile::rename(from, to);
}

bool RenameEntry(const QString &from, const QString &to)
{
    return QFile::rename(from, to);
}

bool SameEntry(const QString &a, const QString &b)
{
    // A missing `a` has an empty canonical path and gives false, even when `b` is missing too.
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

CopyOutcome CopyFileByName(const QString &source, const QString &target, bool replace, QString *failureReason)
{
    return CopyFileSafely(source, target, replace, failureReason);
}

FileWrite ReplaceFileByName(const QString &path, QByteArrayView bytes, const FileStamp *expected)
{
    return ReplaceFileContent(path, bytes, expected);
}

FileStamp StampOfFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return {};
    // Milliseconds are scaled to nanoseconds to match the Linux stamps, so the part below a
    // millisecond is always zero here.
    return {file.size(), file.lastModified().toMSecsSinceEpoch() * 1'000'000,
            file.metadataChangeTime().toMSecsSinceEpoch() * 1'000'000};
}

ReadablePath::ReadablePath(const QString &path) : m_path(path) {}

ReadablePath::~ReadablePath() = default;

#endif
