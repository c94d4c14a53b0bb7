#pragma once

#include "viewer/Stylers.h"

#include <QString>

class ImageViewer;
class TipEditor;
struct EditorLook;

// What opening a tip did, for the window's state and its error box.
struct OpenedTip
{
    bool PlainTextTip = false; // nothing colours the extension: no styler of its own, no lexer of QScintilla's
    bool IsImage = false;      // shown in the image viewer
    QString ImageError;        // the reader's reason when an image could not be shown (the viewer is then empty), for
                               // FileFailureText(messages, "Can't open: %s", path, ImageError)
    QString
        Notice; // for the error box: the text tip is read-only, as saving would change its bytes or it was unreadable
};

/// Shows the tip at `path`: an image in the image viewer (shown over an emptied, read-only editor), a text in
/// the editor (the viewer hidden; read-only with a `Notice` when saving would change its bytes or the file cannot be
/// read), a missing file as an empty editor. The path may hold raw bytes (DecodeFileName). Chooses the styler by the
/// extension, or for a text no styler claims one of QScintilla's lexers by its name or extension, and applies the
/// editor colours again; the editor is repainted once at the end. The editor's own visibility is the window's (it
/// follows the selected level).
OpenedTip OpenTipInViews(TipEditor &editor, ImageViewer &viewer, const QString &path, bool txtSyntax);

/// The editor colours of the setup page on both views: the editor's styles, margins and right margin line
/// (kept for later styler changes) and the image viewer's background.
void ApplyEditorColours(TipEditor &editor, ImageViewer &viewer, const EditorLook &look);
