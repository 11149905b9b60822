#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/VideoRoom.h"

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"

namespace Corvanta {

IncomingStreamManager::IncomingStreamManager() = default;
IncomingStreamManager::~IncomingStreamManager() = default;

IncomingStreamManager::State IncomingStreamManager::Get(const std::string &streamId) const
{
    std::lock_guard lock(mutex);
    const auto it = states.find(streamId);
    return it == states.end() ? State() : it->second;
}

bool IncomingStreamManager::IsVideoCaptureEnabled(const std::string &streamId) const { return Get(streamId).videoCapture; }
bool IncomingStreamManager::IsAudioCaptureEnabled(const std::string &streamId) const { return Get(streamId).audioCapture; }
bool IncomingStreamManager::IsAudioPlaybackEnabled(const std::string &streamId) const { return Get(streamId).audioPlayback; }
bool IncomingStreamManager::IsVideoRenderEnabled(const std::string &streamId) const { return Get(streamId).videoRender; }
double IncomingStreamManager::GetRemoteVolume(const std::string &streamId) const { return Get(streamId).volume; }
bool IncomingStreamManager::IsAudioLossless(const std::string &streamId) const { return Get(streamId).audioLossless; }

void IncomingStreamManager::SetAudioPlaybackEnabled(const std::string &streamId, bool enabled)
{
    {
        std::lock_guard lock(mutex);
        bool &value = states[streamId].audioPlayback;
        if (value == enabled)
            return;
        value = enabled;
    }
    emit IsAudioPlaybackEnabledChanged(streamId);
}

void IncomingStreamManager::SetVideoRenderEnabled(const std::string &streamId, bool enabled)
{
    {
        std::lock_guard lock(mutex);
        bool &value = states[streamId].videoRender;
        if (value == enabled)
            return;
        value = enabled;
    }
    // Pictures nobody renders are not decoded either.
    Backend::GetRoomBackend().SetVideoDecoding(streamId, enabled);
    emit IsVideoRenderEnabledChanged(streamId);
}

void IncomingStreamManager::SetVideoShownSize(const std::string &streamId, int width, int height)
{
    Backend::GetRoomBackend().SetVideoShownSize(streamId, width, height);
}

void IncomingStreamManager::SetRemoteVolume(const std::string &streamId, double volume)
{
    {
        std::lock_guard lock(mutex);
        double &value = states[streamId].volume;
        if (value == volume)
            return;
        value = volume;
    }
    emit RemoteVolumeChanged(streamId);
}

void IncomingStreamManager::SetPublisherState(const std::string &streamId, bool videoCapture, bool audioCapture,
                                              bool audioLossless)
{
    bool videoChanged = false;
    bool audioChanged = false;
    {
        std::lock_guard lock(mutex);
        State &state = states[streamId];
        videoChanged = state.videoCapture != videoCapture;
        audioChanged = state.audioCapture != audioCapture;
        state.videoCapture = videoCapture;
        state.audioCapture = audioCapture;
        state.audioLossless = audioLossless;
    }
    // A stream's views read what its publisher captures along with what this client plays of it.
    if (audioChanged)
        emit IsAudioPlaybackEnabledChanged(streamId);
    if (videoChanged)
        emit IsVideoRenderEnabledChanged(streamId);
}

void IncomingStreamManager::SetSubscriptionOptions(const SubscriptionOptions &options)
{
    std::lock_guard lock(mutex);
    subscribeParticipants = options.participants;
    subscribeContent = options.content;
    subscribeAudio = options.audio;
}

SubscriptionOptions IncomingStreamManager::GetSubscriptionOptions() const
{
    std::lock_guard lock(mutex);
    return {subscribeParticipants, subscribeContent, subscribeAudio};
}

void IncomingStreamManager::Shutdown()
{
    std::lock_guard lock(mutex);
    states.clear();
}

} // namespace Corvanta
