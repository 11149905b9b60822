#include "DAMSidecarPlaybackManager.h"

#include "LocalFilePlayback.h"

#include <Corvanta/Async.h>
#include <Corvanta/DAMStreamSettings.h>
#include <Corvanta/FilePlayback.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/VideoRoom.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

constexpr auto DAMSidecarPlaybackManagerCategory = "DAMPlayback";

std::shared_ptr<Corvanta::OutgoingStreamManager> OutgoingStreams()
{
    return Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager();
}

} // namespace

DAMSidecarPlaybackManager::DAMSidecarPlaybackManager(std::string localUserId, bool streamOnly,
                                                     std::shared_ptr<Corvanta::Backend::DAMServiceClient> client)
    : localUserId(std::move(localUserId)), streamOnly(streamOnly), client(std::move(client))
{
    if (this->client)
        connect(this->client.get(), &Corvanta::Backend::DAMServiceClient::PlaybackStatusUpdated, this,
                &DAMSidecarPlaybackManager::ProcessDAMStatusMessage, Qt::DirectConnection);
}

DAMSidecarPlaybackManager::~DAMSidecarPlaybackManager() = default;

std::shared_ptr<DAMPlaybackInfo> DAMSidecarPlaybackManager::GetDAMPlaybackInfo(const std::string &streamId) const
{
    std::lock_guard lock(mutex);
    const auto it = streams.find(streamId);
    return it == streams.end() ? nullptr : it->second;
}

void DAMSidecarPlaybackManager::UpdateDAMPlaybackInfo(const std::string &streamId, const DAMPlaybackInfo &info)
{
    std::lock_guard lock(mutex);
    streams[streamId] = std::make_shared<DAMPlaybackInfo>(info);
}

std::string DAMSidecarPlaybackManager::FindStreamKey(const std::string &serverId) const
{
    std::lock_guard lock(mutex);
    for (const auto &[key, info] : streams)
        if (info->serverId == serverId)
            return key;
    return {};
}

QFuture<void> DAMSidecarPlaybackManager::StartDAMSidecarStream(const std::string &fileId, int32_t privileges)
{
    LOG(Corvanta::Logger::Debug, DAMSidecarPlaybackManagerCategory, "Attempting to start stream: %s", fileId.c_str());
    if (!client)
        return Corvanta::Async::MakeReadyFuture();
    return client->StartStream(fileId, static_cast<Corvanta::PlaybackControlPrivileges>(privileges))
        .then([](const std::string &id) { LOG(Corvanta::Logger::Debug, DAMSidecarPlaybackManagerCategory, "Waiting to add stream ID: %s", id.c_str()); });
}

QFuture<void> DAMSidecarPlaybackManager::StopDAMSidecarStream(const std::string &streamId)
{
    std::shared_ptr<DAMPlaybackInfo> info;
    {
        std::lock_guard lock(mutex);
        const auto it = streams.find(streamId);
        if (it == streams.end())
            return Corvanta::Async::MakeReadyFuture();
        info = it->second;
        streams.erase(it);
    }
    LOG(Corvanta::Logger::Debug, DAMSidecarPlaybackManagerCategory, "Removing DAM stream: server ID = %s", info->serverId.c_str());
    if (const auto outgoing = OutgoingStreams(); outgoing && outgoing->GetStream(streamId))
        outgoing->EndCapture(streamId, true);
    if (!client || info->serverId.empty())
        return Corvanta::Async::MakeReadyFuture();
    return client->RemoveStream(info->serverId);
}

QFuture<void> DAMSidecarPlaybackManager::StopAllDAMSidecarStreams()
{
    std::vector<std::string> ids;
    {
        std::lock_guard lock(mutex);
        for (const auto &[id, info] : streams)
            ids.push_back(id);
    }
    for (const auto &id : ids)
        StopDAMSidecarStream(id);
    return Corvanta::Async::MakeReadyFuture();
}

void DAMSidecarPlaybackManager::ProcessDAMStatusMessage(const std::list<Corvanta::Backend::DAMServiceClient::Stream> &entries)
{
    std::set<std::string> listed;
    for (const auto &entry : entries) {
        if (streamOnly && entry.userId != localUserId)
            continue;
        listed.insert(entry.id);
        if (const auto key = StartDAMCapture(entry); !key.empty())
            ApplyStreamStatus(key, entry);
    }
    std::vector<std::string> ended;
    {
        std::lock_guard lock(mutex);
        for (const auto &[key, info] : streams)
            if (!info->serverId.empty() && listed.count(info->serverId) == 0)
                ended.push_back(key);
    }
    for (const auto &key : ended)
        EndSidecarCapture(key);
}

std::string DAMSidecarPlaybackManager::StartDAMCapture(const Corvanta::Backend::DAMServiceClient::Stream &entry)
{
    std::lock_guard lock(mutex);
    if (auto key = FindStreamKey(entry.id); !key.empty())
        return key;
    const auto outgoing = OutgoingStreams();
    const Corvanta::DAMStreamSettings settings(entry.integrationType, entry.id, entry.url);
    const std::string key = settings.GenerateStreamID(entry.userId).ToString(true);
    if (!outgoing || !outgoing->StartCapture(key, settings, false)) {
        LOG(Corvanta::Logger::Error, DAMSidecarPlaybackManagerCategory, "Failed to start capture of DAM stream: %s", entry.id.c_str());
        if (outgoing)
            outgoing->EndCapture(key, true);
        return {};
    }
    DAMPlaybackInfo info;
    info.ownerUserId = entry.userId;
    info.serverId = entry.id;
    streams[key] = std::make_shared<DAMPlaybackInfo>(info);
    return key;
}

