#include "LodestarPlaybackManager.h"

#include "LocalFilePlayback.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/CaptureVolume.h>
#include <Corvanta/LodestarFrameMetadata.h>
#include <Corvanta/StreamCapture.h>

LodestarPlaybackManager::LodestarPlaybackManager(std::shared_ptr<Corvanta::VideoRoom> engine)
    : engine(std::move(engine))
{
}

LodestarPlaybackManager::~LodestarPlaybackManager()
{
    // Stopping waits for a delivery in progress, so no callback reaches the manager after this.
    for (const auto &key : observedKeys)
        Corvanta::StopLodestarFrameMetadataObserver(key);
}

void LodestarPlaybackManager::StartMetadataObserver(const std::string &streamKey)
{
    streamId = streamKey;
    observedKeys.insert(streamKey);
    Corvanta::StartLodestarFrameMetadataObserver(streamKey, [this, streamKey](Corvanta::LodestarFrameMetadata metadata) {
        RunOnThreadOf(
            this, [this, streamKey, position = metadata.positionSeconds] { ApplyMetadata(streamKey, position); },
            HandOffTiming::Later);
    });
}

void LodestarPlaybackManager::ApplyMetadata(const std::string &streamKey, float positionSeconds)
{
    // An earlier stream's observer keeps running; its positions are not the followed stream's.
    if (streamKey != streamId)
        return;
    const float millis = positionSeconds * 1000.0f;
    playbackInfo.progress = static_cast<int64_t>(millis);
}

void LodestarPlaybackManager::StopMetadataObserver(const std::string &streamKey)
{
    if (streamKey != streamId)
        return;
    playbackInfo = PlaybackInfo();
    Corvanta::StopLodestarFrameMetadataObserver(streamKey);
    observedKeys.erase(streamKey);
    streamId.clear();
}

void LodestarPlaybackManager::GetPreviewFrame(const std::string &, int64_t,
                                              std::shared_ptr<Corvanta::VideoFrameBuffer> &frame, bool &isLoading)
{
    frame.reset();
    isLoading = false;
}

void LodestarPlaybackManager::SetVolume(const std::string &streamKey, double volume)
{
    if (streamKey != streamId)
        return;
    if (const auto capture = LocalStreamCapture(engine, streamKey))
        Corvanta::SetCaptureVolume(*capture, static_cast<float>(volume));
    playbackInfo.volume = volume;
}

std::optional<PlaybackInfo> LodestarPlaybackManager::GetPlaybackInfo(const std::string &streamKey)
{
    if (streamKey.empty() || streamKey != streamId)
        return std::nullopt;
    if (const auto capture = LocalStreamCapture(engine, streamKey))
        playbackInfo.volume = static_cast<double>(Corvanta::GetCaptureVolume(*capture));
    return playbackInfo;
}
