#include "Streams/AudioPlaybackMixer.h"

#include "Corvanta/Logger.h"
#include "Corvanta/Stream/AudioPlaybackDeviceManager.h"
#include "Streams/AudioThread.h"
#include "Streams/StreamPlaybackGain.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QTimer>

#include <optional>

namespace Corvanta {
namespace {

constexpr const char *MixerCategory = "AudioPlayback";
// How often the mix is topped up, and how much sound the output holds ahead: the latency of the
// speaker, and the gap a late wake-up of the audio thread may leave without a drop-out. Each top-up
// mixes every stream once, whatever number of blocks they handed in meanwhile.
constexpr int TickMs = 20;
constexpr int OutputAheadMs = 100;
// Qt 6.4's PulseAudio backend announces no vanished output (neither a device-list signal nor an error
// of the output's stream): the mix looks for its output in the machine's list every half second.
constexpr int OutputCheckTicks = 500 / TickMs;
constexpr int BytesPerFrame = AudioMix::Channels * int(sizeof(int16_t));

std::optional<QAudioDevice> MachineOutput(const std::string &deviceId)
{
    if (deviceId.empty())
        return std::nullopt;
    for (const QAudioDevice &device : QMediaDevices::audioOutputs())
        if (device.id().toStdString() == deviceId)
            return device;
    return std::nullopt;
}

} // namespace

// The mixer's side on the audio thread: the output device, the timer that tops it up, and the watch
// on the machine's outputs.
class MixerOutput : public QObject {
public:
    MixerOutput(AudioPlaybackMixer &mixer, QObject *parent) : QObject(parent), mixer(mixer)
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(TickMs);
        connect(&timer, &QTimer::timeout, this, [this] { TopUp(); });
        connect(&devices, &QMediaDevices::audioOutputsChanged, this, [this] { CheckOutputStillThere(); });
    }
    // Deleted with the audio thread's context when that thread ends: the mixer, which lives on, is told
    // that it has no output and plays nowhere.
    ~MixerOutput() override
    {
        // A loss still queued would reopen the output while it ends, should closing the sink run the queue.
        QCoreApplication::removePostedEvents(this);
        Close();
        if (mixer.output == this)
            mixer.output = nullptr;
        mixer.SetPlaying({});
    }

    void Open(const std::string &deviceId)
    {
        // The device it plays on already (the same choice made again, as settings loaded anew do): the
        // output goes on. Closed and opened again, it would stop every stream, and a fresh output
        // takes little sound for its first second.
        if (sink && io && !losing && !deviceId.empty() && deviceId == playingId)
            return;
        Close();
        const auto device = MachineOutput(deviceId);
        if (!device) {
            mixer.SetPlaying({});
            return;
        }
        QAudioFormat format;
        format.setSampleRate(AudioMix::SampleRate);
        format.setChannelCount(AudioMix::Channels);
        format.setSampleFormat(QAudioFormat::Int16);
        sink = std::make_unique<QAudioSink>(*device, format);
        sink->setBufferSize(qsizetype(AudioMix::SampleRate) * OutputAheadMs / 1000 * BytesPerFrame);
        connect(sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && sink && sink->error() != QAudio::NoError)
                LoseOutput();
        });
        io = sink->start();
        if (!io) {
            LOG(Logger::Warning, MixerCategory, "Cannot play on %s", device->description().toUtf8().constData());
            sink.reset();
            mixer.SetPlaying({});
            return;
        }
        playingId = deviceId;
        mixer.SetPlaying(deviceId);
        timer.start();
        LOG(Logger::Info, MixerCategory, "Playing on %s", device->description().toUtf8().constData());
    }

