#pragma once

#include "viewer/TextSearch.h"

#include <QRect>
#include <QString>

class QsciScintilla;

// Our own search over the editor's text (QScintilla's ignores the case of non-ASCII letters only for ASCII).
namespace EditorSearch {

enum class FindResult
{
    NotFound,
    Found,
    Wrapped, // found after going on from the other end of the text
};

/// Selects the next match after the selection (backward: before it) and shows it; with none left there, the
/// first from the start (backward: the last from the end).
FindResult FindNext(QsciScintilla &editor, const QString &what, const SearchOptions &options);

/// The visible part of the selection in screen coordinates: the selected characters on one line, the full
/// width of the text area over several lines. Empty when nothing of it is visible.
QRect SelectionRect(QsciScintilla &editor);

/// Replaces the selection when it is a match of `what`; true when it did.
bool ReplaceSelection(QsciScintilla &editor, const QString &what, const QString &with, const SearchOptions &options);

/// Replaces every match in the text as one undo step; returns how many.
int ReplaceAll(QsciScintilla &editor, const QString &what, const QString &with, const SearchOptions &options);

} // namespace EditorSearch
