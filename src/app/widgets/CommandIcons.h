#pragma once

#include "app/widgets/Commands.h"

#include <QIcon>

/// The command's icon from the desktop's icon theme, or a drawn one of our own where the theme has none,
/// so that no button is ever blank. The theme is looked up when the icon is first drawn.
QIcon CommandIcon(Command command);

/// The command's icon with a tick badge in its checked state, for check entries of a menu.
QIcon CheckableCommandIcon(Command command);

/// The drawn icon alone, for tests and for desktops without a theme.
QIcon DrawnCommandIcon(Command command);

/// The program's own icon, for the window and the tray: the pictures the desktop's menu shows, at every size.
QIcon ApplicationIcon();
