#pragma once

#include "controls/ZorCheckLayout.h"

#include <QImage>

/// One of the check box's pictures, 16 × 16 at `devicePixelRatio`, drawn in code once per kind and ratio.
/// Clear pixels let the background show through.
QImage ZorPictureImage(ZorPicture picture, qreal devicePixelRatio);
