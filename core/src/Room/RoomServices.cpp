/*
 * Holds small pieces of per-room state and passes connection statistics on to listeners. The
 * quality adapter stores the streams chosen as primary and large and gives out copies under a
 * mutex. The statistics client keeps the latest local values and reports both local and remote
 * ones through the same signal, while the Apple TV client, shared by the whole process, remembers
 * the connected room and its moderation service.
 */
#include "Corvanta/Backend/AppleTVServiceClient.h"
#include "Corvanta/Backend/ConnectivityStatsClient.h"
#include "Corvanta/Backend/ModerationService.h"
#include "Corvanta/RecordingManager.h"
#include "Corvanta/RoomMessage.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/VideoQualityAdapter.h"

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"

namespace Corvanta {

VideoQualityAdapter::VideoQualityAdapter(std::string localStreamId, VideoQualityAdaptation adaptation)
    : localStreamId(std::move(localStreamId)), adaptation(adaptation)
{
}

void VideoQualityAdapter::OnDataChannelMessage(const RoomMessage &)
{
    ++messagesSeen;
}

void VideoQualityAdapter::OnParticipantRemoved(const std::string &) {}

void VideoQualityAdapter::UpdateAdaptiveStreams(const std::string &primaryStreamId,
                                                const std::vector<std::string> &largeStreamIds)
{
    std::lock_guard lock(adaptiveMutex);
    // Both values change under one lock, so no reader sees a list that is being written.
    adaptivePrimary = primaryStreamId;
    adaptiveLarge = largeStreamIds;
}

std::string VideoQualityAdapter::GetAdaptivePrimaryStream() const
{
    std::lock_guard lock(adaptiveMutex);
    return adaptivePrimary;
}

std::vector<std::string> VideoQualityAdapter::GetAdaptiveLargeStreams() const
{
    std::lock_guard lock(adaptiveMutex);
    return adaptiveLarge;
}

} // namespace Corvanta

namespace Corvanta::Backend {

ConnectivityStatsClient::ConnectivityStatsClient(std::string roomId, std::string userId)
    : roomId(std::move(roomId)), userId(std::move(userId))
{
    // Qt must know the type before a queued signal connection can carry it to another thread.
    qRegisterMetaType<Corvanta::Backend::ConnectivityStats>();
}

void ConnectivityStatsClient::SetLocalStats(const ConnectivityStats &stats)
{
    latest = stats;
    // Local values are announced under the user's own camera stream id, built by StreamIdentifier
    // as type, user id and "camera" joined by colons. This emit happens inside the call.
    emit ParticipantStatsReceived(StreamIdentifier(StreamType::Participant, userId, "camera").ToString(true), stats);
}

ConnectivityStats ConnectivityStatsClient::GetLocalStats() const
{
    return latest;
}

// The service answers later, never inside the request.
void ConnectivityStatsClient::ReceiveParticipantsStats(const std::string &streamId)
{
    auto stats = GetRoomBackend().GetParticipantStats(streamId);
    if (!stats)
        return;
    // Queued to this object's thread with copies of the id and the values; Qt drops the call if
    // the object is destroyed first.
    QMetaObject::invokeMethod(this, [this, streamId, stats = *stats] { emit ParticipantStatsReceived(streamId, stats); },
                              Qt::QueuedConnection);
}

std::shared_ptr<AppleTVServiceClient> AppleTVServiceClient::Instance()
{
    static std::shared_ptr<AppleTVServiceClient> instance(new AppleTVServiceClient);
    return instance;
}

void AppleTVServiceClient::ConnectRoom(const std::string &id, std::shared_ptr<ModerationService> service)
{
    std::lock_guard lock(mutex);
    roomId = id;
    moderation = std::move(service);
}

void AppleTVServiceClient::DisconnectRoom()
{
    std::lock_guard lock(mutex);
    roomId.clear();
    // Gives up this client's share of the service along with the room id, under the same lock.
    moderation.reset();
}

std::string AppleTVServiceClient::GetConnectedRoomId() const
{
    std::lock_guard lock(mutex);
    return roomId;
}

} // namespace Corvanta::Backend
