#include "update/RedirectRule.h"

QString BaseUrl(const QString &url)
{
    // The host starts after "://"; a URL without it is read as if it had the 7 characters of "http://".
    const qsizetype schemeEnd = url.indexOf(QLatin1String("://"));
    const qsizetype hostStart = schemeEnd >= 0 ? schemeEnd + 3 : 7;
    const qsizetype slash = url.indexOf(QLatin1Char('/'), hostStart);
    return slash < 0 ? url + QLatin1Char('/') : url.left(slash + 1);
}

QString FolderUrl(const QString &url)
{
    const QString folder = url.left(url.lastIndexOf(QLatin1Char('/')) + 1);
    const QString base = BaseUrl(url);
    return folder.size() < base.size() ? base : folder;
}

QString RedirectTarget(const QString &url, const QString &location)
{
    QString target = location;
    if (target.startsWith(QLatin1Char('/')))
        target = BaseUrl(url) + target.mid(1);
    if (target.startsWith(QLatin1String("./")))
        target = FolderUrl(url) + target.mid(2);
    if (!target.startsWith(QLatin1String("http://")) && !target.startsWith(QLatin1String("https://")))
        target = FolderUrl(url) + target;
    return target;
}
