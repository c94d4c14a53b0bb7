/*
 * Decides by the extension after the last dot, ignoring dots in folder names: "/a.png/b" has none
 * and gives false.
 */
#include "archive/FileTypes.h"

#include <QStringList>

bool IsImageFile(const QString &path)
{
    static const QStringList Extensions = {"jpg", "jpeg", "bmp", "ico",  "gif", "emf", "wmf", "png",
                                           "tif", "tiff", "tga", "webp", "pbm", "pgm", "ppm"};
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || path.indexOf(QLatin1Char('/'), dot) >= 0)
        return false;
    return Extensions.contains(path.mid(dot + 1).toLower());
}
