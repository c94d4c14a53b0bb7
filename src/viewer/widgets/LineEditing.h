#pragma once

struct CommentMarker;
class QsciScintilla;

// Edits of whole lines that the editor's keys run, each one undo step; a read-only editor is left alone.

/// Ctrl+/: toggles the comment of the lines the selection touches (the caret's line without one); a selection
/// that ends at the start of a line leaves that line out. The lines' own line breaks stay as they are.
void ToggleCommentOfLines(QsciScintilla &editor, const CommentMarker &marker);

/// Ctrl+D: a copy of the selection after it, or without a selection a copy of the caret's line below it.
void DuplicateLineOrSelection(QsciScintilla &editor);
