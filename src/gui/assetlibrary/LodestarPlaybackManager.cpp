#include "LodestarPlaybackManager.h"

LodestarPlaybackManager::LodestarPlaybackManager() = default;

LodestarPlaybackManager::~LodestarPlaybackManager() = default;

void LodestarPlaybackManager::StartMetadataObserver(const std::string &streamId)
{
    std::lock_guard lock(mutex);
    observedStreamId = streamId;
}

void LodestarPlaybackManager::StopMetadataObserver(const std::string &streamId)
{
    std::lock_guard lock(mutex);
    if (streamId == observedStreamId)
        observedStreamId.clear();
}

std::string LodestarPlaybackManager::GetObservedStreamId() const
{
    std::lock_guard lock(mutex);
    return observedStreamId;
}

double LodestarPlaybackManager::GetVolume() const
{
    std::lock_guard lock(mutex);
    return volume;
}

void LodestarPlaybackManager::GetPreviewFrame(const std::string &, int64_t,
                                              std::shared_ptr<Corvanta::VideoFrameBuffer> &frame, bool &loading)
{
    frame.reset();
    loading = false;
}

void LodestarPlaybackManager::SetVolume(const std::string &streamId, double volumePosition)
{
    std::lock_guard lock(mutex);
    if (streamId == observedStreamId)
        volume = volumePosition;
}

std::optional<PlaybackInfo> LodestarPlaybackManager::GetPlaybackInfo(const std::string &streamId)
{
    std::lock_guard lock(mutex);
    if (streamId.empty() || streamId != observedStreamId)
        return std::nullopt;
    PlaybackInfo info;
    info.isPaused = !playing;
    info.volume = volume;
    return info;
}
