#include "viewer/TipSearchText.h"

#include "archive/TipText.h"
#include "viewer/TipSearchMatcher.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype BinaryProbe = 8192;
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
    return {view, IsAsciiText(view), false};
}

} // namespace

SearchableText SearchableTipText(const QByteArray &bytes, const QByteArray &legacyCodePage, QByteArray &storage)
{
    // A UTF-16 tip holds NUL bytes, so its mark is trusted before the binary test.
    if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) {
        const DecodedText decoded = DecodeTipBytes(bytes, legacyCodePage);
        if (decoded.Encoding == TextEncoding::Utf16LE || decoded.Encoding == TextEncoding::Utf16BE)
            return Kept(decoded.Text, storage);
    }
    if (std::memchr(bytes.constData(), 0, size_t(std::min(bytes.size(), BinaryProbe))) != nullptr)
        return {{}, false, true};
    std::string_view view(bytes.constData(), size_t(bytes.size()));
    if (IsAsciiText(view))
        return {view, true, false};
    // Valid UTF-8 decodes to itself; only the mark before it is no part of the text.
    if (QByteArrayView(bytes).isValidUtf8()) {
        if (StartsWith(bytes, "\xEF\xBB\xBF"))
            view.remove_prefix(3);
        return {view, false, false};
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
