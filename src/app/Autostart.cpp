#include "app/Autostart.h"

#include "controls/AppIdentity.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>

namespace {

// An entry is a few lines; a larger file is read only this far.
constexpr qint64 MaxEntrySize = 64 * 1024;

// Quoting of the Exec key: inside double quotes, ", `, $ and \ take a backslash; then the desktop-entry
// string escapes double every backslash once more and write line breaks as \n and \r, and a literal % is
// written %%.
QString QuotedExecArgument(const QString &argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    quoted.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    quoted.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Line breaks would start a new key; nothing else in a path needs care in a plain string value.
QString StringValue(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    value.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return value;
}

// The reverse of StringValue, for the escapes a desktop entry may hold.
QString UnescapedValue(const QString &value)
{
    QString plain;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            plain += c;
            continue;
        }
        switch (value.at(++i).unicode()) {
        case 's':
            plain += QLatin1Char(' ');
            break;
        case 'n':
            plain += QLatin1Char('\n');
            break;
        case 't':
            plain += QLatin1Char('\t');
            break;
        case 'r':
            plain += QLatin1Char('\r');
            break;
        default:
            plain += value.at(i);
        }
    }
    return plain;
}

// The program an Exec value starts: its first argument, unquoted.
QString ExecProgram(const QString &exec)
{
    QString program;
    const QString text = exec.trimmed();
    if (!text.startsWith(QLatin1Char('"'))) {
        program = text.section(QLatin1Char(' '), 0, 0);
    } else {
        for (qsizetype i = 1; i < text.size() && text.at(i) != QLatin1Char('"'); ++i) {
            if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size())
                ++i;
            program += text.at(i);
        }
    }
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// The values of the "Desktop Entry" group; a key's later line wins.
QHash<QString, QString> DesktopEntryValues(const QString &entryText)
{
    QHash<QString, QString> values;
    bool inGroup = false;
    for (const QString &line : entryText.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            inGroup = trimmed == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (inGroup && equals > 0)
            values.insert(trimmed.left(equals).trimmed(), UnescapedValue(trimmed.mid(equals + 1).trimmed()));
    }
    return values;
}

} // namespace

bool AutostartEntryPointsAt(const QString &entryText, const QString &executable, const QString &programFolder)
{
    const QHash<QString, QString> values = DesktopEntryValues(entryText);
    return ExecProgram(values.value(QStringLiteral("Exec"))) == executable &&
           values.value(QStringLiteral("TryExec")) == executable &&
           QDir::cleanPath(values.value(QStringLiteral("Path"))) == QDir::cleanPath(programFolder);
}

QString AutostartEntryPath(const QString &autostartFolder)
{
    return autostartFolder + AppIdentity::ApplicationTitle + QStringLiteral(".desktop");
}

QString AutostartEntryText(const QString &executable, const QString &programFolder)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Comment=Notebook of programming tips\n"
                          "TryExec=%2\n"
                          "Exec=%3 auto\n"
                          "Path=%4\n"
                          "Icon=snipvault\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(AppIdentity::ApplicationTitle, StringValue(executable), QuotedExecArgument(executable),
             StringValue(programFolder));
}

void SetAutostart(bool enabled, const QString &autostartFolder, const QString &executable, const QString &programFolder)
{
    if (autostartFolder.isEmpty())
        return;
    const QString path = AutostartEntryPath(autostartFolder);
    if (!enabled) {
        QFile::remove(path);
        return;
    }
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) &&
        AutostartEntryPointsAt(QString::fromUtf8(existing.read(MaxEntrySize)), executable, programFolder))
        return;
    existing.close();
    if (!QDir().mkpath(autostartFolder))
        return;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(AutostartEntryText(executable, programFolder).toUtf8());
        file.commit();
    }
}
