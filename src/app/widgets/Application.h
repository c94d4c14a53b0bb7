#pragma once

#include <QApplication>

#include <functional>

// The application object: an exception that escapes an event handler is reported at once instead of
// ending the program in the event loop.
class TApplication final : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TApplication)

public:
    TApplication(int &argc, char **argv);

    /// Receives the report of an escaped exception (what happened and the stack where it was caught).
    void SetExceptionReporter(std::function<void(const QString &report)> reporter);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    std::function<void(const QString &)> m_reporter;
    bool m_reporting = false;
};
