/*
 * Decides the quick tip's course from plain window state: where the window was found, whether it
 * returns to the tray, whether the hot key sends it back, and what a forwarded command line asks
 * for.
 */
#include "app/QuickTipFlow.h"

#include "app/CommandLine.h"

QuickTipOrigin QuickTipOriginOf(WindowStanding window, QuickTipOrigin earlier)
{
    if (!window.Visible)
        return QuickTipOrigin::Tray;
    // A window behind others goes back minimised: the desktop offers no way to put it behind them again.
    if (window.Minimized || !window.Active)
        return QuickTipOrigin::Minimized;
    return earlier;
}

bool QuickTipBackToTray(QuickTipOrigin origin, bool trayAvailable)
{
    // A Tray origin on a desktop that no longer has a tray falls through to minimising.
    return origin == QuickTipOrigin::Tray && trayAvailable;
}

bool HotKeySendsBack(WindowStanding window, bool dialogOpen)
{
    return window.Visible && !window.Minimized && window.Active && !dialogOpen;
}

CommandHandOver HandOverOf(const QStringList &arguments)
{
    const CommandLine line = ParseCommandLine(arguments);
    CommandHandOver handOver;
    // --search implies a quick tip as well, so both flags are set for it.
    handOver.QuickTip = line.Kind == CommandLine::Action::Show || line.Kind == CommandLine::Action::Search;
    handOver.Search = line.Kind == CommandLine::Action::Search;
    if (handOver.Search)
        handOver.SearchText = line.SearchText;
    return handOver;
}
