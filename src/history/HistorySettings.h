#pragma once

#include <QString>

class QSettings;

// The archive's history and sync, kept in the group "History" apart from the program's own values.
struct HistorySettings
{
    bool Keep = false;   // off until the user switches it on: nothing Git-related happens before
    QString Remote;      // an https:// or ssh:// URL, or a bare repository's folder; empty: no sync
    int SyncMinutes = 0; // 0: only when asked
    bool SyncAtExit = false;
    int MaxFileMegabytes = 50; // a file larger than this is refused by the history (at least 1)

    bool operator==(const HistorySettings &) const = default;
};

/// Missing values, or values of the wrong kind, keep their defaults; minutes below 0 count as 0, megabytes below 1
/// as 1.
HistorySettings LoadHistorySettings(QSettings &store);
void SaveHistorySettings(const HistorySettings &settings, QSettings &store);
