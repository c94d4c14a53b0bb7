/*
 * Converts between the one-key hotkey field's text and its stored key code, which must be an
 * upper-case letter or a digit.
 */
#include "setup/SetupValues.h"

namespace {

bool IsHotKeyCharacter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

QString HotKeyText(quint16 key)
{
    const QChar c(key);
    return IsHotKeyCharacter(c) ? QString(c) : QString();
}

std::optional<quint16> HotKeyFromText(const QString &text)
{
    // Blanks are trimmed and letters raised, so " d " gives 68, while "10" gives nothing.
    const QString key = text.trimmed().toUpper();
    if (key.size() != 1 || !IsHotKeyCharacter(key.at(0)))
        return std::nullopt;
    return key.at(0).unicode();
}
