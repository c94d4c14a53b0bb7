#pragma once

#include <QString>
#include <QStringList>

/// Where the quick-tip flow found the window, and so where it sends it back.
enum class QuickTipOrigin
{
    None, // the window was in front already, or the flow has ended
    Tray,
    Minimized,
};

/// How the window stands on the desktop when the hot key or a later start reaches it.
struct WindowStanding
{
    bool Visible = false;
    bool Minimized = false;
    bool Active = false;
};

/// Where a quick tip finds the window. A window that is in front and taking keys keeps `earlier`: the flow
/// that brought it there still knows the way back.
QuickTipOrigin QuickTipOriginOf(WindowStanding window, QuickTipOrigin earlier);

/// True when the way back is the tray: the window came from there and the desktop still has one. Everything
/// else is minimised, as the desktop always allows that.
bool QuickTipBackToTray(QuickTipOrigin origin, bool trayAvailable);

/// The hot key pressed: true when the user is done (the window is in front, taking keys, with no dialog
/// waiting) and it goes back; false when it comes to the front.
bool HotKeySendsBack(WindowStanding window, bool dialogOpen);

/// What a command line handed over by a later start asks of the running window: --show and --search start
/// the quick tip; any other line only wakes the window.
struct CommandHandOver
{
    bool QuickTip = false;
    bool Search = false; // the search field takes SearchText
    QString SearchText;
};

/// Example: {"/opt/SNV", "--search", "std::move"} gives a quick tip searching "std::move"; {"/opt/SNV",
/// "tip.txt"} and a wrong option only wake.
CommandHandOver HandOverOf(const QStringList &arguments);
