// Ctrl+/ on any lines with every language's marks. The input is UTF-8 text, one line per line break. Commenting and
// then uncommenting gives every line back as it was, and uncommenting only takes off marks that are there.
#include "FuzzCheck.h"
#include "viewer/ExtraLexers.h"
#include "viewer/LineComments.h"
#include "viewer/Stylers.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

std::vector<CommentMarker> AllMarkers()
{
    std::vector<CommentMarker> markers;
    const auto add = [&markers](const CommentMarker &marker) {
        if (!marker.IsEmpty() && std::find(markers.cbegin(), markers.cend(), marker) == markers.cend())
            markers.push_back(marker);
    };
    for (const StylerId id : AllStylers())
        add(CommentMarkerFor(id, ExtraLexer::None));
    for (int lexer = int(ExtraLexer::None) + 1; lexer <= int(ExtraLexer::Yaml); ++lexer)
        add(CommentMarkerFor(StylerId::None, ExtraLexer(lexer)));
    return markers;
}

bool IsBlankOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

qsizetype Indentation(const QString &line)
{
    qsizetype column = 0;
    while (column < line.size() && IsBlankOrTab(line.at(column)))
        ++column;
    return column;
}

bool IsBlank(const QString &line)
{
    return Indentation(line) == line.size();
}

// The original is the uncommented line with the marks put back at its indentation, each with or without the
// blank that the toggle takes off with it.
bool MarksWereThere(const QString &original, const QString &uncommented, const CommentMarker &marker)
{
    const qsizetype indent = Indentation(original);
    if (uncommented.left(indent) != original.left(indent))
        return false;
    const QString head = original.left(indent);
    if (!marker.Line.isEmpty()) {
        const QString rest = uncommented.mid(indent);
        if (original != head + marker.Line + rest && original != head + marker.Line + u' ' + rest)
            return false;
        // A mark that is a word comes off only where it stands as a word of its own.
        const QString after = original.mid(indent + marker.Line.size()).left(2);
        return !marker.Line.back().isLetterOrNumber() || after.isEmpty() ||
               !(QChar::isLetterOrNumber(after.toUcs4().value(0)) || after.at(0) == u'_');
    }
    qsizetype trail = 0;
    while (trail < original.size() && IsBlankOrTab(original.at(original.size() - 1 - trail)))
        ++trail;
    if (!uncommented.endsWith(original.right(trail)) || uncommented.size() < indent + trail)
        return false;
    const QString inner = uncommented.mid(indent, uncommented.size() - indent - trail);
    const QString tail = original.right(trail);
    for (const QString &open : {marker.BlockOpen, marker.BlockOpen + u' '}) {
        for (const QString &close : {marker.BlockClose, u' ' + marker.BlockClose}) {
            if (original == head + open + inner + close + tail)
                return true;
        }
    }
    return false;
}

void CheckToggle(const QStringList &lines, const CommentMarker &marker)
{
    const QStringList once = ToggleLineComments(lines, marker);
    FUZZ_CHECK(once.size() == lines.size());
    bool longer = false;
    bool shorter = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (IsBlank(lines[i])) {
            FUZZ_CHECK(once[i] == lines[i]);
            continue;
        }
        FUZZ_CHECK(once[i].size() != lines[i].size());
        longer = longer || once[i].size() > lines[i].size();
        shorter = shorter || once[i].size() < lines[i].size();
        if (once[i].size() < lines[i].size())
            FUZZ_CHECK(MarksWereThere(lines[i], once[i], marker));
    }
    // One way for the whole selection.
    FUZZ_CHECK(!(longer && shorter));
    if (longer)
        FUZZ_CHECK(ToggleLineComments(once, marker) == lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::vector<CommentMarker> markers = AllMarkers();
    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(u'\n');
    for (const CommentMarker &marker : markers)
        CheckToggle(lines, marker);
    return 0;
}
