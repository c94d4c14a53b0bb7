// The search field and its result list during a search with many hits, with the real engine on an archive that
// `bench_search generate` made: how long the GUI thread is busy with each batch of results, how late keys
// echo meanwhile, and the window's whole search against the engine's alone. Run by hand (see bench/README.md),
// under Xvfb or with QT_QPA_PLATFORM=offscreen:
//   bench_search_window FOLDER [QUERY] [ROUNDS]        QUERY "return" (every tip) unless given
#include "localization/MessageTable.h"
#include "viewer/TipSearch.h"
#include "viewer/widgets/TipSearchPanel.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <time.h>
#include <vector>

namespace {

constexpr int KeyInterval = 40;     // ms between the keys typed into another field while a search runs
constexpr int TypingInterval = 150; // ms between the letters of a query typed into the search field

double Milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

struct Figures
{
    std::vector<double> Values;

    void Add(double value) { Values.push_back(value); }
    double At(double fraction) const
    {
        if (Values.empty())
            return 0;
        std::vector<double> sorted = Values;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, std::size_t(fraction * double(sorted.size())))];
    }
    double Max() const { return Values.empty() ? 0 : *std::max_element(Values.begin(), Values.end()); }
    void Print(const char *what, double budget) const
    {
        std::printf("  %-38s n %5zu  median %7.2f  p95 %7.2f  max %7.2f ms   (budget %.0f ms)\n", what, Values.size(),
                    At(0.5), At(0.95), Max(), budget);
    }
};

qint64 ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Times every event the GUI thread handles at the top level while a search runs, on the clock and in the thread's
// own CPU time (which a loaded machine does not stretch): the engine's batches (a queued call to the TipSearch
// object) apart from the window's painting and the rest (layout, keys, timers).
class TimingApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    bool Measuring = false;
    Figures Batches;
    Figures BatchesCpu;
    Figures Merges;
    Figures MergesCpu;
    Figures Layouts;
    Figures LayoutsCpu;
    Figures Paints;
    Figures PaintsCpu;
    Figures Others;
    Figures OthersCpu;
    qint64 BusyCpu = 0; // every measured event
    QElapsedTimer Clock;

    void Reset()
    {
        Batches = BatchesCpu = Merges = MergesCpu = Layouts = LayoutsCpu = Paints = PaintsCpu = Others = OthersCpu = {};
        BusyCpu = 0;
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!Measuring || m_depth > 0) {
            ++m_depth;
            const bool handled = QApplication::notify(receiver, event);
            --m_depth;
            return handled;
        }
        const QEvent::Type type = event->type();
        const bool batch = type == QEvent::MetaCall && qobject_cast<TipSearch *>(receiver) != nullptr;
        // The panel's timer that takes the results found since the last merge into the list, and the list's own
        // timer that lays it out again.
        const bool merge = type == QEvent::Timer && qobject_cast<QTimer *>(receiver) != nullptr &&
                           qobject_cast<TipSearchPanel *>(receiver->parent()) != nullptr;
        const bool layout = type == QEvent::Timer && qobject_cast<QListView *>(receiver) != nullptr;
        ++m_depth;
        const qint64 start = Clock.nsecsElapsed();
        const qint64 startCpu = ThreadCpuNanoseconds();
        const bool handled = QApplication::notify(receiver, event);
        const double spent = Milliseconds(Clock.nsecsElapsed() - start);
        const qint64 cpu = ThreadCpuNanoseconds() - startCpu;
        --m_depth;
        BusyCpu += cpu;
        if (batch) {
            Batches.Add(spent);
            BatchesCpu.Add(Milliseconds(cpu));
        } else if (merge) {
            Merges.Add(spent);
            MergesCpu.Add(Milliseconds(cpu));
        } else if (layout) {
            Layouts.Add(spent);
            LayoutsCpu.Add(Milliseconds(cpu));
        } else if (type == QEvent::UpdateRequest || type == QEvent::Paint) {
            Paints.Add(spent);
            PaintsCpu.Add(Milliseconds(cpu));
        } else {
            Others.Add(spent);
            OthersCpu.Add(Milliseconds(cpu));
        }
        return handled;
    }

    void Print(double seconds) const
    {
        Batches.Print("GUI time per batch, clock", 5);
        BatchesCpu.Print("GUI time per batch, CPU", 5);
        Merges.Print("merging into the list, clock", 5);
        MergesCpu.Print("merging into the list, CPU", 5);
        Layouts.Print("laying the list out, clock", 30);
        LayoutsCpu.Print("laying the list out, CPU", 30);
        Paints.Print("painting the window, clock", 30);
        PaintsCpu.Print("painting the window, CPU", 30);
        Others.Print("any other GUI event, clock", 30);
        OthersCpu.Print("any other GUI event, CPU", 30);
        std::printf("  GUI thread busy %.0f ms of CPU in %.1f s\n", Milliseconds(BusyCpu), seconds);
    }

