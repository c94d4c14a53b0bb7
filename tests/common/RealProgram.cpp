/*
 * Drives the program as a separate process on an XSession. WriteSettings prepares its settings
 * file under XDG_CONFIG_HOME before a start, Start launches it in the session's environment, the
 * window queries find its windows through xdotool and the session's xcb calls, and End stops it.
 * Standard error is both collected and echoed, and each Start empties the collection, so
 * ErrorOutput covers only the current run.
 */
#include "RealProgram.h"

#include "XSession.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <cstdio>

namespace {

const QByteArray ProgramClass = "SNV";

} // namespace

RealProgram::RealProgram(const XSession &session, QString executable)
    : m_session(session), m_executable(std::move(executable))
{
    // Standard output goes straight to the test's own; standard error stays readable so that the
    // slot below can capture it.
    m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process, [this] {
        const QByteArray read = m_process.readAllStandardError();
        m_errors += read;
        // Echoed as it arrives, so the program's log lines still show in the test output in order.
        std::fwrite(read.constData(), 1, size_t(read.size()), stderr);
    });
}

RealProgram::~RealProgram()
{
    // Ending here keeps a running program from outliving its RealProgram; End does nothing when it
    // is already stopped.
    End();
}

bool RealProgram::WriteSettings(const QByteArray &general, const QByteArray &groups)
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Quillmarsh");
    QDir().mkpath(folder);
    QFile settings(folder + QStringLiteral("/Snipvault.conf"));
    // A value given in `general` takes the place of the one here.
    QByteArrayList values = {"Language=English", "Close=1", "CheckUpdate=0", "Left=10", "Top=10"};
    for (const QByteArray &line : general.split('\n')) {
        // The key keeps its "=": "Close=0" gives "Close=", which removes the default "Close=1"
        // before the line is added. A line without "=" gives an empty key and removes nothing.
        const QByteArray key = line.left(line.indexOf('=') + 1);
        if (!key.isEmpty())
            values.removeIf([&key](const QByteArray &value) { return value.startsWith(key); });
        // Skips the empty pieces that split produces, such as the one after a trailing newline.
        if (!line.isEmpty())
            values << line;
    }
    // `groups` follows the General section unchanged; false when the file cannot be opened or
    // nothing was written.
    return settings.open(QIODevice::WriteOnly) && settings.write("[General]\n" + values.join('\n') + "\n" + groups) > 0;
}

bool RealProgram::Start(const QStringList &arguments, const QProcessEnvironment &added)
{
    QProcessEnvironment environment = m_session.Environment();
    // Values in `added` replace those of the session under the same name.
    environment.insert(added);
    m_process.setProcessEnvironment(environment);
    m_errors.clear();
    m_process.start(m_executable, arguments);
    return m_process.waitForStarted();
}

bool RealProgram::WaitForActiveMainWindow(int timeoutMs) const
{
    return QTest::qWaitFor(
        [this] {
            // The window comes up in its colours first and its widgets follow: the tree's white ground on the
            // left shows they are there.
            const quint32 window = MainWindow();
            // 0 means no visible main window was found, so the check waits on.
            if (window == 0 || m_session.Xdotool({"getactivewindow"}).toUInt() != window)
                return false;
            const QRect area = m_session.Geometry(window);
            // One pixel, 10 px in from the left edge at half the window's height.
            const QImage tree = m_session.Grab(QRect(area.x() + 10, area.y() + area.height() / 2, 1, 1));
            return !tree.isNull() && tree.pixel(0, 0) == qRgb(255, 255, 255);
        },
        timeoutMs);
}

quint32 RealProgram::MainWindow() const
{
    // Notices carry the program's title too; the main window is the large one.
    const QString found = m_session.Xdotool({"search", "--onlyvisible", "--name", "^Snipvault$"});
    for (const QString &line : found.split(u'\n', Qt::SkipEmptyParts)) {
        // Any match narrower than 640 px is taken for a notice and skipped.
        if (m_session.Geometry(line.toUInt()).width() >= 640)
            return line.toUInt();
    }
    return 0;
}

QList<quint32> RealProgram::OtherWindows() const
{
    QList<quint32> windows = m_session.VisibleWindowsOfClass(ProgramClass);
    windows.removeAll(MainWindow());
    windows.removeAll(m_session.TrayIcon(ProgramClass));
    return windows;
}

void RealProgram::End()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // A 15-second grace period for the termination request, then a kill.
    if (!m_process.waitForFinished(15000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}
