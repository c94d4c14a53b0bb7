/*
 * Recolours an existing main window for a skin. ApplySkin takes the skin's own tool style or, when
 * it has none, the style passed as in force, derives the skin's colours from it, then finds
 * widgets under root by object name and sets their palettes or Qt style sheets built by the
 * helpers here. Toolbars and menus are restyled, and tab pictures looked for, only for a skin with
 * a style of its own. A widget that cannot be found is skipped, and the style id used is returned.
 */
#include "setup/widgets/SkinPainter.h"

#include "controls/widgets/Shader.h"
#include "controls/widgets/Splites.h"

#include <QAbstractItemView>
#include <QImageReader>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

namespace {

// The #rrggbb form of a colour, as the style sheets below take it.
QString Css(Rgb colour)
{
    return QColor(colour).name();
}

QString VerticalGradient(Rgb from, Rgb to)
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)").arg(Css(from), Css(to));
}

QString HorizontalGradient(Rgb from, Rgb to)
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2)").arg(Css(from), Css(to));
}

// A style sheet quotes a url in double quotes and knows no escapes, so such paths cannot be given to it.
bool UsablePicture(const QString &path)
{
    if (path.contains(QLatin1Char('"')) || path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char('\n')))
        return false;
    // Beyond the quoting rule, QImageReader must recognise the file as a readable picture.
    QImageReader reader(path);
    return reader.canRead();
}

// A null widget is ignored, so findChild results go in unchecked; fill turns automatic background
// filling on but does not turn it back off.
void SetColour(QWidget *widget, QPalette::ColorRole role, Rgb colour, bool fill = false)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, QColor(colour));
    widget->setPalette(palette);
    if (fill)
        widget->setAutoFillBackground(true);
}

// The hot border (%2) serves both the bar's bottom line and its separators, and %5 and %6 serve
// both hovered and pressed buttons; only the button faces use the glow colours.
QString ToolBarSheet(const ToolStyle &style)
{
    const GlowLook &glow = style.Glow;
    return QStringLiteral("QToolBar { background: %1; border: none; border-bottom: 1px solid %2; padding: 1px;"
                          " spacing: 2px; }"
                          "QToolBar::separator { background: %2; width: 1px; margin: 4px 3px; }"
                          "QToolBar QToolButton { color: %3; background: transparent;"
                          " border: 1px solid transparent; border-radius: 3px; padding: 2px; }"
                          "QToolBar QToolButton:hover { background: %4; border-color: %5; color: %6; }"
                          "QToolBar QToolButton:pressed, QToolBar QToolButton:checked { background: %7;"
                          " border-color: %5; color: %6; }")
        .arg(VerticalGradient(style.Dock, style.SecondDock), Css(style.HotBorder), Css(style.DockText),
             VerticalGradient(glow.HotFrom, glow.HotTo), Css(glow.HotBorder), Css(glow.HotText),
             VerticalGradient(glow.DownFrom, glow.DownTo));
}

// Disabled items are a fixed grey whatever the menu's colours.
QString MenuSheet(const MenuLook &menu)
{
    return QStringLiteral("QMenu { background: %1; border: 1px solid %2; padding: 3px; color: %3; }"
                          "QMenu::item { padding: 4px 24px 4px 28px; border: 1px solid transparent;"
                          " border-radius: 3px; }"
                          "QMenu::item:selected { background: %4; border-color: %5; color: %3; }"
                          "QMenu::item:disabled { color: #8c8c8c; }"
                          "QMenu::separator { height: 1px; background: %6; margin: 3px 6px 3px 28px; }")
        .arg(Css(menu.Background), Css(menu.Border), Css(menu.Text), Css(menu.Highlight), Css(menu.HighlightBorder),
             Css(menu.Separator));
}

// A picture keeps 3 pixels of its top and sides (the rounded border) and stretches the rest over the tab.
QString TabFace(Rgb from, Rgb to, const QString &picture)
{
    if (!picture.isEmpty())
        return QStringLiteral("border-image: url(\"%1\") 3 3 0 3 stretch stretch; border-width: 3px 3px 0 3px;")
            .arg(picture);
    return QStringLiteral("background: %1;").arg(VerticalGradient(from, to));
}

