#pragma once

#include "RoomOptions.h"

#include "Corvanta/RoomConnectionParameters.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

class QObject;
class RoomIdentity;
namespace Corvanta {
class VideoRoom;
class VideoRoomDelegate;
}

// Connects the room to its media server, the way its kind and start call for: a service room joined
// interactively asks the service for its signalling address and connects with the user's token, one
// joined by a stream key connects with the key, and a Podium or generic Janus video room connects with
// the parameters it was started with. Keeps those parameters from the start to the connection. A
// connection the engine refuses, or one that cannot be asked for, goes to `reportFailure`, with the
// service's reason where it gave one.
class RoomConnector {
public:
    // `context` is the room's object, on whose thread the service's answer continues; `identity` gives
    // the room's id, link hash, name and mode as they are at each step.
    // `engine` makes the connection.
    RoomConnector(std::shared_ptr<Corvanta::VideoRoom> engine, QObject *context, const RoomIdentity &identity,
                  std::function<void(const std::string &reason)> reportFailure);

    // A room joined by a stream key on the given server; the device id comes with the key's details.
    void UseStreamKey(const Corvanta::ServerConnectionParameters &server,
                      const Corvanta::StreamKeyConnectionParameters &streamKey);
    void SetStreamKeyDevice(const std::string &deviceId);
    // A Podium or generic Janus video room of the kind.
    void UseVideoRoom(const Corvanta::GenericJanusVideoRoomParameters &parameters, RoomKind roomKind);

    // `room` is the engine's delegate for the room; a kind that does not connect to a media server
    // connects nowhere.
    void Connect(const std::weak_ptr<Corvanta::VideoRoomDelegate> &room, RoomKind roomKind, bool interactive);

private:
    void ConnectInteractive(const std::weak_ptr<Corvanta::VideoRoomDelegate> &room);
    void ConnectByStreamKey(const std::weak_ptr<Corvanta::VideoRoomDelegate> &room);
    void ConnectVideoRoom(const std::weak_ptr<Corvanta::VideoRoomDelegate> &room, RoomKind roomKind);
    void Finish(int result, bool reportTelemetry);

    const std::shared_ptr<Corvanta::VideoRoom> engine;

    QObject *const context;
    const RoomIdentity &identity;
    const std::function<void(const std::string &reason)> reportFailure;
    // Written by the starts on the room's thread, read by the connection; kept apart from the room's own locks.
    mutable std::mutex mutex;
    Corvanta::ServerConnectionParameters server;
    Corvanta::StreamKeyConnectionParameters streamKey;
    Corvanta::GenericJanusVideoRoomParameters videoRoom;
};
