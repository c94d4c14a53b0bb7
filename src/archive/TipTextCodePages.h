#pragma once

#include <QByteArray>
#include <QList>

class QLocale;

/// The code pages offered for tips that are not Unicode, named as Qt's decoders name them, in the order a list
/// shows them: the Windows code pages, the other usual single-byte ones, then the East Asian ones. Only those this
/// Qt decodes and encodes are offered.
QList<QByteArray> OfferedLegacyCodePages();

/// True when Qt decodes and encodes `codePage` by that name.
bool IsKnownCodePage(const QByteArray &codePage);

/// The legacy Windows code page usual for the language of `locale`, since the locale's own code set (UTF-8 on
/// Linux) says nothing about archives written on Windows. Example: Russian gives "windows-1251", Japanese
/// "Shift_JIS", Chinese in traditional script "Big5"; a language without a code page of its own "windows-1252".
QByteArray LocaleLegacyCodePage(const QLocale &locale);

/// The code page tips that are not Unicode are read in: `chosen`, the setting, when Qt knows it; for Automatic
/// (empty, or a name Qt does not know) the code page the interface language's file names, when it names one;
/// else the locale's (LocaleLegacyCodePage).
QByteArray LegacyCodePageInForce(const QByteArray &chosen, const QByteArray &languageCodePage, const QLocale &locale);
