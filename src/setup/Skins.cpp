/*
 * Holds the fixed tool styles and the skins built on them, and derives from a skin and its style
 * the SkinColours that paint the window. Each skin names a style by ToolStyleId, which ToolStyleOf
 * uses as an index into the style table. SkinColoursFor copies skin and style colours into their
 * places. It adds a light welcome card on dark menu panels and a silver bar start where the tab
 * strip matches the page. TabPictureFile builds the file names of a skin's tab pictures.
 */
#include "setup/Skins.h"

namespace {

// The welcome panel's background when the menu panel is too dark for black text.
constexpr Rgb LightCard = 0xF2F4F7;

// The warm glow of the 2003 styles and the gold of the 2007 styles, for buttons and menu items under the pointer.
constexpr GlowLook Glow2003(Rgb from, Rgb to, Rgb border)
{
    // Only the first three colours vary by style; the rest are the glow shared by this family.
    return {from, to, border, 0xFFF4CF, 0xFFD68A, 0xE3A13B, 0x000000, 0xFFC56B, 0xF79C2E};
}

constexpr GlowLook Glow2007(Rgb from, Rgb to, Rgb border)
{
    // Same layout as Glow2003, with the gold hot colours.
    return {from, to, border, 0xFFF7D6, 0xFFDB75, 0xDBB54B, 0x000000, 0xFDC785, 0xFBA64C};
}

constexpr MenuLook Menu2003(Rgb background, Rgb border, Rgb separator)
{
    // Only the background, border and separator vary; the text and hot colours are shared by the
    // family.
    return {background, border, 0x000000, 0xFFEEC2, 0xE3A13B, separator};
}

constexpr MenuLook Menu2007(Rgb background, Rgb border, Rgb separator)
{
    return {background, border, 0x000000, 0xFFE794, 0xDBB54B, separator};
}

// Each style keeps one hue from the dock to the page; the tab pictures in the skins folder use the same tab
// colours (scripts/make-skins), so a skin looks alike with and without them.
const std::array<ToolStyle, 7> &ToolStyles()
{
    // Built once on first use. The order must follow the ToolStyleId values, because ToolStyleOf
    // uses the id as the index.
    static const std::array<ToolStyle, 7> styles = {{
        {.Name = QStringLiteral("Office 2003 Blue"),
         .Dock = 0xC4DAFA,
         .SecondDock = 0x9EBEF5,
         .DockText = 0x0F2F66,
         .HotBorder = 0x6F9DD9,
         .TabBackground = 0xA9C6EE,
         .TabText = 0x15428B,
         .HotTabText = 0x000000,
         .TabFrom = 0xE3EEFD,
         .TabTo = 0xBCD3F4,
         .ActiveTabFrom = 0xFFFFFF,
         .ActiveTabTo = 0xD9E4F5,
         .Page = 0xD9E4F5,
         .Glow = Glow2003(0xFDFEFF, 0xC4DAFA, 0x6F9DD9),
         .Menu = Menu2003(0xF7FAFE, 0x7A9CD0, 0xC4D6F0)},
        {.Name = QStringLiteral("Office 2003 Olive"),
         .Dock = 0xDDE5C0,
         .SecondDock = 0xB2C28A,
         .DockText = 0x37461F,
         .HotBorder = 0x8FA05E,
         .TabBackground = 0xC6D2A2,
         .TabText = 0x3F4F22,
         .HotTabText = 0x000000,
         .TabFrom = 0xF1F4E3,
         .TabTo = 0xD3DCB4,
         .ActiveTabFrom = 0xFFFFFF,
         .ActiveTabTo = 0xE9EDD8,
         .Page = 0xE9EDD8,
         .Glow = Glow2003(0xFFFFFF, 0xDDE5C0, 0x8FA05E),
         .Menu = Menu2003(0xFAFBF5, 0x8FA05E, 0xD3DCB4)},
        {.Name = QStringLiteral("Office 2003 Silver"),
         .Dock = 0xEBEBF2,
         .SecondDock = 0xBDBDD2,
         .DockText = 0x30304A,
         .HotBorder = 0x9191AD,
         .TabBackground = 0xD2D2E0,
         .TabText = 0x3C3C57,
         .HotTabText = 0x000000,
         .TabFrom = 0xF7F7FB,
         .TabTo = 0xDADAE7,
         .ActiveTabFrom = 0xFFFFFF,
         .ActiveTabTo = 0xECECF3,
         .Page = 0xECECF3,
         .Glow = Glow2003(0xFFFFFF, 0xE0E0EB, 0x9191AD),
         .Menu = Menu2003(0xFCFCFE, 0x9191AD, 0xD8D8E4)},
        {.Name = QStringLiteral("Office 2007 Luna"),
         .Dock = 0xDBE8F9,
         .SecondDock = 0xB1CDF1,
         .DockText = 0x15428B,
         .HotBorder = 0x8DB2E3,
         .TabBackground = 0xBFDBFF,
         .TabText = 0x15428B,
         .HotTabText = 0x0B2E67,
         .TabFrom = 0xE4EFFD,
         .TabTo = 0xC7DCF8,
         .ActiveTabFrom = 0xFFFFFF,
         .ActiveTabTo = 0xE3EDFA,
         .Page = 0xE3EDFA,
         .Glow = Glow2007(0xFFFFFF, 0xDBE8F9, 0x8DB2E3),
         .Menu = Menu2007(0xFAFAFA, 0x8DA2C0, 0xC5CEDA)},
        // Dark bars around a light page: black captions stay readable on the page, white text on the bars; the
        // active tab runs into the dark tips page and is marked by its gold text.
        {.Name = QStringLiteral("Office 2007 Obsidian"),
         .Dock = 0x5A6068,
         .SecondDock = 0x3B4047,
         .DockText = 0xF2F3F5,
         .HotBorder = 0x9AA0A8,
         .TabBackground = 0x464B52,
         .TabText = 0xE9EBEE,
         .HotTabText = 0xFDBE38,
         .TabFrom = 0x555A62,
         .TabTo = 0x4E535A,
         .ActiveTabFrom = 0x4A4F56,
         .ActiveTabTo = 0x3B4047,
         .Page = 0xD5D9DE,
         .Glow = {0x6A7079, 0x4A4F56, 0x2E3238, 0xFFE9A8, 0xFDBE38, 0xC99421, 0x000000, 0xF5B02A, 0xD98F12},
         .Menu = {0xF5F6F7, 0x6D737B, 0x000000, 0xFFE6A0, 0xC99421, 0xC8CBCF}},
        {.Name = QStringLiteral("Office 2007 Silver"),
         .Dock = 0xF0F2F5,
         .SecondDock = 0xC9CED6,
         .DockText = 0x3B3B3B,
         .HotBorder = 0xA7ADB6,
         .TabBackground = 0xDDE1E6,
         .TabText = 0x4C535C,
         .HotTabText = 0x000000,
         .TabFrom = 0xF7F8FA,
         .TabTo = 0xE1E4E9,
         .ActiveTabFrom = 0xFFFFFF,
         .ActiveTabTo = 0xEEF0F3,
         .Page = 0xEEF0F3,
         .Glow = Glow2007(0xFFFFFF, 0xE4E7EB, 0xA7ADB6),
         .Menu = Menu2007(0xFBFBFC, 0x9DA3AC, 0xD5D9DE)},
        // Flat: the tab strip is the window colour, so the gradient bars start at silver.
        {.Name = QStringLiteral("Office XP"),
         .Dock = 0xF5F4EE,
         .SecondDock = 0xDCD9CB,
         .DockText = 0x000000,
         .HotBorder = 0x316AC5,
         .TabBackground = 0xECE9D8,
         .TabText = 0x000000,
         .HotTabText = 0x000000,
         .TabFrom = 0xF6F5EF,
         .TabTo = 0xE3E0D1,
         .ActiveTabFrom = 0xFFFFFF,
         .ActiveTabTo = 0xFFFFFF,
         .Page = 0xECE9D8,
         .Glow = {0xF5F4EE, 0xF5F4EE, 0xACA899, 0xC1D2EE, 0xC1D2EE, 0x316AC5, 0x000000, 0x98B5E2, 0x98B5E2},
         .Menu = {0xFCFCFB, 0x8A867A, 0x000000, 0xC1D2EE, 0x316AC5, 0xC5C2B8}},
    }};
    return styles;
}

// The first bar colour when the tab strip and page colours match.
constexpr Rgb Silver = 0xC0C0C0;

} // namespace

