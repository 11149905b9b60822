#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The demo service's control surface for tests (library CorvantaCoreTesting). The programs never link it.
namespace Corvanta::Testing {

// What the client sends is recorded (the newest few thousand entries of each kind) from the start
// of every program that links this library; a benchmark that measures the programs' memory turns it off.
void RecordClientTraffic(bool on);

bool LoadDemoData(const std::string &path);
void LoadDemoDataJson(const std::string &json);
// The latency of every simulated answer: the data's "latencyMs" (capped to 0..5000 ms) unless a test
// set one; a negative value goes back to the data's.
void SetLatencyMs(int latencyMs);
int GetLatencyMs();
// The next call of `operation` ("BackendAPIService.GetRoomAccessByHash", …) fails with a
// Corvanta::Backend::Exception carrying these values.
void FailNextCall(const std::string &operation, const std::string &message, const std::string &code,
                  int httpStatus = 0);

// Moves the clock that the time-outs of media URLs follow (connection, stall, opening) on by `ms`, so
// that a probe or a stream waiting on a silent server ends without waiting the time-out out.
void AdvanceMediaClock(int ms);

// The room's data channel. Messages the client sent, oldest first, taken out of the record.
std::vector<std::string> TakeSentDataChannelMessages();
// While closed, VideoRoom::SendDataChannelMessage fails.
void SetDataChannelOpen(bool open);
// A simulated member sends a message: the room's delegate receives it on the core's delivery
// thread after the delay.
void DeliverDataChannelMessage(const std::string &senderUserId, const std::string &text, int delayMs = 0);
// A simulated member's script: a JSON array of {"delayMs", "sender", "text"} (or "message", an
// object sent as its compact text), each delay counted from the call.
void PlayDataChannelScript(const std::string &json);
bool WaitForDataChannelDelivery(int timeoutMs);
// The members of the room: a JSON array of {"userId", "displayName", "role"}.
void SetRoomParticipants(const std::string &json);

// Stream configurations the client applied, oldest first, taken out of the record: {stream id, video,
// audio, outgoing}; -1 leaves a component unchanged, 0 off, 1 on.
struct StreamConfigurationRecord {
    std::string streamId;
    int video = -1;
    int audio = -1;
    bool outgoing = false;
};
std::vector<StreamConfigurationRecord> TakeStreamConfigurations();
// Moderation requests the client made ("mute:<id>", "mute-all", "kick:<id>"), oldest first, taken out of the record.
std::vector<std::string> TakeModerationRequests();
// Recording requests the service's recorder received, oldest first, taken out of the record:
// "start:<name>|<layout>|<thumbnails>|<resolution>|<frame rate>|<colour format>|<audio channel layout>"
// with the codes as sent, and "stop".
std::vector<std::string> TakeRecordingRequests();

// The live room engine. A member of the room as the demo data writes one: {"userId", "displayName",
// "role", "leaveAfterMs", "streams": [{"type", "coreId", "name", "publisher", "video", "pattern"}]}. A stream
// of type 13 is a shared application whose id is its core id; it connects to the core's remote-application
// service as it joins, and "allowNonOwnerControl" lets members other than its owner control it. A stream
// of type 10 (a file) plays for its "durationMs" on a timeline that its member shares over the data
// channel; "playbackControlPrivileges" 1 lets every participant control it.
void AddRoomParticipant(const std::string &json, int delayMs = 0);
void RemoveRoomParticipant(const std::string &userId, int delayMs = 0);
// The engine reports the connection as failed, the local user as removed or muted by a moderator.
void FailRoomConnection();
void KickLocalUser();
void MuteLocalUserByAdmin();
// Waits until the engine's notifications due within the timeout have been delivered.
bool WaitForRoomEngine(int timeoutMs);
int64_t GetFramesDelivered(const std::string &streamId);
// The engine reports the local connection's figures (measured since its previous report) now,
// instead of at its next beat.
void ReportLocalConnectivityStats();
// How often the engine reports them by itself in rooms connected from now on (2000 ms in the
// programs); 0 leaves every report to ReportLocalConnectivityStats.
void SetLocalConnectivityStatsIntervalMs(int intervalMs);
// Peer connections the client restarted after connection trouble, oldest first, taken out of the
// record: "renegotiate:<stream id>" for its own stream, "restart:<stream id>:<video>:<audio>" (-1
// unchanged, 0 off, 1 on) for a received one.
std::vector<std::string> TakePeerConnectionRestarts();
// The local user publishes another stream (a screen, a file …) through the engine.
void PublishLocalStream(const std::string &streamId, int captureKind, const std::string &displayName);
// Streams the engine was asked to publish (StartOutgoingStream and PublishLocalStream), oldest first,
// taken out of the record.
std::vector<std::string> TakePublishedStreams();
// The engine reconnected: the delegate is asked to publish its streams again.
void RequestRepublish();

// The room's moderation on the service, to every moderation service alive: somebody else ends the
// session, the room is locked or unlocked, a recording is starting or stopping, the waiting list changes.
void EndRoomSessionByHost(int delayMs = 0);
void SetRoomLockdown(bool locked);
void AnnounceRecording(bool starting);
// The people waiting to enter, replaced as a whole: one JSON object per person, {"id", "name", "email",
// "authenticationMethod"}.
void SetWaitingParticipants(const std::vector<std::string> &people);
// Texts the core's remote-input handler received, oldest first, taken out of the record.
std::vector<std::string> TakeRemoteInputMessages();
// Calls the client made on the engine's stream managers, oldest first, taken out of the record:
// "apply:<id>:<width>x<height>@<frame rate>", "clear-state:<id>", "broadcast-local-state",
// "broadcast-local-state-delayed", "broadcast-streams-metadata".
std::vector<std::string> TakeStreamManagerCalls();
// The selected speaker changes.
void ChangeSpeakerDevice();

// Sign-in. The demo service mails to a mailbox file; this is the newest six-digit code in a message
// to `email` (empty when there is none).
std::string LastMailedCode(const std::string &email);
// The body of the newest message to `email`; empty when there is none.
std::string LastMailTo(const std::string &email);
std::string MailboxPath();
// The code the authenticator app of the account with this e-mail shows now, by the sign-in clock.
std::string CurrentTotpCode(const std::string &email);
// The RFC 6238 code (HMAC-SHA1, 30-second steps) of a base32 secret at a time.
std::string TotpCode(const std::string &base32Secret, int64_t unixTime, int digits = 6);
// The demo service's sign-in clock: pinned to a time, or moved on, so that codes expire and two-factor
// steps pass without waiting.
void PinSignInClock(int64_t unixTime);
void AdvanceSignInClock(int64_t seconds);
// The address of the sign-in page the core last asked the web delegate to show.
std::string LastSignInPageUrl();
// Does what a browser does with the sign-in page at `pageUrl`: loads it, fills the e-mail (when not
// empty), password and display name into its form, submits it and reads where it redirects. A page
// that accepts redirects to the callback link (which a browser hands to the client); one that
// refuses shows its form again with the reason, and `callbackLink` stays empty.
struct SignInPageResult {
    int status = 0;
    std::string callbackLink;
    std::string page;
};
SignInPageResult SubmitSignInPage(const std::string &pageUrl, const std::string &email, const std::string &password,
                                  const std::string &displayName = {});
// Between tests: cancels the web sign-in in progress, forgets every code, empties the mailbox, signs
// out, forgets the remembered e-mail and puts the sign-in clock back.
void ResetSignIn();

// The lobby's entry requests. A request reaches the record of TakeModerationRequests as
// "entry-request:<profile id>". The room's host lets that user in or turns them away now, through every
// moderation service alive; the demo data's delayed answer ("hostAnswer") stays as it was scheduled.
void AnswerEntryRequest(const std::string &profileId, bool admit);

// The dashboard. While the service is out, every dashboard and room-management request fails with a
// back-end exception (HTTP 503) until it is back.
void SetServiceOutage(bool out);
// Rooms appear on or leave the dashboard of the account with this e-mail between two polls. A room is
// written as in the demo data's "rooms" section; adding an id that exists replaces that room.
void AddDashboardRoom(const std::string &email, const std::string &roomJson);
void RemoveDashboardRoom(const std::string &email, const std::string &roomId);
// The number of people in a room changes, as the dashboard's tiles show it.
void SetRoomParticipantCount(const std::string &roomId, int count);
// A TV device that was shown a sign-in code approves or refuses it: the TV service's
// OnDeviceLoginApproved reaches its receivers from the service's thread.
void AnswerDeviceLogin(const std::string &code, bool approved);
// Single-use links the client activated, oldest first ("<room id>:<token>"), taken out of the record.
std::vector<std::string> TakeActivatedSpecialInvites();
// TV-device requests the client made, oldest first, taken out of the record:
// "attach:<code>|<reusable 0/1>|<room id as sent, empty for the connected room>" and
// "approve:<request id>|<approved 0/1>".
std::vector<std::string> TakeAppleTVRequests();
// The bearer token the service holds now for the room's WHIP ingest; empty when it has none.
std::string CurrentWHIPToken(const std::string &roomId);
// The room's chat on the demo service, kept in the SQLite file of the "Chat.DatabaseFile" setting: a
// simulated member writes a message (its id is returned), as another client sharing the file would.
std::string PostChatMessage(const std::string &roomId, const std::string &userId, const std::string &displayName,
                            const std::string &text);
// The room's speaker is this stream (by id) instead of the members' turns; "" gives the turns back.
void SetActiveSpeaker(const std::string &streamId);
} // namespace Corvanta::Testing

