#pragma once

#include "RoomStreamHooks.h"

class RoomServiceSet;
class RoomStreamRegistry;
class StreamRoom;

// The room's own part when its streams come, go or change: the per-room services that follow the
// streams (ordering, shared and Lodestar playback, drawings, the video-quality adapter), the engine's
// stream state, the popped-out list and the room's participant and content list signals.
class RoomStreamUpkeep final : public RoomStreamHooks {
public:
    // `room` finds the streams and the local stream id and announces the list changes.
    RoomStreamUpkeep(StreamRoom &room, const RoomServiceSet &services, RoomStreamRegistry &streams);

    void OnStreamAdded(const std::shared_ptr<StreamItem> &stream) override;
    void OnStreamRemoving(const std::string &id, int value) override;
    void OnStreamRemoved(const std::string &id) override;
    void OnStreamVideoCaptureEnabledChanged(const std::string &id) override;
    void OnStreamAudioCaptureEnabledChanged(const std::string &id) override;
    void OnStreamPoppedOutChanged(const std::string &id) override;
    void OnStreamPublisherChanged(const std::string &) override {}

private:
    // The others hear of the local participant's camera and microphone switches.
    void BroadcastIfLocal(const std::string &id) const;

    StreamRoom &room;
    const RoomServiceSet &services;
    RoomStreamRegistry &streams;
};
