#include "StreamRoom.h"

#include "PinnedStreamsBroadcastHandler.h"
#include "RoomAccess.h"
#include "StreamItem.h"
#include "StreamsOrderingHandler.h"

#include "assetlibrary/SharedPlaybackManager.h"
#include "room/Drawings/DrawingsManager.h"
#include "services/AppIntegrationsProcessMonitor.h"
#include "utils/ThreadBoundObject.h"

#include <Corvanta/Backend/AppleTVServiceClient.h>
#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/RoomMessage.h>
#include <Corvanta/VideoQualityAdapter.h>

namespace {

// The room's signal announces every received data-channel message; the handlers then get it by its
// type, in their order. Each handler is taken from the room's services at every message: a message
// finds the handler the room holds at that moment, and none before it was made or after the room let
// it go. The quality adapter and remote input take every message that reads.
RoomMessageFanOut MakeMessageFanOut(StreamRoom &room, const RoomServiceSet &services)
{
    using FanOut = RoomMessageFanOut;
    namespace Types = Corvanta::MessageTypes;
    const auto announce = [&room](const Corvanta::DataChannelMessage &message) {
        emit room.DataChannelMessageReceived(message);
    };
    return FanOut(announce, {
        FanOut::IfHeld("drawings", {Types::DrawCanvasBroadcast}, [&services] { return services.GetDrawingsManager(); },
                       &DrawingsManager::HandleDataChannelMessage),
        FanOut::IfHeld("shared playback", {Types::SharedFilePlayback},
                       [&services] { return services.GetSharedPlaybackManager(); },
                       &SharedPlaybackManager::HandleDataChannelMessage),
        FanOut::IfHeld("video quality", {}, [&services] { return services.GetVideoQualityAdapter(); },
                       &Corvanta::VideoQualityAdapter::OnDataChannelMessage),
        FanOut::IfHeld("pinned streams", {Types::PinnedStreamsBroadcast},
                       [&services] { return services.GetPinnedStreamsBroadcastHandler(); },
                       &PinnedStreamsBroadcastHandler::OnDataChannelMessage),
        // The message carries its sender: input is applied only for the member the room names.
        FanOut::IfHeld("remote input", {}, [] { return Corvanta::RemoteInputHandler::Instance(); },
                       &Corvanta::RemoteInputHandler::HandleRoomMessage),
    });
}

} // namespace

StreamRoom::StreamRoom()
    : messageFanOut(MakeMessageFanOut(*this, services)), identity(MakeThreadBound<RoomAccess>()),
      connector(this, identity, [this](const std::string &reason) { ReportConnectionFailure(reason); }),
      roomDrawings(services, identity)
{
}

StreamRoom::~StreamRoom() = default;

std::string StreamRoom::GetRoomId() const
{
    return identity.Get(&Field::roomId);
}

std::string StreamRoom::GetUserId() const
{
    return identity.Get(&Field::userId);
}

std::string StreamRoom::GetLocalStreamId() const
{
    return identity.Get(&Field::localStreamId);
}

std::string StreamRoom::GetUserDisplayName() const
{
    return identity.Get(&Field::userDisplayName);
}

void StreamRoom::SetRoomAudioDisabled(bool disabled)
{
    if (roomAudioDisabled.exchange(disabled) != disabled)
        emit IsRoomAudioDisabledChanged();
}

void StreamRoom::SetRoomVideoDisabled(bool disabled)
{
    if (roomVideoDisabled.exchange(disabled) != disabled)
        emit IsRoomVideoDisabledChanged();
}

void StreamRoom::SetRoomAudioPlaybackMuted(bool muted)
{
    if (roomAudioPlaybackMuted.exchange(muted) != muted)
        emit IsRoomAudioPlaybackMutedChanged();
}

bool StreamRoom::IsInitialized() const
{
    return stay.IsInitialized();
}

void StreamRoom::LeaveRoom()
{
    {
        std::unique_lock delivery(deliveryMutex);
        stay.MarkLeft();
    }
    // Released after the lock: their destructors and the change signals may call back into the room.
    RoomServiceSet::Released released;
    stay.End([&] {
        identity.ForgetRoom();
        streams.Clear();
        released = services.TakeForLeave();
    });
    const auto &drawings = released.drawings;
    const auto &moderation = released.moderation;
    if (drawings)
        disconnect(drawings.get(), nullptr, this, nullptr);
    if (moderation)
        disconnect(moderation.get(), nullptr, this, nullptr);
    SetRoomAudioDisabled(true);
    SetRoomVideoDisabled(true);
    Corvanta::Backend::AppleTVServiceClient::Instance()->DisconnectRoom();
    AppIntegrationsProcessMonitor::Instance().Disable();
}
