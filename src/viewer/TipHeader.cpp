/*
 * Turns a tip's folder and caption into the texts of the two labels above the editor; FitTitle
 * shortens a title using a width function the caller supplies, so it needs no font itself.
 */
#include "viewer/TipHeader.h"

namespace {

constexpr int TitleMargin = 40;
constexpr qsizetype MaxPathLabel = 1024;

} // namespace

QString PathLabelText(const QString &folder, const QString &tipsFolder)
{
    // A folder outside `tipsFolder` is shown whole, without the 1024-character cap.
    QString below = folder.startsWith(tipsFolder) ? folder.mid(tipsFolder.size(), MaxPathLabel) : folder;
    if (below.endsWith(QLatin1Char('/')))
        below.chop(1);
    return below.replace(QLatin1Char('/'), QLatin1String(", "));
}

QString TitleFromCaption(const QString &caption)
{
    const qsizetype hidden = caption.indexOf(QLatin1String("<!--"));
    return hidden < 0 ? caption : caption.left(hidden);
}

QString FitTitle(const QString &title, int labelWidth, const std::function<int(QStringView)> &textWidth)
{
    if (textWidth(title) + TitleMargin <= labelWidth)
        return title;
    QStringView shown(title);
    // Chopping stops only once the width plus 40 falls below labelWidth; a very narrow label chops
    // everything, leaving just "...".
    while (!shown.isEmpty() && textWidth(shown) + TitleMargin >= labelWidth)
        shown.chop(1);
    return shown.toString() + QLatin1String("...");
}
