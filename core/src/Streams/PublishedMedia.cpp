#include "Streams/PublishedMedia.h"

#include "Corvanta/DeckLinkStreamSettings.h"
#include "Corvanta/DeviceStreamSettings.h"
#include "Corvanta/FileStreamSettings.h"
#include "Corvanta/LodestarStreamSettings.h"
#include "Corvanta/NDIStreamSettings.h"
#include "Corvanta/RGBFrameBuffer.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Corvanta/ScreenshareSettings.h"
#include "Corvanta/StreamSourceUtils.h"
#include "Corvanta/TestPatternSource.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Corvanta/XScreenCapture.h"
#include "Devices/PictureSource.h"
#include "Media/MediaFileReader.h"
#include "Media/MediaFileReaderSound.h"
#include "Corvanta/FilePlayback.h"
#include "Corvanta/Logger.h"
#include "Corvanta/PlanarYUVFrameBuffer.h"
#include "Streams/FilePlaybackMedia.h"
#include "Streams/MachineCameraCapture.h"
#include "Streams/MicrophoneCapture.h"
#include "Streams/SourcePatterns.h"

#include <chrono>
#include <utility>

namespace Corvanta {
namespace {

constexpr double ScreenFrameRate = 24.0;
// How often a picture that stands still (a paused file, the end of one) goes out again: a member who
// joins later, or asks for a key picture, gets it from the encoder then, instead of a black tile.
constexpr auto HeldPictureInterval = std::chrono::milliseconds(500);

// The pictures and the sound follow the file's timeline, so that pause, seek and volume apply to both.
std::unique_ptr<PublishedMedia> FileMedia(const FileStreamSettings &settings)
{
    const auto &parameters = settings.GetParameters();
    auto reader = std::make_shared<MediaFileReader>(parameters.location.path);
    if (!reader->GetMetadata())
        return nullptr;
    const double frameRate = reader->GetMetadata()->frameRate > 0 ? reader->GetMetadata()->frameRate : 25.0;
    auto timeline = std::make_shared<FilePlayback>(reader->GetDurationMs(), frameRate, parameters.loop);
    timeline->SetPlaybackControlPrivileges(parameters.playbackControlPrivileges);
    std::shared_ptr<AudioSource> sound;
    if (reader->GetMetadata()->hasAudio) {
        // The stream carries the rate and the layout its settings ask for; 0 and the layouts without
        // channels keep the file's own.
        auto soundReader = std::make_unique<MediaFileSoundReader>(
            parameters.location.path, std::max(parameters.media.audioSampleRate, 0),
            std::max(static_cast<int32_t>(parameters.media.channelLayout), 0));
        if (soundReader->IsOpen())
            sound = std::make_shared<FilePlaybackSound>(std::move(soundReader), timeline);
    }
    auto pictures = std::make_shared<FilePlaybackPictures>(reader, timeline);
    return std::make_unique<PublishedMedia>([pictures] { return pictures->Current(); }, frameRate, sound, timeline,
                                            [reader] { return reader->GetFailure(); });
}

// The pictures of a running capture, which remote input aims at for as long as the capture runs.
std::unique_ptr<PublishedMedia> CaptureMedia(std::shared_ptr<XScreenCapture> capture, double frameRate,
                                             PublishedMedia::Gone gone, std::shared_ptr<AudioSource> sound)
{
    if (!capture || !capture->IsOpen())
        return nullptr;
    RemoteInputHandler::Instance()->AddInputSurface(capture->GetSurface());
    return std::make_unique<PublishedMedia>(
        [capture, gone = std::move(gone)]() mutable -> std::shared_ptr<VideoFrameBuffer> {
            auto picture = capture->Grab();
            if (!picture && gone)
                std::exchange(gone, nullptr)();
            return picture;
        },
        frameRate, std::move(sound));
}

std::unique_ptr<PublishedMedia> ScreenMedia(const ScreenshareParameters &parameters)
{
    const double rate = parameters.media.frameRate > 0 ? parameters.media.frameRate : ScreenFrameRate;
    auto sound = parameters.captureAudio ? MicrophoneSoundOf(parameters.media.audioInputDevice) : nullptr;
    // Source kind 1 shares one window, by its native id.
    if (parameters.sourceKind == 1)
        return PublishedMedia::ForWindow(static_cast<uint32_t>(parameters.sourceId), rate, {}, std::move(sound));
    return CaptureMedia(std::make_shared<XScreenCapture>(parameters.sourceId), rate, {}, std::move(sound));
}

std::unique_ptr<PublishedMedia> PatternMedia(const nlohmann::json &pattern, std::shared_ptr<AudioSource> sound = {})
{
    if (pattern.is_null())
        return nullptr;
    auto source = std::make_shared<TestPatternSource>(TestPatternSettings::FromJson(pattern.dump()));
    auto next = std::make_shared<int64_t>(0);
    return std::make_unique<PublishedMedia>([source, next] { return source->MakeFrame(++*next); },
                                            source->GetSettings().frameRate, std::move(sound));
}

} // namespace

std::unique_ptr<PublishedMedia> PublishedMedia::ForSettings(const StreamSettings &settings)
{
    if (const auto *file = dynamic_cast<const FileStreamSettings *>(&settings))
        return FileMedia(*file);
    if (const auto *screen = dynamic_cast<const ScreenshareSettings *>(&settings))
        return ScreenMedia(screen->GetParameters());
    if (const auto *remoteApp = dynamic_cast<const RemoteAppStreamSettings *>(&settings))
        return ScreenMedia(remoteApp->GetParameters().screenshare);
    if (const auto *ndi = dynamic_cast<const NDIStreamSettings *>(&settings))
        return PatternMedia(GetSourcePatterns().NDISource(ndi->GetParameters().sourceName));
    // A capture card's input: the test pattern in the signal format's size and rate.
    if (const auto *deckLink = dynamic_cast<const DeckLinkStreamSettings *>(&settings)) {
        int32_t width = 0, height = 0;
        GetDeckLinkDisplayModeSize(deckLink->GetParameters().displayMode, width, height);
        return width > 0 ? PatternMedia({{"width", width}, {"height", height}, {"frameRate", 30}}) : nullptr;
    }
    if (const auto *lodestar = dynamic_cast<const LodestarStreamSettings *>(&settings))
        return PatternMedia(GetSourcePatterns().LodestarSource(lodestar->GetParameters().sourceId));
    if (const auto *device = dynamic_cast<const DeviceStreamSettings *>(&settings)) {
        // A device stream's dialog names its microphone in the media block, the participant's camera
        // settings in their own field.
        const auto &parameters = device->GetParameters();
        auto microphone = MicrophoneSoundOf(parameters.media.audioInputDevice >= 0 ? parameters.media.audioInputDevice
                                                                                 : parameters.audioDeviceIndex);
        if (parameters.videoDevice < 0)
            // A microphone alone: the stream runs without pictures.
            return std::make_unique<PublishedMedia>([] { return std::shared_ptr<VideoFrameBuffer>(); }, 0,
                                                    std::move(microphone));
        const auto camera = StreamSourceUtils::GetVideoCaptureDeviceWithIndex(parameters.videoDevice);
        if (std::shared_ptr<PictureSource> machine =
                camera ? Stream::MachineCameraCapture::Open(camera->GetName(), Stream::CameraFormatOf(parameters))
                       : nullptr)
            return std::make_unique<PublishedMedia>(std::move(machine), std::move(microphone));
        return PatternMedia(GetSourcePatterns().DeviceStream(parameters), std::move(microphone));
    }
    return nullptr;
}

std::unique_ptr<PublishedMedia> PublishedMedia::ForWindow(uint32_t windowId, double frameRate, Gone gone,
                                                          std::shared_ptr<AudioSource> sound)
{
    return CaptureMedia(XScreenCapture::ForWindow(windowId), frameRate, std::move(gone), std::move(sound));
}

PublishedMedia::PublishedMedia(Producer producer, double frameRate, std::shared_ptr<AudioSource> sound,
                               std::shared_ptr<FilePlayback> timeline, FailureReason failureReason)
    : producer(std::move(producer)), failureReason(std::move(failureReason)),
      frameRate(frameRate > 0 ? frameRate : ScreenFrameRate), sound(std::move(sound)), timeline(std::move(timeline))
{
}

PublishedMedia::PublishedMedia(std::shared_ptr<PictureSource> source, std::shared_ptr<AudioSource> sound)
    : PublishedMedia([source] { return source->Next(); }, 0, std::move(sound), {},
                     [source] { return source->GetFailure(); })
{
    pictures = std::move(source);
}

PublishedMedia::~PublishedMedia()
{
    Stop();
}

void PublishedMedia::Start(Sink sink, AudioSink audioSink, Failed failed)
{
    Stop();
    {
        std::lock_guard lock(mutex);
        stopping = false;
    }
    // A source that cannot start gives no picture, and its failure reaches `failed` from the thread.
    if (pictures)
        pictures->Start();
    thread = std::thread([this, sink = std::move(sink), failed = std::move(failed)] { Run(sink, failed); });
    if (sound && audioSink)
        sound->Start(std::move(audioSink));
}

void PublishedMedia::Stop()
{
    if (sound)
        sound->Stop();
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // Wakes the thread where it waits for the source's next picture.
    if (pictures)
        pictures->Stop();
    if (thread.joinable())
        thread.join();
}

void PublishedMedia::Run(const Sink &sink, const Failed &failed)
{
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frameRate));
    const auto start = Clock::now();
    std::shared_ptr<VideoFrameBuffer> last;
    Clock::time_point lastSent;
    for (int64_t number = 1;; ++number) {
        auto frame = producer();
        if (!frame) {
            const std::string reason = failureReason ? failureReason() : std::string();
            if (!reason.empty() && failed)
                failed(reason);
            return;
        }
        // A picture held went out already, and its receivers may be reading it now: it goes again
        // as it is, its number unchanged, so that a preview that has it takes nothing new.
        const auto now = Clock::now();
        if (frame != last || now - lastSent >= HeldPictureInterval) {
            if (frame != last)
                frame->SetFrameNumber(number);
            sink(frame);
            last = frame;
            lastSent = now;
        }
        std::unique_lock lock(mutex);
        if (pictures) {
            // The source keeps its own pace.
            if (stopping)
                return;
            continue;
        }
        if (wake.wait_until(lock, start + number * interval, [this] { return stopping; }))
            return;
    }
}

} // namespace Corvanta
