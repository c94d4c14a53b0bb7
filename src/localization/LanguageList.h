#pragma once

#include <QList>
#include <QString>

struct LanguageState;

// One language file of the language folder and its flag picture.
struct LanguageEntry
{
    QString Name;     // the file name without ".lng"
    QString FlagFile; // the language's ".bmp" beside it, or empty when there is none (the placeholder flag)

    friend bool operator==(const LanguageEntry &, const LanguageEntry &) = default;
};

/// The language files ("*.lng", the suffix in any case) of `languageFolder`, sorted by name without regard
/// to case (names equal but for case in their code order), so that the menu's order does not depend on the
/// file system's.
QList<LanguageEntry> ListLanguages(const QString &languageFolder);

/// Lists the languages of the state's folder and sets `CurrentFlagIndex` to the position of
/// `CurrentLanguage` (exact, case-sensitive); without such a file the index keeps its value.
QList<LanguageEntry> BuildFlagList(LanguageState &state);

/// The position the language window picks when it opens: that of `language`, or 0 when `language` has no
/// file, so that the first language of the list takes over; -1 for an empty list.
int ChosenLanguagePosition(const QList<LanguageEntry> &languages, const QString &language);
