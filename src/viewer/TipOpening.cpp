#include "viewer/TipOpening.h"

#include "archive/FileTypes.h"

TipOpening PlanTipOpening(const QString &path, bool fileExists, bool txtSyntax)
{
    TipOpening opening;
    if (!fileExists)
        opening.View = TipView::Empty;
    else
        opening.View = IsImageFile(path) ? TipView::Image : TipView::Text;
    opening.Styler = ChooseStyler(path, txtSyntax);
    return opening;
}
