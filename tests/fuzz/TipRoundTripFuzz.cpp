// A tip's bytes, read and written back as a save without an edit writes them: exactly, or the program knows
// it cannot and does not write silently.
#include "FuzzCheck.h"
#include "archive/TipText.h"

#include <QList>
#include <QStringDecoder>

#include <cstdint>

namespace {

bool IsPlainUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    utf8.decode(bytes);
    return !utf8.hasError() && !bytes.startsWith("\xEF\xBB\xBF");
}

QByteArray Saved(const QString &text, TextEncoding readEncoding)
{
    return EncodeTipText(text, SavingEncoding(text, readEncoding));
}

// Small edits that change the length by one byte or more, as trimming a blank or adding a line break does on save:
// the parity of UTF-16 and what follows a mark both depend on it.
QList<QString> Edits(const QString &text)
{
    QList<QString> edits{text + u'\n', text + u' '};
    if (!text.isEmpty()) {
        qsizetype last = text.size() - 1;
        if (last > 0 && text[last].isLowSurrogate() && text[last - 1].isHighSurrogate())
            --last;
        edits.append(text.first(last));
        edits.append(text.sliced(text[0].isHighSurrogate() && text.size() > 1 ? 2 : 1));
    }
    return edits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const DecodedText read = DecodeTipBytes(bytes);
    const bool exact = WritesBackExactly(read, bytes);
    FUZZ_CHECK(exact == TipBytesRoundTrip(bytes));
    // The editor holds the text as UTF-8; what it hands back is saved.
    const QString held = TextFromEditorBytes(read.Text.toUtf8());
    if (exact)
        FUZZ_CHECK(Saved(held, read.Encoding) == bytes);
    // The common case is never refused.
    if (IsPlainUtf8(bytes))
        FUZZ_CHECK(exact);
    // Whatever a save wrote, the next one writes back exactly.
    FUZZ_CHECK(TipBytesRoundTrip(Saved(held, read.Encoding)));
    // An edited tip opens again with the text that was saved, whatever bytes that text begins or ends with.
    for (const QString &edited : Edits(held))
        FUZZ_CHECK(DecodeTipBytes(Saved(edited, read.Encoding)).Text == edited);
    return 0;
}
