#include "Corvanta/AudioResource.h"

#include "Corvanta/Logger.h"
#include "Streams/AudioThread.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>
#include <QUrl>
#include <QtEndian>

#include <algorithm>

namespace Corvanta {
namespace {

constexpr const char *AudioResourceCategory = "AudioResource";

// The format and the samples of a PCM WAV file from its format and data chunks; no samples when it
// is not one.
QByteArray AudioResourceWavSamples(const QByteArray &bytes, AudioResource::Format &format)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return {};
    qsizetype offset = 12;
    while (offset + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(offset, 4);
        const uint32_t size = qFromLittleEndian<uint32_t>(bytes.constData() + offset + 4);
        const qsizetype body = offset + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            const auto *field = bytes.constData() + body;
            const bool pcm = qFromLittleEndian<uint16_t>(field) == 1;
            format.channels = pcm ? qFromLittleEndian<uint16_t>(field + 2) : 0;
            format.sampleRate = static_cast<int32_t>(qFromLittleEndian<uint32_t>(field + 4));
            format.bitsPerSample = qFromLittleEndian<uint16_t>(field + 14);
        }
        if (id == "data") {
            const bool playable = format.channels > 0 && format.sampleRate > 0 &&
                                  (format.bitsPerSample == 8 || format.bitsPerSample == 16);
            return playable ? bytes.mid(body, std::min<qsizetype>(size, bytes.size() - body)) : QByteArray();
        }
        offset = body + size + (size & 1);
    }
    return {};
}

// One playing of the sound on one output, on the audio thread; it ends itself with the sound.
void AudioResourcePlay(const QAudioDevice &device, const AudioResource::Format &wav, const QByteArray &samples,
                       QObject *parent)
{
    QAudioFormat format;
    format.setSampleRate(wav.sampleRate);
    format.setChannelCount(wav.channels);
    format.setSampleFormat(wav.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    auto *sink = new QAudioSink(device, format, parent);
    auto *buffer = new QBuffer(sink);
    buffer->setData(samples);
    buffer->open(QIODevice::ReadOnly);
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
        // Idle: the whole sound has gone to the output. The sink is stopped before it is deleted, as the
        // mixer's is: Qt's PulseAudio sink stops feeding itself only in stop(), and a feed that was still
        // due while its deletion closed the stream wrote to the stream after it was gone (an abort in
        // PulseAudio).
        if (state == QAudio::IdleState)
            sink->stop();
        else if (state == QAudio::StoppedState)
            sink->deleteLater();
    });
    sink->start(buffer);
}

} // namespace

AudioResource::AudioResource(const std::string &url)
{
    const QUrl address(QString::fromStdString(url));
    const QString path = address.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + address.path()
                                                                   : QString::fromStdString(url);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG(Logger::Warning, AudioResourceCategory, "Cannot read sound %s", url.c_str());
        return;
    }
    samples = AudioResourceWavSamples(file.readAll(), format);
    const int64_t byteRate = int64_t(format.sampleRate) * format.channels * (format.bitsPerSample / 8);
    durationMs = byteRate > 0 ? int64_t(samples.size()) * 1000 / byteRate : 0;
}

int64_t AudioResource::Play(const std::string &outputDeviceId)
{
    if (!IsLoaded() || outputDeviceId.empty())
        return 0;
    lastOutput = outputDeviceId;
    const auto outputs = QMediaDevices::audioOutputs();
    const auto device = std::find_if(outputs.begin(), outputs.end(), [&](const QAudioDevice &output) {
        return output.id().toStdString() == outputDeviceId;
    });
    if (device == outputs.end()) {
        LOG(Logger::Info, AudioResourceCategory, "Playing sound on %s, which plays nowhere", outputDeviceId.c_str());
        return durationMs;
    }
    LOG(Logger::Info, AudioResourceCategory, "Playing sound on %s", outputDeviceId.c_str());
    auto &thread = AudioThread::Instance();
    thread.Post([device = *device, wav = format, sound = samples, &thread] {
        if (QObject *context = thread.Context())
            AudioResourcePlay(device, wav, sound, context);
    });
    return durationMs;
}

} // namespace Corvanta
