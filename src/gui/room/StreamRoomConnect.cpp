#include "StreamRoom.h"

#include "SavedRoom.h"

#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/BackendAPIService.h>

namespace {

std::shared_ptr<Corvanta::Backend::BackendAPIService> StreamRoomConnectBackend()
{
    return Corvanta::Backend::BackendAPIService::Instance();
}

} // namespace

void StreamRoom::Init()
{
    if (IsInitialized())
        return;
    serviceMaker.MakeRoomObjectServices();
}

void StreamRoom::CompleteInit()
{
    accessApplier.DetermineMode(true);
    if (IsServiceRoom(details.GetRoomKind()))
        serviceMaker.MakeModeratedRoomServices();
    stay.Complete();
    emit InitCompleted();
}

void StreamRoom::RoomConnected()
{
    // The core announces this on its own threads; the services made here belong to the room's thread.
    RunOnThreadOf(this, [weak = weak_from_this()] {
        if (const auto room = weak.lock())
            room->serviceMaker.MakeConnectedRoomServices();
    });
}

void StreamRoom::CreateVideoQualityAdapter()
{
    serviceMaker.MakeVideoQualityAdapter(GetLocalStreamId());
}

void StreamRoom::Connect()
{
    if (!StreamRoomConnectBackend()->IsTemporaryConnectionInfo())
        SavedRoom::Remember(GetRoomId(), details.GetRoomHash(), details.GetRoomMode() == RoomMode::StreamOnly);
    const RoomKind kind = details.GetRoomKind();
    if (ConnectsToMediaServer(kind)) {
        SetRoomAudioDisabled(true);
        SetRoomVideoDisabled(true);
    }
    connector.Connect(weak_from_this(), kind, stay.IsInteractive());
}

void StreamRoom::ReportConnectionFailure(const std::string &)
{
    RoomConnectionFailed();
}
