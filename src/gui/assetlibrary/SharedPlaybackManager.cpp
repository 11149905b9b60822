#include "SharedPlaybackManager.h"

#include "SettingsKeys.h"

#include <Corvanta/DataChannelMessage.h>

#include <nlohmann/json.hpp>

SharedPlaybackManager::SharedPlaybackManager() = default;

SharedPlaybackManager::~SharedPlaybackManager() = default;

void SharedPlaybackManager::AddPlaybackStream(const std::string &streamId, Corvanta::StreamType type,
                                              Corvanta::StreamDirection)
{
    if (type != Corvanta::StreamType::File && type != Corvanta::StreamType::URL)
        return;
    std::lock_guard lock(mutex);
    playbackStreams.insert(streamId);
}

bool SharedPlaybackManager::HasPlaybackStream(const std::string &streamId) const
{
    std::lock_guard lock(mutex);
    return playbackStreams.count(streamId) > 0;
}

void SharedPlaybackManager::HandleDataChannelMessage(const Corvanta::DataChannelMessage &message)
{
    const auto parsed = nlohmann::json::parse(message.text, nullptr, false);
    if (!parsed.is_object() || parsed.value("type", std::string()) != Corvanta::MessageTypes::SharedFilePlayback)
        return;
    emit PlaybackMessageReceived();
}
