/*
 * Reads tip files from disk, writes them back in the save format, and builds the two-part error
 * text shown when either fails. ReadTipFile refuses anything but a regular file, reads all bytes,
 * decodes them, and records the first line break and whether the decoded text encodes back to the
 * same bytes. WriteTipFile first normalizes the text with SavedTipText, using the LineEnd that
 * reading found, then picks the encoding for that exact text and hands the bytes to
 * ReplaceFileByName, which also checks the optional expected stamp.
 */
#include "viewer/TipFile.h"

#include "archive/FileNames.h"
#include "archive/FileOperations.h"
#include "localization/MessageTable.h"

#include <QFile>

#include <system_error>

namespace {

QLatin1String LineBreak(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf:
        return QLatin1String("\r\n");
    case LineEnd::Cr:
        return QLatin1String("\r");
    case LineEnd::Lf:
        break;
    }
    // LF is also the fallback for any value outside the three listed.
    return QLatin1String("\n");
}

QString SystemReason(std::errc error)
{
    // A refused entry kind is reported with the standard library's message for a POSIX error, so
    // it reads like an error from the system.
    return QString::fromStdString(std::make_error_code(error).message());
}

bool IsTrailingBlank(QChar c)
{
    // Tab, CR and space count as blanks; NUL and characters above U+0020, such as a no-break
    // space, are kept.
    return c.unicode() <= 0x20 && c.unicode() != 0;
}

} // namespace

LineEnd TipLineEnd(QStringView text)
{
    // Only the first break decides; a CR not followed by LF gives Cr.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            return LineEnd::Lf;
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? LineEnd::CrLf : LineEnd::Cr;
    }
    return LineEnd::Lf;
}

QString SavedTipText(QStringView text, LineEnd lineEnd)
{
    QString saved;
    saved.reserve(text.size() + 2);
    qsizetype lineStart = 0;
    const qsizetype length = text.size();
    while (lineStart < length) {
        qsizetype lineStop = lineStart;
        // A line ends at either CR or LF, so its own break is never part of the stripped text.
        while (lineStop < length && text[lineStop] != u'\n' && text[lineStop] != u'\r')
            ++lineStop;
        qsizetype kept = lineStop;
        while (kept > lineStart && IsTrailingBlank(text[kept - 1]))
            --kept;
        saved.append(text.sliced(lineStart, kept - lineStart));
        qsizetype breakStop = lineStop;
        // The break is copied as found: CR, LF or CR LF. "\n\r" is two breaks, ending a line and
        // then an empty one.
        if (breakStop < length && text[breakStop] == u'\r')
            ++breakStop;
        if (breakStop < length && text[breakStop] == u'\n')
            ++breakStop;
        // Only the last line can lack a break, so only it gets `lineEnd`; an empty text never
        // enters the loop and stays "".
        if (breakStop > lineStop)
            saved.append(text.sliced(lineStop, breakStop - lineStop));
        else
            saved.append(LineBreak(lineEnd));
        lineStart = breakStop;
    }
    return saved;
}

TipFileRead ReadTipFile(const QString &path, const QByteArray &legacyCodePage)
{
    TipFileRead read;
    // The entry kind is checked before opening, so a folder, pipe or device is never opened; only
    // a missing entry sets Missing, which lets saving create the file.
    switch (KindOfEntry(path)) {
    case EntryKind::Missing:
        read.Missing = true;
        read.Error = SystemReason(std::errc::no_such_file_or_directory);
        return read;
    case EntryKind::Folder:
        read.Error = SystemReason(std::errc::is_a_directory);
        return read;
    case EntryKind::Other:
        // Opening a pipe would wait for a writer, and a device is no tip.
        read.Error = SystemReason(std::errc::operation_not_supported);
        return read;
    case EntryKind::File:
        break;
    }
    const ReadablePath readable(path);
    // An empty path from ReadablePath means it could not be made readable; its Error is the
    // reason.
    if (readable.Path().isEmpty()) {
        read.Error = readable.Error();
        return read;
    }
    QFile file(readable.Path());
    if (!file.open(QIODevice::ReadOnly)) {
        read.Error = file.errorString();
        return read;
    }
    read.Bytes = file.readAll();
    // A read error clears Bytes and leaves Ok false, so partial contents are never decoded.
    if (file.error() != QFileDevice::NoError) {
        read.Error = file.errorString();
        read.Bytes.clear();
        return read;
    }
    read.Ok = true;
    read.Tip = DecodeTipBytes(read.Bytes, legacyCodePage);
    read.LineEnds = TipLineEnd(read.Tip.Text);
    read.WritesBack = WritesBackExactly(read.Tip, read.Bytes, legacyCodePage);
    return read;
}

TipFileWrite WriteTipFile(const QString &path, QStringView text, TextEncoding readEncoding, LineEnd lineEnd,
                          const QByteArray &legacyCodePage, const FileStamp *expected)
{
    // Normalizing first means the encoding is chosen for exactly the text that gets written.
    const QString saved = SavedTipText(text, lineEnd);
    const TextEncoding encoding = SavingEncoding(saved, readEncoding, legacyCodePage);
    const FileWrite written = ReplaceFileByName(path, EncodeTipText(saved, encoding, legacyCodePage), expected);
    return {written.Ok, written.Error, encoding, written.ChangedOnDisk, written.Stamp};
}

QString FileFailureText(const MessageTable &messages, const char *what, const QString &path, const QString &reason)
{
    // `what` is the lookup key; every "%s" in the message is replaced by the escaped visible file
    // name.
    QString failed = messages.LookupMessage(QString::fromLatin1(what));
    failed.replace(QLatin1String("%s"), VisibleFileName(path).toHtmlEscaped());
    return failed + QLatin1String("\r\r") + reason.toHtmlEscaped();
}
