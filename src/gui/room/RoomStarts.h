#pragma once

#include "RoomOptions.h"

#include "Corvanta/RoomConnectionParameters.h"

#include <QFuture>

#include <functional>
#include <memory>
#include <string>

class QObject;
class RoomAccessApplier;
class RoomConnector;
class RoomDetails;
class RoomStay;

// The four ways into a room and the later refresh of its information. A start points the room at its
// room (link hash or id, options, the user's account or the stream key's owner), asks the service what
// it needs and completes the room's set-up; a start for the room it is set up for already does nothing,
// and one that cannot go on is reported with the service's reason. The room's thread; the service's
// answers continue on it.
class RoomStarts {
public:
    // What a start needs of the room it points. The service's answers continue on the thread of
    // `context`, the room's object, and not once it is gone; `lifetime` is the room's, which an answer
    // holds while it is written into the room; `completeInit` completes the room's set-up and
    // `reportFailure` tells a start that cannot go on.
    struct Room {
        QObject *context = nullptr;
        std::function<std::weak_ptr<void>()> lifetime;
        std::function<void()> completeInit;
        std::function<void(const std::string &reason)> reportFailure;
    };

    RoomStarts(Room room, RoomStay &stay, RoomDetails &details, RoomConnector &connector,
               RoomAccessApplier &accessApplier);

    QFuture<void> StartInteractive(const std::string &roomHash, const RoomOptions &options);
    QFuture<void> StartNoninteractive(const Corvanta::ServerConnectionParameters &server,
                                      const Corvanta::StreamKeyConnectionParameters &streamKey,
                                      const std::string &roomId, const RoomOptions &options);
    QFuture<void> StartGenericJanusVideoRoom(const Corvanta::GenericJanusVideoRoomParameters &parameters);
    QFuture<void> StartStreamToPodium(const Corvanta::GenericJanusVideoRoomParameters &parameters);
    // The access answer again, written into the room without completing its set-up.
    void UpdateRoomInformation();

private:
    // The generic video-room and Podium starts, which differ only in their options.
    QFuture<void> StartVideoRoom(const Corvanta::GenericJanusVideoRoomParameters &parameters,
                                 const RoomOptions &options);
    bool ApplyAccount();
    // The access answer for the link hash, written into the room; with `completeInit` the room's set-up
    // is completed on it, and a failure goes to `reportFailure`.
    QFuture<void> FetchAccess(const std::string &roomHash, bool completeInit);
    // A start without an account: reported, and a failed future.
    QFuture<void> NoAccount();

    const Room room;
    RoomStay &stay;
    RoomDetails &details;
    RoomConnector &connector;
    RoomAccessApplier &accessApplier;
};
