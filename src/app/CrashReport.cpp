/*
 * Records a fatal signal as a small binary dump and turns that dump into readable text on a later
 * start. InstallCrashHandlers must run first: it stores the dump path, the executable's load range
 * and a build stamp in globals, sets up an alternate stack and warms the unwinder. The handler
 * then only copies raw frame addresses and writes them with open and write. TakeCrashReport reads
 * and deletes the file, checks it and names the frames inside the executable. It does so only when
 * the build stamp matches, after moving each address to this run's load address. CurrentStackText
 * and ExceptionReport serve caught exceptions, and CrashReportMail packs a report into a mailto
 * link.
 */
#include "app/CrashReport.h"

#include "app/SystemHelpers.h"
#include "controls/AppIdentity.h"

#define BOOST_STACKTRACE_USE_BACKTRACE
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <boost/stacktrace.hpp>
#include <cstring>
#include <link.h>

namespace {

// A dump whose first eight bytes differ from these gives no report.
constexpr char DumpMagic[8] = {'S', 'N', 'V', 'D', 'U', 'M', 'P', '2'};
// Bounds both the handler's frame buffer and the frame count that is trusted when the dump is read
// back.
constexpr std::size_t MaxFrames = 128;

// Everything the handler needs is prepared beforehand: it may only call async-signal-safe functions.
struct DumpHeader
{
    char Magic[8];
    std::int32_t Signal;
    std::int32_t FrameCount;
    std::uint64_t ExecutableBase; // where the executable was loaded: frames inside it are relocated later
    std::uint64_t ExecutableEnd;
    std::uint64_t BuildStamp; // the executable's size and time: another build cannot name the frames
};

// A path must fit together with its terminating zero, so paths of 4096 bytes or more are refused.
char g_dumpPath[4096] = {};
DumpHeader g_header{};
// The handler runs on this 64 KiB stack; its frame buffer of 128 pointers takes 1 KiB of it.
alignas(16) std::array<char, 64 * 1024> g_alternateStack{};

// SIGABRT is included so that abort() also leaves a dump.
constexpr std::array<int, 5> FatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The main executable's load address and the end of its highest segment, read before any crash.
std::pair<std::uint64_t, std::uint64_t> ExecutableRange()
{
    std::pair<std::uint64_t, std::uint64_t> range{0, 0};
    dl_iterate_phdr(
        [](dl_phdr_info *info, std::size_t, void *data) {
            auto *result = static_cast<std::pair<std::uint64_t, std::uint64_t> *>(data);
            std::uint64_t end = 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr) &segment = info->dlpi_phdr[i];
                // Ends are relative to the load address: with a base of 0x55550000 and a highest
                // segment ending at 0x2000, the range is [0x55550000, 0x55552000).
                if (segment.p_type == PT_LOAD)
                    end = std::max<std::uint64_t>(end, segment.p_vaddr + segment.p_memsz);
            }
            *result = {info->dlpi_addr, info->dlpi_addr + end};
            // Returning nonzero stops dl_iterate_phdr after this first entry.
            return 1; // the first entry is the executable itself
        },
        &range);
    return range;
}

// Loops over partial writes; it gives up silently on an error or a zero-byte write.
void WriteAll(int fd, const void *data, std::size_t size)
{
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0)
            return;
        bytes += written;
        size -= std::size_t(written);
    }
}

void FatalSignalHandler(int signalNumber)
{
    std::array<void *, MaxFrames> frames{};
    // The first two frames are this handler and the signal trampoline.
    const std::size_t count = boost::stacktrace::safe_dump_to(2, frames.data(), sizeof(frames));
    // O_TRUNC replaces any earlier dump; mode 0600 leaves the file readable by the user alone.
    const int fd = ::open(g_dumpPath, O_CREAT | O_WRONLY | O_TRUNC, 0600);
    if (fd >= 0) {
        // A copy of the header prepared at install time, completed with the only two fields known
        // at crash time.
        DumpHeader header = g_header;
        header.Signal = signalNumber;
        header.FrameCount = std::int32_t(count);
        WriteAll(fd, &header, sizeof(header));
        // Writes count raw pointers, at most MaxFrames, directly after the header; TakeCrashReport
        // reads them back in the same layout.
        WriteAll(fd, frames.data(), count * sizeof(void *));
        ::close(fd);
    }
    // The handler was installed for one shot: raising again ends the program the usual way.
    ::raise(signalNumber);
}