// Inactive tabs keep a 2-pixel top margin that the selected tab drops to 0, so the selected tab
// stands 2 pixels taller; the selected rule adds the active face, from the active picture or
// gradient.
QString TabBarSheet(const ToolStyle &style, const SkinColours &colours, const TabPictures &pictures)
{
    return QStringLiteral("QTabBar { background: transparent; }"
                          "QTabBar::tab { color: %1; border: 1px solid %3; border-bottom: none;"
                          " border-top-left-radius: 4px; border-top-right-radius: 4px; padding: 2px 11px;"
                          " margin: 2px 2px 0 0; %2 }"
                          "QTabBar::tab:selected { color: %4; margin-top: 0; %5 }")
        .arg(Css(colours.TabText), TabFace(style.TabFrom, style.TabTo, pictures.Inactive), Css(colours.TabBorder),
             Css(colours.ActiveTabText), TabFace(style.ActiveTabFrom, style.ActiveTabTo, pictures.Active));
}

QString MenuButtonSheet(const GlowLook &glow, const SkinColours &colours)
{
    // A transparent menu button shows no face or border until hovered or pressed; otherwise it
    // rests on the glow gradient.
    const QString face = colours.MenuButtonTransparent
                             ? QStringLiteral("background: transparent; border: 1px solid transparent;")
                             : QStringLiteral("background: %1; border: 1px solid %2;")
                                   .arg(VerticalGradient(glow.From, glow.To), Css(glow.Border));
    return QStringLiteral("QPushButton { color: %1; %2 border-radius: 3px; padding: 1px 8px; font-weight: bold; }"
                          "QPushButton:hover { background: %3; border-color: %4; color: %5; }"
                          "QPushButton:pressed { background: %6; border-color: %4; color: %5; }")
        .arg(Css(colours.MenuButtonText), face, VerticalGradient(glow.HotFrom, glow.HotTo), Css(glow.HotBorder),
             Css(glow.HotText), VerticalGradient(glow.DownFrom, glow.DownTo));
}

// Every toolbar and menu that exists under root at call time is restyled.
void ApplyToolStyle(QWidget *root, const ToolStyle &style)
{
    const QString toolBars = ToolBarSheet(style);
    for (QToolBar *bar : root->findChildren<QToolBar *>())
        bar->setStyleSheet(toolBars);
    for (QMenu *menu : root->findChildren<QMenu *>())
        ApplyMenuStyle(menu, style);
}

void ApplyPageControl(QWidget *root, const ToolStyle &style, const SkinColours &colours, const TabPictures &pictures)
{
    auto *pages = root->findChild<QTabWidget *>(QStringLiteral("APC1"));
    if (!pages)
        return;
    SetColour(pages, QPalette::Window, colours.TabBackground, true);
    // Only a direct child is taken, so tab bars of tab widgets placed on its pages are not
    // restyled.
    if (auto *bar = pages->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly))
        bar->setStyleSheet(TabBarSheet(style, colours, pictures));
}

void ApplyMenuButton(QWidget *root, const ToolStyle &style, const SkinColours &colours)
{
    // The AP_Menu panel is coloured even when no B_Menu button is found.
    SetColour(root->findChild<QWidget *>(QStringLiteral("AP_Menu")), QPalette::Window, colours.MenuPanel, true);
    auto *button = root->findChild<QPushButton *>(QStringLiteral("B_Menu"));
    if (!button)
        return;
    button->setFlat(colours.MenuButtonTransparent);
    SetColour(button, QPalette::ButtonText, colours.MenuButtonText);
    button->setStyleSheet(MenuButtonSheet(style.Glow, colours));
}

void ApplySplitter(QWidget *root, Rgb colour)
{
    auto *splitter = root->findChild<QSplitter *>(QStringLiteral("Splites1"));
    if (!splitter)
        return;
    SetColour(splitter, QPalette::Window, colour);
    SetColour(splitter, QPalette::Button, colour);
    // Every handle is repainted; those of type TSplitesHandle also get the colour in their look.
    for (int i = 0; i < splitter->count(); ++i) {
        if (auto *handle = qobject_cast<TSplitesHandle *>(splitter->handle(i))) {
            SplitesLook look = handle->Look();
            look.Color = QColor(colour);
            handle->SetLook(look);
        }
        splitter->handle(i)->update();
    }
}

} // namespace

