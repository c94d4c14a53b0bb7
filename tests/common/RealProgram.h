#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

class XSession;

// The real program on an XSession, started and ended as a desktop does, with the settings a test gives it.
class RealProgram final
{
public:
    RealProgram(const XSession &session, QString executable);
    ~RealProgram();
    RealProgram(const RealProgram &) = delete;
    RealProgram &operator=(const RealProgram &) = delete;

    /// Writes the settings the program will read: a start that asks nothing, closes to the tray and makes no
    /// update check, with `general` added to its values and `groups` (whole "[Group]" sections) after them.
    static bool WriteSettings(const QByteArray &general = {}, const QByteArray &groups = {});

    /// Starts the program in the session's environment, with the values of `added` put in or over it.
    bool Start(const QStringList &arguments = {}, const QProcessEnvironment &added = {});

    /// The main window is up and has the keyboard focus: its start has finished and it takes keys and closing.
    bool WaitForActiveMainWindow(int timeoutMs = 30000) const;

    /// The visible main window; 0 while it is hidden.
    quint32 MainWindow() const;

    /// The program's visible windows other than the main window and the tray icon: menus and dialogs.
    QList<quint32> OtherWindows() const;

    /// Ends the program as a desktop session does (a termination request, which keeps its settings).
    void End();

    QProcess &Process() { return m_process; }

    /// What the program has written to its standard error since it was last started (it is passed on to the
    /// test's own as well), for the log lines that mark how far it has got.
    const QByteArray &ErrorOutput() const { return m_errors; }

private:
    const XSession &m_session;
    QString m_executable;
    QProcess m_process;
    QByteArray m_errors;
};
