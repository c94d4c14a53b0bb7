#pragma once

#include <QByteArray>

struct StyledText;

/// The text as an RTF 1.x document (plain ASCII): the editor's font, a colour table of the colours in use,
/// \b and \i for bold and italic, one \par per line break (CR LF, LF and CR alike), \tab for tabs and \uN?
/// for every character outside ASCII (UTF-16 units, signed, so a character above U+FFFF is two of them; the
/// '?' that readers without Unicode show is written \'3f). Control characters other than tab and line breaks
/// are left out. Example: "é{" gives "\u233\'3f\{".
QByteArray ExportRtf(const StyledText &text);
