#pragma once

#include <QString>

// The desktop entry that starts the program with the session ("auto" tells it who started it).

/// The entry's path in the autostart folder (with its trailing "/"): "Snipvault.desktop".
QString AutostartEntryPath(const QString &autostartFolder);

/// A valid desktop entry: Exec quotes the executable and passes "auto"; Path is the program folder. TryExec
/// names the executable too, so that the desktop skips the entry once the program is gone (a removed package
/// leaves the user's entry behind).
QString AutostartEntryText(const QString &executable, const QString &programFolder);

/// True when the entry's Exec and TryExec both name `executable` and its Path is `programFolder`.
bool AutostartEntryPointsAt(const QString &entryText, const QString &executable, const QString &programFolder);

/// When enabled, writes the entry unless one that starts this executable in this folder is there already (so
/// an entry left by a moved or renamed copy is repaired, and one the user extended is kept); when disabled,
/// deletes it. Failures are not reported: the setting stays as the user set it.
void SetAutostart(bool enabled, const QString &autostartFolder, const QString &executable,
                  const QString &programFolder);
