// Opening a generated 10 MB tip coloured (load, colour the visible part, first paint), jumping to its end with
// Ctrl+End, and typing at its start, middle and end; for a C++ tip and for a log of 200,000 lines, which the Text
// styler colours; with word wrap on when asked, and Replace All of a word on every line when asked. Also the
// tokenizer's throughput over the whole tip. Run under Xvfb or with QT_QPA_PLATFORM=offscreen.

#include "dialogs/Prompts.h"
#include "localization/MessageTable.h"
#include "viewer/Tokenizer.h"
#include "viewer/widgets/FindReplaceDialog.h"
#include "viewer/widgets/ImageViewer.h"
#include "viewer/widgets/TipEditor.h"
#include "viewer/widgets/TipViews.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr qsizetype TipBytes = 10 * 1024 * 1024;
constexpr int KeysTyped = 8;

QByteArray GenerateCppTip()
{
    static const char *const lines[] = {
        "/* A block comment that opens here",
        "   and closes on the next line. */",
        "#include <vector> // the standard vector",
        "static const char *name = \"tip number\"; int count = 42;",
        "for (int i = 0; i < count; ++i) { total += values[i] * 3.25; }",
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

// A server log of `lines` lines of 52 bytes: no blank line anywhere, a number every few characters.
QByteArray GenerateLogTip(int lines)
{
    static const char *const levels[] = {"INFO", "WARN", "DEBUG", "INFO"};
    QByteArray tip;
    tip.reserve(qsizetype(lines) * 53);
    char line[128];
    for (int i = 0; i < lines; ++i) {
        const int length = std::snprintf(line, sizeof line, "%02d:%02d:%02d.%03d %-5s w%d job %06d done in %4d ms ok\n",
                                         i / 3600000 % 24, i / 60000 % 60, i / 1000 % 60, i % 1000,
                                         levels[i % std::size(levels)], i % 8, i * 7 % 1000000, i * 13 % 997);
        tip.append(line, length);
    }
    return tip;
}

double TokenizerMegabytesPerSecond(const QByteArray &tip)
{
    const StylerDefinition &cpp = Styler(StylerId::Cpp);
    std::vector<StyledRun> runs;
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        int state = 0;
        std::size_t totalRuns = 0;
        qsizetype at = 0;
        while (at < tip.size()) {
            qsizetype end = tip.indexOf('\n', at);
            if (end < 0)
                end = tip.size();
            const qsizetype contentEnd = end > at && tip[end - 1] == '\r' ? end - 1 : end;
            runs.clear();
            state =
                TokenizeLine(cpp, std::string_view(tip.constData() + at, std::size_t(contentEnd - at)), state, runs);
            totalRuns += runs.size();
            at = end + 1;
        }
        best = std::min(best, timer.nsecsElapsed() / 1e9);
        if (totalRuns == 0)
            std::printf("no runs?\n");
    }
    return tip.size() / (1024.0 * 1024.0) / best;
}

// One key as the user presses it, through the application (shortcuts and input-method queries included), and the
// repaint that shows it; in milliseconds.
double PressKey(TipEditor &editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                const QString &text = {})
{
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&editor, &release);
    QCoreApplication::processEvents();
    editor.viewport()->repaint();
    return timer.nsecsElapsed() / 1e6;
}

struct KeyTimes
{
    double First = 0;
    double LaterMedian = 0;
    double Slowest = 0;
};

