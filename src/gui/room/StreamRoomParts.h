#pragma once

#include "RoomAccessApplier.h"
#include "RoomConnector.h"
#include "RoomCoreDelegate.h"
#include "RoomDetails.h"
#include "RoomDrawings.h"
#include "RoomIdentity.h"
#include "RoomMediaFeeds.h"
#include "RoomMessageFanOut.h"
#include "RoomModeration.h"
#include "RoomServiceMaker.h"
#include "RoomServiceSet.h"
#include "RoomStarts.h"
#include "RoomStay.h"
#include "RoomStreamQueries.h"
#include "RoomStreamRegistry.h"
#include "RoomStreamUpkeep.h"

#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>

class QObject;
namespace Corvanta {
class VideoRoom;
}

// A room object's parts, in the order they are made: each is handed the parts before it that it needs,
// and of the room only what it reports to. The room's own sources alone include this.
struct StreamRoomParts {
    // `room` is the room's object, on whose thread the service's answers continue; `fanOut` hands on
    // the received messages; `starts` is the room as its starts reach it; `delegateRoom` is the room as
    // the core's delegate reaches it.
    StreamRoomParts(std::shared_ptr<Corvanta::VideoRoom> engine, QObject *room, RoomMessageFanOut fanOut,
                    RoomStarts::Room starts, RoomCoreDelegate::Room delegateRoom);

    // Whether the room is set up, how it was joined and whether it was left; its lock comes before
    // the locks of the parts below.
    // The core's room engine the parts act on, as the room was made with it.
    const std::shared_ptr<Corvanta::VideoRoom> engine;
    RoomStay stay;
    // A data-channel delivery holds it shared for its whole fan-out, so that the leave waits for one in
    // progress and no listener hears from the room once the leave has returned.
    std::shared_mutex deliveryMutex;
    const RoomMessageFanOut messageFanOut;

    RoomIdentity identity;
    RoomDetails details;
    // The parameters a start keeps for the connection, and the connecting itself.
    RoomConnector connector;
    // Writes the access answers of the starts and of the information updates into the room.
    RoomAccessApplier accessApplier;
    RoomStarts starts;
    RoomStreamRegistry streams;
    RoomMediaFeeds feeds;
    const RoomStreamQueries streamQueries;

    // Declared last but for the parts that only look into it: released first when the room goes.
    RoomServiceSet services;
    // Makes the services at the stages of the stay.
    RoomServiceMaker serviceMaker;
    RoomStreamUpkeep streamUpkeep;
    const RoomModeration moderation;
    RoomDrawings drawings;
    // What the core calls back; the connector and the starts tell it of the failures they meet.
    RoomCoreDelegate coreDelegate;
};
