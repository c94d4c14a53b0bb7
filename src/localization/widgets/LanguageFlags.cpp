/*
 * Turns each language entry into a flag picture of FlagSize, in the list's order. An entry that
 * names no file, or whose file cannot be loaded, gets the built-in placeholder instead.
 */
#include "localization/widgets/LanguageFlags.h"

#include "localization/LanguageList.h"

QPixmap PlaceholderFlag()
{
    return QPixmap(QStringLiteral(":/localization/PlaceholderFlag.bmp"));
}

QList<QPixmap> LoadFlagPictures(const QList<LanguageEntry> &languages)
{
    QList<QPixmap> flags;
    flags.reserve(languages.size());
    for (const LanguageEntry &language : languages) {
        QPixmap flag;
        if (language.FlagFile.isEmpty() || !flag.load(language.FlagFile))
            flag = PlaceholderFlag();
        else if (flag.size() != FlagSize)
            flag = flag.scaled(FlagSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        flags.append(flag);
    }
    return flags;
}
