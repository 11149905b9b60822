#include "RoomServiceSet.h"

RoomServiceSet::Released RoomServiceSet::TakeForLeave()
{
    Released released;
    std::lock_guard lock(mutex);
    auto &others = released.others;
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
