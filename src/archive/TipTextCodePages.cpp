/*
 * Chooses the legacy code page for tips that are not Unicode. OfferedLegacyCodePages filters a
 * fixed candidate list down to the names this Qt can both decode and encode. LocaleLegacyCodePage
 * maps a locale's language, and for some languages its script or territory, to the usual Windows
 * code page. LegacyCodePageInForce falls from the user's setting to a language-supplied name and
 * then to that locale guess.
 */
#include "archive/TipTextCodePages.h"

#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace {

// The order here is the order the list shows; names Qt does not support are dropped by
// OfferedLegacyCodePages, not here.
constexpr std::array<const char *, 38> Candidates = {
    // The code pages of Windows, which wrote most archives that are not Unicode.
    "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254", "windows-1255", "windows-1256",
    "windows-1257", "windows-1258", "windows-874",
    // Other single-byte code pages in common use.
    "ISO-8859-1", "ISO-8859-2", "ISO-8859-3", "ISO-8859-4", "ISO-8859-5", "ISO-8859-6", "ISO-8859-7", "ISO-8859-8",
    "ISO-8859-9", "ISO-8859-10", "ISO-8859-13", "ISO-8859-14", "ISO-8859-15", "ISO-8859-16", "KOI8-R", "KOI8-U",
    "IBM866", "IBM437", "IBM850", "macintosh",
    // East Asian code pages: several bytes to a character.
    "Shift_JIS", "EUC-JP", "GBK", "GB18030", "Big5", "Big5-HKSCS", "EUC-KR", "windows-949"};

struct LanguageCodePage
{
    QLocale::Language Language;
    const char *CodePage;
};

// Searched front to back, and the first matching language wins; a language missing here falls
// through to windows-1252.
constexpr LanguageCodePage LanguageCodePages[] = {
    {QLocale::Russian, "windows-1251"},   {QLocale::Ukrainian, "windows-1251"},  {QLocale::Belarusian, "windows-1251"},
    {QLocale::Bulgarian, "windows-1251"}, {QLocale::Macedonian, "windows-1251"}, {QLocale::Kazakh, "windows-1251"},
    {QLocale::Kyrgyz, "windows-1251"},    {QLocale::Tatar, "windows-1251"},      {QLocale::Mongolian, "windows-1251"},
    {QLocale::Czech, "windows-1250"},     {QLocale::Slovak, "windows-1250"},     {QLocale::Polish, "windows-1250"},
    {QLocale::Hungarian, "windows-1250"}, {QLocale::Slovenian, "windows-1250"},  {QLocale::Croatian, "windows-1250"},
    {QLocale::Bosnian, "windows-1250"},   {QLocale::Romanian, "windows-1250"},   {QLocale::Albanian, "windows-1250"},
    {QLocale::Greek, "windows-1253"},     {QLocale::Turkish, "windows-1254"},    {QLocale::Azerbaijani, "windows-1254"},
    {QLocale::Hebrew, "windows-1255"},    {QLocale::Yiddish, "windows-1255"},    {QLocale::Arabic, "windows-1256"},
    {QLocale::Persian, "windows-1256"},   {QLocale::Urdu, "windows-1256"},       {QLocale::Estonian, "windows-1257"},
    {QLocale::Latvian, "windows-1257"},   {QLocale::Lithuanian, "windows-1257"}, {QLocale::Vietnamese, "windows-1258"},
    {QLocale::Thai, "windows-874"},       {QLocale::Japanese, "Shift_JIS"},      {QLocale::Korean, "windows-949"},
};

} // namespace

bool IsKnownCodePage(const QByteArray &codePage)
{
    if (codePage.isEmpty())
        return false;
    // Both directions are required, because a tip read in the code page must also be written back
    // in it.
    return QStringDecoder(codePage.constData()).isValid() && QStringEncoder(codePage.constData()).isValid();
}

QList<QByteArray> OfferedLegacyCodePages()
{
    QList<QByteArray> offered;
    for (const char *name : Candidates) {
        if (IsKnownCodePage(name))
            offered.append(name);
    }
    return offered;
}

QByteArray LocaleLegacyCodePage(const QLocale &locale)
{
    const QLocale::Language language = locale.language();
    if (language == QLocale::Chinese) {
        // A traditional script decides directly; with no script given, Taiwan, Hong Kong and Macao
        // count as traditional. Example: Chinese in Taiwan gives Big5, in China GBK.
        const bool traditional = locale.script() == QLocale::TraditionalChineseScript ||
                                 (locale.script() == QLocale::AnyScript &&
                                  (locale.territory() == QLocale::Taiwan || locale.territory() == QLocale::HongKong ||
                                   locale.territory() == QLocale::Macao));
        return traditional ? QByteArrayLiteral("Big5") : QByteArrayLiteral("GBK");
    }
    // Serbian is written in both scripts; Windows gives each its own code page.
    if (language == QLocale::Serbian)
        return locale.script() == QLocale::LatinScript ? QByteArrayLiteral("windows-1250")
                                                       : QByteArrayLiteral("windows-1251");
    // Checked before the table, which gives Azerbaijani windows-1254 for every other script.
    if (language == QLocale::Azerbaijani && locale.script() == QLocale::CyrillicScript)
        return QByteArrayLiteral("windows-1251");
    for (const LanguageCodePage &entry : LanguageCodePages) {
        if (entry.Language == language)
            return entry.CodePage;
    }
    return QByteArrayLiteral("windows-1252");
}

QByteArray LegacyCodePageInForce(const QByteArray &chosen, const QByteArray &languageCodePage, const QLocale &locale)
{
    // Each step goes on to the next only when Qt rejects the name: an empty or misspelled setting
    // falls to the language's name, then to the locale's guess, which is returned without that
    // check.
    if (IsKnownCodePage(chosen))
        return chosen;
    if (IsKnownCodePage(languageCodePage))
        return languageCodePage;
    return LocaleLegacyCodePage(locale);
}