private:
    int m_depth = 0;
};

// Notes when a field shows a text longer than the one before: a key's echo.
class EchoWatch final : public QObject
{
public:
    EchoWatch(QLineEdit &field, TimingApplication &application) : m_field(field), m_application(application)
    {
        field.installEventFilter(this);
    }

    std::vector<qint64> Pending; // when each key was sent, oldest first
    Figures Echoes;

    void Send(QChar letter)
    {
        Pending.push_back(m_application.Clock.nsecsElapsed());
        const QString text(letter);
        QApplication::postEvent(&m_field, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, text));
        QApplication::postEvent(&m_field, new QKeyEvent(QEvent::KeyRelease, 0, Qt::NoModifier, text));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == &m_field) {
            const qint64 now = m_application.Clock.nsecsElapsed();
            // Every key already in the field is on the screen with this paint.
            const auto shown = std::size_t(std::max<qsizetype>(0, m_field.text().size() - m_painted));
            for (std::size_t i = 0; i < shown && !Pending.empty(); ++i) {
                Echoes.Add(Milliseconds(now - Pending.front()));
                Pending.erase(Pending.begin());
            }
            m_painted = m_field.text().size();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit &m_field;
    TimingApplication &m_application;
    qsizetype m_painted = 0;
};

// Runs the event loop for `milliseconds`, sleeping while there is nothing to do.
void Pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool WaitFor(const std::function<bool()> &condition, int timeoutMs = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        Pause(5);
    }
    return true;
}

// The engine alone, every result kept: from the start to its end.
double EngineAlone(const QString &tipsFolder, const QString &query, int *tips)
{
    TipSearch search;
    QList<TipSearchResult> results;
    bool finished = false;
    QObject::connect(&search, &TipSearch::ResultsFound, &search,
                     [&results](int, const QList<TipSearchResult> &batch) { results.append(batch); });
    QObject::connect(&search, &TipSearch::Finished, &search, [&](int, const TipSearchSummary &summary) {
        finished = true;
        *tips = summary.Tips;
    });
    QElapsedTimer clock;
    clock.start();
    search.Start(tipsFolder, {query, {}, {}});
    WaitFor([&finished] { return finished; });
    return double(clock.elapsed());
}

struct Window
{
    QWidget Frame;
    QLineEdit *Other = nullptr;
    TipSearchPanel *Panel = nullptr;
};

void Build(Window &window, const MessageTable &messages, const QString &tipsFolder)
{
    auto *layout = new QHBoxLayout(&window.Frame);
    window.Panel = new TipSearchPanel(messages, &window.Frame);
    window.Panel->SetTipsFolder(tipsFolder);
    window.Panel->setFixedWidth(260); // the tree pane's width
    window.Other = new QLineEdit(&window.Frame);
    layout->addWidget(window.Panel);
    layout->addWidget(window.Other, 1, Qt::AlignTop);
    window.Frame.resize(965, 700);
    window.Frame.show();
}

