#include "history/HistorySettings.h"

#include <QSettings>

namespace {

std::optional<int> Integer(const QVariant &value)
{
    bool ok = false;
    const int number = value.toString().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

HistorySettings LoadHistorySettings(QSettings &store)
{
    HistorySettings settings;
    if (const auto keep = Integer(store.value(QStringLiteral("History/Keep"))))
        settings.Keep = *keep != 0;
    const QVariant remote = store.value(QStringLiteral("History/Remote"));
    if (remote.typeId() == QMetaType::QString)
        settings.Remote = remote.toString().trimmed();
    if (const auto minutes = Integer(store.value(QStringLiteral("History/SyncMinutes"))))
        settings.SyncMinutes = qMax(0, *minutes);
    if (const auto atExit = Integer(store.value(QStringLiteral("History/SyncAtExit"))))
        settings.SyncAtExit = *atExit != 0;
    if (const auto megabytes = Integer(store.value(QStringLiteral("History/MaxFileMegabytes"))))
        settings.MaxFileMegabytes = qMax(1, *megabytes);
    return settings;
}

void SaveHistorySettings(const HistorySettings &settings, QSettings &store)
{
    if (!store.isWritable())
        return;
    store.setValue(QStringLiteral("History/Keep"), int(settings.Keep));
    store.setValue(QStringLiteral("History/Remote"), settings.Remote);
    store.setValue(QStringLiteral("History/SyncMinutes"), settings.SyncMinutes);
    store.setValue(QStringLiteral("History/SyncAtExit"), int(settings.SyncAtExit));
    store.setValue(QStringLiteral("History/MaxFileMegabytes"), settings.MaxFileMegabytes);
}