private:
    void Close()
    {
        timer.stop();
        io = nullptr;
        if (sink) {
            sink->disconnect(this);
            sink->stop();
            sink.reset();
        }
        playingId.clear();
    }

    void TopUp()
    {
        if (!sink || !io)
            return;
        if (++ticksSinceCheck >= OutputCheckTicks) {
            ticksSinceCheck = 0;
            CheckOutputStillThere();
            if (!sink || losing)
                return;
        }
        const qsizetype frames = sink->bytesFree() / BytesPerFrame;
        if (frames <= 0)
            return;
        const std::vector<int16_t> mixed = mixer.mix.Mix(frames, mixer.GainFunction());
        io->write(reinterpret_cast<const char *>(mixed.data()), qint64(mixed.size() * sizeof(int16_t)));
    }

    void CheckOutputStillThere()
    {
        if (!playingId.empty() && !MachineOutput(playingId))
            LoseOutput();
    }

    void LoseOutput()
    {
        if (losing)
            return;
        losing = true;
        timer.stop();
        mixer.SetPlaying({});
        // Closed and reopened from the event loop: this may run inside the sink's own notification.
        QMetaObject::invokeMethod(this, [this] {
            losing = false;
            const std::string lost = playingId;
            const auto defaultOutput = Stream::AudioPlaybackDeviceManager::Instance()->GetDefaultDevice();
            const std::string fallback = defaultOutput ? defaultOutput->id : std::string();
            LOG(Logger::Warning, MixerCategory, "The output %s is gone; playing on the default output", lost.c_str());
            Open(fallback == lost ? std::string() : fallback);
            mixer.ReportOutputLost(lost, playingId);
        }, Qt::QueuedConnection);
    }

    AudioPlaybackMixer &mixer;
    QMediaDevices devices;
    QTimer timer;
    std::unique_ptr<QAudioSink> sink;
    QIODevice *io = nullptr;
    std::string playingId;
    bool losing = false;
    int ticksSinceCheck = 0;
};

AudioPlaybackMixer &AudioPlaybackMixer::Instance()
{
    // Never destroyed: sound may be handed in from any thread until the process ends.
    static auto *mixer = new AudioPlaybackMixer();
    return *mixer;
}

AudioPlaybackMixer::AudioPlaybackMixer() : gainOf(GetStreamPlaybackGain) {}

void AudioPlaybackMixer::Push(const std::string &streamId, const AudioBlock &block)
{
    if (playing)
        mix.Push(streamId, block);
}

std::shared_ptr<AudioMix::Feed> AudioPlaybackMixer::FeedOf(const std::string &streamId)
{
    return mix.FeedOf(streamId);
}

void AudioPlaybackMixer::Push(AudioMix::Feed &feed, const AudioBlock &block)
{
    if (playing)
        mix.Push(feed, block);
}

void AudioPlaybackMixer::RemoveStream(const std::string &streamId)
{
    mix.Remove(streamId);
}

void AudioPlaybackMixer::SetOutputDevice(const std::string &deviceId)
{
    // A program that never played (the console client) starts no audio thread to close nothing.
    if (deviceId.empty() && !outputMade)
        return;
    outputMade = true;
    auto &thread = AudioThread::Instance();
    thread.Post([this, deviceId, &thread] {
        if (!output) {
            QObject *context = thread.Context();
            if (!context)
                return;
            output = new MixerOutput(*this, context);
        }
        output->Open(deviceId);
    });
}

std::string AudioPlaybackMixer::GetOutputDevice() const
{
    std::lock_guard lock(mutex);
    return outputId;
}

void AudioPlaybackMixer::SetOutputLostHandler(OutputLost handler)
{
    std::lock_guard lock(mutex);
    lostHandler = std::move(handler);
}

void AudioPlaybackMixer::SetGainFunction(AudioMix::GainOf function)
{
    std::lock_guard lock(mutex);
    gainOf = std::move(function);
}

AudioMix::GainOf AudioPlaybackMixer::GainFunction() const
{
    std::lock_guard lock(mutex);
    return gainOf;
}

void AudioPlaybackMixer::SetPlaying(const std::string &deviceId)
{
    {
        std::lock_guard lock(mutex);
        outputId = deviceId;
    }
    playing = !deviceId.empty();
    if (!playing)
        mix.Clear();
}

void AudioPlaybackMixer::ReportOutputLost(const std::string &lostId, const std::string &fallbackId)
{
    OutputLost handler;
    {
        std::lock_guard lock(mutex);
        handler = lostHandler;
    }
    if (handler)
        handler(lostId, fallbackId);
}

} // namespace Corvanta
