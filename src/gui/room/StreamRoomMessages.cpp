#include "StreamRoom.h"

#include "PinnedStreamsBroadcastHandler.h"
#include "RoomAccess.h"
#include "StreamItem.h"

#include "assetlibrary/SharedPlaybackManager.h"
#include "room/Drawings/DrawingsManager.h"

#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/RoomMessage.h>
#include <Corvanta/VideoQualityAdapter.h>
#include <Corvanta/VideoRoom.h>

RoomMessageFanOut StreamRoom::MakeMessageFanOut()
{
    using FanOut = RoomMessageFanOut;
    // Each handler is taken through the room's getter at every message: a message finds the handler
    // the room holds at that moment, and none before it was made or after the room let it go.
    return FanOut({
        {"signal", [this](const Corvanta::DataChannelMessage &message) { emit DataChannelMessageReceived(message); }},
        FanOut::IfHeld("drawings", [this] { return services.GetDrawingsManager(); },
                       &DrawingsManager::HandleDataChannelMessage),
        FanOut::IfHeld("shared playback", [this] { return services.GetSharedPlaybackManager(); },
                       &SharedPlaybackManager::HandleDataChannelMessage),
        FanOut::IfHeld("video quality", [this] { return services.GetVideoQualityAdapter(); },
                       &Corvanta::VideoQualityAdapter::OnDataChannelMessage),
        FanOut::IfHeld("pinned streams", [this] { return services.GetPinnedStreamsBroadcastHandler(); },
                       &PinnedStreamsBroadcastHandler::OnDataChannelMessage),
        // The sender goes along: input is applied only for the member the room names as its sender.
        {"remote input",
         [](const Corvanta::DataChannelMessage &message) {
             Corvanta::RemoteInputHandler::Instance()->HandleMessage(message.text, message.senderUserId);
         }},
    });
}

void StreamRoom::OnDataChannelMessage(const Corvanta::DataChannelMessage &message)
{
    // The core may still be delivering one when the room is left; no listener expects it any more.
    std::shared_lock delivery(deliveryMutex);
    if (left)
        return;
    messageFanOut.Deliver(message);
}

void StreamRoom::BroadcastStreamState()
{
    const auto local = GetLocalStream();
    if (!local)
        return;
    const std::string id = local->GetStreamIdentifier().ToString(true);
    const bool audio = local->IsAudioCaptureEnabled(false) && local->HasAudioSource();
    const bool video = local->IsVideoCaptureEnabled(false) && local->HasVideoSource();
    const auto engine = Corvanta::VideoRoom::Instance();
    engine->SendDataChannelMessage(Corvanta::RoomMessages::StreamState(id, audio, video));
    engine->SendDataChannelMessage(Corvanta::RoomMessages::StreamMic(id, audio, video));
}

void StreamRoom::ParticipantJoined(const std::string &, bool broadcast)
{
    if (!broadcast)
        return;
    roomDrawings.BroadcastLocalState();
    const auto engine = Corvanta::VideoRoom::Instance();
    engine->GetIncomingStreamManager()->BroadcastLocalStateDelayed();
    engine->GetOutgoingStreamManager()->BroadcastStreamsMetadata();
}

void StreamRoom::MuteParticipant(const std::string &id)
{
    Corvanta::VideoRoom::Instance()->MuteParticipant(id);
}

void StreamRoom::KickFromRoom(const std::string &id)
{
    Corvanta::VideoRoom::Instance()->KickFromRoom(id);
}

void StreamRoom::SetNoiseSuppressionLevel(int level)
{
    noiseSuppressionLevel = level;
    if (const auto local = GetLocalStream())
        local->SetNoiseSuppressionLevel(static_cast<Corvanta::NoiseSuppressionLevel>(level));
}

void StreamRoom::SetRoomLocked(bool locked)
{
    const auto moderation = services.GetModerationService();
    if (!moderation)
        return;
    moderation->DnDRequestLockdownChange(locked);
    SetRoomLockedFlag(locked);
}

int StreamRoom::GetWaitingParticipantCount() const
{
    const auto moderation = services.GetModerationService();
    return moderation && IsRoomLocked() ? moderation->DnDGetAccessParticipantListCount() : 0;
}
