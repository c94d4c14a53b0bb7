#pragma once

#include "setup/ColourPalettes.h"

#include <QString>

#include <array>
#include <optional>

/// The named looks of the tool bars and menus that a skin chooses.
enum class ToolStyleId
{
    Office2003Blue,
    Office2003Olive,
    Office2003Silver,
    Office2007Luna,
    Office2007Obsidian,
    Office2007Silver,
    OfficeXP,
};

/// A glowing button: a vertical gradient with a border, brighter under the pointer and darker when pressed.
struct GlowLook
{
    Rgb From = 0;
    Rgb To = 0;
    Rgb Border = 0;
    Rgb HotFrom = 0;
    Rgb HotTo = 0;
    Rgb HotBorder = 0;
    Rgb HotText = 0;
    Rgb DownFrom = 0;
    Rgb DownTo = 0;
};

struct MenuLook
{
    Rgb Background = 0;
    Rgb Border = 0;
    Rgb Text = 0;
    Rgb Highlight = 0;
    Rgb HighlightBorder = 0;
    Rgb Separator = 0;
};

/// The named colours of one tool-bar and menu style; every colour of a skin derives from these.
struct ToolStyle
{
    QString Name;
    Rgb Dock = 0;       // title labels and the tool bars' gradient start
    Rgb SecondDock = 0; // the gradients' end and the Tips tab
    Rgb DockText = 0;   // text over the dock colours
    Rgb HotBorder = 0;  // the border of the tab sheets
    Rgb TabBackground = 0;
    Rgb TabText = 0;
    Rgb HotTabText = 0; // the active tab's text
    Rgb TabFrom = 0;    // an inactive tab without a picture, top to bottom
    Rgb TabTo = 0;
    Rgb ActiveTabFrom = 0;
    Rgb ActiveTabTo = 0;
    Rgb Page = 0; // the main window, the status line and the Setup, Help and About tabs
    GlowLook Glow;
    MenuLook Menu;
};

const ToolStyle &ToolStyleOf(ToolStyleId id);

/// One entry of the skin list: a style for the tool bars and menus and four colours of the skin's own.
struct Skin
{
    QString Name;                     // also names the tab pictures: Name + " Active.bmp"
    std::optional<ToolStyleId> Style; // none: the styles stay as they are
    Rgb GroupCaption = 0;
    Rgb TreeSelection = 0;
    bool MenuButtonTransparent = true;
    Rgb MenuButtonText = 0;
};

inline constexpr int SkinCount = 7;

const std::array<Skin, SkinCount> &SkinTable();

/// The skin at `index` of the skin list; any other index (-1: nothing selected) gives the "no skin" entry.
Skin SkinAt(int index);

/// Where each named component's colours come from once a skin is applied.
struct SkinColours
{
    Rgb TreeSelection = 0;
    Rgb TitleFrom = 0; // HT_Tree and HT_Title run from this to TitleTo, written in TitleText
    Rgb TitleTo = 0;
    Rgb TitleText = 0;
    Rgb TipsPage = 0;
    Rgb TabBorder = 0;
    Rgb GroupCaption = 0;
    Rgb TabBackground = 0;
    Rgb TabText = 0;
    Rgb ActiveTabText = 0;
    Rgb Window = 0;         // the main window, status line, Setup, Help and About tabs, splitter and mode buttons
    Rgb LocalPathLabel = 0; // L_Local's background, written in LocalPathText
    Rgb LocalPathText = 0;
    Rgb MenuPanel = 0; // AP_Menu and PanelMemo
    bool MenuButtonTransparent = true;
    Rgb MenuButtonText = 0;
    Rgb WelcomeBackground = 0; // the welcome panel, written in black
    Rgb WelcomeCaption = 0;
    Rgb WelcomeCaptionText = 0;
    Rgb BarFrom = 0; // every SH_ gradient bar, left to right
    Rgb BarTo = 0;
};

/// The colours of `skin` drawn in `style`. The gradient bars start at the tab background, or at silver
/// (#C0C0C0) when that equals the window colour, so that they never vanish into the page.
SkinColours SkinColoursFor(const Skin &skin, const ToolStyle &style);

/// The tab picture of a skin in the skins folder (ending with "/"): "<folder>2007 Luna Active.bmp".
QString TabPictureFile(const QString &skinsFolder, const QString &skinName, bool active);
