/*
 * Hands out the room's services as copies taken under one mutex and empties most of the slots in a
 * single step when the room is left. A getter locks only while it copies, so a caller can go on
 * using its copy after TakeForLeave has run. The recording manager and the chat stay in their
 * slots, which makes RoomServiceMaker reuse them while it makes the others again.
 */
#include "RoomServiceSet.h"

RoomServiceSet::Released RoomServiceSet::TakeForLeave()
{
    // Declared before the lock so that it outlives it: if an insertion throws, the services
    // already taken are destroyed with the mutex free, and their destructors may call the getters.
    Released released;
    std::lock_guard lock(mutex);
    auto &others = released.others;
    // Moving a shared pointer leaves its slot empty, which getters report as not made. Slots that
    // were empty already add null entries, so the list ends with 11 entries whatever had been
    // made. As shared_ptr<void>, each keeps the deleter it was created with.
    others.push_back(std::move(services.videoFrameMetadataManager));
    others.push_back(std::move(services.videoQualityAdapter));
    others.push_back(std::move(services.streamsOrderingHandler));
    others.push_back(std::move(services.pinnedStreamsBroadcastHandler));
    others.push_back(std::move(services.forensicWatermark));
    released.drawings = std::move(services.drawingsManager);
    others.push_back(std::move(services.sharedPlaybackManager));
    others.push_back(std::move(services.damSidecarPlaybackManager));
    others.push_back(std::move(services.lodestarPlaybackManager));
    others.push_back(std::move(services.connectivityStatsClient));
    released.moderation = std::move(services.moderationService);
    others.push_back(std::move(services.boxIntegrationService));
    others.push_back(std::move(services.frameIOIntegrationService));
    return released;
}

std::shared_ptr<DrawingsManager> RoomServiceSet::GetDrawingsManager() const
{
    // Callers should fetch once and test that copy, since a second call may find the slot emptied.
    return Get(&Services::drawingsManager);
}

std::shared_ptr<StreamsOrderingHandler> RoomServiceSet::GetStreamsOrderingHandler() const
{
    return Get(&Services::streamsOrderingHandler);
}

std::shared_ptr<PinnedStreamsBroadcastHandler> RoomServiceSet::GetPinnedStreamsBroadcastHandler() const
{
    return Get(&Services::pinnedStreamsBroadcastHandler);
}

std::shared_ptr<Corvanta::RecordingManagerInterface> RoomServiceSet::GetRecordingManager() const
{
    return Get(&Services::recordingManager);
}

std::shared_ptr<Corvanta::VideoFrameMetadataManager> RoomServiceSet::GetVideoFrameMetadataManager() const
{
    return Get(&Services::videoFrameMetadataManager);
}

std::shared_ptr<Corvanta::VideoQualityAdapter> RoomServiceSet::GetVideoQualityAdapter() const
{
    // Can change within a stay, as MakeVideoQualityAdapter replaces it.
    return Get(&Services::videoQualityAdapter);
}

std::shared_ptr<Corvanta::ForensicWatermark> RoomServiceSet::GetForensicWatermark() const
{
    return Get(&Services::forensicWatermark);
}

std::shared_ptr<SharedPlaybackManager> RoomServiceSet::GetSharedPlaybackManager() const
{
    return Get(&Services::sharedPlaybackManager);
}

std::shared_ptr<DAMSidecarPlaybackManager> RoomServiceSet::GetDAMSidecarPlaybackManager() const
{
    return Get(&Services::damSidecarPlaybackManager);
}

std::shared_ptr<LodestarPlaybackManager> RoomServiceSet::GetLodestarPlaybackManager() const
{
    return Get(&Services::lodestarPlaybackManager);
}

std::shared_ptr<Corvanta::Backend::ConnectivityStatsClient> RoomServiceSet::GetConnectivityStatsClient() const
{
    return Get(&Services::connectivityStatsClient);
}

std::shared_ptr<Corvanta::Backend::ModerationService> RoomServiceSet::GetModerationService() const
{
    return Get(&Services::moderationService);
}

std::shared_ptr<Corvanta::Backend::ChatService> RoomServiceSet::GetChatService() const
{
    return Get(&Services::chatService);
}

std::shared_ptr<Corvanta::DAMIntegrationService> RoomServiceSet::GetBoxIntegrationService() const
{
    return Get(&Services::boxIntegrationService);
}

std::shared_ptr<Corvanta::DAMIntegrationService> RoomServiceSet::GetFrameIOIntegrationService() const
{
    return Get(&Services::frameIOIntegrationService);
}
