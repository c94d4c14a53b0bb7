#pragma once

#include <QList>
#include <QString>

/// The global hot key as the settings hold it: `ShortcutB` is a bit set of the modifiers (Alt 1, Ctrl 2,
/// Shift 4, Super 8, as the setup page shows them), `ShortcutK` the character code of a letter or digit.
struct HotKeyCombination
{
    bool Ctrl = false;
    bool Alt = false;
    bool Shift = false;
    bool Super = false;
    quint16 Key = 0; // 'A'..'Z' or '0'..'9'; 0: no usable key

    friend bool operator==(const HotKeyCombination &, const HotKeyCombination &) = default;
};

/// Bits of ShortcutB beyond the four modifiers are ignored; a key that is not a letter or digit gives Key 0.
HotKeyCombination HotKeyFromSettings(int shortcutB, quint16 shortcutK);

/// A combination that can be registered: a letter or digit with at least one modifier. A plain letter taken
/// from every program would make that letter impossible to type anywhere.
bool IsUsableHotKey(const HotKeyCombination &combination);

/// How the combination is written for the user, e.g. "Ctrl+Alt+D" (the Super key as "Super").
QString HotKeyDisplayText(const HotKeyCombination &combination);

/// The X11 core modifier masks (ShiftMask, ControlMask, Mod1Mask for Alt, Mod4Mask for Super).
quint16 X11ModifierMask(const HotKeyCombination &combination);

/// Every modifier state that must be grabbed so that the key works whatever the lock state: the combination
/// alone, with Caps Lock, with Num Lock (`numLockMask`, as the server maps it; 0 when it has none), and both.
/// Example: Ctrl+Alt with Num Lock on Mod2 gives 0x0C, 0x0E, 0x1C, 0x1E.
QList<quint16> X11GrabModifiers(const HotKeyCombination &combination, quint16 numLockMask);

/// The X11 keysym of the key: the lower-case letter (XK_d for "D") or the digit; 0 when there is none.
quint32 X11KeySym(const HotKeyCombination &combination);

/// The trigger the desktop's shortcut portal is offered, in the freedesktop shortcuts notation with
/// xkbcommon key names, e.g. "CTRL+ALT+d" or "SHIFT+LOGO+7".
QString PortalTrigger(const HotKeyCombination &combination);
