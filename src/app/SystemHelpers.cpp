/*
 * Answers small operating-system questions on a Unix desktop. The Windows version checks return
 * fixed values. Special folders come from QStandardPaths, and the version comes from the
 * SNV_VERSION_* macros compiled in. Host, login and full names come from QSysInfo, the password
 * database and $USER. The name helpers share LimitedNameText's length rule and the LoginName
 * lookup.
 */
#include "app/SystemHelpers.h"

#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

bool IsWindowsVista()
{
    // Fixed answer on this platform.
    return false;
}

bool IsWindows7OrLater()
{
    return true;
}

QString OldSystemLineBreak()
{
    // IsWindows7OrLater returns true, so the result is always empty.
    return (IsWindowsVista() || IsWindows7OrLater()) ? QString() : QStringLiteral("\r");
}

namespace {

QString SpecialFolderPath(SpecialFolder folder)
{
    switch (folder) {
    case SpecialFolder::ApplicationData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case SpecialFolder::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case SpecialFolder::Startup: {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // Empty when no config location is known, instead of a bare "/autostart".
        return config.isEmpty() ? QString() : config + QStringLiteral("/autostart");
    }
    }
    // Reached only for a value outside the enumeration.
    return {};
}

} // namespace

QString GetSpecialFolder(SpecialFolder folder, bool create)
{
    QString path = SpecialFolderPath(folder);
    if (path.isEmpty())
        return {};
    // mkpath also succeeds when the folder already exists.
    if (create && !QDir().mkpath(path))
        return {};
    // E.g. "/home/u/Documents" becomes "/home/u/Documents/"; a path already ending in "/" is left
    // as it is.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

std::optional<VersionNumber> ProgramVersion()
{
#if defined(SNV_VERSION_MAJOR)
    return VersionNumber{SNV_VERSION_MAJOR, SNV_VERSION_MINOR, SNV_VERSION_PATCH, SNV_VERSION_TWEAK};
#else
    // Without the macros, every version text is empty.
    return std::nullopt;
#endif
}

QString FormatVersionText(const std::optional<VersionNumber> &version, int format)
{
    if (!version)
        return {};
    const auto [major, minor, release, build] = *version;
    switch (format) {
    case 0:
        return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build);
    case 1:
        return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(release);
    case 2:
        return QString::number(minor);
    case 3:
        return QString::number(release);
    case 4:
        return QString::number(major);
    case 5:
        return QString::number(build);
    case 6:
        // E.g. {1, 6, 0, 12} gives "1.60", and {1, 6, 12, 0} gives "1.612".
        return QStringLiteral("%1.%2%3").arg(major).arg(minor).arg(release);
    default:
        return {};
    }
}

QString GetVersionText(int format)
{
    return FormatVersionText(ProgramVersion(), format);
}

QString LimitedNameText(const QString &name, int maxLength)
{
    // Too long gives "Unknown" rather than a shortened name: a 16-character host name with limit
    // 15 is rejected.
    if (name.isEmpty() || name.size() > maxLength)
        return QStringLiteral("Unknown");
    return name;
}

QString GetComputerNameText()
{
    return LimitedNameText(QSysInfo::machineHostName(), 15);
}

namespace {

QString LoginName()
{
    QString name;
    // Uses the effective uid's entry; $USER is used only when that entry is missing or has an
    // empty name.
    if (const passwd *entry = ::getpwuid(::geteuid()))
        name = QString::fromLocal8Bit(entry->pw_name);
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
    return name;
}

} // namespace

QString GetUserNameText()
{
    return LimitedNameText(LoginName(), 20);
}

QString RealNameFromGecos(const QByteArray &gecos, const QString &loginName)
{
    const qsizetype comma = gecos.indexOf(',');
    // Only the part before the first comma is used, e.g. "& Admin,Room 1" gives "& Admin".
    QString name = QString::fromLocal8Bit(comma < 0 ? gecos : gecos.left(comma));
    if (name.contains(QLatin1Char('&'))) {
        QString capitalised = loginName;
        if (!capitalised.isEmpty())
            capitalised[0] = capitalised.at(0).toUpper();
        name.replace(QLatin1Char('&'), capitalised);
    }
    return name.trimmed();
}

QString GetUserFullName()
{
    const QString login = LoginName();
    QString name;
    // pw_gecos may be null, and then no real name is looked for.
    if (const passwd *entry = ::getpwuid(::geteuid()); entry && entry->pw_gecos)
        name = RealNameFromGecos(QByteArray(entry->pw_gecos), login);
    if (name.isEmpty())
        name = login;
    // An empty real name and an empty login name both lead here.
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}
