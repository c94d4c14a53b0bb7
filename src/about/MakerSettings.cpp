/*
 * Reads the maker's values from the settings group "Maker" into a MakerSettings. It walks a table
 * that pairs each key with the member it fills.
 */
#include "about/MakerSettings.h"

#include <QSettings>

#include <array>

namespace {

struct Field
{
    const char *Name;
    QString MakerSettings::*Target;
};

const std::array<Field, 7> Fields = {{
    {"CreditLine", &MakerSettings::CreditLine},
    {"HomePage1", &MakerSettings::HomePage1},
    {"HomePage2", &MakerSettings::HomePage2},
    {"Forum", &MakerSettings::Forum},
    {"Email", &MakerSettings::Email},
    {"Payee", &MakerSettings::Payee},
    {"PaymentHost", &MakerSettings::PaymentHost},
}};

} // namespace

MakerSettings ReadMakerSettings(QSettings &store)
{
    MakerSettings settings;
    store.beginGroup(QStringLiteral("Maker"));
    for (const Field &field : Fields) {
        const QVariant value = store.value(QLatin1String(field.Name));
        // Only a key that is present overwrites the default, so a missing CreditLine keeps it. A
        // stored empty value still replaces it; values are trimmed.
        if (value.isValid())
            settings.*field.Target = value.toString().trimmed();
    }
    store.endGroup();
    return settings;
}
