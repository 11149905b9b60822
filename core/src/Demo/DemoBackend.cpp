/*
 * Answers room, invite, recording, moderation and device requests from the demo data instead of a
 * real service. The requests that name a client call pass through DemoService's Answer first and
 * then look up their section; an unknown room leaves as the lookup's Backend::Exception. Requests
 * such as recording, ending a session or asking for entry note themselves in ClientTraffic and
 * return at once, and their outcome follows later from DelayedTasks or Async. The class holds no
 * state of its own: cameras, the waiting room and the room engine keep theirs.
 */
#include "Demo/DemoBackend.h"

#include <QDateTime>

#include "Corvanta/Async.h"
#include "Corvanta/Backend/ModerationService.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/RecordingSettingsEntity.h"
#include "Backend/DeckLinkDeviceDescription.h"
#include "Backend/RoomBackend.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Demo/ClientTraffic.h"
#include "Demo/DataChannel.h"
#include "Demo/DemoCameras.h"
#include "Demo/DemoInvites.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoRoomMembers.h"
#include "Demo/DemoRoomBackend.h"
#include "Demo/DemoService.h"
#include "Demo/DemoSignaling.h"
#include "Demo/DelayedTasks.h"
#include "Demo/DemoWaitingRoom.h"
#include "Demo/RoomEngine.h"
#include "Room/CoreTaskThread.h"
#include "Room/ModerationRegistry.h"

