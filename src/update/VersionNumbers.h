#pragma once

#include <QList>
#include <QString>

/// The longest version text taken from a server's answer; a longer first line is no version.
constexpr qsizetype MaxVersionTextLength = 64;

/// `text` without blanks, white space and control characters (NUL among them) at both ends: what the update
/// notice shows and what is compared. Empty when that is longer than MaxVersionTextLength, so that a flood of
/// text counts as version 0 and never reaches the notice, and when a control character is left inside it:
/// "1.2\0" "3.4" is no version text.
QString VersionText(const QString &text);

/// The parts of a version text major.minor.release.build: one to four decimal parts, blanks and control
/// characters at both ends ignored. Anything else gives an empty list, which counts as version 0.
/// "1.6.0.12" gives {1, 6, 0, 12}; "1.6.0.12 beta" gives {}.
QList<quint32> ParseVersionText(const QString &text);

/// Below, at or above zero as `a` is older than, equal to or newer than `b`, comparing part by part as
/// numbers; missing parts count as 0, so "1.6" equals "1.6.0.0".
int CompareVersions(const QString &a, const QString &b);

/// True when `offered` is newer than `own`.
bool IsNewerVersion(const QString &own, const QString &offered);
