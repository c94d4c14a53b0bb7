#include "controls/widgets/ClickSound.h"

#include "controls/ClickWave.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QObject>

namespace {

using PlayFunction = void (*)(QObject *, const QByteArray *, int);

// The player module lies beside the executable; it is looked for once, on the first click.
PlayFunction Player()
{
    static const PlayFunction player = [] {
        QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/snv_click_sound"));
        return reinterpret_cast<PlayFunction>(module.resolve("SnvPlayClickSound"));
    }();
    return player;
}

} // namespace

void PlayClickSound(QObject *owner)
{
    if (const PlayFunction play = Player()) {
        static const QByteArray samples = ClickWaveSamples();
        play(owner, &samples, ClickSampleRate);
    }
}
