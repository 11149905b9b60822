#include "Streams/PublishedMediaMainDevice.h"

#include "Backend/RoomBackend.h"
#include "Corvanta/DeviceStreamSettings.h"
#include "Corvanta/Logger.h"
#include "Corvanta/OutgoingStream.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/StreamCapture.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/StreamSourceUtils.h"
#include "Corvanta/TestPatternSource.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Corvanta/VideoRoom.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Devices/PictureSource.h"
#include "Streams/MachineCameraCapture.h"
#include "Streams/MicrophoneCapture.h"
#include "Streams/PublishedMedia.h"
#include "Streams/SourcePatterns.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace Corvanta {
namespace {

constexpr auto MainDeviceCategory = "MainDevice";

// A test picture drawn at its own rate, as a camera would send it.
class PatternPictures : public PictureSource {
public:
    explicit PatternPictures(const TestPatternSettings &settings)
        : source(settings), interval(std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(1.0 / (settings.frameRate > 0 ? settings.frameRate : 15.0))))
    {
    }

    bool Start() override
    {
        std::lock_guard lock(mutex);
        running = true;
        start = Clock::now();
        drawn = 0;
        return true;
    }

    std::shared_ptr<VideoFrameBuffer> Next() override
    {
        std::unique_lock lock(mutex);
        if (!running || wake.wait_until(lock, start + drawn * interval, [this] { return !running; }))
            return nullptr;
        return source.MakeFrame(++drawn);
    }

    void Stop() override
    {
        {
            std::lock_guard lock(mutex);
            running = false;
        }
        wake.notify_all();
    }

    std::string GetFailure() const override { return {}; }

private:
    using Clock = std::chrono::steady_clock;
    const TestPatternSource source;
    const Clock::duration interval;
    std::mutex mutex;
    std::condition_variable wake;
    bool running = false;
    Clock::time_point start;
    int64_t drawn = 0;
};

// The pictures of whichever source the settings name now: a switch stops the old source before the
// new one starts (a camera opened at another size is the same device), and Next goes on with the new
// one. Without a source, or after its source failed, it waits for the next switch: the stream stays in
// the room without pictures rather than ending.
class SwitchablePictures : public PictureSource {
public:
    bool Start() override
    {
        std::lock_guard control(switching);
        bool off = false;
        {
            std::lock_guard lock(mutex);
            running = true;
            off = held;
        }
        if (current && !off)
            current->Start();
        return true;
    }

    std::shared_ptr<VideoFrameBuffer> Next() override
    {
        for (;;) {
            std::shared_ptr<PictureSource> source;
            uint64_t seen = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [this] { return !running || reading; });
                if (!running)
                    return nullptr;
                source = reading;
                seen = generation;
            }
            if (auto picture = source->Next())
                return picture;
            std::unique_lock lock(mutex);
            if (!running)
                return nullptr;
            if (generation == seen && !replacing)
                LOG(Logger::Error, MainDeviceCategory, "The camera sends no more pictures: %s",
                    source->GetFailure().c_str());
            changed.wait(lock, [&] { return !running || generation != seen; });
        }
    }

    void Stop() override
    {
        std::lock_guard control(switching);
        {
            std::lock_guard lock(mutex);
            running = false;
        }
        changed.notify_all();
        if (current)
            current->Stop();
    }

    std::string GetFailure() const override { return {}; }

    void Switch(std::shared_ptr<PictureSource> next)
    {
        std::lock_guard control(switching);
        bool started = false;
        bool off = false;
        {
            std::lock_guard lock(mutex);
            replacing = true;
            started = running;
            off = held;
        }
        if (current)
            current->Stop();
        current = std::move(next);
        if (started && current && !off)
            current->Start();
        Settle(off);
    }

    // While held the source is stopped (a camera closed, its light off) and Next waits; let go, the
    // source the settings name by then starts again and Next goes on with its first picture.
    void Hold(bool off)
    {
        std::lock_guard control(switching);
        bool started = false;
        {
            std::lock_guard lock(mutex);
            if (held == off)
                return;
            held = off;
            replacing = true;
            started = running;
        }
        if (current && started) {
            if (off)
                current->Stop();
            else
                current->Start();
        }
        Settle(off);
    }

private:
    // Under `switching`: what Next reads from now on.
    void Settle(bool off)
    {
        {
            std::lock_guard lock(mutex);
            reading = off ? nullptr : current;
            replacing = false;
            ++generation;
        }
        changed.notify_all();
    }

    // Serialises Start, Stop, Switch and Hold; `current` is theirs.
    std::mutex switching;
    std::shared_ptr<PictureSource> current;
    // What Next reads.
    std::mutex mutex;
    std::condition_variable changed;
    std::shared_ptr<PictureSource> reading;
    bool running = false;
    bool replacing = false;
    bool held = false;
    uint64_t generation = 0;
};