// The default case covers numbers outside the five handled signals, for example "signal 42".
QString SignalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV:
        return QStringLiteral("SIGSEGV (invalid memory access)");
    case SIGBUS:
        return QStringLiteral("SIGBUS (bus error)");
    case SIGFPE:
        return QStringLiteral("SIGFPE (arithmetic error)");
    case SIGILL:
        return QStringLiteral("SIGILL (illegal instruction)");
    case SIGABRT:
        return QStringLiteral("SIGABRT (aborted)");
    default:
        return QStringLiteral("signal %1").arg(signalNumber);
    }
}

QString FrameLine(int index, const boost::stacktrace::frame &frame)
{
    // The index is right-aligned in two characters, so frame 3 reads "# 3" followed by its name.
    QString line = QStringLiteral("#%1 %2").arg(index, 2).arg(QString::fromStdString(frame.name()));
    const std::string file = frame.source_file();
    if (!file.empty())
        line += QStringLiteral(" at %1:%2").arg(QString::fromStdString(file)).arg(frame.source_line());
    return line;
}

QString ReportHeader(const QString &what)
{
    // The report begins with name, version and system, then the current time, then what happened,
    // then a blank line.
    return QStringLiteral("%1 %2 on %3\n%4\n%5\n\n")
        .arg(AppIdentity::ApplicationName, GetVersionText(0), QSysInfo::prettyProductName(),
             QDateTime::currentDateTime().toString(Qt::ISODate), what);
}

// Tells one build of the executable from another, so that a dump is symbolised only by the build that wrote it.
std::uint64_t BuildStamp()
{
    // /proc/self/exe links to the running executable; the stamp mixes that file's size and
    // modification time.
    const QFileInfo executable(QStringLiteral("/proc/self/exe"));
    const QFileInfo target(executable.symLinkTarget());
    return std::uint64_t(target.size()) * 1000003u ^ std::uint64_t(target.lastModified().toMSecsSinceEpoch());
}

} // namespace

