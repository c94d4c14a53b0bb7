/*
 * Turns the stored editor settings into an EditorLook for the tip editor and, when there is one,
 * the image viewer's background, with an Auto text colour resolved against the background.
 */
#include "setup/widgets/EditorColours.h"

#include "setup/ColourPalettes.h"
#include "setup/SetupValues.h"
#include "viewer/StylePalette.h"
#include "viewer/widgets/EditorLook.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipEditor.h"

QColor EditorTextColour(const SetupValues &values)
{
    const Rgb paper = FromStoredColour(values.ClBack);
    // Auto is not a colour in itself; it is resolved from the background each time.
    return QColor::fromRgb(values.ClText == StoredAutoText ? StylePalette::AutoText(paper)
                                                           : FromStoredColour(values.ClText));
}

void ApplyEditorColours(TipEditor &editor, ImageViewer *viewer, const SetupValues &values)
{
    EditorLook look =
        EditorLook::FromSettings(values.ClBack, values.ClText, values.FName, values.FSize, values.HideRightMargin);
    // The look's text colour is replaced by EditorTextColour, the same colour the setup page's
    // sample and font selector show.
    look.Text = EditorTextColour(values);
    editor.ApplyEditorColours(look);
    if (viewer)
        viewer->SetBackgroundColour(look.Background);
}