namespace Corvanta::Demo {
namespace {

// How long the service's recorder takes to confirm a request.
constexpr int RecordingConfirmationDelayMs = 1500;

ClientTraffic &DemoBackendTraffic()
{
    return ClientTraffic::Instance();
}

// The service's recorder answers whichever engine carries the room: the demo room, or a room on a
// video-room server, whose delegate hears it the same way.
void ConfirmRecording(bool recording)
{
    // Compares addresses, not types: the demo room is a single object, so identity tells whether
    // RoomEngine carries the room and can confirm by itself.
    if (&Backend::GetRoomBackend() == &DemoRoomBackend::Instance()) {
        RoomEngine::Instance().ConfirmRecording(recording, RecordingConfirmationDelayMs);
        return;
    }
    // The delegate is looked up when the delay is over, not at the request, so the confirmation
    // goes to whichever one is current then and is dropped if there is none. A start carries the
    // time of the confirmation, 1500 ms after the request, and a stop carries 0.
    DelayedTasks().Post([recording] {
        if (const auto delegate = Backend::GetRoomBackend().GetRoomDelegate())
            delegate->RecordingStateChanged(recording, recording ? QDateTime::currentMSecsSinceEpoch() : int64_t{0});
    }, RecordingConfirmationDelayMs);
}

} // namespace

DemoBackend &DemoBackend::Instance()
{
    // Never destroyed: the core's threads may still ask it while the program exits.
    static auto *backend = new DemoBackend;
    return *backend;
}

DemoBackend::DemoBackend() = default;

// The participant names of the demo data are replaced only when the room server supplies a list:
// an empty optional leaves them as they are, while a list without names clears them. An unknown
// hash throws before any access is built.
Backend::RoomAccessEntity DemoBackend::GetRoomAccessByHash(const std::string &roomHash,
                                                           const std::optional<Backend::AccountInfoEntity> &account)
{
    DemoService::Instance().Answer("BackendAPIService.GetRoomAccessByHash");
    auto access = AccessFor(FindRoomBy(DemoService::Instance().Section("rooms"), "hash", roomHash), account);
    // Who is in a room on a Janus server only that server knows.
    if (access.room)
        if (auto names = VideoRoomServerParticipantNames(access.room->id))
            access.room->lobbyParticipants = std::move(*names);
    return access;
}

Backend::RoomConnectionInfo DemoBackend::GetRoomConnectionInfo(const std::string &roomId)
{
    DemoService::Instance().Answer("BackendAPIService.GetRoomConnectionInfo");
    // The result is dropped on purpose: the call is needed for its exception, which refuses an id
    // that the demo data does not have.
    FindRoomBy(DemoService::Instance().Section("rooms"), "id", roomId);
    // A named Janus server carries every room of the demo data instead of the simulation.
    return {false, RoomSignalingURL(roomId)};
}

std::optional<Backend::VideoRoomServerRoom> DemoBackend::GetVideoRoomServerRoom(const std::string &roomId)
{
    return VideoRoomServerRoomOf(roomId);
}

Backend::ValidatedSpecialInviteEntity DemoBackend::ValidateSpecialInvite(const std::string &roomId,
                                                                       const std::string &inviteId)
{
    DemoService::Instance().Answer("BackendAPIService.ValidateSpecialInvite");
    return Invites::Validate(roomId, inviteId);
}

Backend::AcceptedSpecialInviteEntity DemoBackend::AcceptSpecialInvite(
    const std::string &roomId, const std::string &inviteId, const std::optional<Backend::AccountInfoEntity> &account)
{
    DemoService::Instance().Answer("BackendAPIService.AcceptSpecialInvite");
    return Invites::Accept(roomId, inviteId, account);
}

// The whole section is searched, since a stream key arrives without the id of its room.
Backend::StreamKeyInfoEntity DemoBackend::GetStreamKeyInfo(const std::string &streamKey)
{
    DemoService::Instance().Answer("BackendAPIService.GetStreamKeyInfo");
    return FindStreamKey(DemoService::Instance().Section("rooms"), streamKey);
}

std::vector<Backend::DeckLinkDeviceDescription> DemoBackend::GetDeckLinkDevices()
{
    return DeckLinkDevices(DemoService::Instance().Section("deckLink"));
}

void DemoBackend::HandleRemoteInput(const std::string &text)
{
    // The demo room has no applications to control: the message is only recorded.
    DemoBackendTraffic().remoteInputMessages.Add(text);
}

// The settings are joined in a fixed order with "|" between them, so a new field belongs at the
// end or every reader of the record has to change. No setting influences the confirmation.
void DemoBackend::StartRecording(const RecordingSettingsEntity &settings)
{
    DemoBackendTraffic().recordingRequests.Add("start:" + settings.name + "|" + std::to_string(settings.recordingLayout) + "|" +
                                    std::to_string(settings.maxThumbnailCount) + "|" +
                                    std::to_string(settings.resolution) + "|" + std::to_string(settings.frameRate) +
                                    "|" + std::to_string(settings.colorFormat) + "|" +
                                    std::to_string(settings.audioChannelLayout));
    ConfirmRecording(true);
}

// The confirmation is requested whether or not a start came before.
void DemoBackend::StopRecording()
{
    DemoBackendTraffic().recordingRequests.Add("stop");
    ConfirmRecording(false);
}

void DemoBackend::RequestLockdownChange(bool locked)
{
    DemoBackendTraffic().moderationRequests.Add(locked ? "lockdown:1" : "lockdown:0");
}

std::vector<std::shared_ptr<Backend::WaitingParticipantItem>> DemoBackend::GetWaitingParticipants(
    const std::string &roomId, const std::string &callerId)
{
    return DemoWaitingRoom::Instance().List(roomId, callerId);
}

int32_t DemoBackend::DecideRoomEntry(const std::string &roomId, const std::string &callerId,
                                     const std::string &participantId, bool admit)
{
    return DemoWaitingRoom::Instance().Decide(roomId, callerId, participantId, admit);
}

// Who stays is worked out at once on the calling thread, and only the report waits for the
// simulated latency. The list is thus a snapshot: a member who joins during the wait is not in it.
void DemoBackend::EndRoomSession(const std::string &requesterId,
                                 std::function<void(std::vector<std::string>)> accepted)
{
    DemoBackendTraffic().moderationRequests.Add("end-session");
    // The service keeps the room's administrators and the member who asked.
    std::vector<std::string> remaining{requesterId};
    // The right to delete all drawings marks an administrator here. The requester already stands
    // first and is skipped, so nobody is listed twice: requester a with administrators a and b
    // gives a, b.
    for (const auto &member : DataChannel::Instance().Participants())
        if (member.canDeleteAllDrawings && member.userId != requesterId)
            remaining.push_back(member.userId);
    Async::Run([remaining = std::move(remaining), accepted = std::move(accepted)] {
        DemoService::Instance().SimulateLatency();
        accepted(remaining);
    });
}

void DemoBackend::RequestRoomEntry(const std::string &roomId, const std::string &profileId)
{
    DemoBackendTraffic().moderationRequests.Add("entry-request:" + profileId);
    // The room's demo data says how its host answers: {"hostAnswer": {"admit": bool, "afterMs": n}}.
    // Without it, or for a room the service does not know, the host never answers, as one who is away.
    nlohmann::json room;
    try {
        room = FindRoomBy(DemoService::Instance().Section("rooms"), "id", roomId);
    } catch (const Backend::Exception &) {
        return;
    }
    // A room without the entry, or with one that is not an object, ends here with the request
    // recorded and no answer scheduled.
    const auto answer = room.find("hostAnswer");
    if (answer == room.end() || !answer->is_object())
        return;
    // A missing "admit" counts as a refusal, and a missing "afterMs" as no delay. With {"admit":
    // true, "afterMs": 2000} the user is let in two seconds later.
    const bool admit = answer->value("admit", false);
    // The task runs after this method has returned; it can hold this because the one instance is
    // never deleted. The id is captured by value for the same reason.
    DelayedTasks().Post([this, profileId, admit] { AnswerRoomEntry(profileId, admit); },
                             answer->value("afterMs", 0));
}

// The request keeps no reference to the service it came from, so the answer goes to each one that
// ForEachModerationService visits, and the profile id in the signal tells whom it concerns.
void DemoBackend::AnswerRoomEntry(const std::string &profileId, bool admit)
{
    ForEachModerationService([&](Backend::ModerationService &service) {
        if (admit)
            emit service.DnDParticipantApproved(profileId);
        else
            emit service.DnDParticipantDenied(profileId);
    });
}

std::vector<std::string> DemoBackend::GetSimulatedCameras()
{
    return DemoCameras::Instance().Names();
}

// Joins a demo camera to a stream of the room: the delegate supplies the frame callback for the
// stream id, and DemoCameras feeds it. Without a delegate nothing is started.
int DemoBackend::StartCameraCapture(const std::string &cameraName, const std::string &streamId)
{
    const auto delegate = DataChannel::Instance().GetDelegate();
    return delegate ? DemoCameras::Instance().Start(cameraName, delegate->GetVideoFrameCallback(streamId)) : 0;
}

void DemoBackend::StopCameraCapture(int capture)
{
    DemoCameras::Instance().Stop(capture);
}

std::vector<Backend::SimulatedAudioDevice> DemoBackend::GetSimulatedAudioDevices(bool outputs)
{
    std::vector<Backend::SimulatedAudioDevice> devices;
    const auto section = DemoService::Instance().Section(outputs ? "speakers" : "microphones");
    // A section that is not an array means no simulated devices, not an error.
    if (!section.is_array())
        return devices;
    for (const auto &device : section) {
        // Only the name is required; a missing "communication" counts as false. [{"name": "A"},
        // {"communication": true}] gives one device, A.
        if (!device.is_object() || device.value("name", std::string()).empty())
            continue;
        devices.push_back({device.value("name", std::string()), device.value("communication", false)});
    }
    return devices;
}

} // namespace Corvanta::Demo
