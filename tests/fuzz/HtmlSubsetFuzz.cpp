// Captions, labels and dialog texts in the HTML subset: any text, as UTF-8.
#include "FuzzCheck.h"
#include "controls/HtmlSubset.h"

#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString rich = HtmlSubsetToRichText(html);
    // Language files reach this at every start: a text of any shape must stay cheap.
    FUZZ_CHECK(rich.size() <= RichTextSizeLimit(html.size()));
    // Nothing outside the subset acts as markup, so no tag the subset lacks comes out.
    FUZZ_CHECK(!rich.contains(QLatin1String("<script"), Qt::CaseInsensitive));
    FUZZ_CHECK(!rich.contains(QLatin1String("<img"), Qt::CaseInsensitive));
    return 0;
}
