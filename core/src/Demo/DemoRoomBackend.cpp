/*
 * Carries out the client's live-room calls by passing them to three process-wide objects: the room
 * engine for the room's life, streams, statistics and moderation, the data channel for messages,
 * participants and the delegate, and the client-traffic record for what the client asked for.
 * Moderation is recorded first and then done by the engine, while requests about connections and
 * decoding end in the record. The one state kept here says which capture card each published
 * stream uses. It is filled by publishing with StreamSettings and emptied by StopOutgoingStream,
 * so the two calls belong together for a stream id.
 */
#include "Demo/DemoRoomBackend.h"

#include "Corvanta/DeckLinkDevice.h"
#include "Corvanta/DeckLinkManager.h"
#include "Corvanta/DeckLinkStreamSettings.h"
#include "Corvanta/OutgoingStream.h"
#include "Corvanta/StreamSettings.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Demo/ClientTraffic.h"
#include "Demo/DataChannel.h"
#include "Demo/DelayedTasks.h"
#include "Demo/DemoService.h"
#include "Demo/RoomEngine.h"
#include "Room/CoreTaskThread.h"

namespace Corvanta::Demo {
namespace {

// Long enough for a member who just joined to have subscribed to the local streams.
constexpr int LocalStateDelayMs = 500;

ClientTraffic &DemoRoomBackendTraffic()
{
    return ClientTraffic::Instance();
}

// Keeps the three states of an optional switch apart in the record: 1 for on, 0 for off and -1
// when the configuration leaves it unset.
int ComponentRecord(const std::optional<bool> &value)
{
    return value ? (*value ? 1 : 0) : -1;
}

// The delegate is looked up when this runs, not when it is posted, so a delayed call reaches
// whichever delegate is set by then and does nothing when there is none.
void AskDelegateForStreamState()
{
    if (const auto delegate = DataChannel::Instance().GetDelegate())
        delegate->BroadcastStreamState();
}

} // namespace

DemoRoomBackend &DemoRoomBackend::Instance()
{
    // Never destroyed: the core's threads may still ask it while the program exits.
    static auto *backend = new DemoRoomBackend;
    return *backend;
}

void DemoRoomBackend::SetRoomDelegate(std::weak_ptr<VideoRoomDelegate> delegate)
{
    // The engine's threads start here, on the delegate's thread, rather than inside whichever
    // back-end continuation first reaches the engine.
    RoomEngine::Instance();
    DataChannel::Instance().SetDelegate(std::move(delegate));
}

std::shared_ptr<VideoRoomDelegate> DemoRoomBackend::GetRoomDelegate() const
{
    return DataChannel::Instance().GetDelegate();
}

// The delegate given here goes to the engine, while the one from SetRoomDelegate goes to the data
// channel. The engine's result is returned unchanged.
int DemoRoomBackend::StartRoom(std::weak_ptr<VideoRoomDelegate> delegate, const Backend::RoomJoin &join)
{
    return RoomEngine::Instance().Start(std::move(delegate), join.roomId, join.publish, join.asParticipant);
}

void DemoRoomBackend::StopRoom()
{
    RoomEngine::Instance().Stop();
}

std::string DemoRoomBackend::GetLocalUserId() const
{
    return RoomEngine::Instance().GetLocalUserId();
}

std::string DemoRoomBackend::GetStreamDisplayName(const std::string &streamId) const
{
    return RoomEngine::Instance().GetStreamDisplayName(streamId);
}

bool DemoRoomBackend::IsPublisherStream(const std::string &streamId) const
{
    return RoomEngine::Instance().IsPublisherStream(streamId);
}

// The list comes from the data channel, not from the engine that answers the neighbouring queries.
std::vector<Participant> DemoRoomBackend::GetParticipants() const
{
    return DataChannel::Instance().Participants();
}

// This overload goes straight to the engine and leaves the capture cards alone, unlike the one
// that takes StreamSettings.
void DemoRoomBackend::PublishStream(const std::string &streamId, const OutgoingStreamSettings &settings)
{
    RoomEngine::Instance().Publish(streamId, settings);
}

void DemoRoomBackend::EndAllCaptures()
{
    // An armed failure is thrown before the engine is touched, so the published media are not
    // ended by a call that fails. The text must equal the operation name under which the failure
    // was armed.
    DemoService::Instance().ThrowIfArmed("OutgoingStreamManager.EndAllCaptures");
    RoomEngine::Instance().EndPublishedMedia();
}

bool DemoRoomBackend::SendDataChannelMessage(const std::string &text)
{
    return DataChannel::Instance().Send(text);
}

// The service's browser sends its page, whichever application it opened.
void DemoRoomBackend::PublishRemoteApp(const std::string &roomId, const std::string &remoteAppId,
                                       const std::string &streamName, const std::string &)
{
    RoomEngine::Instance().PublishRemoteApp(roomId, remoteAppId, streamName);
}

bool DemoRoomBackend::EndRemoteApp(const std::string &remoteAppId)
{
    return RoomEngine::Instance().EndRemoteApp(remoteAppId);
}

void DemoRoomBackend::ConfigureStream(const std::string &streamId, const StreamComponentConfiguration &configuration,
                                      bool outgoing)
{
    DemoRoomBackendTraffic().streamConfigurations.Add(
        {streamId, ComponentRecord(configuration.video), ComponentRecord(configuration.audio), outgoing});
}

// Nothing is renegotiated; the call leaves one text in the record. For the stream "cam" that is
// "renegotiate:cam:ice" with an ICE restart and "renegotiate:cam" without.
void DemoRoomBackend::RenegotiateOutboundPeerConnection(const std::string &streamId, bool iceRestart)
{
    DemoRoomBackendTraffic().peerConnectionRestarts.Add("renegotiate:" + streamId + (iceRestart ? ":ice" : ""));
}

// Recorded as stream, video, audio: "cam" with video on and audio unset gives "restart:cam:1:-1".
void DemoRoomBackend::RestartInboundPeerConnection(const std::string &streamId,
                                                   const StreamComponentConfiguration &configuration)
{
    DemoRoomBackendTraffic().peerConnectionRestarts.Add("restart:" + streamId + ":" +
                                         std::to_string(ComponentRecord(configuration.video)) + ":" +
                                         std::to_string(ComponentRecord(configuration.audio)));
}

// Adds an entry such as "apply:cam:1280x720@30". An empty stream id is recorded too, but the
// answer is then false.
bool DemoRoomBackend::ApplyStreamSettings(const std::string &streamId, int width, int height, int frameRate)
{
    DemoRoomBackendTraffic().streamManagerCalls.Add("apply:" + streamId + ":" + std::to_string(width) + "x" + std::to_string(height) +
                                     "@" + std::to_string(frameRate));
    // The demo engine's camera is a test picture: it has no capture to reconfigure.
    return !streamId.empty();
}

void DemoRoomBackend::ClearStreamState(const std::string &streamId)
{
    DemoRoomBackendTraffic().streamManagerCalls.Add("clear-state:" + streamId);
}

// The demo's pictures are made, not decoded: the switch is only recorded.
void DemoRoomBackend::SetVideoDecoding(const std::string &streamId, bool decoded)
{
    DemoRoomBackendTraffic().streamManagerCalls.Add((decoded ? "decode:" : "no-decode:") + streamId);
}

// The demo's streams come in one size: the size is only recorded.
void DemoRoomBackend::SetVideoShownSize(const std::string &streamId, int width, int height)
{
    // The size stands before the stream id here, as in "shown-size:640x360:cam".
    DemoRoomBackendTraffic().streamManagerCalls.Add("shown-size:" + std::to_string(width) + "x" + std::to_string(height) +
                                                    ":" + streamId);
}

void DemoRoomBackend::BroadcastLocalState(bool delayed)
{
    // The entry is made when the broadcast is asked for, so the delayed form shows in the record
    // before the delegate is called.
    DemoRoomBackendTraffic().streamManagerCalls.Add(delayed ? "broadcast-local-state-delayed" : "broadcast-local-state");
    // The posted function captures nothing, so no state of the caller has to outlive the delay.
    // Without the delay the delegate is called on the caller's own thread before this returns.
    if (delayed)
        DelayedTasks().Post(AskDelegateForStreamState, LocalStateDelayMs);
    else
        AskDelegateForStreamState();
}

void DemoRoomBackend::BroadcastStreamsMetadata()
{
    // The demo room's members do not read stream metadata; the request is only recorded.
    DemoRoomBackendTraffic().streamManagerCalls.Add("broadcast-streams-metadata");
}

void DemoRoomBackend::MuteParticipant(const std::string &userId)
{
    // Recorded before the engine acts, so the request is on record whatever the engine makes of
    // the user id.
    DemoRoomBackendTraffic().moderationRequests.Add("mute:" + userId);
    RoomEngine::Instance().MuteParticipant(userId);
}

void DemoRoomBackend::MuteAll()
{
    DemoRoomBackendTraffic().moderationRequests.Add("mute-all");
    RoomEngine::Instance().MuteAll();
}

void DemoRoomBackend::KickFromRoom(const std::string &userId)
{
    DemoRoomBackendTraffic().moderationRequests.Add("kick:" + userId);
    RoomEngine::Instance().KickFromRoom(userId);
}

// The engine stops the stream before the card is shown as idle. For a stream without a card the
// second step does nothing.
void DemoRoomBackend::StopOutgoingStream(const std::string &streamId)
{
    RoomEngine::Instance().StopOutgoingStream(streamId);
    EndDeckLinkCapture(streamId);
}

std::string DemoRoomBackend::GetActiveSpeaker(const std::vector<std::string> &excluded) const
{
    return RoomEngine::Instance().GetActiveSpeaker(excluded);
}

std::optional<Backend::ConnectivityStats> DemoRoomBackend::GetParticipantStats(const std::string &streamId) const
{
    return RoomEngine::Instance().GetParticipantStats(streamId);
}

// The card is marked as capturing before the engine starts to publish. The settings are only lent
// by reference, so the engine gets a clone of its own.
void DemoRoomBackend::PublishStream(const std::string &streamId, const StreamSettings &settings)
{
    BeginDeckLinkCapture(streamId, settings);
    RoomEngine::Instance().PublishMedia(streamId, settings.Clone());
}

// Marks a card only when the settings are DeckLink settings, name a device id of 0 or more, and
// the manager knows that device; otherwise the stream is published without a card entry.
void DemoRoomBackend::BeginDeckLinkCapture(const std::string &streamId, const StreamSettings &settings)
{
    const auto *deckLink = dynamic_cast<const DeckLinkStreamSettings *>(&settings);
    // The cast yields null for other kinds of settings. A negative id must be turned away before
    // the conversion to unsigned, where -1 would become 18446744073709551615.
    if (!deckLink || deckLink->GetParameters().deviceId < 0)
        return;
    const auto deviceId = static_cast<uint64_t>(deckLink->GetParameters().deviceId);
    const auto device = DeckLinkManager::Instance()->GetDeviceFromId(deviceId);
    if (!device)
        return;
    {
        // The lock covers the map alone and ends before the status changes, so whatever that
        // change sets off cannot block on this mutex.
        std::lock_guard lock(deckLinkCaptureMutex);
        deckLinkCaptures[streamId] = deviceId;
    }
    device->SetInputStatus(DeckLinkInputDeviceStatus::Capturing);
}

// Takes the entry out under the lock and keeps a copy of the device id for afterwards. A second
// call for the same stream finds no entry and returns without touching the card's status.
void DemoRoomBackend::EndDeckLinkCapture(const std::string &streamId)
{
    uint64_t deviceId = 0;
    {
        std::lock_guard lock(deckLinkCaptureMutex);
        const auto it = deckLinkCaptures.find(streamId);
        if (it == deckLinkCaptures.end())
            return;
        deviceId = it->second;
        deckLinkCaptures.erase(it);
    }
    // The map holds an id rather than a device, so the device is looked up again and may be gone
    // by now; then there is no status to change.
    if (const auto device = DeckLinkManager::Instance()->GetDeviceFromId(deviceId))
        device->SetInputStatus(DeckLinkInputDeviceStatus::Idle);
}

} // namespace Corvanta::Demo