namespace Corvanta {
class VideoFrameBuffer;
}

namespace Corvanta::Testing {
// The room's other members receive every picture of the streams the client publishes; the observer
// is called on the stream's capture thread. Removing it waits for a delivery in progress.
using PublishedFrameObserver =
    std::function<void(const std::string &streamId, const std::shared_ptr<VideoFrameBuffer> &frame)>;
int AddPublishedFrameObserver(PublishedFrameObserver observer);
void RemovePublishedFrameObserver(int id);
// Remote input carried out because its sender held control, oldest first, taken out of the record.
std::vector<std::string> TakeAppliedRemoteInput();
// "<sidecar id>:<stream key>" of the sidecars the client removed, oldest first, taken out of the record.
std::vector<std::string> TakeDestroyedSidecars();
// "<room id>|<stream name>|<application title>|<address>" of the remote browsers the client started,
// oldest first, taken out of the record. Each runs as a sidecar of its room until all are destroyed
// ("all:<room id>" in TakeDestroyedSidecars).
std::vector<std::string> TakeStartedRemoteBrowsers();
} // namespace Corvanta::Testing

// Audio level meters. While off, the meter thread measures nothing; levels are then delivered only by
// DeliverAudioLevels, which calls the stream's subscribers on a core thread and returns when they are done.
namespace Corvanta::Testing {
void SetAudioMetering(bool on);
void DeliverAudioLevels(const std::string &streamId, const std::vector<double> &levels, double floor, double top);
}

