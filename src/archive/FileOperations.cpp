#include "archive/FileOperations.h"

#include "archive/ArchiveLog.h"
#include "archive/EntryNames.h"
#include "archive/TipText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace {

constexpr qint64 ChunkSize = 1 << 20;

// Copies what is left of `source` into `target`; false on the first failed read or write.
bool CopyContent(QFile &source, QFileDevice &target)
{
    QByteArray chunk;
    for (;;) {
        chunk = source.read(ChunkSize);
        if (chunk.isEmpty())
            return source.error() == QFile::NoError;
        if (target.write(chunk) != chunk.size())
            return false;
    }
}

QFileDevice::Permissions CopyPermissions(const QFile &source)
{
    return source.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
           QFileDevice::WriteUser;
}

CopyOutcome ReplaceTarget(QFile &source, const QString &target)
{
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        qCWarning(lcArchive) << "cannot write" << target << out.errorString();
        return CopyOutcome::WriteFailed;
    }
    if (!CopyContent(source, out)) {
        qCWarning(lcArchive) << "copy to" << target << "failed:" << source.errorString() << out.errorString();
        out.cancelWriting();
        return source.error() != QFile::NoError ? CopyOutcome::SourceUnusable : CopyOutcome::WriteFailed;
    }
    if (!out.commit()) {
        qCWarning(lcArchive) << "cannot replace" << target << out.errorString();
        return CopyOutcome::WriteFailed;
    }
    return CopyOutcome::Copied;
}

CopyOutcome CreateTarget(QFile &source, const QString &target)
{
    const QString folder = target.left(target.lastIndexOf(u'/') + 1);
    QTemporaryFile out(folder + QStringLiteral(".snv-copy-XXXXXX"));
    if (!out.open()) {
        qCWarning(lcArchive) << "cannot write in" << folder << out.errorString();
        return CopyOutcome::WriteFailed;
    }
    if (!CopyContent(source, out) || !out.flush()) {
        qCWarning(lcArchive) << "copy to" << target << "failed:" << source.errorString() << out.errorString();
        return source.error() != QFile::NoError ? CopyOutcome::SourceUnusable : CopyOutcome::WriteFailed;
    }
    out.setPermissions(CopyPermissions(source));
    out.close();
    // QFile::rename never replaces an existing file, so a file that appeared meanwhile is kept.
    if (!QFile::rename(out.fileName(), target)) {
        qCWarning(lcArchive) << "cannot create" << target;
        return QFileInfo::exists(target) ? CopyOutcome::TargetExists : CopyOutcome::WriteFailed;
    }
    out.setAutoRemove(false);
    return CopyOutcome::Copied;
}

} // namespace

CopyOutcome CopyFileSafely(const QString &source, const QString &target, bool replace)
{
    if (!QFileInfo(source).isFile())
        return CopyOutcome::SourceUnusable;
    const QString folder = target.left(target.lastIndexOf(u'/') + 1);
    if (!replace && !ExistingEntryName(folder, PathFileName(target)).isEmpty())
        return CopyOutcome::TargetExists;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        qCWarning(lcArchive) << "cannot read" << source << in.errorString();
        return CopyOutcome::SourceUnusable;
    }
    return replace ? ReplaceTarget(in, target) : CreateTarget(in, target);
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
