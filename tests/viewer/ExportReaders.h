#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// Real consumers of the exported documents: Python's HTML parser and unrtf. Each runs as a child process.
namespace ExportReaders {

inline QByteArray Run(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(30000))
        qFatal("cannot start %s", qPrintable(program));
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

/// What a browser takes from the HTML: {"title", "text", "spans": [[class, text]...], "numbers": [...]}.
inline QJsonObject ReadHtml(const QByteArray &html)
{
    const QByteArray json =
        Run(QStringLiteral("python3"), {QStringLiteral(SNV_SOURCE_DIR "/tests/viewer/html_pre_text.py")}, html);
    return QJsonDocument::fromJson(json).object();
}

/// What a parser that follows the HTML standard (html5lib) takes from the HTML: {"title", "text"}. Empty when
/// html5lib is missing; `missing` then says so. Debian's package serves the system's Python, which a Python of
/// the user's own may hide in the path, so that one is asked first.
inline QJsonObject ReadHtmlAsBrowsers(const QByteArray &html, QString &missing)
{
    for (const QString &python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess process;
        process.start(python, {QStringLiteral(SNV_SOURCE_DIR "/tests/viewer/html5_pre_text.py")});
        if (!process.waitForStarted(30000))
            continue;
        process.write(html);
        process.closeWriteChannel();
        process.waitForFinished(60000);
        if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 3) {
            missing = QString::fromUtf8(process.readAllStandardError()).trimmed();
            continue;
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            qWarning("%s failed: %s", qPrintable(python), process.readAllStandardError().constData());
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }
    if (missing.isEmpty())
        missing = QStringLiteral("python3 cannot be started");
    return {};
}

/// The text unrtf reads from the RTF, in UTF-8: the part after its "-----------------" line. Debian's text
/// configuration of unrtf prints "?" for every character outside ASCII, so a copy of it that prints "&#N;"
/// (N the UTF-16 unit) is used, and the units are joined here.
inline QString ReadRtfText(const QByteArray &rtf)
{
    QTemporaryDir folder;
    QFile config(folder.filePath(QStringLiteral("text.conf")));
    QFile shipped(QStringLiteral("/usr/share/unrtf/text.conf"));
    if (!shipped.open(QIODevice::ReadOnly) || !config.open(QIODevice::WriteOnly))
        qFatal("cannot copy unrtf's text.conf");
    config.write(shipped.readAll() + "\nunisymbol_print\n\t&#%;\nutf8_encoding\n\t\n");
    config.close();
    QFile input(folder.filePath(QStringLiteral("in.rtf")));
    if (!input.open(QIODevice::WriteOnly))
        qFatal("no temporary file");
    input.write(rtf);
    input.close();
    const QByteArray out =
        Run(QStringLiteral("unrtf"),
            {QStringLiteral("-P"), folder.path() + u'/', QStringLiteral("--text"), input.fileName()}, {});
    const QByteArray marker = "-----------------\n";
    const qsizetype body = out.indexOf(marker);
    const QByteArray text = body < 0 ? out : out.mid(body + marker.size());
    QString result;
    static const QRegularExpression unit(QStringLiteral("&#(\\d+);"));
    const QString decoded = QString::fromUtf8(text);
    qsizetype at = 0;
    for (auto match = unit.globalMatch(decoded); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        result += decoded.mid(at, found.capturedStart() - at);
        result += QChar(char16_t(found.captured(1).toUInt()));
        at = found.capturedEnd();
    }
    return result + decoded.mid(at);
}

} // namespace ExportReaders