// The editing application reports a frame of its stream: the stream's metadata observer is called on a
// core thread with the position in seconds, and this returns once it has been called. False when
// nothing observes the stream.
namespace Corvanta::Testing {
bool DeliverLodestarMetadata(const std::string &streamId, float positionSeconds);
}

// The asset library's sidecars. While the token is withheld, local captures of sidecar streams cannot
// start. A sidecar fails: every sidecar client alive reports the error (type 0 start failed, 1
// instruction failed, 2 finished abruptly) for those sidecar stream ids on its own thread. Every
// client reports its room's sidecar streams again.
namespace Corvanta::Testing {
void WithholdLibrarySidecarToken(bool withheld);
void ReportLibrarySidecarError(int type, const std::string &message, const std::vector<std::string> &streamIds);
void PublishLibrarySidecarStatus();
}

// Signal metadata of captures: hands the record to the capture's metadata observer on a core thread and
// returns when it is done; nothing happens when no observer of that kind runs for the id.
namespace Corvanta {
struct DeckLinkMetadata;
struct NDIMetadata;
struct LodestarMetadata;
}
namespace Corvanta::Testing {
void DeliverStreamMetadata(const std::string &captureId, const DeckLinkMetadata &metadata);
void DeliverStreamMetadata(const std::string &captureId, const NDIMetadata &metadata);
void DeliverStreamMetadata(const std::string &captureId, const LodestarMetadata &metadata);
}
