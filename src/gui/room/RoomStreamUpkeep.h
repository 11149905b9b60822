#pragma once

#include "RoomStreamHooks.h"

#include <QObject>

namespace Corvanta {
class VideoRoom;
}

class RoomIdentity;
class RoomServiceSet;
class RoomStreamRegistry;

// The room's own part when its streams come, go or change: the per-room services that follow the
// streams (ordering, shared and Lodestar playback, drawings, the video-quality adapter), the engine's
// stream state and the popped-out list; it announces the changes of the participant and content lists,
// for the room to pass on.
class RoomStreamUpkeep final : public QObject, public RoomStreamHooks {
    Q_OBJECT
public:
    // `identity` gives the local stream id.
    // `engine` keeps the incoming streams' state, which the upkeep clears and broadcasts.
    RoomStreamUpkeep(std::shared_ptr<Corvanta::VideoRoom> engine, const RoomServiceSet &services,
                     RoomStreamRegistry &streams, const RoomIdentity &identity);

    void OnStreamAdded(const std::shared_ptr<StreamItem> &stream) override;
    void OnStreamRemoving(const std::string &id, int value) override;
    void OnStreamRemoved(const std::string &id) override;
    void OnStreamVideoCaptureEnabledChanged(const std::string &id) override;
    void OnStreamAudioCaptureEnabledChanged(const std::string &id) override;
    void OnStreamPoppedOutChanged(const std::string &id) override;
    void OnStreamPublisherChanged(const std::string &) override {}

signals:
    void ParticipantListChanged();
    void ContentStreamListChanged();

private:
    // The others hear of the local participant's camera and microphone switches.
    void BroadcastIfLocal(const std::string &id) const;

    const std::shared_ptr<Corvanta::VideoRoom> engine;
    const RoomServiceSet &services;
    RoomStreamRegistry &streams;
    const RoomIdentity &identity;
};
