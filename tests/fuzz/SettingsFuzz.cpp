// A settings file as anything may have left it, loaded for a large and a small screen.
#include "FuzzCheck.h"
#include "app/Settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>

namespace {

// QSettings keeps files it has read in a cache keyed by path and decides by size and time whether one changed,
// so every input gets a file name of its own.
QString FreshFilePath()
{
    static QTemporaryDir folder;
    static quint64 count = 0;
    return folder.filePath(QStringLiteral("Snipvault-%1.conf").arg(++count));
}

void Load(const QString &path, QSize screen)
{
    const SettingsEnvironment environment{screen, QStringLiteral("/home/user/Documents/")};
    QSettings store(path, QSettings::IniFormat);
    Settings settings;
    SetDefaultSettings(settings, environment);
    LoadSettings(settings, store, environment);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FreshFilePath();
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    }
    Load(path, QSize(1920, 1080));
    Load(path, QSize(640, 480));
    QFile::remove(path);
    return 0;
}
