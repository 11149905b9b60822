#pragma once

#include "RoomMode.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class RoomDetails;
class StreamsOrderingHandler;
namespace Corvanta {
class VideoRoom;
class RecordingManagerInterface;
struct RoomMessage;
}

// Carries the pins of an interactive client to the client that records the room: while the room is
// recorded, a client in Conference mode sends its pinned streams whenever they change, and a client in
// Recording mode makes its own pins follow what its user sends. Of the room it follows the mode, through
// the room's details, which it holds weakly: made after the room is gone it stays inert.
class PinnedStreamsBroadcastHandler : public QObject {
    Q_OBJECT
public:
    // The pins go out on `engine`'s data channel, as its user.
    PinnedStreamsBroadcastHandler(std::shared_ptr<Corvanta::VideoRoom> engine, std::weak_ptr<const RoomDetails> room,
                                  std::shared_ptr<StreamsOrderingHandler> streamsOrderingHandler,
                                  std::shared_ptr<Corvanta::RecordingManagerInterface> recordingManager);
    ~PinnedStreamsBroadcastHandler() override;

    // Gets the room's "pinned-streams-broadcast" messages as the room read them, on the thread that
    // delivers them; a recording room applies them, any other mode and any other type are dropped.
    void OnDataChannelMessage(const Corvanta::RoomMessage &message);

private:
    void SetRoomMode(RoomMode mode);
    void StartBroadcasting();
    void StopBroadcasting();
    void OnStreamsChanged();
    void SendPinnedStreams(const std::vector<std::string> &ids);
    void ApplyPinnedStreams(const std::vector<std::string> &ids);

    const std::shared_ptr<Corvanta::VideoRoom> engine;

    const std::weak_ptr<const RoomDetails> room;
    std::atomic<RoomMode> roomMode = RoomMode::Conference;
    const std::shared_ptr<StreamsOrderingHandler> streamsOrderingHandler;
    const std::shared_ptr<Corvanta::RecordingManagerInterface> recordingManager;
    std::unordered_set<std::string> lastBroadcastPinnedStreams;
    std::unordered_set<std::string> appliedPinnedStreams;
    QMetaObject::Connection streamsChangedConnection;
    QMetaObject::Connection recordingStatusConnection;
};
