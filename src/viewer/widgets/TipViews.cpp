#include "viewer/widgets/TipViews.h"

#include "archive/FileNames.h"
#include "viewer/ExtraLexers.h"
#include "viewer/TipOpening.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipEditor.h"

OpenedTip OpenTipInViews(TipEditor &editor, ImageViewer &viewer, const QString &path, bool txtSyntax)
{
    editor.setUpdatesEnabled(false);
    // Whatever is there is opened, so that a folder or a pipe in a tip's place is shown read-only, not replaced.
    const TipOpening opening = PlanTipOpening(path, KindOfEntry(path) != EntryKind::Missing, txtSyntax);
    OpenedTip opened;
    opened.PlainTextTip = opening.Styler.PlainTextTip;
    switch (opening.View) {
    case TipView::Image:
        // The editor under the picture must hold nothing that a stray key and Ctrl+S could write over it.
        opened.IsImage = true;
        editor.ClearTip();
        editor.setReadOnly(true);
        viewer.show();
        viewer.raise();
        if (!viewer.LoadImageFile(path))
            opened.ImageError = viewer.ErrorText();
        break;
    case TipView::Text:
        viewer.hide();
        viewer.Clear();
        editor.LoadTip(path);
        if (editor.KeptUnchanged())
            opened.Notice = editor.KeptUnchangedNotice(path);
        break;
    case TipView::Empty:
        viewer.hide();
        viewer.Clear();
        editor.ClearTip();
        break;
    }
    // A text no styler claims may still be one QScintilla knows; the option for unknown files then has no say.
    const ExtraColouring extra = opening.View == TipView::Text ? ExtraColouringFor(path) : ExtraColouring{};
    if (extra.Lexer != ExtraLexer::None) {
        opened.PlainTextTip = false;
        editor.SetExtraColouring(extra);
    } else {
        editor.SetStyler(opening.Styler.Id);
    }
    editor.setUpdatesEnabled(true);
    return opened;
}

void ApplyEditorColours(TipEditor &editor, ImageViewer &viewer, const EditorLook &look)
{
    editor.ApplyEditorColours(look);
    viewer.SetBackgroundColour(look.Background);
}
