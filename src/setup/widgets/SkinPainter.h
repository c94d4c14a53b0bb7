#pragma once

#include "setup/Skins.h"

#include <QString>

class QMenu;
class QWidget;

/// The tab pictures of a skin that can be used: "<name> Active.bmp" and "<name> Inactive.bmp" in the skins
/// folder. A missing or unreadable picture is left empty, and when the active one fails the inactive one is
/// not tried. Paths that a style sheet could not quote are treated as unreadable.
struct TabPictures
{
    QString Active;
    QString Inactive;
};
TabPictures FindTabPictures(const QString &skinsFolder, const QString &skinName);

/// Applies the skin at `skinIndex` to the named components below `root`, the main window: the tool bars and
/// menus take the skin's style and the tabs its pictures; then the tree's selection (TreeTips), the title
/// labels (HT_Tree, HT_Title), the pages (APC1, ATS_Tips, ATS_Setup, ATS_Help, ATS_About), the group captions
/// (GB_...), the window and its status line (HT_StatusBar), the archive-path controls (L_Local, RB_Local,
/// RB_Net), the menu button (AP_Menu, B_Menu), the editor panel (PanelMemo), the welcome panel's caption
/// (WelcomeCaption inside Welcome), the splitter (Splites1) and every gradient bar (SH_...) take the skin's
/// colours. Components that `root` does not hold are skipped.
/// With no skin selected (an index outside the list) the style `inForce` stays and no picture is loaded.
/// Returns the style now in force, for the next call.
ToolStyleId ApplySkin(QWidget *root, int skinIndex, const QString &skinsFolder,
                      ToolStyleId inForce = ToolStyleId::Office2003Blue);

/// A menu in a style's colours, for menus outside the main window (the tray menu).
void ApplyMenuStyle(QMenu *menu, const ToolStyle &style);
