#pragma once

// A system library opened at its first use instead of with the program, so that a start maps none of it. Each
// of its functions the program calls is defined in a loader file (GitLoader.cpp, VectorscanLoader.cpp) and
// forwards to the library's own through SNV_LATE_FORWARD; a definition that differs from the library's header
// does not compile. The package names the library, so a missing one ends the program with a message.

/// `name` in the library `soname`, which is opened by the first call.
void *LateSymbol(const char *soname, const char *name);

// The body of a forwarding definition: the library's function is looked up once, on the first call.
#define SNV_LATE_FORWARD(soname, name, ...)                                                                            \
    static const auto real = reinterpret_cast<decltype(&name)>(LateSymbol(soname, #name));                             \
    return real(__VA_ARGS__)