// The camera of a participant's stream follows the stream's video switch: the capture that the room
// engine registered for the stream id (OutgoingStreamManager::AddStream, before it starts the media).
// Off, no picture is made at all, neither for the room nor for the local preview; on again, the camera
// opens and its first picture follows. A stream that no engine registered is never held.
class SwitchedPictures : public PictureSource {
public:
    SwitchedPictures(std::string streamId, std::shared_ptr<SwitchablePictures> pictures)
        : streamId(std::move(streamId)), pictures(std::move(pictures))
    {
    }
    ~SwitchedPictures() override { Unfollow(); }

    bool Start() override
    {
        Follow();
        return pictures->Start();
    }
    std::shared_ptr<VideoFrameBuffer> Next() override { return pictures->Next(); }
    void Stop() override
    {
        Unfollow();
        pictures->Stop();
    }
    std::string GetFailure() const override { return pictures->GetFailure(); }

private:
    void Follow()
    {
        Unfollow();
        const auto stream = VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(streamId);
        const auto capture = stream ? stream->GetCapture() : nullptr;
        if (!capture)
            return;
        // Emitted on the thread that flips the switch; connected before it is read, so that no flip
        // falls between the two.
        std::weak_ptr<SwitchablePictures> held = pictures;
        const StreamCapture *switches = capture.get();
        {
            std::lock_guard lock(mutex);
            following = QObject::connect(
                capture.get(), &StreamCapture::IsVideoCaptureEnabledChanged, capture.get(),
                [held, switches] {
                    if (const auto target = held.lock())
                        target->Hold(!switches->IsVideoCaptureEnabled(false));
                },
                Qt::DirectConnection);
        }
        pictures->Hold(!capture->IsVideoCaptureEnabled(false));
    }

    void Unfollow()
    {
        std::lock_guard lock(mutex);
        QObject::disconnect(std::exchange(following, {}));
    }

    const std::string streamId;
    const std::shared_ptr<SwitchablePictures> pictures;
    std::mutex mutex;
    QMetaObject::Connection following;
};

// The sound of whichever microphone the settings name now.
class SwitchableSound : public AudioSource {
public:
    void Start(AudioBlockSink newSink) override
    {
        std::lock_guard lock(mutex);
        sink = std::move(newSink);
        started = true;
        if (microphone)
            microphone->Start(sink);
    }

    // The sink goes too: what it holds (the publication that reads the sound) must not outlive the
    // stream through its own source.
    void Stop() override
    {
        std::lock_guard lock(mutex);
        started = false;
        sink = nullptr;
        if (microphone)
            microphone->Stop();
    }

    // The old microphone is let go first, so that no block of it follows one of the new.
    void Switch(std::shared_ptr<AudioSource> next)
    {
        std::lock_guard lock(mutex);
        if (microphone)
            microphone->Stop();
        microphone = std::move(next);
        if (started && microphone)
            microphone->Start(sink);
    }

private:
    std::mutex mutex;
    AudioBlockSink sink;
    std::shared_ptr<AudioSource> microphone;
    bool started = false;
};

// What the settings name of the devices, as far as a running stream follows them.
struct Choice {
    int32_t camera = -1;
    int32_t microphone = -1;
    Devices::CameraFormat format;

    static Choice Of(const DeviceStreamParameters &parameters)
    {
        return {parameters.videoDeviceIndex, parameters.audioDeviceIndex,
                {parameters.width, parameters.height, double(parameters.frameRate)}};
    }
    bool SamePictures(const Choice &other) const { return camera == other.camera && format == other.format; }
    bool operator==(const Choice &other) const = default;
};

struct Running {
    std::weak_ptr<SwitchablePictures> pictures;
    std::weak_ptr<SwitchableSound> sound;
    Choice devices;
    StreamSourceInfo described;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, Running> running;
    // What the client applied while its media is being made (PublishedMedia::ForMainDevice).
    std::map<std::string, DeviceStreamSettings> applied;
};

Registry &All()
{
    static Registry registry;
    return registry;
}

constexpr const char *SimulatedPictureName = "Demo pattern";

std::shared_ptr<PictureSource> SimulatedCameraPictures(StreamSourceInfo &described)
{
    const auto settings = TestPatternSettings::FromJson(GetSourcePatterns().LocalCamera().dump());
    described.frameRate = static_cast<int32_t>(settings.frameRate);
    described.sourceName = SimulatedPictureName;
    return std::make_shared<PatternPictures>(settings);
}

// The camera's pictures, and what the stream's tile tells of their source.
std::shared_ptr<PictureSource> PicturesOf(const Choice &devices, StreamSourceInfo &described)
{
    described.frameRate = 0;
    described.sourceName.clear();
    const auto camera = StreamSourceUtils::GetVideoCaptureDeviceWithIndex(devices.camera);
    if (!camera) {
        // No camera chosen sends no pictures, unless there is none to choose: the machine has no camera
        // and the back end simulates none either.
        if (StreamSourceUtils::GetVideoCaptureDevices().empty())
            return SimulatedCameraPictures(described);
        return nullptr;
    }
    if (auto machine = Stream::MachineCameraCapture::Open(camera->GetName(), devices.format)) {
        described.frameRate = static_cast<int32_t>(machine->GetFormat().frameRate);
        described.sourceName = camera->GetName();
        return machine;
    }
    // A simulated camera, on a machine without any: the back end's picture of the client's own camera.
    return SimulatedCameraPictures(described);
}

