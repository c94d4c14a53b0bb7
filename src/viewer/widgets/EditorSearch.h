#pragma once

#include "viewer/TextSearch.h"

#include <QString>

class QsciScintilla;

// Our own search over the editor's text (QScintilla's ignores the case of non-ASCII letters only for ASCII).
namespace EditorSearch {

/// Selects the next match after the selection (backward: before it) and shows it; false when none is left.
bool FindNext(QsciScintilla &editor, const QString &what, const SearchOptions &options);

/// Replaces the selection when it is a match of `what`; true when it did.
bool ReplaceSelection(QsciScintilla &editor, const QString &what, const QString &with, const SearchOptions &options);

/// Replaces every match in the text as one undo step; returns how many.
int ReplaceAll(QsciScintilla &editor, const QString &what, const QString &with, const SearchOptions &options);

} // namespace EditorSearch
