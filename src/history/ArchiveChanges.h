#pragma once

#include "history/GitArchive.h"

#include <optional>

struct ArchiveResult;
struct ArchiveSelection;

/// The commit of a change of `paths` (absolute, gone ones included) under `archiveFolder`, named by `verb` and
/// the paths in `named`; nothing when no path lies in the archive.
std::optional<HistoryChange> HistoryChangeOf(const QString &verb, const QString &archiveFolder,
                                             const QStringList &named, const QStringList &paths);

/// The commit of an archive command (or a drop) that acted on `selection` and ended in `result`: the entry it
/// acted on and every path the result names, so a renamed entry is both its old and its new path. Nothing
/// for a result that changed nothing (a cancelled command).
std::optional<HistoryChange> HistoryChangeOfCommand(const QString &verb, const QString &archiveFolder,
                                                    const ArchiveSelection &selection, const ArchiveResult &result);
