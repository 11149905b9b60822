#include "Demo/DemoBackend.h"

#include "Corvanta/Async.h"
#include "Corvanta/Backend/ModerationService.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/RecordingSettingsEntity.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Demo/ClientTraffic.h"
#include "Demo/DataChannel.h"
#include "Demo/DemoCameras.h"
#include "Demo/DemoAccountRequests.h"
#include "Demo/DemoAccounts.h"
#include "Demo/DemoInvites.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoService.h"
#include "Demo/DemoSignIn.h"
#include "Demo/DemoWaitingRoom.h"
#include "Demo/ReleaseNotesPage.h"
#include "Demo/RoomEngine.h"
#include "Room/CoreTaskThread.h"
#include "Room/ModerationRegistry.h"

namespace Corvanta::Demo {
namespace {

// Long enough for a member who just joined to have subscribed to the local streams.
constexpr int LocalStateDelayMs = 500;
// How long the service's recorder takes to confirm a request.
constexpr int RecordingConfirmationDelayMs = 1500;

ClientTraffic &Traffic()
{
    return ClientTraffic::Instance();
}

int ComponentRecord(const std::optional<bool> &value)
{
    return value ? (*value ? 1 : 0) : -1;
}

void AskDelegateForStreamState()
{
    if (const auto delegate = DataChannel::Instance().GetDelegate())
        delegate->BroadcastStreamState();
}

CoreTaskThread &DelayedBroadcasts()
{
    // The channel is made first so that it outlives this thread's last task at exit.
    DataChannel::Instance();
    static CoreTaskThread thread;
    return thread;
}

} // namespace

DemoBackend &DemoBackend::Instance()
{
    // Never destroyed: the core's threads may still ask it while the program exits.
    static auto *backend = new DemoBackend;
    return *backend;
}

DemoBackend::DemoBackend() = default;

Backend::AccountInfoEntity DemoBackend::LoadAccountInfo(const std::string &idToken)
{
    DemoService::Instance().Answer("AccountService.LoadAccountInfo");
    return Accounts::ToEntity(Accounts::FindByToken(idToken));
}

std::string DemoBackend::BeginWebSignIn(const std::string &state, const std::optional<std::string> &email, bool signUp)
{
    DemoService::Instance().Answer(signUp ? "AccountService.SignUp" : "AccountService.LogIn");
    return DemoSignIn::Instance().BeginWebSignIn(state, email, signUp);
}

void DemoBackend::AbandonWebSignIn(const std::string &state)
{
    DemoSignIn::Instance().AbandonWebSignIn(state);
}

Backend::SignInGrant DemoBackend::RedeemAuthorizationCode(const std::string &code, const std::string &state)
{
    DemoService::Instance().Answer("Auth0Service.AuthorizationCodeReceived");
    return DemoSignIn::Instance().RedeemAuthorizationCode(code, state);
}

void DemoBackend::StartPasswordless(const std::string &email)
{
    DemoService::Instance().Answer("AccountService.StartPasswordless");
    DemoSignIn::Instance().StartPasswordless(email);
}

Backend::SignInGrant DemoBackend::LogInPasswordless(const std::string &email, const std::string &code)
{
    DemoService::Instance().Answer("AccountService.LogInPasswordless");
    return DemoSignIn::Instance().LogInPasswordless(email, code);
}

bool DemoBackend::ShouldUseSSO(const std::string &email)
{
    DemoService::Instance().Answer("BackendAPIService.ShouldUseSSO");
    return Accounts::IsSsoEmail(email);
}

Backend::AccountInfoEntity DemoBackend::SetDisplayName(const std::string &idToken, const std::string &name)
{
    DemoService::Instance().Answer("AccountService.SetDisplayName");
    return AccountRequests::SetDisplayName(idToken, name);
}

void DemoBackend::DeleteAccount(const std::string &idToken)
{
    DemoService::Instance().Answer("AccountService.Delete");
    AccountRequests::Delete(idToken);
}

void DemoBackend::CheckMFAState(const std::string &idToken)
{
    DemoService::Instance().Answer("AccountService.CheckMFAState");
    AccountRequests::CheckMFAState(idToken);
}

bool DemoBackend::VerifyMFA(const std::string &idToken, const std::string &roomHash, const std::string &code)
{
    DemoService::Instance().Answer("AccountService.VerifyRoomMFA");
    return AccountRequests::VerifyMFA(idToken, roomHash, code);
}

void DemoBackend::SendAccountEmail(const std::string &idToken, Backend::AccountEmail email)
{
    switch (email) {
    case Backend::AccountEmail::MfaActivation:
        DemoService::Instance().Answer("BackendAPIService.RequestMFAActivation");
        break;
    case Backend::AccountEmail::MfaDeactivation:
        DemoService::Instance().Answer("BackendAPIService.RequestMFADeactivation");
        break;
    case Backend::AccountEmail::PasswordReset:
        DemoService::Instance().Answer("BackendAPIService.RequestPasswordReset");
        break;
    }
    AccountRequests::SendAccountEmail(idToken, email);
}

Backend::RoomAccessEntity DemoBackend::GetRoomAccessByHash(const std::string &roomHash,
                                                           const std::optional<Backend::AccountInfoEntity> &account)
{
    DemoService::Instance().Answer("BackendAPIService.GetRoomAccessByHash");
    return AccessFor(FindRoomBy(DemoService::Instance().Section("rooms"), "hash", roomHash), account);
}

Backend::RoomConnectionInfo DemoBackend::GetRoomConnectionInfo(const std::string &roomId)
{
    DemoService::Instance().Answer("BackendAPIService.GetRoomConnectionInfo");
    const auto room = FindRoomBy(DemoService::Instance().Section("rooms"), "id", roomId);
    return {false, room.value("signalingUrl", "wss://signal.corvanta.example/" + roomId)};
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

Backend::StreamKeyInfoEntity DemoBackend::GetStreamKeyInfo(const std::string &streamKey)
{
    DemoService::Instance().Answer("BackendAPIService.GetStreamKeyInfo");
    return FindStreamKey(DemoService::Instance().Section("rooms"), streamKey);
}

std::optional<std::string> DemoBackend::GetAnnouncedVersion()
{
    const auto update = DemoService::Instance().Section("update");
    const auto version = update.is_object() ? update.find("latestVersion") : update.end();
    if (!update.is_object() || version == update.end() || !version->is_string())
        return std::nullopt;
    return version->get<std::string>();
}

std::optional<std::string> DemoBackend::FetchLatestVersion()
{
    DemoService::Instance().Answer("UpdateController.CheckForUpdate");
    return GetAnnouncedVersion();
}

std::string DemoBackend::GetReleaseNotesUrl(const std::string &version)
{
    return ReleaseNotesPage::Url(version);
}

std::vector<Backend::DeckLinkDeviceDescription> DemoBackend::GetDeckLinkDevices()
{
    return DeckLinkDevices(DemoService::Instance().Section("deckLink"));
}

void DemoBackend::SetRoomDelegate(std::weak_ptr<VideoRoomDelegate> delegate)
{
    // The engine's threads start here, on the delegate's thread, rather than inside whichever
    // back-end continuation first reaches the engine.
    RoomEngine::Instance();
    DataChannel::Instance().SetDelegate(std::move(delegate));
}

std::shared_ptr<VideoRoomDelegate> DemoBackend::GetRoomDelegate() const
{
    return DataChannel::Instance().GetDelegate();
}

int DemoBackend::StartRoom(std::weak_ptr<VideoRoomDelegate> delegate, const std::string &roomId, bool publish,
                           bool asParticipant)
{
    return RoomEngine::Instance().Start(std::move(delegate), roomId, publish, asParticipant);
}

void DemoBackend::StopRoom()
{
    RoomEngine::Instance().Stop();
}

std::string DemoBackend::GetLocalUserId() const
{
    return RoomEngine::Instance().GetLocalUserId();
}

std::string DemoBackend::GetStreamDisplayName(const std::string &streamId) const
{
    return RoomEngine::Instance().GetStreamDisplayName(streamId);
}

bool DemoBackend::IsPublisherStream(const std::string &streamId) const
{
    return RoomEngine::Instance().IsPublisherStream(streamId);
}

std::vector<Participant> DemoBackend::GetParticipants() const
{
    return DataChannel::Instance().Participants();
}

void DemoBackend::PublishStream(const std::string &streamId, const OutgoingStreamSettings &settings)
{
    RoomEngine::Instance().Publish(streamId, settings);
}

void DemoBackend::EndAllCaptures()
{
    DemoService::Instance().ThrowIfArmed("OutgoingStreamManager.EndAllCaptures");
    RoomEngine::Instance().EndPublishedMedia();
}

bool DemoBackend::SendDataChannelMessage(const std::string &text)
{
    return DataChannel::Instance().Send(text);
}

void DemoBackend::HandleRemoteInput(const std::string &text)
{
    // The demo room has no applications to control: the message is only recorded.
    Traffic().remoteInputMessages.Add(text);
}

void DemoBackend::ConfigureStream(const std::string &streamId, const StreamComponentConfiguration &configuration,
                                  bool outgoing)
{
    Traffic().streamConfigurations.Add(
        {streamId, ComponentRecord(configuration.video), ComponentRecord(configuration.audio), outgoing});
}

void DemoBackend::RenegotiateOutboundPeerConnection(const std::string &streamId, bool iceRestart)
{
    Traffic().peerConnectionRestarts.Add("renegotiate:" + streamId + (iceRestart ? ":ice" : ""));
}

void DemoBackend::RestartInboundPeerConnection(const std::string &streamId,
                                               const StreamComponentConfiguration &configuration)
{
    Traffic().peerConnectionRestarts.Add("restart:" + streamId + ":" +
                                         std::to_string(ComponentRecord(configuration.video)) + ":" +
                                         std::to_string(ComponentRecord(configuration.audio)));
}

bool DemoBackend::ApplyStreamSettings(const std::string &streamId, int width, int height, int frameRate)
{
    Traffic().streamManagerCalls.Add("apply:" + streamId + ":" + std::to_string(width) + "x" + std::to_string(height) +
                                     "@" + std::to_string(frameRate));
    // The demo engine's camera is a test picture: it has no capture to reconfigure.
    return !streamId.empty();
}

void DemoBackend::ClearStreamState(const std::string &streamId)
{
    Traffic().streamManagerCalls.Add("clear-state:" + streamId);
}

void DemoBackend::BroadcastLocalState(bool delayed)
{
    Traffic().streamManagerCalls.Add(delayed ? "broadcast-local-state-delayed" : "broadcast-local-state");
    if (delayed)
        DelayedBroadcasts().Post(AskDelegateForStreamState, LocalStateDelayMs);
    else
        AskDelegateForStreamState();
}

void DemoBackend::BroadcastStreamsMetadata()
{
    // The demo room's members do not read stream metadata; the request is only recorded.
    Traffic().streamManagerCalls.Add("broadcast-streams-metadata");
}

void DemoBackend::StartRecording(const RecordingSettingsEntity &settings)
{
    Traffic().recordingRequests.Add("start:" + settings.name + "|" + std::to_string(settings.recordingLayout) + "|" +
                                    std::to_string(settings.maxThumbnailCount) + "|" +
                                    std::to_string(settings.resolution) + "|" + std::to_string(settings.frameRate) +
                                    "|" + std::to_string(settings.colorFormat) + "|" +
                                    std::to_string(settings.audioChannelLayout));
    RoomEngine::Instance().ConfirmRecording(true, RecordingConfirmationDelayMs);
}

void DemoBackend::StopRecording()
{
    Traffic().recordingRequests.Add("stop");
    RoomEngine::Instance().ConfirmRecording(false, RecordingConfirmationDelayMs);
}

void DemoBackend::MuteParticipant(const std::string &userId)
{
    Traffic().moderationRequests.Add("mute:" + userId);
    RoomEngine::Instance().MuteParticipant(userId);
}

void DemoBackend::MuteAll()
{
    // The demo room's members keep their microphones; the request is only recorded.
    Traffic().moderationRequests.Add("mute-all");
}

void DemoBackend::KickFromRoom(const std::string &userId)
{
    Traffic().moderationRequests.Add("kick:" + userId);
    RoomEngine::Instance().KickFromRoom(userId);
}

void DemoBackend::StopOutgoingStream(const std::string &streamId)
{
    RoomEngine::Instance().StopOutgoingStream(streamId);
    EndDeckLinkCapture(streamId);
}

std::string DemoBackend::GetActiveSpeaker(const std::vector<std::string> &excluded) const
{
    return RoomEngine::Instance().GetActiveSpeaker(excluded);
}

std::optional<Backend::ConnectivityStats> DemoBackend::GetParticipantStats(const std::string &streamId) const
{
    return RoomEngine::Instance().GetParticipantStats(streamId);
}

void DemoBackend::RequestLockdownChange(bool locked)
{
    Traffic().moderationRequests.Add(locked ? "lockdown:1" : "lockdown:0");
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

void DemoBackend::EndRoomSession(const std::string &requesterId,
                                 std::function<void(std::vector<std::string>)> accepted)
{
    Traffic().moderationRequests.Add("end-session");
    // The service keeps the room's administrators and the member who asked.
    std::vector<std::string> remaining{requesterId};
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
    Traffic().moderationRequests.Add("entry-request:" + profileId);
    // The room's demo data says how its host answers: {"hostAnswer": {"admit": bool, "afterMs": n}}.
    // Without it, or for a room the service does not know, the host never answers, as one who is away.
    nlohmann::json room;
    try {
        room = FindRoomBy(DemoService::Instance().Section("rooms"), "id", roomId);
    } catch (const Backend::Exception &) {
        return;
    }
    const auto answer = room.find("hostAnswer");
    if (answer == room.end() || !answer->is_object())
        return;
    const bool admit = answer->value("admit", false);
    DelayedBroadcasts().Post([this, profileId, admit] { AnswerRoomEntry(profileId, admit); },
                             answer->value("afterMs", 0));
}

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
    if (!section.is_array())
        return devices;
    for (const auto &device : section) {
        if (!device.is_object() || device.value("name", std::string()).empty())
            continue;
        devices.push_back({device.value("name", std::string()), device.value("communication", false)});
    }
    return devices;
}

} // namespace Corvanta::Demo
