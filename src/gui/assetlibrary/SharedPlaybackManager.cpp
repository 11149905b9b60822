#include "SharedPlaybackManager.h"

#include "LocalFilePlayback.h"
#include "SettingsKeys.h"

#include <Corvanta/DataChannelMessage.h>
#include <Corvanta/FilePlayback.h>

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

namespace {

PlaybackInfo InfoOf(const Corvanta::FilePlayback &playback)
{
    PlaybackInfo info;
    info.progressMs = playback.GetPositionMs();
    info.durationMs = playback.GetDurationMs();
    info.isPaused = playback.IsPaused();
    info.volume = playback.GetVolume();
    return info;
}

} // namespace

void SharedPlaybackManager::GetPreviewFrame(const std::string &streamId, int64_t timeMs,
                                            std::shared_ptr<Corvanta::VideoFrameBuffer> &frame, bool &loading)
{
    frame.reset();
    loading = false;
    if (const auto playback = LocalFilePlayback(streamId))
        frame = playback->GetPreviewFrameAt(timeMs);
}

void SharedPlaybackManager::Seek(const std::string &streamId, int64_t value, bool relative)
{
    if (const auto playback = LocalFilePlayback(streamId))
        playback->Seek(value, relative);
}

void SharedPlaybackManager::Play(const std::string &streamId)
{
    if (const auto playback = LocalFilePlayback(streamId))
        playback->Play();
}

void SharedPlaybackManager::Pause(const std::string &streamId)
{
    if (const auto playback = LocalFilePlayback(streamId))
        playback->Pause();
}

void SharedPlaybackManager::SetVolume(const std::string &streamId, double volumePosition)
{
    if (const auto playback = LocalFilePlayback(streamId))
        playback->SetVolume(volumePosition);
}

std::optional<PlaybackInfo> SharedPlaybackManager::GetPlaybackInfo(const std::string &streamId)
{
    if (const auto playback = LocalFilePlayback(streamId))
        return InfoOf(*playback);
    std::lock_guard lock(mutex);
    const auto it = records.find(streamId);
    return it == records.end() ? std::nullopt : std::optional(it->second);
}

void SharedPlaybackManager::UpdatePlaybackStatus()
{
    std::set<std::string> streams;
    {
        std::lock_guard lock(mutex);
        streams = playbackStreams;
    }
    for (const auto &id : streams)
        if (const auto playback = LocalFilePlayback(id)) {
            const auto info = InfoOf(*playback);
            std::lock_guard lock(mutex);
            records[id] = info;
        }
}

bool SharedPlaybackManager::RemovePlaybackStream(const std::string &streamId)
{
    std::lock_guard lock(mutex);
    playbackStreams.erase(streamId);
    return records.erase(streamId) > 0;
}
