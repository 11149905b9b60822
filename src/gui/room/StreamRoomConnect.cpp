#include "StreamRoom.h"

#include "SavedRoom.h"
#include "StreamRoomParts.h"

#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/BackendAPIService.h>

namespace {

std::shared_ptr<Corvanta::Backend::BackendAPIService> StreamRoomConnectBackend()
{
    return Corvanta::Backend::BackendAPIService::Instance();
}

// The room as its services hold it; nothing while no shared pointer holds the room.
RoomServiceMaker::Holds HoldsOf(StreamRoom &room)
{
    const auto self = room.weak_from_this().lock();
    if (!self)
        return {};
    return {self, self, std::shared_ptr<const RoomDetails>(self, &room.GetDetails()), self};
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
    parts->accessApplier.DetermineMode(true);
    if (IsServiceRoom(parts->details.GetRoomKind()))
        parts->serviceMaker.MakeModeratedRoomServices(HoldsOf(*this));
    parts->stay.Complete();
    emit InitCompleted();
}

void StreamRoom::RoomConnected()
{
    // The core announces this on its own threads; the services made here belong to the room's thread.
    RunOnThreadOf(this, [weak = weak_from_this()] {
        if (const auto room = weak.lock())
            room->parts->serviceMaker.MakeConnectedRoomServices();
    });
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
        SetRoomAudioDisabled(true);
        SetRoomVideoDisabled(true);
    }
    parts->connector.Connect(weak_from_this(), kind, parts->stay.IsInteractive());
}

void StreamRoom::ReportConnectionFailure(const std::string &)
{
    RoomConnectionFailed();
}
