#include "update/RedirectRule.h"

#include <QUrl>

QString RedirectTarget(const QString &url, const QString &location)
{
    const QUrl target = QUrl(url, QUrl::TolerantMode).resolved(QUrl(location, QUrl::TolerantMode));
    // The scheme compares without regard to case ("HTTPS:" is https); anything else is not a web address.
    const QString scheme = target.scheme();
    if (!target.isValid() || target.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return target.toString(QUrl::FullyEncoded);
}
