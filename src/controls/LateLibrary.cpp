#include "controls/LateLibrary.h"

#include <QtGlobal>

#include <dlfcn.h>

void *LateSymbol(const char *soname, const char *name)
{
    // Opened again for each function: the loader keeps one copy and only counts the opens.
    void *library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        qFatal("cannot load %s: %s", soname, dlerror());
    void *symbol = dlsym(library, name);
    if (!symbol)
        qFatal("%s has no %s", soname, name);
    return symbol;
}
