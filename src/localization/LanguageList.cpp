/*
 * Lists a folder's language files with their flag pictures in a fixed order, and finds in that
 * list the position of the language in force and of the one the language window picks.
 */
#include "localization/LanguageList.h"

#include "localization/LanguageState.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QList<LanguageEntry> ListLanguages(const QString &languageFolder)
{
    QList<LanguageEntry> languages;
    const QDir folder(languageFolder);
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (file.suffix().compare(QLatin1String("lng"), Qt::CaseInsensitive) != 0)
            continue;
        // Only the last suffix is dropped, so "Chinese.Simplified.lng" is named
        // "Chinese.Simplified"; its flag must end in a lower-case ".bmp".
        const QString name = file.completeBaseName();
        const QString flag = folder.filePath(name + QStringLiteral(".bmp"));
        languages.append({name, QFileInfo(flag).isFile() ? flag : QString()});
    }
    std::sort(languages.begin(), languages.end(), [](const LanguageEntry &a, const LanguageEntry &b) {
        const int order = a.Name.compare(b.Name, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.Name < b.Name;
    });
    return languages;
}

QList<LanguageEntry> BuildFlagList(LanguageState &state)
{
    QList<LanguageEntry> languages = ListLanguages(state.LanguageFolder);
    for (qsizetype i = 0; i < languages.size(); ++i) {
        // The loop does not stop at a match, so of two entries with the same name the later
        // position is kept.
        if (languages.at(i).Name == state.CurrentLanguage)
            state.CurrentFlagIndex = static_cast<int>(i);
    }
    return languages;
}

int ChosenLanguagePosition(const QList<LanguageEntry> &languages, const QString &language)
{
    if (languages.isEmpty())
        return -1;
    for (qsizetype i = 0; i < languages.size(); ++i) {
        if (languages.at(i).Name == language)
            return static_cast<int>(i);
    }
    return 0;
}
