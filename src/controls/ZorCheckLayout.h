#pragma once

#include <QList>
#include <QRect>
#include <QSize>

/// The check-mark picture of a check box.
enum class TImageType
{
    igOldStyle,
    igCrossRed,
    igHookBlue,
    igCirce,
    igCrossBlue,
    igCrossGreen,
    igHookLime,
    igHookRed
};

/// The twelve 16 × 16 pictures of a check box: four boxes and eight marks.
enum class ZorPicture
{
    Blank,       ///< box, enabled, not flat: sunken frame, white inside
    BlankFlat,   ///< box, enabled, flat: grey frame, white inside
    Enabled,     ///< box, disabled, not flat: sunken frame, clear inside
    EnabledFlat, ///< box, disabled, flat: grey frame, clear inside
    CheckOld,    ///< igOldStyle: small black tick with white outline
    CheckIks,    ///< igCrossRed: red cross
    CheckOk,     ///< igHookBlue: grey-blue tick
    CHECKELLI,   ///< igCirce: blue ball
    CHECKEIKSB,  ///< igCrossBlue: blue cross
    CHECKIKSG,   ///< igCrossGreen: green cross
    CHECKOKG,    ///< igHookLime: bright green tick with dark outline
    CheckOkR     ///< igHookRed: red tick
};

/// The pictures a check box draws at its box place, bottom first: the box for (enabled, flat), then, when
/// checked, the mark of `type` — or, when disabled, the disabled box again, so a disabled box shows no mark.
QList<ZorPicture> ZorBoxPictures(bool enabled, bool flat, bool checked, TImageType type);

/// The rectangles a check box paints.
struct ZorCheckLayout
{
    QRect Inner;   ///< the client rectangle; filled with the background
    QRect Caption; ///< where the caption is drawn, as wide as the caption as stored (an '&' counts)
    QRect Focus;   ///< the focus rectangle, one pixel outside the caption without the '&'
    QRect Box;     ///< the 16 × 16 box picture, and the check mark over it

    friend bool operator==(const ZorCheckLayout &, const ZorCheckLayout &) = default;
};

constexpr int ZorPictureSize = 16;

/// Lays out a check box. `caption` is the size of the caption text as stored and `ampersandWidth` the width of
/// one '&' when the caption holds one, else 0. The caption is centred vertically (rounded toward zero) and
/// starts 22 pixels in; the box sits 2 pixels in.
ZorCheckLayout LayoutZorCheck(const QRect &client, QSize caption, int ampersandWidth);
