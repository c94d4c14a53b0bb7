#include "viewer/TipSearchText.h"

#include "archive/TipText.h"
#include "viewer/TipSearchMatcher.h"

#include <QByteArrayView>

#include <algorithm>

namespace {

constexpr qsizetype ShownBefore = 40; // characters of a long line kept before the hit
constexpr qsizetype ShownLine = 120;

bool StartsWith(const QByteArray &bytes, const char *mark)
{
    return bytes.startsWith(QByteArrayView(mark));
}

SearchableText Kept(const QString &text, QByteArray &storage)
{
    storage = text.toUtf8();
    const std::string_view view(storage.constData(), size_t(storage.size()));
    return {view, IsAsciiText(view)};
}

} // namespace

SearchableText SearchableTipText(const QByteArray &bytes, const QByteArray &legacyCodePage, QByteArray &storage)
{
    std::string_view view(bytes.constData(), size_t(bytes.size()));
    if (IsAsciiText(view))
        return {view, true};
    // Valid UTF-8 decodes to itself; only the mark before it is no part of the text. A UTF-16 tip is no valid
    // UTF-8 (its mark is not), so it goes to the decoder with everything else.
    if (QByteArrayView(bytes).isValidUtf8()) {
        if (StartsWith(bytes, "\xEF\xBB\xBF"))
            view.remove_prefix(3);
        return {view, false};
    }
    return Kept(DecodeTipBytes(bytes, legacyCodePage).Text, storage);
}

HitLine HitLineAt(std::string_view text, qsizetype start, qsizetype length)
{
    HitLine hit;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < start; ++i) {
        const char c = text[size_t(i)];
        if (c == '\n' || (c == '\r' && (i + 1 >= qsizetype(text.size()) || text[size_t(i) + 1] != '\n'))) {
            ++hit.Line;
            lineStart = i + 1;
        }
    }
    qsizetype lineEnd = start + length;
    while (lineEnd < qsizetype(text.size()) && text[size_t(lineEnd)] != '\n' && text[size_t(lineEnd)] != '\r')
        ++lineEnd;
    const auto decode = [&text](qsizetype from, qsizetype to) {
        return QString::fromUtf8(text.data() + from, to - from);
    };
    const QString before = decode(lineStart, start);
    const QString match = decode(start, start + length);
    const QString after = decode(start + length, lineEnd);
    hit.Column = int(before.size());
    hit.Length = int(match.size());
    const qsizetype keptBefore =
        std::min(before.size(), std::max(ShownBefore, ShownLine - match.size() - after.size()));
    const qsizetype keptAfter = std::max<qsizetype>(0, std::min(after.size(), ShownLine - keptBefore - match.size()));
    hit.Text = before.right(keptBefore) + match + after.left(keptAfter);
    hit.TextHit = int(keptBefore);
    return hit;
}
