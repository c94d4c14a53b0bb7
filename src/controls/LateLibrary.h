#pragma once

#include <QString>

#include <mutex>

// A system library opened at its first use instead of with the program, so that a start maps none of it. Each
// of its functions the program calls is defined in a loader file (GitLoader.cpp, VectorscanLoader.cpp) and
// forwards to the library's own through SNV_LATE_FORWARD; a definition that differs from the library's header
// does not compile. A library that cannot be opened ends nothing: its users ask Load() before their first call
// and do without it (the history stays off, the search matches through RE2 alone).
class LateLibrary final
{
    Q_DISABLE_COPY_MOVE(LateLibrary)

public:
    /// `fileName` is what the dynamic loader is given ("libgit2.so.1.5"); when the environment variable
    /// `overrideName` is set, its value is opened instead (tests point it at a missing file).
    LateLibrary(const char *fileName, const char *overrideName);

    /// Opens the library at the first call, from any thread. False when it cannot be opened, with the loader's
    /// reason in Error().
    bool Load();

    /// Why Load() failed, e.g. "libgit2.so.1.5: cannot open shared object file: No such file or directory".
    QString Error();

    /// The library's function `name`. Asking for one without the library loaded is a fault of the program.
    void *Symbol(const char *name);

private:
    const char *m_fileName;
    const char *m_overrideName;
    std::once_flag m_opened;
    void *m_handle = nullptr;
    QString m_error;
};

// The body of a forwarding definition: the library's function is looked up once, on the first call.
#define SNV_LATE_FORWARD(library, name, ...)                                                                           \
    static const auto real = reinterpret_cast<decltype(&name)>((library).Symbol(#name));                               \
    return real(__VA_ARGS__)
