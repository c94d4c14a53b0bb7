#pragma once

#include "archive/TipsTree.h"

#include <QStringList>

/// The tree a full ScanTipsFolder would give now, when since `old` was scanned only the listings of
/// `changedFolders` changed (entries added, removed or renamed in them). Each changed folder is the tips folder,
/// a language or a category, written as TipsTree::Path gives it (ending with "/"). Folders outside the changed
/// ones are taken from `old` without being opened, so an operation on one category costs what listing that
/// category costs, not a scan of the whole archive.
TipsTree RescanTipsFolders(const TipsTree &old, const QStringList &changedFolders);
