// A tip's bytes, read and written back as a save without an edit writes them.
#include "FuzzCheck.h"
#include "archive/TipText.h"

#include <cstdint>

namespace {

QByteArray Resaved(const QByteArray &bytes)
{
    const DecodedText read = DecodeTipBytes(bytes);
    return EncodeTipText(read.Text, SavingEncoding(read.Text, read.Encoding));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // What a save wrote opens as the same text and saves again to the same bytes.
    const QByteArray saved = Resaved(bytes);
    FUZZ_CHECK(DecodeTipBytes(saved).Text == DecodeTipBytes(bytes).Text);
    FUZZ_CHECK(Resaved(saved) == saved);
    return 0;
}
