#pragma once

#include <QString>

#include <git2.h>

/// Sets the archive's repository up so that nothing a remote or the user's own Git configuration holds can change
/// what it writes: links are checked out as small files holding their target (`core.symlinks=false`), tip bytes
/// are stored and checked out as they are (`core.autocrlf=false`, and "* -text -eol -filter -ident" in
/// .git/info/attributes, which wins over a tracked .gitattributes), and the program's temporary files
/// (".snv-*") are left out by the user's own Git tools as well as by the history (.git/info/exclude). Lines the
/// user keeps in those files stay. `changed` says whether anything had to be written: libgit2 then wants the
/// repository opened afresh. False with the reason in `error` when the setup cannot be written.
bool PrepareArchiveRepository(git_repository *repository, bool &changed, QString &error);
