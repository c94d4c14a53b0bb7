/*
 * Trims and checks version text, splits it into at most four decimal parts, and compares two
 * versions part by part. Text that does not parse counts as version 0, so a bad answer is never
 * newer than anything.
 */
#include "update/VersionNumbers.h"

#include <QRegularExpression>

namespace {

// The most parts that CompareVersions looks at; the pattern's one part plus up to three more can
// never give a fifth.
constexpr int MaxParts = 4;

bool IsTrimmed(QChar ch)
{
    // Everything up to and including the space, the other control characters, Unicode white space
    // and the byte-order mark are cut from both ends.
    return ch.unicode() <= 0x20 || ch.category() == QChar::Other_Control || ch.isSpace() || ch == QChar::ByteOrderMark;
}

} // namespace

QString VersionText(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsTrimmed(text[first]))
        ++first;
    while (last > first && IsTrimmed(text[last - 1]))
        --last;
    // The length is measured after trimming, so padding around a short version does not count
    // against the limit.
    if (last - first > MaxVersionTextLength)
        return {};
    // A control character (NUL among them) inside is no version a server meant: nothing of it is shown.
    for (qsizetype i = first; i < last; ++i) {
        if (text[i].category() == QChar::Other_Control)
            return {};
    }
    return text.mid(first, last - first);
}

QList<quint32> ParseVersionText(const QString &text)
{
    // Nine digits at most, so that every part fits its number.
    static const QRegularExpression versionPattern(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,3}$"));
    const QString trimmed = VersionText(text);
    if (!versionPattern.match(trimmed).hasMatch())
        return {};
    QList<quint32> parts;
    for (const QStringView part : QStringView(trimmed).split(QLatin1Char('.')))
        parts.append(part.toUInt());
    return parts;
}

int CompareVersions(const QString &a, const QString &b)
{
    const QList<quint32> left = ParseVersionText(a);
    const QList<quint32> right = ParseVersionText(b);
    for (int i = 0; i < MaxParts; ++i) {
        const quint32 l = i < left.size() ? left[i] : 0;
        const quint32 r = i < right.size() ? right[i] : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

bool IsNewerVersion(const QString &own, const QString &offered)
{
    return CompareVersions(own, offered) < 0;
}
