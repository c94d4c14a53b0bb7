/*
 * Places a check box's caption, focus frame and box picture, and chooses the stack of pictures
 * drawn for its state.
 */
#include "controls/ZorCheckLayout.h"

ZorCheckLayout LayoutZorCheck(const QRect &client, QSize caption, int ampersandWidth)
{
    ZorCheckLayout layout;
    const QRect &r = client;
    layout.Inner = r;
    const int top = r.top() + (r.height() - caption.height()) / 2;
    const int captionLeft = r.left() + 22;
    layout.Caption = QRect(captionLeft, top, caption.width(), caption.height());
    // QRect corner points are inclusive. A 40 × 13 caption with a 6-pixel '&' gives a 39 × 15
    // focus rectangle, one pixel up and left of the caption.
    layout.Focus = QRect(QPoint(captionLeft, top),
                         QPoint(captionLeft + 3 + caption.width() - ampersandWidth, top + caption.height()))
                       .adjusted(-1, -1, 0, 0);
    const int boxLeft = r.left() + 2;
    layout.Box = QRect(boxLeft, r.top() + (r.height() - ZorPictureSize) / 2, ZorPictureSize, ZorPictureSize);
    return layout;
}

QList<ZorPicture> ZorBoxPictures(bool enabled, bool flat, bool checked, TImageType type)
{
    const ZorPicture box = enabled ? (flat ? ZorPicture::BlankFlat : ZorPicture::Blank)
                                   : (flat ? ZorPicture::EnabledFlat : ZorPicture::Enabled);
    if (!checked)
        return {box};
    if (!enabled)
        return {box, box};
    // The mark pictures follow TImageType's order from CheckOld, so adding the enum value picks
    // the mark.
    return {box, ZorPicture(int(ZorPicture::CheckOld) + int(type))};
}
