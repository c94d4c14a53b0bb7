// The check box's click on the default audio output. Built as a module of its own and loaded on the first
// click, so that a start never loads Qt Multimedia and the sound server's client libraries.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>

// Plays `samples`: 16-bit mono at `sampleRate`.
extern "C" Q_DECL_EXPORT void SnvPlayClickSound(QObject *owner, const QByteArray *samples, int sampleRate)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;

    // The sound plays in the background: waiting for it in the press handler would freeze the window and
    // re-enter the event loop from inside a mouse event.
    auto *buffer = new QBuffer(owner);
    buffer->setData(*samples);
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
}