const ToolStyle &ToolStyleOf(ToolStyleId id)
{
    // There is no range check here, so id must name one of the seven styles.
    return ToolStyles()[std::size_t(id)];
}

const std::array<Skin, SkinCount> &SkinTable()
{
    // Each entry pairs a skin name with its tool style; its position is the index that SkinAt
    // takes.
    static const std::array<Skin, SkinCount> skins = {{
        {QStringLiteral("2003 Blue"), ToolStyleId::Office2003Blue, 0x0080C0, 0xA6CAF0, false, 0x000000},
        {QStringLiteral("2003 Olive"), ToolStyleId::Office2003Olive, 0x5F7D58, 0xC1D09C, false, 0x000000},
        {QStringLiteral("2003 Silver"), ToolStyleId::Office2003Silver, 0x909090, 0xE0E0E0, false, 0x000000},
        {QStringLiteral("2007 Luna"), ToolStyleId::Office2007Luna, 0x789ED4, 0xB5D9FF, true, 0x000000},
        {QStringLiteral("2007 Obsidian"), ToolStyleId::Office2007Obsidian, 0x000000, 0xFDBE38, true, 0xFFFFFF},
        {QStringLiteral("2007 Silver"), ToolStyleId::Office2007Silver, 0x909090, 0xE0E0E0, true, 0x000000},
        {QStringLiteral("XP"), ToolStyleId::OfficeXP, 0x000000, 0xC2DAF2, true, 0x000000},
    }};
    return skins;
}

