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
