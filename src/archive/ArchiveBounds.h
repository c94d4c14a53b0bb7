#pragma once

#include <QString>

// The archive's folders, which no write of the program may leave through a link. A synced remote or another
// program can put links into the archive ("Link.txt" -> /etc/..., a language -> /home/...); saving, creating,
// renaming or deleting through them would change files the user never put into the archive. Links that stay
// inside the archive keep working.

/// True when `path` lies inside `root` as written (both decoded, see FileNames.h; `root` ends with "/") but
/// leads out of it through a link: the entry itself, or for a missing entry the folder that would hold it, is
/// resolved with every link followed. A dangling link counts by where its target would be; a chain of links too
/// long to follow counts as leading outside. False for a path that is not inside `root` as written.
bool LeadsOutside(const QString &root, const QString &path);

/// Adds a folder (ending with "/") to the archive folders that every write of the file layer checks with
/// LeadsOutside: the tips and templates folders, set where their paths are worked out. Folders are never removed,
/// so that one left behind by a change of mode stays guarded too.
void GuardArchiveFolder(const QString &folder);

/// True when `path` lies inside a guarded folder as written and leads out of it through a link: no write may go
/// there. Paths outside every guarded folder (exports, the trash) are not checked.
bool LeadsOutsideArchive(const QString &path);

/// The reason a write through such a link is refused, in English as the message table knows it.
QString OutsideArchiveReason();
