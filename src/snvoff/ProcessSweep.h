#pragma once

#include <string_view>

// Finds running programs by the file name of their executable and ends them, through /proc and SIGKILL.

/// The executable file name of the main program, the one name the companion program ends.
inline constexpr std::string_view MainProgramName = "SNV";

/// The file name in an executable link as /proc/<pid>/exe reads: the part after the last "/", with a
/// trailing " (deleted)" removed. "/opt/snv/SNV (deleted)" gives "SNV".
std::string_view ExecutableFileName(std::string_view exeLink);

/// Sends SIGKILL to every process whose executable file name equals `name` byte for byte, except the calling
/// process. Processes whose executable cannot be read or that may not be signalled are skipped. Returns how
/// many processes were signalled.
int EndProcessesNamed(std::string_view name);
