#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// What ListFolder reports.
enum class FolderEntry
{
    Folders = 1, // folders and links to folders
    Files = 2,   // regular files and links to them; never pipes, sockets, devices or dangling links
    Hidden = 4,  // also names starting with "."
};
Q_DECLARE_FLAGS(FolderEntries, FolderEntry)
Q_DECLARE_OPERATORS_FOR_FLAGS(FolderEntries)

/// Calls `visit` with the name of every entry of `folder` of the wanted kinds, in the order the file system
/// lists them ("." and ".." never), decoded without loss (DecodeFileName). Returns false when the folder
/// cannot be listed.
bool ListFolder(const QString &folder, FolderEntries wanted, const std::function<void(const QString &name)> &visit);

/// The names of ListFolder sorted without regard to case (names equal but for case in a fixed order).
QStringList SortedFolderEntries(const QString &folder, FolderEntries wanted);

/// The order of the tree: without regard to case first, then by code, so that every run agrees.
bool EntryNameLess(QStringView a, QStringView b);
