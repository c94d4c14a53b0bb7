/*
 * Decodes values read back from a settings store into an int or a QString, giving nothing when the
 * stored kind does not fit.
 */
#include "setup/SettingsFields.h"

#include <limits>

std::optional<int> ReadSettingInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return int(value.toLongLong());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        const qlonglong number = value.toString().trimmed().toLongLong(&ok);
        if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<quint32>::max())
            return std::nullopt;
        // Example: the text "4294967295" passes the range check and becomes -1, which holds the
        // same 32 bits.
        return int(number); // a stored colour or key above INT_MAX keeps its 32 bits
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> ReadSettingText(const QVariant &value)
{
    // A stored number is not turned into text.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}
