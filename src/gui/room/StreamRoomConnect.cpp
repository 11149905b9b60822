/*
 * Sets the room up in stages and connects it. Init makes the first services, CompleteInit settles
 * the mode, adds the services of a service room and completes the stay, and Connect remembers the
 * room and starts the connector. The services get their hold on the room from HoldsOf.
 */
#include "StreamRoom.h"

#include "SavedRoom.h"
#include "StreamRoomParts.h"

#include <Corvanta/Backend/BackendAPIService.h>

namespace {

std::shared_ptr<Corvanta::Backend::BackendAPIService> StreamRoomConnectBackend()
{
    return Corvanta::Backend::BackendAPIService::Instance();
}

// The room as its services hold it; nothing while no shared pointer holds the room.
RoomServiceMaker::Holds HoldsOf(StreamRoom &room)
{
    // Empty if called from the room's constructor, when no shared pointer owns the room yet.
    const auto self = room.weak_from_this().lock();
    if (!self)
        return {};
    // The details are a part of the room, so the pointer to them shares the room's own count.
    return {self, self, std::shared_ptr<const RoomDetails>(self, &room.GetDetails()), room.GetCoreDelegate()};
}

} // namespace

void StreamRoom::Init()
{
    if (IsInitialized())
        return;
    parts->serviceMaker.MakeRoomObjectServices(HoldsOf(*this));
}

void StreamRoom::CompleteInit()
{
    // The mode is settled first and the signal sent last, so a directly connected slot finds the
    // whole stage done.
    parts->accessApplier.DetermineMode(true);
    if (IsServiceRoom(parts->details.GetRoomKind()))
        parts->serviceMaker.MakeModeratedRoomServices(HoldsOf(*this));
    parts->stay.Complete();
    emit InitCompleted();
}

void StreamRoom::CreateVideoQualityAdapter()
{
    parts->serviceMaker.MakeVideoQualityAdapter(GetLocalStreamId());
}

void StreamRoom::Connect()
{
    const RoomDetails &details = parts->details;
    if (!StreamRoomConnectBackend()->IsTemporaryConnectionInfo())
        SavedRoom::Remember(GetRoomId(), details.GetRoomHash(), details.GetRoomMode() == RoomMode::StreamOnly);
    const RoomKind kind = details.GetRoomKind();
    if (ConnectsToMediaServer(kind)) {
        // Both switches are set before the connector starts.
        SetRoomAudioDisabled(true);
        SetRoomVideoDisabled(true);
    }
    parts->connector.Connect(GetCoreDelegate(), kind, parts->stay.IsInteractive());
}
