#pragma once

#include <QString>

/// True when the path's extension (compared in lower case) names a picture the image viewer shows:
/// .jpg .jpeg .bmp .ico .gif .emf .wmf, and also .png .tif .tiff .tga .webp .pbm .pgm .ppm, which would
/// otherwise open as text and could be corrupted by a save.
bool IsImageFile(const QString &path);
