#include "setup/widgets/EditorColours.h"

#include "setup/SetupValues.h"
#include "viewer/widgets/EditorLook.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipEditor.h"

void ApplyEditorColours(TipEditor &editor, ImageViewer *viewer, const SetupValues &values)
{
    const EditorLook look =
        EditorLook::FromSettings(values.ClBack, values.ClText, values.FName, values.FSize, values.HideRightMargin);
    editor.ApplyEditorColours(look);
    if (viewer)
        viewer->SetBackgroundColour(look.Background);
}
