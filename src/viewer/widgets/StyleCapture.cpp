#include "viewer/widgets/StyleCapture.h"

#include "viewer/widgets/ScintillaCalls.h"

#include <Qsci/qsciscintilla.h>

#include <cstdlib>
#include <vector>

namespace {

// Scintilla gives colours as 0xBBGGRR.
quint32 FromScintillaColour(long bgr)
{
    const auto value = quint32(bgr);
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

ExportStyle ReadStyle(const QsciScintilla &editor, int style)
{
    ExportStyle look;
    look.Fore = FromScintillaColour(SciCall(editor, QsciScintillaBase::SCI_STYLEGETFORE, style));
    look.Back = FromScintillaColour(SciCall(editor, QsciScintillaBase::SCI_STYLEGETBACK, style));
    // QScintilla stores a font's weight negated (its own marker for a Qt weight), which SCI_STYLEGETBOLD reads as
    // not bold; the weight's size is what is drawn.
    look.Bold = std::abs(SciCall(editor, QsciScintillaBase::SCI_STYLEGETWEIGHT, style)) >= 600;
    look.Italic = SciCall(editor, QsciScintillaBase::SCI_STYLEGETITALIC, style) != 0;
    return look;
}

QString ReadFontFamily(const QsciScintilla &editor, int style)
{
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, static_cast<unsigned long>(style),
                                             static_cast<void *>(nullptr));
    if (length <= 0)
        return {};
    QByteArray name(length + 1, '\0');
    editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, static_cast<unsigned long>(style),
                         static_cast<void *>(name.data()));
    return QString::fromUtf8(name.constData());
}

// Reads text and styles a chunk at a time: the interleaved buffer Scintilla fills is twice the range.
void ReadStyledRange(const QsciScintilla &editor, long from, long to, StyledText &out)
{
    constexpr long Chunk = 1 << 20;
    out.Text.resize(to - from);
    out.StyleBytes.resize(to - from);
    char *text = out.Text.data();
    char *styles = out.StyleBytes.data();
    std::vector<char> buffer;
    char style = 0;
    for (long at = from; at < to; at += Chunk) {
        const long end = qMin(to, at + Chunk);
        buffer.resize(std::size_t(2 * (end - at) + 2));
        editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEDTEXT, at, end, buffer.data());
        for (long i = 0; i < end - at; ++i) {
            const char byte = buffer[std::size_t(2 * i)];
            // A character keeps the style of its first byte, so no markup ever cuts a UTF-8 sequence.
            if ((uchar(byte) & 0xC0) != 0x80 || at + i == from)
                style = buffer[std::size_t(2 * i + 1)];
            *text++ = byte;
            *styles++ = style;
        }
    }
    for (const char used : out.StyleBytes)
        out.Styles[quint8(used)].Used = true;
}

} // namespace

StyledText CaptureStyledText(QsciScintilla &editor, const QString &title, bool selectionOnly)
{
    SciCall(editor, QsciScintillaBase::SCI_COLOURISE, 0, -1);
    long from = 0;
    long to = SciCall(editor, QsciScintillaBase::SCI_GETLENGTH);
    if (selectionOnly && editor.hasSelectedText()) {
        from = SciCall(editor, QsciScintillaBase::SCI_GETSELECTIONSTART);
        to = SciCall(editor, QsciScintillaBase::SCI_GETSELECTIONEND);
    }
    StyledText out;
    out.Title = title;
    ReadStyledRange(editor, from, to, out);
    for (int style = 0; style < int(out.Styles.size()); ++style) {
        if (out.Styles[style].Used) {
            out.Styles[style] = ReadStyle(editor, style);
            out.Styles[style].Used = true;
        }
    }
    // Style 0 is the plain text of our stylers and of QScintilla's lexers alike; the editor's colours and font
    // reach it, while Scintilla's STYLE_DEFAULT keeps what the lexer was created with.
    const ExportStyle base = ReadStyle(editor, 0);
    out.Background = base.Back;
    out.Foreground = base.Fore;
    const QString family = ReadFontFamily(editor, 0);
    if (!family.isEmpty())
        out.FontFamily = family;
    out.FontSize = int(SciCall(editor, QsciScintillaBase::SCI_STYLEGETSIZE, 0));
    out.TabWidth = int(SciCall(editor, QsciScintillaBase::SCI_GETTABWIDTH));
    return out;
}
