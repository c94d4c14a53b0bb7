#pragma once

#include <QString>

// The desktop entry that starts the program with the session ("auto" tells it who started it).

/// The entry's path in the autostart folder (with its trailing "/"): "Snipvault.desktop".
QString AutostartEntryPath(const QString &autostartFolder);

/// A valid desktop entry: Exec quotes the executable and passes "auto"; Path is the program folder.
QString AutostartEntryText(const QString &executable, const QString &programFolder);

/// Creates the entry when enabled and missing (an existing one is left untouched), deletes it when disabled.
/// Failures are not reported: the setting stays as the user set it.
void SetAutostart(bool enabled, const QString &autostartFolder, const QString &executable,
                  const QString &programFolder);
