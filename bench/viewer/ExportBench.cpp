// Exporting a generated 10 MB C++ tip, opened and coloured in the editor, to HTML and to RTF: the time to read
// the painted styles, the time of each exporter, and the memory each step adds at its peak, against the
// budgets (under 1 s, under 5x the tip's size). Run under Xvfb or with QT_QPA_PLATFORM=offscreen.

#include "localization/MessageTable.h"
#include "viewer/HtmlExport.h"
#include "viewer/RtfExport.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/ScintillaCalls.h"
#include "viewer/widgets/StyleCapture.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipViews.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <malloc.h>

namespace {

constexpr qsizetype TipBytes = 10 * 1024 * 1024;

QByteArray GenerateTip()
{
    static const char *const lines[] = {
        "/* A block comment that opens here",
        "   and closes on the next line. */",
        "#include <vector> // the standard vector & more",
        "static const char *name = \"tip <number>\"; int count = 42; // Grüße, Привет",
        "for (int i = 0; i < count; ++i) {\ttotal += values[i] * 3.25; }",
        "    if (total > 0x7FFF) return false; else continue;",
        "namespace Example { class Widget final : public Base { public: void Run(); }; }",
        "",
    };
    QByteArray tip;
    tip.reserve(TipBytes + 200);
    for (int i = 0; tip.size() < TipBytes; ++i) {
        tip += lines[i % std::size(lines)];
        tip += "\r\n";
    }
    return tip;
}

// Resident memory from /proc/self/status, in bytes: "VmRSS" now, "VmHWM" the peak since the last reset.
qint64 StatusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // resets VmHWM to the present resident size
}

// Runs `step` and prints its time and the memory it added at its peak, as a multiple of the tip's size.
void Measure(const char *name, qsizetype tipSize, const std::function<qsizetype()> &step)
{
    ResetPeak();
    const qint64 before = StatusBytes("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    const qsizetype produced = step();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const qint64 peak = StatusBytes("VmHWM:");
    std::printf("%-22s %7.3f s   peak +%6.1f MB (%.2fx the tip)   output %.1f MB\n", name, seconds,
                (peak - before) / 1048576.0, double(peak - before) / double(tipSize), produced / 1048576.0);
}

} // namespace

int main(int argc, char **argv)
{
    // A fixed threshold keeps every large block in its own mapping, given back when freed, so that each step's
    // peak is its own and not hidden in memory an earlier step left to the allocator.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.cpp"));
    QFile file(path);
    const QByteArray tip = GenerateTip();
    if (!file.open(QIODevice::WriteOnly) || file.write(tip) != tip.size())
        return 1;
    file.close();

    MessageTable messages;
    TipEditor editor(messages);
    ImageViewer viewer;
    OpenTipInViews(editor, viewer, path, true);
    editor.resize(800, 600);
    std::printf("tip: %.1f MB, budget per export 1 s and 5x the tip's size\n", tip.size() / 1048576.0);

    // The editor colours the whole tip on the first export; that is the editor's work and memory, measured apart.
    Measure("colour the whole tip", tip.size(),
            [&editor] { return qsizetype(SciCall(editor, QsciScintillaBase::SCI_COLOURISE, 0, -1)); });
    // Whole exports as the commands run them: read the painted styles, then write the document.
    for (const bool html : {true, false}) {
        Measure(html ? "capture + HTML" : "capture + RTF", tip.size(), [&editor, html] {
            const StyledText text = CaptureStyledText(editor, QStringLiteral("big"), false);
            return (html ? ExportHtml(text) : ExportRtf(text)).size();
        });
    }
    // The parts.
    StyledText text;
    Measure("capture only", tip.size(), [&editor, &text] {
        text = CaptureStyledText(editor, QStringLiteral("big"), false);
        return text.Text.size();
    });
    Measure("HTML only", tip.size(), [&text] { return ExportHtml(text).size(); });
    Measure("HTML with line numbers", tip.size(), [&text] { return ExportHtml(text, {true}).size(); });
    Measure("RTF only", tip.size(), [&text] { return ExportRtf(text).size(); });
    return 0;
}
