// A settings file as anything may have left it, loaded for a large screen, a small one and two side by side.
#include "FuzzCheck.h"
#include "app/Settings.h"

#include <QFile>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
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

// Whatever was stored, the window lies wholly on one screen and the tree leaves the edit panel its room.
void Load(const QString &path, const SettingsEnvironment &environment)
{
    QSettings store(path, QSettings::IniFormat);
    Settings settings;
    SetDefaultSettings(settings, environment);
    if (!LoadSettings(settings, store, environment))
        return;
    const QRect window(settings.Left, settings.Top, settings.Width, settings.Height);
    QList<QRect> screens = environment.Screens;
    if (screens.isEmpty())
        screens.append(QRect(QPoint(0, 0), environment.ScreenSize));
    FUZZ_CHECK(std::any_of(screens.cbegin(), screens.cend(), [&](const QRect &s) { return s.contains(window); }));
    FUZZ_CHECK(settings.TreeWidth >= MinimumTreeWidth);
    FUZZ_CHECK(settings.TreeWidth <= settings.Width - SplitterWidth - MinimumEditWidth);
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
    const QString documents = QStringLiteral("/home/user/Documents/");
    Load(path, {QSize(1920, 1080), documents});
    Load(path, {QSize(640, 480), documents});
    Load(path, {QSize(1920, 1080), documents, {QRect(0, 0, 1920, 1050), QRect(1920, -200, 1280, 1024)}});
    QFile::remove(path);
    return 0;
}
