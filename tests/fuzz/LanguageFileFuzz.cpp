// A language file from anywhere: decoding, the line kinds, message and component lines, and the message texts
// as the windows show them (through the HTML subset), since a stored language is read at every start.
#include "FuzzCheck.h"
#include "controls/HtmlSubset.h"
#include "localization/LanguageFile.h"
#include "localization/MessageTable.h"

#include <QStringList>

#include <cstdint>

namespace {

// A main-window line is cut without losing or changing a character.
void CheckMainWindowLine(const QString &line)
{
    const std::optional<ComponentLine> parsed = ParseMainWindowLine(line);
    if (!parsed)
        return;
    QStringList segments{parsed->Window};
    segments += parsed->Path;
    segments += parsed->Property;
    FUZZ_CHECK(segments.join(QLatin1Char('.')) + QLatin1Char('=') + parsed->Value == line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = DecodeLanguageText(bytes);
    for (const QString &line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
        FUZZ_CHECK(!line.contains(QChar(0)));
        ClassifyLanguageLine(line);
        if (const std::optional<int> charset = CharsetOfLine(line))
            FUZZ_CHECK(*charset >= 0 && *charset <= 255);
        if (const std::optional<MessageLine> message = ParseMessageLine(line))
            FUZZ_CHECK(message->Number >= 0 && message->Number <= 999);
        CheckMainWindowLine(line);
    }
    LanguageCharset(lines);
    MainWindowComponentLines(lines);
    WindowComponentLines(lines, QStringLiteral("LangForm"));

    MessageTable messages;
    ApplyMessageLines(lines, messages);
    for (int number = 1; number <= MessageTable::Count; ++number) {
        const QString text = messages.Translation(number);
        FUZZ_CHECK(HtmlSubsetToRichText(text).size() <= RichTextSizeLimit(text.size()));
    }
    return 0;
}
