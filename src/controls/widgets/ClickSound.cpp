#include "controls/widgets/ClickSound.h"

#include "controls/ClickWave.h"

#include <QObject>

#ifdef SNV_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#endif

void PlayClickSound(QObject *owner)
{
#ifdef SNV_HAVE_MULTIMEDIA
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(ClickSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;

    // The sound plays in the background: waiting for it in the press handler would freeze the window and
    // re-enter the event loop from inside a mouse event.
    auto *buffer = new QBuffer(owner);
    buffer->setData(ClickWaveSamples());
    buffer->open(QIODevice::ReadOnly);
    auto *sink = new QAudioSink(device, format, owner);
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink, buffer](QAudio::State state) {
        if (state == QAudio::IdleState) {
            sink->stop(); // reports StoppedState, handled below
        } else if (state == QAudio::StoppedState) {
            sink->deleteLater();
            buffer->deleteLater();
        }
    });
    sink->start(buffer);
#else
    Q_UNUSED(owner);
#endif
}
