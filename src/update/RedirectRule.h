#pragma once

#include <QString>

// The update check follows redirects by its own rule instead of the HTTP client's: the target is resolved
// against the URL that answered, as a browser resolves a link (RFC 3986), and only web addresses are followed.

/// The URL to request after `url` answered with a redirect to `location` (the raw Location header), or empty
/// when the target is not an http or https address, which is then not followed. From
/// "http://up.example/version/SNV.txt": "/old/SNV.txt" gives "http://up.example/old/SNV.txt", "x.txt" and
/// "./x.txt" give "http://up.example/version/x.txt", "../x.txt" gives "http://up.example/x.txt", "//cdn.example/v"
/// gives "http://cdn.example/v", "?v=2" gives "http://up.example/version/SNV.txt?v=2".
QString RedirectTarget(const QString &url, const QString &location);
