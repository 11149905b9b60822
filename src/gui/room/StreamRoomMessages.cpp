#include "StreamRoom.h"

#include "StreamItem.h"
#include "StreamRoomParts.h"

#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RoomMessage.h>
#include <Corvanta/VideoRoom.h>

void StreamRoom::OnDataChannelMessage(const Corvanta::DataChannelMessage &message)
{
    // The core may still be delivering one when the room is left; no listener expects it any more.
    std::shared_lock delivery(parts->deliveryMutex);
    if (parts->stay.HasLeft())
        return;
    parts->messageFanOut.Deliver(message);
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
    parts->drawings.BroadcastLocalState();
    const auto engine = Corvanta::VideoRoom::Instance();
    engine->GetIncomingStreamManager()->BroadcastLocalStateDelayed();
    engine->GetOutgoingStreamManager()->BroadcastStreamsMetadata();
}

void StreamRoom::SetNoiseSuppressionLevel(int level)
{
    noiseSuppressionLevel = level;
    if (const auto local = GetLocalStream())
        local->SetNoiseSuppressionLevel(static_cast<Corvanta::NoiseSuppressionLevel>(level));
}