void DAMSidecarPlaybackManager::ApplyStreamStatus(const std::string &streamId,
                                                  const Corvanta::Backend::DAMServiceClient::Stream &entry)
{
    constexpr int64_t EndOfFileWindowMs = 50;
    constexpr double VolumeTolerance = 0.001;
    const auto info = GetDAMPlaybackInfo(streamId);
    const auto playback = LocalFilePlayback(streamId);
    if (!info || !playback)
        return;
    const int64_t position = playback->GetPositionMs();
    const int64_t duration = playback->GetDurationMs();
    {
        std::lock_guard lock(mutex);
        info->isBuffering = entry.isBuffering;
    }
    if (playback->IsPaused() != entry.isPaused) {
        if (entry.isPaused)
            playback->Pause();
        else if (!entry.isBuffering)
            playback->Play();
    }
    // The sidecar stops at the end: everybody starts the file again together.
    if (std::abs(position - duration) <= EndOfFileWindowMs) {
        Seek(streamId, 0, false);
        Play(streamId);
    }
    int64_t threshold = 0;
    {
        std::lock_guard lock(mutex);
        threshold = info->resyncThresholdMs;
    }
    const bool drifted = entry.isPaused ? position != entry.progress : std::abs(position - entry.progress) > threshold;
    if (drifted) {
        const auto started = std::chrono::steady_clock::now();
        playback->Seek(entry.progress, false);
        const auto elapsedMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        std::lock_guard lock(mutex);
        if (elapsedMs > info->resyncThresholdMs)
            info->resyncThresholdMs = static_cast<int64_t>(static_cast<double>(elapsedMs) * 1.5);
    }
    if (std::abs(playback->GetVolume() - entry.volume) > VolumeTolerance)
        playback->SetVolume(entry.volume);
    if (client)
        client->SetStreamStatus(entry.id, false);
}

void DAMSidecarPlaybackManager::EndSidecarCapture(const std::string &streamId)
{
    if (const auto outgoing = OutgoingStreams())
        outgoing->EndCapture(streamId, true);
    std::lock_guard lock(mutex);
    streams.erase(streamId);
}

void DAMSidecarPlaybackManager::GetPreviewFrame(const std::string &, int64_t,
                                                std::shared_ptr<Corvanta::VideoFrameBuffer> &frame, bool &loading)
{
    frame.reset();
    loading = false;
}

void DAMSidecarPlaybackManager::Seek(const std::string &streamId, int64_t value, bool relative)
{
    const auto info = GetDAMPlaybackInfo(streamId);
    if (!info || !client)
        return;
    int64_t offset = value;
    if (relative) {
        const auto playback = LocalFilePlayback(streamId);
        if (!playback)
            return;
        // A frame step of the play bar moves by at least one frame.
        const auto frameMs = static_cast<int64_t>(1000.0 / playback->GetFrameRate());
        if (std::abs(offset) < frameMs)
            offset = offset < 0 ? -frameMs : frameMs;
    }
    if (client->SeekStream(info->serverId, offset, relative) == 0)
        LOG(Corvanta::Logger::Debug, DAMSidecarPlaybackManagerCategory, "Seek action failed");
}

void DAMSidecarPlaybackManager::Play(const std::string &streamId)
{
    if (const auto info = GetDAMPlaybackInfo(streamId); info && client)
        client->PlayStream(info->serverId);
}

void DAMSidecarPlaybackManager::Pause(const std::string &streamId)
{
    if (const auto info = GetDAMPlaybackInfo(streamId); info && client)
        client->PauseStream(info->serverId);
}

void DAMSidecarPlaybackManager::SetVolume(const std::string &streamId, double volumePosition)
{
    if (const auto info = GetDAMPlaybackInfo(streamId); info && client) {
        if (client->SetStreamVolume(info->serverId, volumePosition) == 0)
            LOG(Corvanta::Logger::Warning, DAMSidecarPlaybackManagerCategory, "Playback instruction failed");
    } else if (const auto playback = LocalFilePlayback(streamId)) {
        playback->SetVolume(volumePosition);
    }
}

std::optional<PlaybackInfo> DAMSidecarPlaybackManager::GetPlaybackInfo(const std::string &streamId)
{
    const auto playback = LocalFilePlayback(streamId);
    if (!playback)
        return std::nullopt;
    PlaybackInfo info;
    info.progressMs = playback->GetPositionMs();
    info.durationMs = playback->GetDurationMs();
    info.isPaused = playback->IsPaused();
    info.volume = playback->GetVolume();
    info.privileges = 1;
    if (const auto record = GetDAMPlaybackInfo(streamId)) {
        std::lock_guard lock(mutex);
        info.isBuffering = record->isBuffering;
    }
    return info;
}