KeyTimes TypeKeys(TipEditor &editor)
{
    std::vector<double> times;
    for (int key = 0; key < KeysTyped; ++key)
        times.push_back(PressKey(editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    std::vector<double> later(times.begin() + 1, times.end());
    std::sort(later.begin(), later.end());
    return {times.front(), later[later.size() / 2], *std::max_element(times.begin(), times.end())};
}

void PrintKeys(const char *where, const KeyTimes &keys)
{
    std::printf("  keys at the %-6s first %6.1f ms, later median %6.1f ms, slowest %6.1f ms (budget: every key "
                "20 ms)\n",
                where, keys.First, keys.LaterMedian, keys.Slowest);
}

// Answers nothing: Replace All asks only when nothing is found.
class SilentPrompts final : public Prompts
{
public:
    TaskDialogResult ShowTaskDialog(const TaskDialogRequest &) override { return {}; }
    bool AskName(NameRequest &) override { return false; }
    QString PickFile(const FilePickRequest &) override { return {}; }
    QString PickFolder(const FolderPickRequest &) override { return {}; }
};

// Replace All through the Replace dialog, as the user runs it, and the Undo that takes it back; in seconds.
void TimeReplaceAll(const MessageTable &messages, TipEditor &editor, const QString &what, const QString &with)
{
    SilentPrompts prompts;
    FindReplaceDialog dialog(FindReplaceDialog::Mode::Replace, editor, prompts, messages);
    dialog.SetSearchText(what);
    dialog.SetReplacementText(with);
    QElapsedTimer timer;
    timer.start();
    const int replaced = dialog.ReplaceAll();
    QCoreApplication::processEvents();
    editor.viewport()->repaint();
    const qint64 replacing = timer.nsecsElapsed();
    timer.start();
    editor.undo();
    QCoreApplication::processEvents();
    editor.viewport()->repaint();
    std::printf("  Replace All of %d matches %.3f s, its Undo %.3f s\n", replaced, replacing / 1e9,
                timer.nsecsElapsed() / 1e9);
}

void RunTip(const MessageTable &messages, const QString &path, const char *name, int rounds, bool wrap, bool replace)
{
    for (int round = 1; round <= rounds; ++round) {
        TipEditor editor(messages);
        ImageViewer viewer(&editor);
        editor.resize(1000, 700);
        editor.SetWordWrap(wrap);
        editor.show();
        editor.activateWindow();
        editor.setFocus();
        QCoreApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        OpenTipInViews(editor, viewer, path, true);
        const qint64 loaded = timer.nsecsElapsed();
        // What the opening left for the event loop (the scroll bars' new ranges and the layout they change) comes
        // before the picture is whole, as it does before the user's first key.
        QCoreApplication::processEvents();
        editor.viewport()->repaint();
        const qint64 painted = timer.nsecsElapsed();
        std::printf("%s, open %d: load %.3f s, first paint at %.3f s (budget 0.3 s)%s\n", name, round, loaded / 1e9,
                    painted / 1e9, QApplication::focusWidget() == &editor ? "" : " [the editor has no focus]");

        const KeyTimes atStartFirst = TypeKeys(editor);
        const double ctrlEnd = PressKey(editor, Qt::Key_End, Qt::ControlModifier);
        std::printf("  Ctrl+End %.3f s (budget 0.5 s)\n", ctrlEnd / 1e3);
        const double down = PressKey(editor, Qt::Key_Up);
        std::printf("  a line up after it %.1f ms (budget 50 ms)\n", down);
        PrintKeys("end", TypeKeys(editor));
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                             editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) / 2);
        PrintKeys("middle", TypeKeys(editor));
        PrintKeys("start", atStartFirst);
        if (round == 1 && replace)
            TimeReplaceAll(messages, editor, QString::fromLatin1(std::strstr(name, "log") ? "done" : "count"),
                           QStringLiteral("finished"));
    }

    TipEditor editor(messages);
    ImageViewer viewer(&editor);
    editor.resize(1000, 700);
    editor.show();
    OpenTipInViews(editor, viewer, path, true);
    QElapsedTimer whole;
    whole.start();
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    std::printf("%s: colouring every line through the editor %.3f s\n", name, whole.nsecsElapsed() / 1e9);
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// bench_viewer [ROUNDS] [cpp|log|both] [LOG LINES] [wrap] [replace]
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int rounds = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 3;
    const QString tips = arguments.size() > 2 ? arguments[2] : QStringLiteral("both");
    const int logLines = arguments.size() > 3 ? std::max(1, arguments[3].toInt()) : 200000;
    const bool wrap = arguments.contains(QStringLiteral("wrap"));
    // Replace All of a word on every line of the log ("done"), or of the C++ tip ("count").
    const bool replace = arguments.contains(QStringLiteral("replace"));
    QTemporaryDir dir;
    const QString cppPath = dir.filePath("Big.cpp");
    const QString logPath = dir.filePath("Server.log");
    const QByteArray cpp = GenerateCppTip();
    const QByteArray log = GenerateLogTip(logLines);
    if (!WriteFile(cppPath, cpp) || !WriteFile(logPath, log))
        return 1;
    std::printf("C++ tip: %.1f MB, %lld lines; log: %.1f MB, %lld lines; platform %s%s\n", cpp.size() / 1048576.0,
                static_cast<long long>(cpp.count('\n')), log.size() / 1048576.0,
                static_cast<long long>(log.count('\n')), qPrintable(QApplication::platformName()),
                wrap ? ", word wrap" : "");
    std::printf("tokenizer, whole C++ tip: %.0f MB/s\n", TokenizerMegabytesPerSecond(cpp));

    const MessageTable messages;
    if (tips != QLatin1String("log"))
        RunTip(messages, cppPath, "C++ tip", rounds, wrap, replace);
    if (tips != QLatin1String("cpp"))
        RunTip(messages, logPath, "log", rounds, wrap, replace);
    return 0;
}
