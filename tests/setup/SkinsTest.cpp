/*
 * Unit tests, run by Qt Test without a GUI, check the skin table and the colour and hot-key
 * helpers from the included setup headers. Each check is a data-driven pair: the _data slot adds
 * named columns and rows, and the matching slot runs once per row, fetching its values and
 * comparing what SkinAt, SkinColoursFor, ToolStyleOf and the colour-selector functions return. A
 * local Contrast helper lets one test hold every skin's text and background pairs to a 4.5:1
 * minimum. Other tests check round trips between Rgb, with red in the high byte, and the stored
 * integer form, with red in the low byte.
 */
#include "setup/Skins.h"

#include "setup/ColourPalettes.h"
#include "setup/SetupValues.h"

#include <QTest>

#include <cmath>

namespace {

// The contrast ratio of two colours as the web accessibility guidelines define it (1 to 21).
double Contrast(Rgb a, Rgb b)
{
    // Relative luminance: each 8-bit channel is linearised, then weighted so green counts most,
    // giving 0 for black and 1 for white.
    const auto luminance = [](Rgb colour) {
        const auto channel = [](int value) {
            const double c = value / 255.0;
            // Small values are scaled linearly, larger ones go through the power curve; for 255, c
            // is 1 and (1.055 / 1.055)^2.4 is 1.
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        // Rgb is read with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
        return 0.2126 * channel((colour >> 16) & 0xFF) + 0.7152 * channel((colour >> 8) & 0xFF) +
               0.0722 * channel(colour & 0xFF);
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 offset keeps the ratio finite when the darker colour is black; white on black gives
    // 1.05 / 0.05 = 21, and swapping the arguments gives the same result.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Qt Test runs each private slot as a test function; a slot ending in _data supplies the rows for
// the slot of the same name.
class SkinsTest final : public QObject
{
    Q_OBJECT

private slots:
    void SkinTableColours_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Rgb>("groupCaption");
        QTest::addColumn<Rgb>("treeSelection");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<Rgb>("menuText");
        QTest::newRow("2007 Obsidian: black captions, white text on a transparent menu button")
            << 4 << "2007 Obsidian" << Rgb(0x000000) << Rgb(0xFDBE38) << true << Rgb(0xFFFFFF);
        QTest::newRow("2003 Blue: #0080C0 captions and an opaque menu button")
            << 0 << "2003 Blue" << Rgb(0x0080C0) << Rgb(0xA6CAF0) << false << Rgb(0x000000);
        QTest::newRow("2007 Luna: the first transparent menu button")
            << 3 << "2007 Luna" << Rgb(0x789ED4) << Rgb(0xB5D9FF) << true << Rgb(0x000000);
        // Both out-of-range rows expect an unnamed skin with no style, so the test falls back to
        // the ToolStyleId::OfficeXP style to get its colours.
        QTest::newRow("nothing selected: blue captions and a transparent button")
            << -1 << "" << Rgb(0x0080C0) << Rgb(0xA6CAF0) << true << Rgb(0x000000);
        QTest::newRow("an index beyond the list selects nothing")
            << SkinCount << "" << Rgb(0x0080C0) << Rgb(0xA6CAF0) << true << Rgb(0x000000);
    }
    void SkinTableColours()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(Rgb, groupCaption);
        QFETCH(Rgb, treeSelection);
        QFETCH(bool, transparent);
        QFETCH(Rgb, menuText);
        const Skin skin = SkinAt(index);
        QCOMPARE(skin.Name, name);
        // A skin is expected to carry a style exactly when it has a name, so the out-of-range rows
        // also prove Style is empty.
        QCOMPARE(skin.Style.has_value(), !name.isEmpty());
        const SkinColours colours = SkinColoursFor(skin, ToolStyleOf(skin.Style.value_or(ToolStyleId::OfficeXP)));
        QCOMPARE(colours.GroupCaption, groupCaption);
        // In every row the welcome caption text is expected to match the group caption colour.
        QCOMPARE(colours.WelcomeCaptionText, groupCaption);
        QCOMPARE(colours.TreeSelection, treeSelection);
        QCOMPARE(colours.MenuButtonTransparent, transparent);
        QCOMPARE(colours.MenuButtonText, menuText);
    }

    void GradientBarsNeverVanishIntoThePage_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<Rgb>("barStart");
        // Each row pins BarFrom; the test slot also requires BarTo and Window to equal the style's
        // Page colour.
        QTest::newRow("XP's tab strip is the window colour: the bars start at silver") << 6 << Rgb(0xC0C0C0);
        QTest::newRow("2003 Blue's bars start at its tab background")
            << 0 << ToolStyleOf(ToolStyleId::Office2003Blue).TabBackground;
    }
    void GradientBarsNeverVanishIntoThePage()
    {
        QFETCH(int, skin);
        QFETCH(Rgb, barStart);
        // Style is dereferenced without a check, so rows must use indices whose skins have a
        // style.
        const ToolStyle &style = ToolStyleOf(*SkinAt(skin).Style);
        const SkinColours colours = SkinColoursFor(SkinAt(skin), style);
        QCOMPARE(colours.BarFrom, barStart);
        QCOMPARE(colours.BarTo, style.Page);
        QCOMPARE(colours.Window, style.Page);
    }

    // Every text a skin draws must stay readable on the colour it is drawn on (4.5 : 1 for small text).
    void EverySkinKeepsItsTextsReadable_data()
    {
        QTest::addColumn<int>("skin");
        // One row per skin, named after it, so a failure report names the skin.
        for (int i = 0; i < SkinCount; ++i)
            QTest::newRow(qPrintable(SkinAt(i).Name)) << i;
    }
    void EverySkinKeepsItsTextsReadable()
    {
        QFETCH(int, skin);
        const Skin &entry = SkinAt(skin);
        // This dereference relies on every skin from 0 to SkinCount - 1 having a style.
        const ToolStyle &style = ToolStyleOf(*entry.Style);
        const GlowLook &glow = style.Glow;
        // Each entry pairs a text colour with the colour behind it; for gradients both ends are
        // checked, because the text sits over the whole gradient.
        const struct
        {
            const char *What;
            Rgb Text;
            Rgb Background;
        } pairs[] = {
            {"tab text, top of a tab", style.TabText, style.TabFrom},
            {"tab text, bottom of a tab", style.TabText, style.TabTo},
            {"active tab text, top", style.HotTabText, style.ActiveTabFrom},
            {"active tab text, bottom", style.HotTabText, style.ActiveTabTo},
            {"title text on the dock colour", style.DockText, style.Dock},
            {"title text on the second dock colour", style.DockText, style.SecondDock},
            {"menu text", style.Menu.Text, style.Menu.Background},
            {"highlighted menu text", style.Menu.Text, style.Menu.Highlight},
            {"menu button under the pointer", glow.HotText, glow.HotTo},
            {"menu button", entry.MenuButtonText, entry.MenuButtonTransparent ? style.TabBackground : glow.To},
            {"welcome texts", 0x000000, SkinColoursFor(entry, style).WelcomeBackground},
        };
        // The menu button's background depends on MenuButtonTransparent: the tab background when
        // transparent, otherwise the glow's To colour. Welcome texts are always checked in black.
        for (const auto &pair : pairs)
            QVERIFY2(Contrast(pair.Text, pair.Background) >= 4.5, pair.What);
    }

    void SelectorColours_data()
    {
        QTest::addColumn<ColourSelectorKind>("kind");
        QTest::addColumn<int>("entry");
        QTest::addColumn<Rgb>("colour");
        const auto back = ColourSelectorKind::Background;
        const auto text = ColourSelectorKind::Text;
        QTest::newRow("the background's Auto is white") << back << 0 << Rgb(0xFFFFFF);
        QTest::newRow("the text's Auto is black") << text << 0 << Rgb(0x000000);
        QTest::newRow("the palette starts with black") << back << 1 << Rgb(0x000000);
        QTest::newRow("the background's light green") << back << 36 << Rgb(0xCAFFCA);
        // The two palettes differ at entry 36, so each kind must use its own list.
        QTest::newRow("the text's light green is a shade apart") << text << 36 << Rgb(0xCCFFCC);
        QTest::newRow("the palette ends with white") << text << 40 << Rgb(0xFFFFFF);
        QTest::newRow("Custom starts at the Auto colour") << text << CustomColourEntry << Rgb(0x000000);
    }
    void SelectorColours()
    {
        QFETCH(ColourSelectorKind, kind);
        QFETCH(int, entry);
        QFETCH(Rgb, colour);
        const auto colours = ColourSelectorColours(kind);
        // Each list has 42 entries: entry 0 is Auto, entries 1 to 40 are the palette from black to
        // white, and CustomColourEntry is also an entry.
        QCOMPARE(int(colours.size()), 42);
        QCOMPARE(colours[std::size_t(entry)], colour);
    }

    void SelectorEntryOfAColour_data()
    {
        QTest::addColumn<ColourSelectorKind>("kind");
        QTest::addColumn<Rgb>("colour");
        QTest::addColumn<int>("entry");
        const auto back = ColourSelectorKind::Background;
        const auto text = ColourSelectorKind::Text;
        // For the background, a lookup of white returns Auto (entry 0), not palette entry 40; for
        // text, Auto is black, so white maps to 40.
        QTest::newRow("white on the background shows Auto, not the palette's white") << back << Rgb(0xFFFFFF) << 0;
        QTest::newRow("white on the text is the palette's last entry") << text << Rgb(0xFFFFFF) << 40;
        // A colour missing from the kind's palette maps to CustomColourEntry, even if the other
        // kind's palette has it.
        QTest::newRow("the text's light green is not in the background's palette")
            << back << Rgb(0xCCFFCC) << CustomColourEntry;
        QTest::newRow("the text's light green") << text << Rgb(0xCCFFCC) << 36;
        QTest::newRow("a colour outside the palette shows Custom") << back << Rgb(0x123456) << CustomColourEntry;
    }
    void SelectorEntryOfAColour()
    {
        QFETCH(ColourSelectorKind, kind);
        QFETCH(Rgb, colour);
        QFETCH(int, entry);
        QCOMPARE(ColourSelectorEntry(kind, colour), entry);
    }

    void AutoTextAndBlackAreStoredApart_data()
    {
        QTest::addColumn<ColourSelectorKind>("kind");
        QTest::addColumn<int>("entry");
        QTest::addColumn<Rgb>("colour");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown"); // the entry the stored value shows when read back
        const auto back = ColourSelectorKind::Background;
        const auto text = ColourSelectorKind::Text;
        // Text Auto and palette black are both 0x000000, so only the stored value tells them
        // apart: Auto stores 0, while palette or custom black stores StoredBlackText, which still
        // reads back as black and shows as entry 1.
        QTest::newRow("the text's Auto is 0, as settings have always held it") << text << 0 << Rgb(0x000000) << 0 << 0;
        QTest::newRow("the text's palette black is no Auto") << text << 1 << Rgb(0x000000) << StoredBlackText << 1;
        QTest::newRow("black from the text's dialog shows as the palette's black")
            << text << CustomColourEntry << Rgb(0x000000) << StoredBlackText << 1;
        // Stored values keep red in the low byte, so Rgb 0xFF0000 becomes 0x0000FF.
        QTest::newRow("a text colour, red in the low byte") << text << 17 << Rgb(0xFF0000) << 0x0000FF << 17;
        // Background Auto stores plain white, which reads back as entry 0 because the lookup
        // prefers Auto.
        QTest::newRow("the background's Auto is white") << back << 0 << Rgb(0xFFFFFF) << 0xFFFFFF << 0;
        QTest::newRow("the background's palette black") << back << 1 << Rgb(0x000000) << 0 << 1;
    }
    void AutoTextAndBlackAreStoredApart()
    {
        QFETCH(ColourSelectorKind, kind);
        QFETCH(int, entry);
        QFETCH(Rgb, colour);
        QFETCH(int, stored);
        QFETCH(int, shown);
        QCOMPARE(StoredColourOfEntry(kind, entry, colour), stored);
        QCOMPARE(FromStoredColour(stored), colour);
        QCOMPARE(ColourSelectorEntryOfStored(kind, stored), shown);
    }

    void StoredColours_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<Rgb>("colour");
        QTest::addColumn<int>("storedAgain");
        QTest::newRow("red sits in the low byte") << 0x0000FF << Rgb(0xFF0000) << 0x0000FF;
        QTest::newRow("blue sits in the third byte") << 0xFF0000 << Rgb(0x0000FF) << 0xFF0000;
        QTest::newRow("white") << 0xFFFFFF << Rgb(0xFFFFFF) << 0xFFFFFF;
        // The high byte is ignored and red and blue swap places: the low byte 0x56 becomes red,
        // 0x34 stays green and 0x12 becomes blue, giving 0x563412, which stores again as 0x123456
        // with no flag.
        QTest::newRow("a system-colour flag is dropped") << int(0x80123456) << Rgb(0x563412) << 0x123456;
    }
    void StoredColours()
    {
        QFETCH(int, stored);
        QFETCH(Rgb, colour);
        QFETCH(int, storedAgain);
        QCOMPARE(FromStoredColour(stored), colour);
        QCOMPARE(ToStoredColour(colour), storedAgain);
    }

    void HotKeyField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        // A letter is stored as the code of its upper-case character; "d" gives 68 ('D') and "7"
        // gives 55; other characters and empty text give no value.
        QTest::newRow("a letter is stored by its upper-case code") << "d" << 68;
        QTest::newRow("a digit") << "7" << 55;
        QTest::newRow("a dot is no key") << "." << -1;
        QTest::newRow("nothing is no key") << "" << -1;
    }
    void HotKeyField()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        const std::optional<quint16> parsed = HotKeyFromText(typed);
        QCOMPARE(parsed ? int(*parsed) : -1, key);
        // The round trip is checked only when parsing succeeds, and the shown text is always upper
        // case.
        if (parsed)
            QCOMPARE(HotKeyText(*parsed), typed.toUpper());
    }

    void HotKeyFieldShowsOnlyLettersAndDigits()
    {
        QCOMPARE(HotKeyText(68), QStringLiteral("D"));
        // Only codes of upper-case letters and digits get text; 112 is in neither range, so the
        // result is empty.
        QCOMPARE(HotKeyText(112), QString()); // F1 on Windows, a lower-case letter as a character
    }
};

// The generated main uses a non-GUI application object; including the moc file is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(SkinsTest)
#include "SkinsTest.moc"
