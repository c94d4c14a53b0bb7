#pragma once

#include <QString>

class QSettings;

// Where the version file and the pages of the update notice live. Kept in the group "Update" of the
// settings store; the maker fills the hosts in, and while the maker's host is empty no request is made.
struct UpdateServerSettings
{
    QString MakerHost; // host name, optionally with ":port"
    QString TestHost;  // the test server on the maker's own network
};

/// Reads the group "Update" ("MakerHost", "TestHost"); a missing value stays empty.
UpdateServerSettings ReadUpdateServerSettings(QSettings &store);

/// The test host on the maker's development computer (computer "ZOR", user "1"), else the maker's host.
QString ChooseUpdateHost(const UpdateServerSettings &settings, const QString &computerName, const QString &userName);

/// "http://" + host + "/version/SNV.txt"
QString VersionFileUrl(const QString &updateHost);

/// The list of changes: "http://" + host + "/news.html#snv"
QString NewsPageUrl(const QString &updateHost);

/// "http://" + host + "/download.html#snv"
QString DownloadPageUrl(const QString &updateHost);
