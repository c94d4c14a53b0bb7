#pragma once

#include <QString>

#include <array>
#include <optional>

// Small operating-system services that every part of the program relies on.

bool IsWindowsVista();
bool IsWindows7OrLater();

/// Empty on current systems; a single CR on systems older than Vista. Appended to task-dialog texts.
QString OldSystemLineBreak();

enum class SpecialFolder
{
    ApplicationData, ///< $XDG_DATA_HOME (default ~/.local/share)
    Documents,       ///< the user's documents folder
    Startup,         ///< $XDG_CONFIG_HOME/autostart
};

/// The folder's current path with a trailing "/", created first when `create` is true.
/// A failure (no such folder known, or it cannot be created when asked) gives an empty text.
QString GetSpecialFolder(SpecialFolder folder, bool create);

using VersionNumber = std::array<int, 4>;

/// The version compiled into the program: major, minor, release, build.
std::optional<VersionNumber> ProgramVersion();

/// Formats a version: 0 "1.6.0.12", 1 "1.6.0", 2 minor, 3 release, 4 major, 5 build, 6 "1.60" (major.minor
/// followed directly by release). No version, or an unknown format, gives an empty text.
QString FormatVersionText(const std::optional<VersionNumber> &version, int format);

/// FormatVersionText of the program's own version.
QString GetVersionText(int format);

/// The name itself when it is not empty and at most `maxLength` characters long, else "Unknown".
QString LimitedNameText(const QString &name, int maxLength);

/// The host name, at most 15 characters, else "Unknown".
QString GetComputerNameText();

/// The login name, at most 20 characters, else "Unknown".
QString GetUserNameText();

/// The real name a password entry's comment field (GECOS) gives: the text before its first comma, with "&"
/// standing for the login name with a capital first letter. Empty when there is none.
QString RealNameFromGecos(const QByteArray &gecos, const QString &loginName);

/// The account's full name: the real name of its password entry, else the login name ("Unknown" when even
/// that is missing). Unlike GetUserNameText, not cut at any length: it goes into tips, not into a request.
QString GetUserFullName();
