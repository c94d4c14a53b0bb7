#include "app/Autostart.h"

#include "controls/AppIdentity.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// Quoting of the Exec key: inside double quotes, ", `, $ and \ take a backslash; then the desktop-entry
// string escapes double every backslash once more, and a literal % is written %%.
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

} // namespace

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
                          "Exec=%2 auto\n"
                          "Path=%3\n"
                          "Icon=snipvault\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(AppIdentity::ApplicationTitle, QuotedExecArgument(executable), StringValue(programFolder));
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
    if (QFile::exists(path) || !QDir().mkpath(autostartFolder))
        return;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(AutostartEntryText(executable, programFolder).toUtf8());
        file.commit();
    }
}
