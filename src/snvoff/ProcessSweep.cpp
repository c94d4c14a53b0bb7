/*
 * Walks /proc, takes each all-digit entry as a process id, reads that process's exe link and
 * compares the link's file name with the wanted name, then sends SIGKILL to each match except the
 * calling process. ExecutableFileName drops the " (deleted)" mark that Linux appends to the link
 * once the running binary's file was removed or replaced, so such processes still match.
 */
#include "snvoff/ProcessSweep.h"

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr std::string_view DeletedSuffix = " (deleted)";

// Only the all-digit entries of /proc are processes.
bool ParsePid(const std::string &text, pid_t &pid)
{
    const char *end = text.data() + text.size();
    // from_chars must consume the whole name, so "self" or "12abc" are refused; pid > 0 also drops
    // "0".
    const auto [last, error] = std::from_chars(text.data(), end, pid);
    return error == std::errc() && last == end && pid > 0;
}

} // namespace

std::string_view ExecutableFileName(std::string_view exeLink)
{
    if (exeLink.ends_with(DeletedSuffix))
        exeLink.remove_suffix(DeletedSuffix.size());
    const std::size_t slash = exeLink.rfind('/');
    return slash == std::string_view::npos ? exeLink : exeLink.substr(slash + 1);
}

int EndProcessesNamed(std::string_view name)
{
    const pid_t self = getpid();
    int signalled = 0;
    std::error_code error;
    // Processes come and go during the walk: every failure only skips the entry it concerns.
    for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        pid_t pid = 0;
        if (!ParsePid(it->path().filename().string(), pid) || pid == self)
            continue;
        std::error_code linkError;
        const std::filesystem::path exe = std::filesystem::read_symlink(it->path() / "exe", linkError);
        // The link names the executable file, not argv[0], so a copy started under another file
        // name is never matched.
        if (linkError || ExecutableFileName(exe.native()) != name)
            continue;
        if (kill(pid, SIGKILL) == 0)
            ++signalled;
    }
    return signalled;
}
