#pragma once

#include "RoomCoreEvents.h"
#include "RoomViewHost.h"

#include <functional>
#include <memory>
#include <string>

class LocalMediaSwitches;
class RoomDetails;
class RoomStreamLookup;
class SourcePreviewRegistry;
namespace Corvanta {
class VideoRoom;
}

// What the live room shows and does when the core tells the room something: where the frames of the
// open dialogs' previews go, the live room's view once connected, the notices of a failed connection,
// of the host's moderation and of troubled streams (with the engine asked to restore them), the user
// asked about remote control; and it keeps the local participant's own stream for the whole stay. What
// it shows goes through the room's view host, which shows nothing while no window hosts the room. The room's thread but
// where the interface says otherwise.
class LiveRoomCoreEvents final : public RoomCoreEvents {
public:
    // `engine` restores the troubled streams; `lifetime` is the room's, which the frame callbacks hold
    // weakly.
    LiveRoomCoreEvents(std::shared_ptr<Corvanta::VideoRoom> engine, const std::unique_ptr<RoomViewHost> &viewHost,
                       SourcePreviewRegistry &previews, const LocalMediaSwitches &localMedia,
                       const RoomStreamLookup &streams, const RoomDetails &details,
                       std::function<std::weak_ptr<void>()> lifetime);

    Corvanta::VideoFrameCallback RouteVideoFrames(const std::string &id) override;
    // The room shows no stream's levels from here: the core is asked for none.
    Corvanta::AudioLevelsCallback AudioLevelsOf(const std::string &) override { return {}; }
    void OnRoomConnected() override;
    void OnConnectionFailed(const std::string &reason) override;
    bool KeepsStream(const std::string &id) const override;
    void OnStreamRemovalFailed() override;
    void OnStreamConnectionIssues(const std::string &id, bool hasIssues) override;
    void OnKicked() override;
    void OnMutedByAdmin() override;
    void OnModerationRefused(const std::string &reason) override;
    void OnControlPermissionRequested(const std::string &userId) override;

private:
    void ShowToast(RoomToastKind kind, const std::string &heading, const std::string &message) const;

    const std::shared_ptr<Corvanta::VideoRoom> engine;
    const std::unique_ptr<RoomViewHost> &viewHost;
    SourcePreviewRegistry &previews;
    const LocalMediaSwitches &localMedia;
    const RoomStreamLookup &streams;
    const RoomDetails &details;
    const std::function<std::weak_ptr<void>()> lifetime;
};