void InstallCrashHandlers(const QString &dumpPath)
{
    const QByteArray path = QFile::encodeName(dumpPath);
    // An empty or oversized path installs nothing, not even the handlers.
    if (path.isEmpty() || path.size() >= qsizetype(sizeof(g_dumpPath)))
        return;
    // The +1 also copies the terminating zero that QByteArray keeps after its data, so open()
    // receives a complete C string.
    std::memcpy(g_dumpPath, path.constData(), std::size_t(path.size()) + 1);
    std::memcpy(g_header.Magic, DumpMagic, sizeof(DumpMagic));
    // Taken now because the handler cannot call dl_iterate_phdr.
    std::tie(g_header.ExecutableBase, g_header.ExecutableEnd) = ExecutableRange();
    g_header.BuildStamp = BuildStamp();

    // A stack overflow leaves no stack to run the handler on.
    stack_t alternate{};
    alternate.ss_sp = g_alternateStack.data();
    alternate.ss_size = g_alternateStack.size();
    ::sigaltstack(&alternate, nullptr);

    // The unwinder loads its helpers on first use; that must not happen inside the handler.
    std::array<void *, 4> warmUp{};
    // The result is discarded; only the first use matters.
    boost::stacktrace::safe_dump_to(warmUp.data(), sizeof(warmUp));

    struct sigaction action
    {
    };
    action.sa_handler = FatalSignalHandler;
    // SA_RESETHAND restores the default action when the handler is entered, which lets its raise()
    // end the program; SA_ONSTACK puts it on the alternate stack.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    // An empty mask leaves other signals unblocked while the handler runs.
    sigemptyset(&action.sa_mask);
    for (int signalNumber : FatalSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

QString TakeCrashReport(const QString &dumpPath)
{
    QFile file(dumpPath);
    // No dump is the usual case after a clean run, and it gives an empty report.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray dump = file.readAll();
    file.close();
    // The file is removed before any checks, so a damaged or foreign dump is dropped and never
    // offered again.
    QFile::remove(dumpPath);

    DumpHeader header{};
    if (dump.size() < qsizetype(sizeof(header)))
        return {};
    std::memcpy(&header, dump.constData(), sizeof(header));
    // FrameCount is checked against MaxFrames and against the file's size before any frame is
    // read.
    if (std::memcmp(header.Magic, DumpMagic, sizeof(DumpMagic)) != 0 || header.FrameCount < 0 ||
        std::size_t(header.FrameCount) > MaxFrames ||
        dump.size() < qsizetype(sizeof(header) + std::size_t(header.FrameCount) * sizeof(void *)))
        return {};

    // Frames inside the executable are moved to where this run loaded it; frames in shared libraries
    // cannot be placed again and are shown as addresses.
    const auto [base, end] = ExecutableRange();
    const bool sameBuild = header.BuildStamp == BuildStamp();
    QStringList lines;
    for (int i = 0; i < header.FrameCount; ++i) {
        std::uint64_t address = 0;
        std::memcpy(&address, dump.constData() + sizeof(header) + std::size_t(i) * sizeof(void *), sizeof(void *));
        // A zero address ends the list early.
        if (address == 0)
            break;
        if (sameBuild && address >= header.ExecutableBase && address < header.ExecutableEnd) {
            // Example: a frame at 0x55551234 with a recorded base of 0x55550000 moves to
            // 0x7f001234 when this run loaded the executable at 0x7f000000.
            const std::uint64_t moved = address - header.ExecutableBase + base;
            // A moved address beyond this run's end is not symbolised and is shown as an offset
            // instead.
            if (moved < end) {
                lines << FrameLine(i, boost::stacktrace::frame(reinterpret_cast<void *>(moved)));
                continue;
            }
        }
        const bool inExecutable = address >= header.ExecutableBase && address < header.ExecutableEnd;
        // Frames in the executable show their offset from the base, frames elsewhere their
        // absolute address, both in hexadecimal.
        lines << QStringLiteral("#%1 0x%2 (%3)")
                     .arg(i, 2)
                     .arg(inExecutable ? address - header.ExecutableBase : address, 0, 16)
                     .arg(inExecutable ? QStringLiteral("offset in another build of the program")
                                       : QStringLiteral("in a shared library"));
    }
    return ReportHeader(QStringLiteral("Crash: %1").arg(SignalName(header.Signal))) + lines.join(QLatin1Char('\n'));
}

QString CurrentStackText(int skip)
{
    QStringList lines;
    // skip + 1 leaves out CurrentStackText's own frame as well; at most MaxFrames frames are
    // taken.
    const boost::stacktrace::stacktrace stack(std::size_t(skip) + 1, MaxFrames);
    int index = 0;
    for (const boost::stacktrace::frame &frame : stack)
        lines << FrameLine(index++, frame);
    return lines.join(QLatin1Char('\n'));
}

QString ExceptionReport(const QString &what, const QString &stack)
{
    return ReportHeader(QStringLiteral("Exception: %1").arg(what)) + stack;
}

QUrl CrashReportMail(const QString &supportAddress, const QString &report)
{
    const QString body =
        QStringLiteral("Many thanks for sending this bug report file to ZOR-Quillmarsh.\n"
                       "(the bug report file is attached to this e-mail)\n\n- Optional - \n\n"
                       "Write below if you have some notes for us (or the actions needed in order to reproduce "
                       "this bug):\n\n\n") +
        report;
    // "@" stays unencoded in the address, while subject and body are fully encoded, so line breaks
    // become %0A.
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(supportAddress, "@") +
                               "?subject=" + QUrl::toPercentEncoding(AppIdentity::ApplicationName + " BUG report") +
                               "&body=" + QUrl::toPercentEncoding(body);
    // In strict mode, malformed encoded text gives an invalid QUrl.
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}
