/*
 * Reads the update hosts from the settings store, picks one for this computer, and builds the
 * three fixed http URLs from it by plain concatenation.
 */
#include "update/UpdateServer.h"

#include <QSettings>

namespace {

QString HostUrl(const QString &updateHost, const QString &path)
{
    return QStringLiteral("http://") + updateHost + path;
}

} // namespace

UpdateServerSettings ReadUpdateServerSettings(QSettings &store)
{
    UpdateServerSettings settings;
    store.beginGroup(QStringLiteral("Update"));
    // A missing key gives an empty string; trimmed() removes blanks around a stored host.
    settings.MakerHost = store.value(QStringLiteral("MakerHost")).toString().trimmed();
    settings.TestHost = store.value(QStringLiteral("TestHost")).toString().trimmed();
    store.endGroup();
    return settings;
}

QString ChooseUpdateHost(const UpdateServerSettings &settings, const QString &computerName, const QString &userName)
{
    const bool makersComputer = computerName == QLatin1String("ZOR") && userName == QLatin1String("1");
    return makersComputer ? settings.TestHost : settings.MakerHost;
}

QString VersionFileUrl(const QString &updateHost)
{
    return HostUrl(updateHost, QStringLiteral("/version/SNV.txt"));
}

QString NewsPageUrl(const QString &updateHost)
{
    return HostUrl(updateHost, QStringLiteral("/news.html#snv"));
}

QString DownloadPageUrl(const QString &updateHost)
{
    return HostUrl(updateHost, QStringLiteral("/download.html#snv"));
}