// Only what changed is switched: a new quality leaves the microphone's sound without a gap, another
// microphone leaves the camera open.
void SwitchTo(SwitchablePictures &pictures, SwitchableSound &sound, const Choice &devices,
              const std::optional<Choice> &previous, StreamSourceInfo &described)
{
    if (!previous || !previous->SamePictures(devices))
        pictures.Switch(PicturesOf(devices, described));
    if (!previous || previous->microphone != devices.microphone)
        sound.Switch(MicrophoneSoundOf(devices.microphone));
}

std::unique_ptr<PublishedMedia> MakeMainDeviceMedia(const std::string &streamId, const DeviceStreamSettings &settings,
                                                    StreamSourceInfo &described)
{
    const Choice devices = Choice::Of(settings.GetParameters());
    LOG(Logger::Info, MainDeviceCategory, "%s sends camera %d at %dx%d and microphone %d", streamId.c_str(),
        devices.camera, devices.format.width, devices.format.height, devices.microphone);
    auto pictures = std::make_shared<SwitchablePictures>();
    auto sound = std::make_shared<SwitchableSound>();
    described.streamId = streamId;
    SwitchTo(*pictures, *sound, devices, std::nullopt, described);
    {
        auto &registry = All();
        std::lock_guard lock(registry.mutex);
        registry.running[streamId] = {pictures, sound, devices, described};
    }
    return std::make_unique<PublishedMedia>(std::make_shared<SwitchedPictures>(streamId, std::move(pictures)),
                                            std::move(sound));
}

} // namespace

std::unique_ptr<PublishedMedia> PublishedMedia::ForMainDevice(const std::string &streamId,
                                                              const DeviceStreamSettings &settings)
{
    StreamSourceInfo described;
    return MakeMainDeviceMedia(streamId, settings, described);
}

std::unique_ptr<PublishedMedia> PublishedMedia::ForMainDevice(VideoRoomDelegate &receiver, const std::string &streamId)
{
    auto &registry = All();
    {
        std::lock_guard lock(registry.mutex);
        registry.applied.erase(streamId);
    }
    receiver.GetBasicStreamSettings();
    std::optional<DeviceStreamSettings> settings;
    {
        std::lock_guard lock(registry.mutex);
        if (const auto it = registry.applied.find(streamId); it != registry.applied.end()) {
            settings = it->second;
            registry.applied.erase(it);
        }
    }
    StreamSourceInfo described{streamId};
    std::unique_ptr<PublishedMedia> media;
    if (settings) {
        media = MakeMainDeviceMedia(streamId, *settings, described);
    } else {
        LOG(Logger::Debug, MainDeviceCategory, "The client names no camera for %s: the demo picture goes out",
            streamId.c_str());
        auto pictures = std::make_shared<SwitchablePictures>();
        pictures->Switch(SimulatedCameraPictures(described));
        media = std::make_unique<PublishedMedia>(std::make_shared<SwitchedPictures>(streamId, std::move(pictures)));
    }
    receiver.StreamSourceInfoUpdated(described);
    return media;
}

namespace MainDevice {

bool Apply(const std::string &streamId, const DeviceStreamSettings &settings)
{
    if (!StreamIdentifier(streamId, true).IsParticipant())
        return false;
    const Choice devices = Choice::Of(settings.GetParameters());
    std::shared_ptr<SwitchablePictures> pictures;
    std::shared_ptr<SwitchableSound> sound;
    std::optional<Choice> previous;
    StreamSourceInfo described;
    {
        auto &registry = All();
        std::lock_guard lock(registry.mutex);
        registry.applied.insert_or_assign(streamId, settings);
        const auto it = registry.running.find(streamId);
        if (it == registry.running.end())
            return false;
        pictures = it->second.pictures.lock();
        sound = it->second.sound.lock();
        if (!pictures || !sound) {
            registry.running.erase(it);
            return false;
        }
        if (it->second.devices == devices)
            return true;
        previous = std::exchange(it->second.devices, devices);
        described = it->second.described;
    }
    LOG(Logger::Info, MainDeviceCategory, "%s switches to camera %d at %dx%d and microphone %d", streamId.c_str(),
        devices.camera, devices.format.width, devices.format.height, devices.microphone);
    SwitchTo(*pictures, *sound, devices, previous, described);
    {
        auto &registry = All();
        std::lock_guard lock(registry.mutex);
        if (const auto it = registry.running.find(streamId); it != registry.running.end())
            it->second.described = described;
    }
    if (const auto delegate = Backend::GetRoomBackend().GetRoomDelegate())
        delegate->StreamSourceInfoUpdated(described);
    return true;
}

} // namespace MainDevice

} // namespace Corvanta
