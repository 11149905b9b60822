#pragma once

#include <memory>
#include <mutex>
#include <vector>

class DAMSidecarPlaybackManager;
class DrawingsManager;
class LodestarPlaybackManager;
class PinnedStreamsBroadcastHandler;
class SharedPlaybackManager;
class StreamsOrderingHandler;
namespace Corvanta {
class DAMIntegrationService;
class ForensicWatermark;
class RecordingManagerInterface;
class VideoFrameMetadataManager;
class VideoQualityAdapter;
}
namespace Corvanta::Backend {
class ChatService;
class ConnectivityStatsClient;
class ModerationService;
}

// The objects and services a room owns for one stay in a room, each made by the room at the stage at
// which its inputs exist. The core's threads read them while the leave may release them, so every
// access locks and hands out a copy; an empty pointer stands for one not made yet or let go.
class RoomServiceSet {
public:
    // In the order the leave releases them.
    struct Services {
        std::shared_ptr<Corvanta::VideoFrameMetadataManager> videoFrameMetadataManager;
        std::shared_ptr<Corvanta::VideoQualityAdapter> videoQualityAdapter;
        std::shared_ptr<StreamsOrderingHandler> streamsOrderingHandler;
        std::shared_ptr<PinnedStreamsBroadcastHandler> pinnedStreamsBroadcastHandler;
        std::shared_ptr<Corvanta::ForensicWatermark> forensicWatermark;
        std::shared_ptr<DrawingsManager> drawingsManager;
        std::shared_ptr<SharedPlaybackManager> sharedPlaybackManager;
        std::shared_ptr<DAMSidecarPlaybackManager> damSidecarPlaybackManager;
        std::shared_ptr<LodestarPlaybackManager> lodestarPlaybackManager;
        // Kept by the leave: lives with the room.
        std::shared_ptr<Corvanta::RecordingManagerInterface> recordingManager;
        std::shared_ptr<Corvanta::Backend::ConnectivityStatsClient> connectivityStatsClient;
        std::shared_ptr<Corvanta::Backend::ModerationService> moderationService;
        // Kept by the leave: lives with the room.
        std::shared_ptr<Corvanta::Backend::ChatService> chatService;
        std::shared_ptr<Corvanta::DAMIntegrationService> boxIntegrationService;
        std::shared_ptr<Corvanta::DAMIntegrationService> frameIOIntegrationService;
    };

    // Each service by its name; empty while the stage that makes it has not run.
    std::shared_ptr<DrawingsManager> GetDrawingsManager() const;
    std::shared_ptr<StreamsOrderingHandler> GetStreamsOrderingHandler() const;
    std::shared_ptr<PinnedStreamsBroadcastHandler> GetPinnedStreamsBroadcastHandler() const;
    std::shared_ptr<Corvanta::RecordingManagerInterface> GetRecordingManager() const;
    std::shared_ptr<Corvanta::VideoFrameMetadataManager> GetVideoFrameMetadataManager() const;
    std::shared_ptr<Corvanta::VideoQualityAdapter> GetVideoQualityAdapter() const;
    std::shared_ptr<Corvanta::ForensicWatermark> GetForensicWatermark() const;
    std::shared_ptr<SharedPlaybackManager> GetSharedPlaybackManager() const;
    std::shared_ptr<DAMSidecarPlaybackManager> GetDAMSidecarPlaybackManager() const;
    std::shared_ptr<LodestarPlaybackManager> GetLodestarPlaybackManager() const;
    std::shared_ptr<Corvanta::Backend::ConnectivityStatsClient> GetConnectivityStatsClient() const;
    std::shared_ptr<Corvanta::Backend::ModerationService> GetModerationService() const;
    std::shared_ptr<Corvanta::Backend::ChatService> GetChatService() const;
    std::shared_ptr<Corvanta::DAMIntegrationService> GetBoxIntegrationService() const;
    std::shared_ptr<Corvanta::DAMIntegrationService> GetFrameIOIntegrationService() const;
    // Replaces what the slot holds; the earlier one is let go after the lock.
    template<typename T, typename U>
    void Set(std::shared_ptr<T> Services::*slot, std::shared_ptr<U> value)
    {
        std::shared_ptr<T> earlier = std::move(value);
        std::lock_guard lock(mutex);
        (services.*slot).swap(earlier);
    }

    // What the leave lets go, for the caller to release after its locks. The two the room listens to
    // come apart, so that it can disconnect from them first; on destruction they go first, the
    // moderation service before the drawings, and the others after them in the order of Services.
    struct Released {
        std::vector<std::shared_ptr<void>> others;
        std::shared_ptr<DrawingsManager> drawings;
        std::shared_ptr<Corvanta::Backend::ModerationService> moderation;
    };
    Released TakeForLeave();

private:
    template<typename T>
    std::shared_ptr<T> Get(std::shared_ptr<T> Services::*slot) const
    {
        std::lock_guard lock(mutex);
        return services.*slot;
    }

    mutable std::mutex mutex;
    Services services;
};
