/*
 * Decides how a selected tip is shown: empty when missing, an image or editor text otherwise,
 * always with ChooseStyler's styler.
 */
#include "viewer/TipOpening.h"

#include "archive/FileTypes.h"

bool OpensAsText(const QString &path)
{
    return !IsImageFile(path);
}

TipOpening PlanTipOpening(const QString &path, bool fileExists, bool txtSyntax)
{
    TipOpening opening;
    if (!fileExists)
        opening.View = TipView::Empty;
    else
        opening.View = OpensAsText(path) ? TipView::Text : TipView::Image;
    opening.Styler = ChooseStyler(path, txtSyntax);
    return opening;
}
