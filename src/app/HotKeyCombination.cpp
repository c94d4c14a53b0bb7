/*
 * Turns the stored hot-key values into a HotKeyCombination, then writes that combination out in
 * each form it is needed in: text for the user, X11 modifier masks and a keysym for a core grab,
 * and the trigger string for the shortcut portal. HotKeyFromSettings is the way in, and every
 * other function reads only the five fields it fills. A combination with Key 0 gets no key part in
 * the display text, keysym 0, and an empty portal trigger.
 */
#include "app/HotKeyCombination.h"

#include <QStringList>

namespace {

// ShortcutB as the setup page numbers it.
constexpr int AltBit = 1;
constexpr int CtrlBit = 2;
constexpr int ShiftBit = 4;
constexpr int SuperBit = 8;

// X11 core protocol masks.
constexpr quint16 ShiftMask = 1 << 0;
constexpr quint16 LockMask = 1 << 1;
constexpr quint16 ControlMask = 1 << 2;
constexpr quint16 Mod1Mask = 1 << 3;
constexpr quint16 Mod4Mask = 1 << 6;

bool IsKeyCharacter(quint16 key)
{
    // Only ASCII upper-case letters and digits pass, so a lower-case 'd' stored as ShortcutK gives
    // Key 0, not 'D'.
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

} // namespace

HotKeyCombination HotKeyFromSettings(int shortcutB, quint16 shortcutK)
{
    HotKeyCombination combination;
    // Each modifier is tested on its own bit, so higher bits never matter; for example, shortcutB
    // 3 (1 | 2) gives Alt and Ctrl.
    combination.Ctrl = (shortcutB & CtrlBit) != 0;
    combination.Alt = (shortcutB & AltBit) != 0;
    combination.Shift = (shortcutB & ShiftBit) != 0;
    combination.Super = (shortcutB & SuperBit) != 0;
    combination.Key = IsKeyCharacter(shortcutK) ? shortcutK : 0;
    return combination;
}

bool IsUsableHotKey(const HotKeyCombination &combination)
{
    return combination.Key != 0 && (combination.Ctrl || combination.Alt || combination.Shift || combination.Super);
}

QString HotKeyDisplayText(const HotKeyCombination &combination)
{
    QStringList parts;
    if (combination.Ctrl)
        parts << QStringLiteral("Ctrl");
    if (combination.Alt)
        parts << QStringLiteral("Alt");
    if (combination.Shift)
        parts << QStringLiteral("Shift");
    if (combination.Super)
        parts << QStringLiteral("Super");
    if (combination.Key != 0)
        parts << QString(QChar(combination.Key));
    return parts.join(QLatin1Char('+'));
}

quint16 X11ModifierMask(const HotKeyCombination &combination)
{
    quint16 mask = 0;
    if (combination.Ctrl)
        mask |= ControlMask;
    if (combination.Alt)
        mask |= Mod1Mask;
    if (combination.Shift)
        mask |= ShiftMask;
    if (combination.Super)
        mask |= Mod4Mask;
    return mask;
}

QList<quint16> X11GrabModifiers(const HotKeyCombination &combination, quint16 numLockMask)
{
    const quint16 base = X11ModifierMask(combination);
    // A passive X11 grab matches the exact modifier state, so the Caps Lock variant is always
    // added; without it the hot key would stop working while Caps Lock is on.
    QList<quint16> states{base, quint16(base | LockMask)};
    // A server may map Num Lock onto a modifier the combination already uses; the grab would then repeat.
    if (numLockMask != 0 && (base & numLockMask) == 0 && numLockMask != LockMask)
        states << quint16(base | numLockMask) << quint16(base | numLockMask | LockMask);
    // Example: Ctrl alone with numLockMask 0 gives only 0x04 and 0x06.
    return states;
}

quint32 X11KeySym(const HotKeyCombination &combination)
{
    if (combination.Key >= 'A' && combination.Key <= 'Z')
        return combination.Key - 'A' + 'a';
    return combination.Key; // digits are their own keysyms; 0 stays 0
}

QString PortalTrigger(const HotKeyCombination &combination)
{
    if (combination.Key == 0)
        return {};
    QStringList parts;
    if (combination.Ctrl)
        parts << QStringLiteral("CTRL");
    if (combination.Alt)
        parts << QStringLiteral("ALT");
    if (combination.Shift)
        parts << QStringLiteral("SHIFT");
    if (combination.Super)
        parts << QStringLiteral("LOGO");
    // The key part is the keysym's character, so a letter appears in lower case; the Key 0 case
    // has already returned empty above.
    parts << QString(QChar(char16_t(X11KeySym(combination))));
    return parts.join(QLatin1Char('+'));
}
