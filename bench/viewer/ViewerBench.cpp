// Opening a generated 10 MB tip coloured (load, colour the visible part, first paint) and the tokenizer's
// throughput over the whole tip. Run under Xvfb or with QT_QPA_PLATFORM=offscreen.

#include "localization/MessageTable.h"
#include "viewer/Tokenizer.h"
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
#include <vector>

namespace {

constexpr qsizetype TipBytes = 10 * 1024 * 1024;

QByteArray GenerateTip()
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

// Types keys in the middle of the open tip, each followed by a repaint, as a user's typing is: the first key
// must not pay for the buffer or anything else the later ones do not.
void TimeKeys(TipEditor &editor)
{
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) / 2);
    std::vector<double> times;
    for (int key = 0; key < 8; ++key) {
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&editor, &release);
        QCoreApplication::processEvents();
        editor.viewport()->repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::vector<double> later(times.begin() + 1, times.end());
    std::sort(later.begin(), later.end());
    std::printf("keys: first %.1f ms, later median %.1f ms (budget: first within 2x a later key)\n", times.front(),
                later[later.size() / 2]);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("Big.cpp");
    const QByteArray tip = GenerateTip();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(tip) != tip.size())
        return 1;
    file.close();
    std::printf("tip: %.1f MB, %lld lines, platform %s\n", tip.size() / (1024.0 * 1024.0),
                static_cast<long long>(tip.count('\n')), qPrintable(QApplication::platformName()));

    std::printf("tokenizer, whole tip: %.0f MB/s\n", TokenizerMegabytesPerSecond(tip));

    const MessageTable messages;
    for (int round = 1; round <= 3; ++round) {
        TipEditor editor(messages);
        ImageViewer viewer(&editor);
        editor.resize(1000, 700);
        editor.show();
        QCoreApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        OpenTipInViews(editor, viewer, path, true);
        const qint64 loaded = timer.nsecsElapsed();
        editor.viewport()->repaint();
        const qint64 painted = timer.nsecsElapsed();

        QElapsedTimer whole;
        whole.start();
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        const qint64 colouredAll = whole.nsecsElapsed();
        std::printf("open %d: load %.3f s, first paint at %.3f s (budget 0.5 s); colouring every line "
                    "through the editor %.3f s\n",
                    round, loaded / 1e9, painted / 1e9, colouredAll / 1e9);
        editor.setReadOnly(false);
        TimeKeys(editor);
    }
    return 0;
}
