#include "viewer/TipFile.h"

#include "localization/MessageTable.h"

#include <QFile>
#include <QSaveFile>

QString SavedTipText(QStringView text)
{
    QString saved;
    saved.reserve(text.size() + text.size() / 32);
    qsizetype lineStart = 0;
    const qsizetype length = text.size();
    while (lineStart < length) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < length && text[lineEnd] != QLatin1Char('\n') && text[lineEnd] != QLatin1Char('\r'))
            ++lineEnd;
        qsizetype kept = lineEnd;
        while (kept > lineStart && text[kept - 1].unicode() <= 0x20)
            --kept;
        saved.append(text.sliced(lineStart, kept - lineStart));
        saved.append(QLatin1String("\r\n"));
        lineStart = lineEnd;
        if (lineStart < length && text[lineStart] == QLatin1Char('\r'))
            ++lineStart;
        if (lineStart < length && text[lineStart] == QLatin1Char('\n'))
            ++lineStart;
    }
    return saved;
}

TipFileRead ReadTipFile(const QString &path, const QByteArray &legacyCodePage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, {}, {}, file.errorString()};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {false, {}, {}, file.errorString()};
    DecodedText tip = DecodeTipBytes(bytes, legacyCodePage);
    return {true, std::move(tip), std::move(bytes), {}};
}

TipFileWrite WriteTipFile(const QString &path, QStringView text, TextEncoding readEncoding,
                          const QByteArray &legacyCodePage)
{
    const QString saved = SavedTipText(text);
    const TextEncoding encoding = SavingEncoding(saved, readEncoding, legacyCodePage);
    const QByteArray bytes = EncodeTipText(saved, encoding, legacyCodePage);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString(), encoding};
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason, encoding};
    }
    if (!file.commit())
        return {false, file.errorString(), encoding};
    return {true, {}, encoding};
}

QString FileFailureText(const MessageTable &messages, const char *what, const QString &path, const QString &reason)
{
    QString failed = messages.LookupMessage(QString::fromLatin1(what));
    failed.replace(QLatin1String("%s"), path);
    return failed + QLatin1String("\r\r") + reason;
}
