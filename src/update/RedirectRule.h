#pragma once

#include <QString>

// The update check follows redirects by its own rule instead of the HTTP client's, so that a relative
// target resolves against the version file's folder.

/// The scheme and host with a closing "/": "http://host:8080/version/SNV.txt" gives "http://host:8080/".
QString BaseUrl(const QString &url);

/// The URL up to and including its last "/", never shorter than the base URL:
/// "http://host/version/SNV.txt" gives "http://host/version/"; "http://host" gives "http://host/".
QString FolderUrl(const QString &url);

/// The URL to request after `url` answered with a redirect to `location` (the raw Location header):
/// "/old/SNV.txt" resolves against the base URL, "./x.txt" and "x.txt" against the folder URL, and a target
/// starting with "http://" or "https://" is taken as it is.
QString RedirectTarget(const QString &url, const QString &location);
