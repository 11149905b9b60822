#include "StreamRoom.h"

#include "PinnedStreamsBroadcastHandler.h"
#include "RoomAccess.h"
#include "StreamItem.h"

#include "assetlibrary/DAMIntegrationService.h"
#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "assetlibrary/SharedPlaybackManager.h"
#include "room/Drawings/DrawingsManager.h"
#include "room/Drawings/DrawingsToolState.h"
#include "SettingsKeys.h"

#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/VideoQualityAdapter.h>
#include <Corvanta/VideoRoom.h>

#include <nlohmann/json.hpp>

#include <exception>

namespace {

constexpr auto StreamRoomMessagesCategory = "LiveRoom";

// The fan-out runs on the core's delivery thread: one handler's failure must neither reach that
// thread nor keep the message from the handlers after it.
template<typename Handler>
void RunHandler(const char *name, Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &exception) {
        LOG(Corvanta::Logger::Error, StreamRoomMessagesCategory, "Data channel handler %s failed: %s", name, exception.what());
    } catch (...) {
        LOG(Corvanta::Logger::Error, StreamRoomMessagesCategory, "Data channel handler %s failed", name);
    }
}

std::string StreamStateMessage(const std::string &type, const std::string &streamId, bool audio, bool video)
{
    const nlohmann::json message = {
        {"type", type},
        {"streamId", streamId},
        {"message", {{"isAudioEnabled", audio}, {"isVideoEnabled", video}}},
    };
    return message.dump();
}

} // namespace

void StreamRoom::OnDataChannelMessage(const Corvanta::DataChannelMessage &message)
{
    // The core may still be delivering one when the room is left; no listener expects it any more.
    std::shared_lock delivery(deliveryMutex);
    if (left)
        return;
    RunHandler("signal", [&] { emit DataChannelMessageReceived(message); });
    if (const auto drawings = GetDrawingsManager())
        RunHandler("drawings", [&] { drawings->HandleDataChannelMessage(message); });
    if (const auto playback = GetSharedPlaybackManager())
        RunHandler("shared playback", [&] { playback->HandleDataChannelMessage(message); });
    if (const auto adapter = GetVideoQualityAdapter())
        RunHandler("video quality", [&] { adapter->OnDataChannelMessage(message); });
    if (const auto pinned = GetPinnedStreamsBroadcastHandler())
        RunHandler("pinned streams", [&] { pinned->OnDataChannelMessage(message); });
    RunHandler("remote input", [&] {
        Corvanta::RemoteInputHandler::Instance()->HandleMessage(message.text, message.senderUserId);
    });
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
    engine->SendDataChannelMessage(StreamStateMessage(Corvanta::MessageTypes::StreamStateBroadcast, id, audio, video));
    engine->SendDataChannelMessage(StreamStateMessage(Corvanta::MessageTypes::StreamMicBroadcast, id, audio, video));
}

void StreamRoom::ParticipantJoined(const std::string &, bool broadcast)
{
    if (!broadcast)
        return;
    BroadcastLocalState();
    const auto engine = Corvanta::VideoRoom::Instance();
    engine->GetIncomingStreamManager()->BroadcastLocalStateDelayed();
    engine->GetOutgoingStreamManager()->BroadcastStreamsMetadata();
}

void StreamRoom::BroadcastLocalState()
{
    if (const auto drawings = GetDrawingsManager())
        drawings->ScheduleUpdate();
}

void StreamRoom::MuteParticipant(const std::string &id)
{
    Corvanta::VideoRoom::Instance()->MuteParticipant(id);
}

void StreamRoom::KickFromRoom(const std::string &id)
{
    Corvanta::VideoRoom::Instance()->KickFromRoom(id);
}

bool StreamRoom::IsDrawingsEnabled() const
{
    return GetRoomAccess()->IsRoomDrawingsEnabled() && IsDrawingsManagerEnabled();
}

bool StreamRoom::IsDrawingsManagerEnabled() const
{
    const auto drawings = GetDrawingsManager();
    return drawings && drawings->IsEnabled();
}

DrawingsToolState StreamRoom::GetDrawingsToolState() const
{
    const auto drawings = GetDrawingsManager();
    return drawings ? drawings->GetToolState() : DrawingsToolState();
}

void StreamRoom::SetDrawingsToolState(const DrawingsToolState &state, bool save)
{
    if (const auto drawings = GetDrawingsManager())
        drawings->SetToolState(state, save);
}

bool StreamRoom::LoadDrawingsToolState(DrawingsToolState &state)
{
    return DrawingsToolState::Load(state);
}

void StreamRoom::ClearAllDrawings()
{
    if (const auto drawings = GetDrawingsManager())
        drawings->ClearAllDrawings();
}

void StreamRoom::SetNoiseSuppressionLevel(int level)
{
    noiseSuppressionLevel = level;
    if (const auto local = GetLocalStream())
        local->SetNoiseSuppressionLevel(static_cast<Corvanta::NoiseSuppressionLevel>(level));
}

void StreamRoom::SetRoomLocked(bool locked)
{
    const auto moderation = GetModerationService();
    if (!moderation)
        return;
    moderation->DnDRequestLockdownChange(locked);
    SetRoomLockedFlag(locked);
}

int StreamRoom::GetWaitingParticipantCount() const
{
    const auto moderation = GetModerationService();
    return moderation && IsRoomLocked() ? moderation->DnDGetAccessParticipantListCount() : 0;
}

void StreamRoom::UpdateBoxAccountInfo()
{
    std::lock_guard lock(memberMutex);
    if (boxIntegrationService)
        boxIntegrationService->UpdateAccountInfo();
}

void StreamRoom::UpdateFrameIOAccountInfo()
{
    std::lock_guard lock(memberMutex);
    if (frameIOIntegrationService)
        frameIOIntegrationService->UpdateAccountInfo();
}

void StreamRoom::StopAllDAMSidecarStreams()
{
    if (const auto sidecar = GetDAMSidecarPlaybackManager())
        sidecar->StopAllDAMSidecarStreams();
}