Skin SkinAt(int index)
{
    // A negative or too large index, such as -1 for no skin, gives a fallback with an empty name
    // and no tool style.
    if (index >= 0 && index < SkinCount)
        return SkinTable()[std::size_t(index)];
    // The fallback matches the first skin in all but its name, its style and its flag.
    return {QString(), std::nullopt, 0x0080C0, 0xA6CAF0, true, 0x000000};
}

SkinColours SkinColoursFor(const Skin &skin, const ToolStyle &style)
{
    SkinColours colours;
    colours.TreeSelection = skin.TreeSelection;
    // Title bars run from the dock colour to the second dock colour; the tips page and the local
    // path label reuse the second dock colour.
    colours.TitleFrom = style.Dock;
    colours.TitleTo = style.SecondDock;
    colours.TitleText = style.DockText;
    colours.TipsPage = style.SecondDock;
    colours.TabBorder = style.HotBorder;
    colours.GroupCaption = skin.GroupCaption;
    colours.TabBackground = style.TabBackground;
    colours.TabText = style.TabText;
    colours.ActiveTabText = style.HotTabText;
    colours.Window = style.Page;
    colours.LocalPathLabel = style.SecondDock;
    colours.LocalPathText = style.DockText;
    colours.MenuPanel = style.TabBackground;
    colours.MenuButtonTransparent = skin.MenuButtonTransparent;
    colours.MenuButtonText = skin.MenuButtonText;
    // The welcome panel lies on the menu panel; where that is dark, the panel stays a light card so that its
    // black texts remain readable.
    const bool darkPanel = ((colours.MenuPanel >> 16 & 0xFF) * 299 + (colours.MenuPanel >> 8 & 0xFF) * 587 +
                            (colours.MenuPanel & 0xFF) * 114) < 128'000;
    // Brightness weights red, green and blue by 299, 587 and 114; below 128,000 the panel counts
    // as dark. Example: 0x464B52 gives 70·299 + 75·587 + 82·114 = 74,303, so it is dark and the
    // card is used. 0xA9C6EE gives 193,889, so the panel colour is kept.
    colours.WelcomeBackground = darkPanel ? LightCard : colours.MenuPanel;
    // The welcome caption bar takes the page colour, with the skin's group caption colour as its
    // text.
    colours.WelcomeCaption = style.Page;
    colours.WelcomeCaptionText = skin.GroupCaption;
    // Example: the flat style's tab strip and page are both 0xECE9D8, so its bars run from
    // 0xC0C0C0 to 0xECE9D8. Every other style starts at its own tab strip colour.
    colours.BarFrom = style.TabBackground == style.Page ? Silver : style.TabBackground;
    colours.BarTo = style.Page;
    return colours;
}

QString TabPictureFile(const QString &skinsFolder, const QString &skinName, bool active)
{
    // No separator is added, so skinsFolder must end with one: "skins/" and "2003 Blue" give
    // "skins/2003 Blue Active.bmp" for the active picture.
    return skinsFolder + skinName + (active ? QStringLiteral(" Active.bmp") : QStringLiteral(" Inactive.bmp"));
}
