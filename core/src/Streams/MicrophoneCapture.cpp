#include "Streams/MicrophoneCapture.h"

#include "Corvanta/Logger.h"
#include "Corvanta/StreamSourceUtils.h"
#include "Streams/AudioThread.h"
#include "Streams/RecordingTimeline.h"

#include <QAudioSource>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

namespace Corvanta {
namespace {

constexpr const char *MicrophoneCategory = "Microphone";
constexpr int SampleRate = 48000;
// The fragment the capture asks the sound server for. A microphone whose latency its clients set (a
// sound card's, under the server's timer) hands over what it recorded that often, so a fragment's first
// sample is that old when it leaves the server.
constexpr int FragmentMs = 20;
// How often the capture looks for sound itself. Qt's PulseAudio source looks once a fragment of the
// length the server settled on, which for a microphone of a fixed latency is that latency (seconds for
// some), not how often it hands over sound.
constexpr int ReadEveryMs = 10;

int64_t SteadyMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// What the capture and its reader on the audio thread share: the sink, called under the mutex so
// that Stop waits for a delivery in progress, and the reader itself, touched only on the audio thread.
struct MicrophoneCapture::Shared {
    std::mutex mutex;
    AudioBlockSink sink;
    QObject *reader = nullptr;
};

namespace {

class MicrophoneReader : public QObject {
public:
    MicrophoneReader(const QAudioDevice &device, std::shared_ptr<MicrophoneCapture::Shared> shared, QObject *parent)
        : QObject(parent), shared(std::move(shared))
    {
        QAudioFormat format;
        format.setSampleRate(SampleRate);
        format.setChannelCount(std::clamp(device.preferredFormat().channelCount(), 1, 2));
        format.setSampleFormat(QAudioFormat::Int16);
        channels = format.channelCount();
        source = new QAudioSource(device, format, this);
        source->setBufferSize(qsizetype(SampleRate) * FragmentMs / 1000 * channels * qsizetype(sizeof(int16_t)));
        io = source->start();
        if (!io) {
            LOG(Logger::Warning, MicrophoneCategory, "Cannot capture %s", device.description().toUtf8().constData());
            return;
        }
        connect(io, &QIODevice::readyRead, this, [this] { Read(); });
        auto *reads = new QTimer(this);
        reads->setTimerType(Qt::PreciseTimer);
        connect(reads, &QTimer::timeout, this, [this] { Read(); });
        reads->start(ReadEveryMs);
        LOG(Logger::Info, MicrophoneCategory, "Capturing %s", device.description().toUtf8().constData());
    }

    ~MicrophoneReader() override
    {
        if (source)
            source->stop();
    }

private:
    void Read()
    {
        pending.append(io->readAll());
        const qsizetype frameBytes = qsizetype(channels) * qsizetype(sizeof(int16_t));
        const qsizetype frames = pending.size() / frameBytes;
        if (frames == 0)
            return;
        AudioBlock block;
        block.sampleRate = SampleRate;
        block.channels = channels;
        block.samples.resize(static_cast<size_t>(frames * channels));
        std::memcpy(block.samples.data(), pending.constData(), static_cast<size_t>(frames * frameBytes));
        pending.remove(0, frames * frameBytes);
        block.timestampUs = timeline.Stamp(frames, SampleRate, SteadyMicroseconds());
        std::lock_guard lock(shared->mutex);
        if (shared->sink)
            shared->sink(block);
    }

    const std::shared_ptr<MicrophoneCapture::Shared> shared;
    QAudioSource *source = nullptr;
    QIODevice *io = nullptr;
    int channels = 1;
    QByteArray pending;
    RecordingTimeline timeline;
};

} // namespace

std::unique_ptr<MicrophoneCapture> MicrophoneCapture::ForDevice(const std::string &deviceId)
{
    if (deviceId.empty())
        return nullptr;
    for (const QAudioDevice &device : QMediaDevices::audioInputs())
        if (device.id().toStdString() == deviceId)
            return std::unique_ptr<MicrophoneCapture>(new MicrophoneCapture(device));
    return nullptr;
}

std::unique_ptr<MicrophoneCapture> MicrophoneCapture::ForIndex(int index)
{
    const auto source = StreamSourceUtils::GetAudioCaptureDeviceWithIndex(index);
    return source ? ForDevice(source->GetID()) : nullptr;
}

MicrophoneCapture::MicrophoneCapture(const QAudioDevice &device)
    : device(device), deviceId(device.id().toStdString()), shared(std::make_shared<Shared>())
{
}

MicrophoneCapture::~MicrophoneCapture()
{
    Stop();
}

void MicrophoneCapture::Start(AudioBlockSink sink)
{
    {
        std::lock_guard lock(shared->mutex);
        shared->sink = std::move(sink);
    }
    auto &thread = AudioThread::Instance();
    thread.Post([shared = shared, device = device, &thread] {
        if (!shared->reader && thread.Context())
            shared->reader = new MicrophoneReader(device, shared, thread.Context());
    });
}

void MicrophoneCapture::Stop()
{
    {
        std::lock_guard lock(shared->mutex);
        if (!shared->sink)
            return;
        shared->sink = nullptr;
    }
    AudioThread::Instance().Post([shared = shared] {
        delete shared->reader;
        shared->reader = nullptr;
    });
}

std::shared_ptr<AudioSource> MicrophoneSoundOf(int32_t index)
{
    if (index < 0)
        return nullptr;
    std::shared_ptr<AudioSource> microphone = MicrophoneCapture::ForIndex(index);
    if (!microphone)
        LOG(Logger::Warning, MicrophoneCategory, "Audio input %d is no microphone of this machine: no sound", index);
    return microphone;
}

} // namespace Corvanta
