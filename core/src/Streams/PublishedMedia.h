#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Corvanta {

class AudioSource;
class DeviceStreamSettings;
class FilePlayback;
class PictureSource;
class StreamSettings;
class VideoFrameBuffer;
class VideoRoomDelegate;
struct AudioBlock;

// The capture behind one stream the client publishes: a file decoded, a screen grabbed, a camera or a
// simulated source drawn, picture after picture at the source's rate on a thread of its own, as the
// engine's capture would; and its sound, when it has any: a file's decoded in step with its pictures,
// the microphone a screen share, a device stream or the participant's camera names.
class PublishedMedia {
public:
    using Producer = std::function<std::shared_ptr<VideoFrameBuffer>()>;
    using Sink = std::function<void(const std::shared_ptr<VideoFrameBuffer> &frame)>;
    // The sound: interleaved signed 16-bit blocks (AudioBlock: samples, sample rate, channel count,
    // time stamp in microseconds on the source's clock), on a thread of the source's own, from Start
    // to Stop. The blocks are all the source hears; an engine hands them through OutgoingAudio
    // (Streams/StreamAudio.h), which applies the capture's audio switch and feeds the meter and the
    // speaker, before it sends them on (the demo room to its members, a Janus room encoded as Opus).
    using AudioSink = std::function<void(const AudioBlock &block)>;
    // Why the producer ran dry early ("stall time-out: …"); empty at a source's natural end.
    using FailureReason = std::function<std::string()>;
    using Failed = std::function<void(const std::string &reason)>;
    using Gone = std::function<void()>;

    // Null when the settings name a source that cannot be captured here. A device stream's camera is a
    // machine's camera at the size and rate of its media block, or the test pattern of a simulated one.
    static std::unique_ptr<PublishedMedia> ForSettings(const StreamSettings &settings);
    // The participant's own camera stream under that id, from the main-device settings
    // (DeviceStreamParameters: videoDeviceIndex, audioDeviceIndex, width, height, frameRate): the
    // machine's camera at that size and rate, the demo data's local camera picture where the camera is a
    // simulated one or there is no camera at all, no pictures for none chosen; and the microphone, captured
    // from the sound server. While it runs, main-device settings applied to its id switch its camera and
    // microphone in place (MainDevice::Apply in Streams/PublishedMediaMainDevice.h). Never null.
    static std::unique_ptr<PublishedMedia> ForMainDevice(const std::string &streamId, const DeviceStreamSettings &settings);
    // As above, with the main-device settings of the room's client: asked for its basic stream settings,
    // the client applies them to its camera stream (OutgoingStreamManager::ApplyStreamSettings), and
    // the media takes what it applied. A client that applies none sends the demo data's local camera
    // picture without sound. Call it on the engine's threads, where the client answers such questions.
    static std::unique_ptr<PublishedMedia> ForMainDevice(VideoRoomDelegate &receiver, const std::string &streamId);
    // The pictures of one window of the X server, by its native id, at that rate; null when there is
    // no such window. Remote input aims at the window while its capture runs. The pictures end when the
    // window is gone, and `gone` hears it then, once, on the media's thread.
    static std::unique_ptr<PublishedMedia> ForWindow(uint32_t windowId, double frameRate, Gone gone = {},
                                                     std::shared_ptr<AudioSource> sound = {});

    PublishedMedia(Producer producer, double frameRate, std::shared_ptr<AudioSource> sound = {},
                   std::shared_ptr<FilePlayback> timeline = {}, FailureReason failureReason = {});
    // Pictures as their source makes them (a camera's pace): each goes out as soon as it is there, and
    // the source runs only from Start to Stop.
    explicit PublishedMedia(std::shared_ptr<PictureSource> pictures, std::shared_ptr<AudioSource> sound = {});
    ~PublishedMedia();

    // Delivers until the producer runs dry or Stop, the sound until Stop; a picture the producer holds
    // (a paused file, the end of one) goes again every half second, unchanged. `failed` hears, on the
    // media's thread, when the pictures ran dry through a failure.
    void Start(Sink sink, AudioSink audioSink = {}, Failed failed = {});
    void Stop();
    // The timeline of a file or URL, which its pictures and sound follow (pause, seek, volume); null
    // for every other source.
    std::shared_ptr<FilePlayback> GetFilePlayback() const { return timeline; }

private:
    void Run(const Sink &sink, const Failed &failed);

    Producer producer;
    FailureReason failureReason;
    double frameRate;
    std::shared_ptr<AudioSource> sound;
    std::shared_ptr<FilePlayback> timeline;
    std::shared_ptr<PictureSource> pictures;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
};

} // namespace Corvanta
