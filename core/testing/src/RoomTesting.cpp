/*
 * Plays the other side of a room: data-channel messages, participants, moderation, recording
 * notices, waiting-room entries and engine events. The calls go to process-wide singletons, so the
 * state they set is shared by everything in the process. Several take a delay in milliseconds and
 * pass it on with the event; WaitForDataChannelDelivery and WaitForRoomEngine let a test wait for
 * the channel or the engine before it checks the outcome.
 */
#include "Corvanta/Testing.h"

#include "Corvanta/Backend/ModerationService.h"
#include "Corvanta/OutgoingStream.h"
#include "Corvanta/Stream/AudioPlaybackDeviceManager.h"
#include "Demo/DataChannel.h"
#include "Demo/DemoBackend.h"
#include "Demo/DemoWaitingRoom.h"
#include "Room/ModerationRegistry.h"
#include "Demo/RoomEngine.h"

#include <nlohmann/json.hpp>

namespace Corvanta::Testing {

void SetDataChannelOpen(bool open)
{
    DataChannel::Instance().SetOpen(open);
}

void DeliverDataChannelMessage(const std::string &senderUserId, const std::string &text, int delayMs)
{
    DataChannel::Instance().Deliver(senderUserId, text, delayMs);
}

void PlayDataChannelScript(const std::string &json)
{
    for (const auto &step : nlohmann::json::parse(json)) {
        const auto message = step.find("message");
        // A message value is sent as compact JSON and wins over text:
        // {"sender":"peer","message":{"a":1},"delayMs":50} delivers {"a":1} from peer with a delay
        // of 50. A step with neither throws, after the earlier steps have already been handed
        // over.
        const std::string text = message != step.end() ? message->dump() : step.at("text").get<std::string>();
        DataChannel::Instance().Deliver(step.at("sender").get<std::string>(), text, step.value("delayMs", 0));
    }
}

bool WaitForDataChannelDelivery(int timeoutMs)
{
    return DataChannel::Instance().WaitUntilDelivered(timeoutMs);
}

void SetRoomParticipants(const std::string &json)
{
    std::vector<Participant> participants;
    // userId is required, while a missing displayName or role becomes an empty string. The list is
    // complete before it is handed over, so a bad item throws without changing the participants.
    for (const auto &item : nlohmann::json::parse(json))
        participants.push_back({item.at("userId").get<std::string>(), item.value("displayName", std::string()),
                                item.value("role", std::string())});
    DataChannel::Instance().SetParticipants(std::move(participants));
}

} // namespace Corvanta::Testing

namespace Corvanta::Testing {

void AddRoomParticipant(const std::string &json, int delayMs)
{
    RoomEngine::Instance().AddParticipant(nlohmann::json::parse(json), delayMs);
}

void RemoveRoomParticipant(const std::string &userId, int delayMs)
{
    RoomEngine::Instance().RemoveParticipant(userId, delayMs);
}

void FailRoomConnection()
{
    RoomEngine::Instance().FailConnection();
}

void KickLocalUser()
{
    // The flag picks the notice: true for a kick, false for a mute.
    RoomEngine::Instance().NotifyModeration(true);
}

void MuteLocalUserByAdmin()
{
    RoomEngine::Instance().NotifyModeration(false);
}

bool WaitForRoomEngine(int timeoutMs)
{
    return RoomEngine::Instance().WaitUntilIdle(timeoutMs);
}

void ReportLocalConnectivityStats()
{
    RoomEngine::Instance().ReportLocalConnectivityStats();
}

void SetLocalConnectivityStatsIntervalMs(int intervalMs)
{
    RoomEngine::Instance().SetLocalConnectivityStatsIntervalMs(intervalMs);
}

void PublishLocalStream(const std::string &streamId, int captureKind, const std::string &displayName)
{
    RoomEngine::Instance().Publish(streamId, {captureKind, displayName});
}

void RequestRepublish()
{
    RoomEngine::Instance().RequestRepublish();
}

void EndRoomSessionByHost(int delayMs)
{
    RoomEngine::Instance().EndSessionByHost(delayMs);
}

void SetRoomLockdown(bool locked)
{
    // The services' own signal is emitted directly, so listeners react without a lockdown request
    // having been made.
    ForEachModerationService([locked](Backend::ModerationService &service) { emit service.DnDLockdownStatusChanged(locked); });
}

void AnnounceRecording(bool starting)
{
    ForEachModerationService([starting](Backend::ModerationService &service) {
        if (starting)
            emit service.RecordingStarting();
        else
            emit service.RecordingStopping();
    });
}

void SetWaitingParticipants(const std::vector<std::string> &people)
{
    // Each entry is a JSON text of its own. All are parsed before Replace, so a malformed one
    // throws and leaves the waiting room as it was.
    std::vector<nlohmann::json> parsed;
    for (const auto &person : people)
        parsed.push_back(nlohmann::json::parse(person));
    Demo::DemoWaitingRoom::Instance().Replace(parsed);
}

void AnswerEntryRequest(const std::string &profileId, bool admit)
{
    Demo::DemoBackend::Instance().AnswerRoomEntry(profileId, admit);
}

void ChangeSpeakerDevice()
{
    // Announces a change without making one; the signal carries no index, so listeners must ask
    // for the device themselves.
    emit Stream::AudioPlaybackDeviceManager::Instance()->SpeakerDeviceIndexChanged();
}

int64_t GetFramesDelivered(const std::string &streamId)
{
    return RoomEngine::Instance().GetFramesDelivered(streamId);
}

void SetActiveSpeaker(const std::string &streamId)
{
    RoomEngine::Instance().SetSpeaker(streamId);
}

} // namespace Corvanta::Testing
