/*
 * Loads and saves the history settings through one table of keys and fields, so that both
 * directions use the same keys. After reading, loading also trims the remote address and clamps
 * the numbers into their ranges.
 */
#include "history/HistorySettings.h"

#include "setup/SettingsFields.h"

#include <QSettings>

#include <array>

namespace {

// Loading and saving both go through this table, so a field added here is read and written under
// the same key.
const std::array<SettingsField<HistorySettings>, 5> HistoryFields = {{
    {"History/Keep", &HistorySettings::Keep},
    {"History/Remote", &HistorySettings::Remote},
    {"History/SyncMinutes", &HistorySettings::SyncMinutes},
    {"History/SyncAtExit", &HistorySettings::SyncAtExit},
    {"History/MaxFileMegabytes", &HistorySettings::MaxFileMegabytes},
}};

} // namespace

HistorySettings LoadHistorySettings(QSettings &store)
{
    HistorySettings settings;
    ReadSettingsFields<HistorySettings>(settings, HistoryFields, store);
    // A remote that is only blanks becomes empty, which means no sync.
    settings.Remote = settings.Remote.trimmed();
    // For example, -5 minutes becomes 0, and 0 means syncing only when asked.
    settings.SyncMinutes = qMax(0, settings.SyncMinutes);
    settings.MaxFileMegabytes = qMax(1, settings.MaxFileMegabytes);
    return settings;
}

void SaveHistorySettings(const HistorySettings &settings, QSettings &store)
{
    WriteSettingsFields<HistorySettings>(settings, HistoryFields, store);
}
