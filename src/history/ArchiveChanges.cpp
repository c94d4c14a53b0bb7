/*
 * Turns archive commands into HistoryChange commits. Each commit carries a message built from the
 * verb and the named paths, plus the affected paths made relative to the archive folder and kept
 * once each, in first-seen order.
 */
#include "history/ArchiveChanges.h"

#include "archive/ArchiveCommands.h"

std::optional<HistoryChange> HistoryChangeOf(const QString &verb, const QString &archiveFolder,
                                             const QStringList &named, const QStringList &paths)
{
    HistoryChange change;
    change.Message = HistoryMessage(verb, archiveFolder, named);
    for (const QString &path : paths) {
        const QString relative = RelativeArchivePath(archiveFolder, path);
        // Paths for which RelativeArchivePath gives an empty string are skipped, and a repeated
        // relative path is kept once.
        if (!relative.isEmpty() && !change.Paths.contains(relative))
            change.Paths.append(relative);
    }
    if (change.Paths.isEmpty())
        return std::nullopt;
    return change;
}

std::optional<HistoryChange> HistoryChangeOfCommand(const QString &verb, const QString &archiveFolder,
                                                    const ArchiveSelection &selection, const ArchiveResult &result)
{
    // A level-2 selection acts on the open tip; any other level acts on the tip folder.
    const QString selected = selection.Level == 2 ? selection.OpenTipPath : selection.TipFolder;
    QStringList after;
    for (const auto &path : {result.OpenTipPath, result.TipFolder, result.RepaintPath}) {
        if (path && !after.contains(*path))
            after.append(*path);
    }
    // A result that names no path and does not hide the editor counts as a cancelled command. A
    // HideEditor result with no paths still goes on, with only the selected path.
    if (after.isEmpty() && !result.HideEditor)
        return std::nullopt;
    QStringList named;
    // A rename names the old path, then the first path of the result, which is empty when the
    // result names none.
    if (verb == QLatin1String("Rename"))
        named = {selected, after.value(0)};
    else if (verb == QLatin1String("Delete"))
        named = {selected};
    else
        named = {after.value(0)};
    return HistoryChangeOf(verb, archiveFolder, named, QStringList{selected} + after);
}
