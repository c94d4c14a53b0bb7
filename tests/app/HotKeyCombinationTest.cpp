// The hot key as stored (ShortcutB bits, ShortcutK key) turned into what X11 grabs and what the portal is offered.
#include "app/HotKeyCombination.h"

#include <QTest>

// Lets HotKeyCombination be held in a QVariant, which is how QTest data and QFETCH carry values.
Q_DECLARE_METATYPE(HotKeyCombination)

class HotKeyCombinationTest final : public QObject
{
    Q_OBJECT

private slots:
    void TheStoredBitsAndKeyMapToModifiersAndKey_data()
    {
        QTest::addColumn<int>("shortcutB");
        QTest::addColumn<int>("shortcutK");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("x11Mask");
        QTest::addColumn<uint>("keySym");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("usable");

        // The bits are read one by one: 3 is 1|2, so Alt and Ctrl. On X11 Control is 0x04 and Mod1
        // (Alt) is 0x08, giving mask 0x0C. Keysyms name letters in lower case, so 'D' becomes 0x64
        // and the portal trigger ends in "d".
        QTest::newRow("the default 3 is Ctrl+Alt, key 68 is D")
            << 3 << 68 << "Ctrl+Alt+D" << 0x0C << 0x64u << "CTRL+ALT+d" << true;
        QTest::newRow("bit 1 is Alt") << 1 << int('A') << "Alt+A" << 0x08 << 0x61u << "ALT+a" << true;
        QTest::newRow("bit 2 is Ctrl") << 2 << int('Z') << "Ctrl+Z" << 0x04 << 0x7Au << "CTRL+z" << true;
        QTest::newRow("bit 4 is Shift") << 4 << int('Q') << "Shift+Q" << 0x01 << 0x71u << "SHIFT+q" << true;
        QTest::newRow("bit 8 is Super (Mod4)") << 8 << int('S') << "Super+S" << 0x40 << 0x73u << "LOGO+s" << true;
        // 15 sets all four bits: Shift 0x01 | Control 0x04 | Mod1 0x08 | Mod4 0x40 gives 0x4D. A
        // digit keeps its own code as its keysym, 0x37.
        QTest::newRow("all four, a digit key")
            << 15 << int('7') << "Ctrl+Alt+Shift+Super+7" << 0x4D << 0x37u << "CTRL+ALT+SHIFT+LOGO+7" << true;
        // 16|32|2 is 50; only bit 2 is read, so the result equals plain Ctrl+D.
        QTest::newRow("bits above the four modifiers are ignored")
            << (16 | 32 | 2) << int('D') << "Ctrl+D" << 0x04 << 0x64u << "CTRL+d" << true;
        QTest::newRow("no modifier: a plain letter is never taken from every program")
            << 0 << int('D') << "D" << 0 << 0x64u << "d" << false;
        // An unknown key code adds no key text, keysym 0 and an empty trigger, and makes the
        // combination unusable even though it has modifiers.
        QTest::newRow("a key that is no letter or digit gives no key")
            << 3 << 0x70 /* F1 on Windows */ << "Ctrl+Alt" << 0x0C << 0u << "" << false;
        QTest::newRow("a lower-case code is not a key of the field")
            << 3 << int('d') << "Ctrl+Alt" << 0x0C << 0u << "" << false;
    }

    void TheStoredBitsAndKeyMapToModifiersAndKey()
    {
        // Each row stores its bits and key as the settings do; every mapping is then checked from
        // that one combination.
        QFETCH(int, shortcutB);
        QFETCH(int, shortcutK);
        const HotKeyCombination combination = HotKeyFromSettings(shortcutB, quint16(shortcutK));
        QTEST(HotKeyDisplayText(combination), "shown");
        QTEST(int(X11ModifierMask(combination)), "x11Mask");
        QTEST(uint(X11KeySym(combination)), "keySym");
        QTEST(PortalTrigger(combination), "trigger");
        QTEST(IsUsableHotKey(combination), "usable");
    }

    // The X server matches a grab only when the lock modifiers are exactly as grabbed, so one grab
    // is needed for each on/off mix of Caps Lock (0x02) and the Num Lock mask.
    void TheGrabCoversEveryLockState_data()
    {
        QTest::addColumn<int>("shortcutB");
        QTest::addColumn<int>("numLockMask");
        QTest::addColumn<QList<quint16>>("grabs");

        QTest::newRow("Num Lock on Mod2: with and without Caps Lock and Num Lock")
            << 3 << 0x10 << QList<quint16>{0x0C, 0x0E, 0x1C, 0x1E};
        // A Num Lock mask of 0 adds no states, so only the two Caps Lock variants remain.
        QTest::newRow("a server without Num Lock: only Caps Lock varies") << 3 << 0 << QList<quint16>{0x0C, 0x0E};
        // Shift 0x01 with Mod3 0x20: 0x01, 0x03 (Lock), 0x21, 0x23.
        QTest::newRow("Num Lock on another modifier (Mod3)") << 4 << 0x20 << QList<quint16>{0x01, 0x03, 0x21, 0x23};
        // Super is Mod4 0x40 and Num Lock is also 0x40, so OR-ing it in changes nothing; only the
        // Lock variant is added.
        QTest::newRow("Num Lock mapped onto a modifier of the combination is not grabbed twice")
            << 8 << 0x40 << QList<quint16>{0x40, 0x42};
    }

    void TheGrabCoversEveryLockState()
    {
        QFETCH(int, shortcutB);
        QFETCH(int, numLockMask);
        QTEST(X11GrabModifiers(HotKeyFromSettings(shortcutB, 'D'), quint16(numLockMask)), "grabs");
    }
};

QTEST_GUILESS_MAIN(HotKeyCombinationTest)
#include "HotKeyCombinationTest.moc"