// The whole query at once (pasted, or a second start's --search), and keys typed into another field meanwhile.
void Pasted(TimingApplication &application, Window &window, const QString &query, double engine, int tips)
{
    EchoWatch echo(*window.Other, application);
    window.Other->clear();
    bool finished = false;
    const QMetaObject::Connection done =
        QObject::connect(window.Panel, &TipSearchPanel::SearchFinished, window.Panel, [&finished] { finished = true; });
    QTimer keys;
    int sent = 0;
    QObject::connect(&keys, &QTimer::timeout, &keys, [&] { echo.Send(QChar(u'a' + (sent++ % 26))); });
    application.Reset();
    application.Clock.start();
    application.Measuring = true;
    window.Panel->Field()->setText(query);
    keys.start(KeyInterval);
    WaitFor([&finished] { return finished; });
    keys.stop();
    // The last result on the screen: the list's next paint.
    QListView *list = window.Panel->ResultList();
    list->viewport()->repaint();
    const double total = Milliseconds(application.Clock.nsecsElapsed());
    application.Measuring = false;
    WaitFor([&echo] { return echo.Pending.empty(); }, 5000);
    QObject::disconnect(done);
    std::printf("query pasted: %d tips listed (engine alone %d), window %.0f ms against the engine's %.0f ms: "
                "%.2fx (budget 1.2x)\n",
                list->model()->rowCount(), tips, total, engine, total / engine);
    application.Print(total / 1000);
    echo.Echoes.Print("key echo in another field, clock", 30);
    window.Panel->Field()->clear();
}

// The query typed a letter at a time into the search field, each letter starting a search of its own.
void Typed(TimingApplication &application, Window &window, const QString &query, double engine)
{
    window.Panel->Field()->clear();
    EchoWatch echo(*window.Panel->Field(), application);
    bool finished = false;
    const QMetaObject::Connection done =
        QObject::connect(window.Panel, &TipSearchPanel::SearchFinished, window.Panel,
                         [&finished, &query](const TipSearchRequest &request) { finished = request.Query == query; });
    application.Reset();
    application.Clock.start();
    application.Measuring = true;
    window.Panel->Field()->setFocus();
    qint64 lastKey = 0;
    for (const QChar letter : query) {
        lastKey = application.Clock.nsecsElapsed();
        echo.Send(letter);
        Pause(TypingInterval);
    }
    WaitFor([&finished] { return finished; });
    window.Panel->ResultList()->viewport()->repaint();
    const double total = Milliseconds(application.Clock.nsecsElapsed() - lastKey);
    application.Measuring = false;
    QObject::disconnect(done);
    std::printf("query typed: window %.0f ms from the last key against the engine's %.0f ms: %.2fx\n", total, engine,
                total / engine);
    application.Print(total / 1000);
    echo.Echoes.Print("key echo in the search field, clock", 30);
    window.Panel->Field()->clear();
}

} // namespace

int main(int argc, char **argv)
{
    TimingApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty()) {
        std::printf("bench_search_window FOLDER [QUERY] [ROUNDS]\n");
        return 2;
    }
    const QString tipsFolder = arguments[0] + QStringLiteral("/SNV.Tips/");
    const QString query = arguments.value(1, QStringLiteral("return"));
    const int rounds = std::max(1, arguments.value(2, QStringLiteral("3")).toInt());
    const MessageTable messages;
    Window window;
    Build(window, messages, tipsFolder);
    WaitFor([&window] { return window.Frame.isVisible(); });
    int tips = 0;
    EngineAlone(tipsFolder, query, &tips); // a warm cache for every run after
    for (int round = 1; round <= rounds; ++round) {
        std::printf("round %d\n", round);
        const double engine = EngineAlone(tipsFolder, query, &tips);
        Pasted(application, window, query, engine, tips);
        const double again = EngineAlone(tipsFolder, query, &tips);
        Typed(application, window, query, again);
    }
    return 0;
}
