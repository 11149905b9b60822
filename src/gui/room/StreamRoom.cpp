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
#include <Corvanta/Backend/ChatService.h>
#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/VideoQualityAdapter.h>

namespace {

// The handlers every received data-channel message goes to, in their order. Each handler is taken
// from the room's services at every message: a message finds the handler the room holds at that
// moment, and none before it was made or after the room let it go.
RoomMessageFanOut MakeMessageFanOut(StreamRoom &room, const RoomServiceSet &services)
{
    using FanOut = RoomMessageFanOut;
    return FanOut({
        {"signal",
         [&room](const Corvanta::DataChannelMessage &message) { emit room.DataChannelMessageReceived(message); }},
        FanOut::IfHeld("drawings", [&services] { return services.GetDrawingsManager(); },
                       &DrawingsManager::HandleDataChannelMessage),
        FanOut::IfHeld("shared playback", [&services] { return services.GetSharedPlaybackManager(); },
                       &SharedPlaybackManager::HandleDataChannelMessage),
        FanOut::IfHeld("video quality", [&services] { return services.GetVideoQualityAdapter(); },
                       &Corvanta::VideoQualityAdapter::OnDataChannelMessage),
        FanOut::IfHeld("pinned streams", [&services] { return services.GetPinnedStreamsBroadcastHandler(); },
                       &PinnedStreamsBroadcastHandler::OnDataChannelMessage),
        // Takes its own only where the room carries the chat; the sender goes along inside the message.
        FanOut::IfHeld("chat", [&services] { return services.GetChatService(); },
                       &Corvanta::Backend::ChatService::HandleDataChannelMessage),
        // The sender goes along: input is applied only for the member the room names as its sender.
        {"remote input",
         [](const Corvanta::DataChannelMessage &message) {
             Corvanta::RemoteInputHandler::Instance()->HandleMessage(message.text, message.senderUserId);
         }},
    });
}

} // namespace

StreamRoom::StreamRoom()
    : messageFanOut(MakeMessageFanOut(*this, services)), identity(MakeThreadBound<RoomAccess>()),
      connector(this, identity, [this] { ReportStartFailure(); }), roomDrawings(services, identity)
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
