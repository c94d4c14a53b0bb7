/*
 * Opens a shared library with dlopen at most once and looks up its functions with dlsym. Load,
 * Error and Symbol all pass through the once flag, so whichever runs first does the opening, and
 * the handle and message are kept for every later call.
 */
#include "controls/LateLibrary.h"

#include <QtGlobal>

#include <dlfcn.h>

LateLibrary::LateLibrary(const char *fileName, const char *overrideName)
    : m_fileName(fileName), m_overrideName(overrideName)
{
}

bool LateLibrary::Load()
{
    // A failed open is never retried, so after one failure Load keeps returning false.
    std::call_once(m_opened, [this] {
        const QByteArray chosen = qgetenv(m_overrideName);
        const QByteArray file = chosen.isEmpty() ? QByteArray(m_fileName) : chosen;
        m_handle = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            const char *reason = dlerror();
            // dlerror can return no text; the file name then stands in as the reason.
            m_error = reason ? QString::fromLocal8Bit(reason) : QString::fromLocal8Bit(file);
        }
    });
    return m_handle != nullptr;
}

QString LateLibrary::Error()
{
    Load();
    return m_error;
}

void *LateLibrary::Symbol(const char *name)
{
    if (!Load())
        qFatal("%s called without its library: %s", name, qPrintable(m_error));
    void *symbol = dlsym(m_handle, name);
    if (!symbol)
        qFatal("%s has no %s", m_fileName, name);
    return symbol;
}
