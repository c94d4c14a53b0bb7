#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <optional>
#include <span>
#include <type_traits>
#include <variant>

/// An integer as the store hands it back: a number, or its decimal text (surrounding blanks ignored) from a text
/// store. Values above INT_MAX up to UINT_MAX read as the signed value their 32 bits hold; anything else, or
/// text that is no number, gives nothing.
std::optional<int> ReadSettingInteger(const QVariant &value);

/// Text as the store hands it back; a value of any other kind gives nothing.
std::optional<QString> ReadSettingText(const QVariant &value);

/// One stored value of a settings record: its key in the store ("Group/Name", or "Name" at the top) and the field
/// it fills. Booleans are stored as 1 or 0, 16-bit values zero-extended, byte arrays as Latin-1 text.
template <typename Record> struct SettingsField
{
    using Target =
        std::variant<int Record::*, bool Record::*, quint16 Record::*, QString Record::*, QByteArray Record::*>;

    const char *Key;
    Target Field;

    QString Name() const { return QLatin1String(Key); }
    /// The field's value as it is written to the store.
    QVariant StoredValue(const Record &record) const
    {
        return std::visit(
            [&record](auto member) -> QVariant {
                using T = std::remove_cvref_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<T, QString>)
                    return record.*member;
                else if constexpr (std::is_same_v<T, QByteArray>)
                    return QString::fromLatin1(record.*member);
                else
                    return int(record.*member);
            },
            Field);
    }
    /// Takes `value` into the field; a value of the wrong kind leaves the field as it was.
    void Read(Record &record, const QVariant &value) const
    {
        std::visit(
            [&record, &value](auto member) {
                using T = std::remove_cvref_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<T, QString>) {
                    if (const auto text = ReadSettingText(value))
                        record.*member = *text;
                } else if constexpr (std::is_same_v<T, QByteArray>) {
                    if (const auto text = ReadSettingText(value))
                        record.*member = text->toLatin1();
                } else if (const auto number = ReadSettingInteger(value)) {
                    if constexpr (std::is_same_v<T, bool>)
                        record.*member = *number != 0;
                    else if constexpr (std::is_same_v<T, quint16>)
                        record.*member = quint16(*number & 0xFFFF);
                    else
                        record.*member = *number;
                }
            },
            Field);
    }
};

/// Reads every field the store holds; missing values and values of the wrong kind leave their fields as they were.
template <typename Record>
void ReadSettingsFields(Record &record, std::span<const SettingsField<Record>> fields, QSettings &store)
{
    for (const SettingsField<Record> &field : fields) {
        if (store.contains(field.Name()))
            field.Read(record, store.value(field.Name()));
    }
}

/// Writes every field, when the store can be written.
template <typename Record>
void WriteSettingsFields(const Record &record, std::span<const SettingsField<Record>> fields, QSettings &store)
{
    if (!store.isWritable())
        return;
    for (const SettingsField<Record> &field : fields)
        store.setValue(field.Name(), field.StoredValue(record));
}