TabPictures FindTabPictures(const QString &skinsFolder, const QString &skinName)
{
    // The inactive picture is looked for only once the active one is usable: an unusable active
    // picture leaves both empty and both tab kinds drawn as gradients, while an unusable inactive
    // one gives gradient inactive tabs beside a pictured active tab.
    TabPictures pictures;
    const QString active = TabPictureFile(skinsFolder, skinName, true);
    if (!UsablePicture(active))
        return pictures;
    pictures.Active = active;
    const QString inactive = TabPictureFile(skinsFolder, skinName, false);
    if (UsablePicture(inactive))
        pictures.Inactive = inactive;
    return pictures;
}

// Styles a single menu, including one made after ApplyToolStyle has run; a null menu is ignored.
void ApplyMenuStyle(QMenu *menu, const ToolStyle &style)
{
    if (menu)
        menu->setStyleSheet(MenuSheet(style.Menu));
}

ToolStyleId ApplySkin(QWidget *root, int skinIndex, const QString &skinsFolder, ToolStyleId inForce)
{
    const Skin skin = SkinAt(skinIndex);
    // A skin without a style of its own keeps inForce; its colours are still derived against that
    // style, but toolbars and menus are not restyled and no tab pictures are looked for.
    const ToolStyleId styleId = skin.Style.value_or(inForce);
    const ToolStyle &style = ToolStyleOf(styleId);
    const SkinColours colours = SkinColoursFor(skin, style);
    TabPictures pictures;
    if (skin.Style) {
        ApplyToolStyle(root, style);
        pictures = FindTabPictures(skinsFolder, skin.Name);
    }
    const auto find = [root](const char *name) { return root->findChild<QWidget *>(QLatin1String(name)); };

    if (auto *tree = root->findChild<QAbstractItemView *>(QStringLiteral("TreeTips"))) {
        // Every skin's selection colour is light, so a selected caption is written in black.
        SetColour(tree, QPalette::Highlight, colours.TreeSelection);
        SetColour(tree, QPalette::HighlightedText, 0x000000);
    }
    const QString titles = QStringLiteral("background: %1; color: %2;")
                               .arg(HorizontalGradient(colours.TitleFrom, colours.TitleTo), Css(colours.TitleText));
    // Both header titles get a left-to-right gradient with the skin's title text colour.
    for (const char *name : {"HT_Tree", "HT_Title"}) {
        if (QWidget *title = find(name))
            title->setStyleSheet(titles);
    }
    SetColour(find("ATS_Tips"), QPalette::Window, colours.TipsPage, true);
    // These names belong to the group caption labels NewGroup makes, so WindowText here is their
    // caption colour.
    for (const char *name :
         {"GB_Language", "GB_Developer", "GB_Path", "GB_Tips", "GB_Check", "GB_Misc", "GB_Skins", "GB_HotKey"})
        SetColour(find(name), QPalette::WindowText, colours.GroupCaption);
    ApplyPageControl(root, style, colours, pictures);
    SetColour(root, QPalette::Window, colours.Window);
    for (const char *name : {"HT_StatusBar", "ATS_Setup", "ATS_Help", "ATS_About"})
        SetColour(find(name), QPalette::Window, colours.Window, true);
    SetColour(find("L_Local"), QPalette::Window, colours.LocalPathLabel, true);
    SetColour(find("L_Local"), QPalette::WindowText, colours.LocalPathText);
    // The radio buttons take the window colour without filling their background.
    for (const char *name : {"RB_Local", "RB_Net"})
        SetColour(find(name), QPalette::Window, colours.Window);
    ApplyMenuButton(root, style, colours);
    if (QWidget *memo = find("PanelMemo")) {
        SetColour(memo, QPalette::Window, colours.MenuPanel, true);
        memo->update();
    }
    if (QWidget *welcome = find("Welcome")) {
        SetColour(welcome, QPalette::Window, colours.WelcomeBackground, true);
        if (auto *caption = welcome->findChild<QWidget *>(QStringLiteral("WelcomeCaption"))) {
            SetColour(caption, QPalette::Window, colours.WelcomeCaption, true);
            SetColour(caption, QPalette::WindowText, colours.WelcomeCaptionText);
        }
    }
    ApplySplitter(root, colours.Window);
    // Only bars named with the SH_ prefix, which is how NewGroup names each group's bar, take the
    // skin's bar colours.
    for (TShader *bar : root->findChildren<TShader *>()) {
        if (bar->objectName().startsWith(QLatin1String("SH_"))) {
            bar->SetFromColor(QColor(colours.BarFrom));
            bar->SetToColor(QColor(colours.BarTo));
        }
    }
    // The style actually used, which is inForce for a skin without a style of its own.
    return styleId;
}
