#pragma once

#include <QString>

// The interface language in force: created once at start-up and handed to whoever reads or changes it.
struct LanguageState
{
    QString LanguageFolder;   // ends with "/"
    QString CurrentLanguage;  // a language file's name without ".lng", e.g. "English"
    int CurrentCharset = 1;   // the font character set the current file names; 1 until a file names one
    int CurrentFlagIndex = 0; // position of CurrentLanguage in the language list, -1 when it has none

    QString CurrentLanguageFile() const { return LanguageFolder + CurrentLanguage + QStringLiteral(".lng"); }
};
