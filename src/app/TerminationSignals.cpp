#include "app/TerminationSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace {

constexpr std::array<int, 3> Signals = {SIGTERM, SIGHUP, SIGINT};

// The handler may only do what is safe inside a signal: it writes the signal's number into a pipe that the
// event loop watches, and lets the next such signal take its default course.
int Pipe[2] = {-1, -1};

void RestoreDefaultActions()
{
    for (int each : Signals) {
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        ::sigaction(each, &fallback, nullptr);
    }
}

void OnSignal(int signalNumber)
{
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(Pipe[1], &number, 1);
    RestoreDefaultActions();
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(Pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        while (::read(Pipe[0], &number, 1) == 1)
            emit TerminationRequested(number);
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int each : Signals)
        ::sigaction(each, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    RestoreDefaultActions();
    delete m_notifier;
    for (int &end : Pipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}
