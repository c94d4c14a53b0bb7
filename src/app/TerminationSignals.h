#pragma once

#include <QObject>

class QSocketNotifier;

/// Turns the signals that ask the program to end (SIGTERM at logout or shutdown, SIGHUP when its terminal
/// goes, SIGINT from Ctrl+C) into a Qt signal delivered by the event loop, so that the program ends in order
/// and keeps its settings. A second such signal ends the program at once, should the orderly end hang.
class TerminationSignals final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TerminationSignals)

public:
    /// One object per process: it owns the handlers of the three signals.
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void TerminationRequested(int signalNumber);

private:
    QSocketNotifier *m_notifier = nullptr;
};
