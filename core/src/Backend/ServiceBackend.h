#pragma once

#include "Corvanta/Backend/AccountInfoEntity.h"
#include "Corvanta/Backend/AlertEntity.h"
#include "Corvanta/Backend/ChatEntities.h"
#include "Corvanta/Backend/DAMServiceClient.h"
#include "Corvanta/Backend/CredentialStore.h"
#include "Corvanta/Backend/DashboardEntities.h"
#include "Corvanta/Backend/RoomInviteEntity.h"
#include "Corvanta/Backend/RoomAccessEntity.h"
#include "Corvanta/Backend/RoomConnectionInfo.h"
#include "Corvanta/Backend/SpecialInviteEntity.h"
#include "Corvanta/Backend/StreamConfigEntity.h"
#include "Corvanta/Backend/WatermarkEntity.h"
#include "Corvanta/Backend/WHIPConnectionInfoEntity.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvanta {
class DAMStreamSettings;
class FilePlayback;
class StreamSettings;
struct TestPatternSettings;
class VideoRoomDelegate;
struct LodestarSourceInfo;
struct NDISource;
struct RecordingSettingsEntity;
}

namespace Corvanta::Backend {

struct DeckLinkDeviceDescription;
class WaitingParticipantItem;

// A microphone or speaker the service simulates; `communication` marks the output that stands for the
// system's communication device.
struct SimulatedAudioDevice {
    std::string name;
    bool communication = false;
};

// The room of a video-room server that carries a room of the service, and how to enter it.
struct VideoRoomServerRoom {
    uint64_t number = 0;
    std::string pin;
    // "vp8" or "h264"; what the room is made with when it is missing.
    std::string videoCodec;
    // What the room is made with and moderated by; empty when the deployment gives none.
    std::string secret;
};

// The maker's service as the core's classes see them. Requests block for the service's answer (the
// classes run them on the core's threads) and fail with Backend::Exception. One back end serves the
// process; this stand-in installs its demo service (src/Demo). A real back end replaces that folder and
// the one line that installs it, not the classes that call it. The live room of a connection is its
// RoomBackend.
class ServiceBackend {
public:
    virtual ~ServiceBackend() = default;

    // Requests answered by the service.
    virtual RoomAccessEntity GetRoomAccessByHash(const std::string &roomHash,
                                                 const std::optional<AccountInfoEntity> &account) = 0;
    virtual RoomConnectionInfo GetRoomConnectionInfo(const std::string &roomId) = 0;
    // None when the service has no such room or it has no room on a video-room server.
    virtual std::optional<VideoRoomServerRoom> GetVideoRoomServerRoom(const std::string &roomId) = 0;
    virtual StreamKeyInfoEntity GetStreamKeyInfo(const std::string &streamKey) = 0;
    virtual StreamConfigEntity GetTidelineStreamConfig(const std::optional<AccountInfoEntity> &account,
                                                       const std::string &roomId) = 0;
    virtual std::string CreateStreamKey(const std::optional<AccountInfoEntity> &account) = 0;
    virtual ValidatedSpecialInviteEntity ValidateSpecialInvite(const std::string &roomId, const std::string &inviteId) = 0;
    // Accepting needs a signed-in user, who becomes a member of the invite's room.
    virtual AcceptedSpecialInviteEntity AcceptSpecialInvite(const std::string &roomId, const std::string &inviteId,
                                                            const std::optional<AccountInfoEntity> &account) = 0;
    // `account` is the user who asks (requests without one fail as unauthorised).
    using OptionalAccount = std::optional<AccountInfoEntity>;
    virtual std::vector<DeckLinkDeviceDescription> GetDeckLinkDevices() = 0;
    // A capture of a card's input for the room delegate's frame callback of that stream id, in the
    // signal's size and rate: a handle for the stop, 0 when there is no such card or no delegate.
    virtual int StartDeckLinkCapture(uint64_t deviceId, int width, int height, double frameRate,
                                     const std::string &streamId) = 0;
    virtual void StopDeckLinkCapture(int capture) = 0;

    // Carries out a received remote-control message.
    virtual void HandleRemoteInput(const std::string &text) = 0;
    // Carries out remote input from the member who holds control.
    virtual void ApplyRemoteInput(const std::string &text) = 0;
    virtual void DestroySidecar(const std::string &sidecarId, const std::string &streamKey) = 0;
    // Sidecars started for a room: a browser on the service's side publishing a web page as a stream.
    virtual bool IsSidecarsLimitReached(const std::string &roomId) = 0;
    virtual void DestroyAllSidecars(const std::string &roomId) = 0;
    // The forensic watermarks of the room for the viewer who asks (none signed in: a guest).
    virtual std::vector<WatermarkEntity> GetWatermarks(const OptionalAccount &account, const std::string &roomId) = 0;
    // The remote application's id.
    virtual std::string StartRemoteBrowser(const std::string &roomId, const std::string &streamName,
                                           const std::string &appTitle, const std::string &url) = 0;
    // Ends a remote application that the signed-in user started, with its stream.
    virtual void StopRemoteApp(const std::string &remoteAppId) = 0;
    // Library files that a sidecar plays into a room; starting one names a file of the demo data.
    virtual std::string StartLibrarySidecarStream(const std::string &roomId, const std::string &fileId) = 0;
    virtual bool RemoveLibrarySidecarStream(const std::string &id) = 0;
    // The sidecar's own playback of one of its streams; null when it has no such stream.
    virtual std::shared_ptr<FilePlayback> GetLibrarySidecarPlayback(const std::string &id) const = 0;
    virtual std::list<DAMServiceClient::Stream> GetLibrarySidecarStreams(const std::string &roomId) const = 0;
    // A local capture of a file that a sidecar plays; false when the settings' address names no file.
    virtual bool PublishLibraryFile(const std::string &streamId, const DAMStreamSettings &settings) = 0;
    // The sources that discovery finds on the network and from the editing application.
    virtual std::vector<LodestarSourceInfo> GetLodestarSources() = 0;
    virtual std::vector<NDISource> GetNDISources() = 0;
    // The pictures an NDI source of the network delivers; none when no such source can be received.
    virtual std::optional<TestPatternSettings> GetNDISourcePictures(const std::string &name) = 0;

    // Asks the service's recorder to start with the user's settings, or to stop; it confirms through
    // the room delegate.
    virtual void StartRecording(const RecordingSettingsEntity &settings) = 0;
    virtual void StopRecording() = 0;

    // The room's lobby and session, kept by the service.
    virtual void RequestLockdownChange(bool locked) = 0;
    // The people waiting to be let into the locked room, in the service's order; only someone who may
    // decide who enters sees them.
    virtual std::vector<std::shared_ptr<WaitingParticipantItem>> GetWaitingParticipants(const std::string &roomId,
                                                                                        const std::string &callerId) = 0;
    // The caller lets a waiting person in or turns them away: 0 when done, -1 when nobody waits under
    // that id, -2 when the caller may not decide who enters the room.
    virtual int32_t DecideRoomEntry(const std::string &roomId, const std::string &callerId,
                                    const std::string &participantId, bool admit) = 0;
    // Ends the session for everybody but the requester and the administrators; the service answers with
    // those who stay, on its own thread.
    virtual void EndRoomSession(const std::string &requesterId,
                                std::function<void(std::vector<std::string>)> accepted) = 0;
    // Asks the host of a locked room to let that user in; the host answers through the moderation
    // services (approved or denied, with the user's profile id), whenever it decides.
    virtual void RequestRoomEntry(const std::string &roomId, const std::string &profileId) = 0;

    // Cameras the service simulates, and the capture of one of them for the room delegate's frame
    // callback of that stream id: a handle for the stop, 0 when there is no such camera or no delegate.
    virtual std::vector<std::string> GetSimulatedCameras() = 0;
    // Whether the engine can publish what the settings name now; a refused stream is not started.
    virtual bool CanPublish(const StreamSettings &) { return true; }
    virtual int StartCameraCapture(const std::string &cameraName, const std::string &streamId) = 0;
    virtual void StopCameraCapture(int capture) = 0;
    // Microphones (or, with `outputs`, speakers) the service simulates, in the demo data's order.
    virtual std::vector<SimulatedAudioDevice> GetSimulatedAudioDevices(bool outputs) = 0;

    // The signed-in account's alerts, and marking one as read.
    virtual AlertList GetAlerts(const OptionalAccount &account) = 0;
    virtual void MarkAlertRead(const OptionalAccount &account, const std::string &alertId) = 0;

    // WHIP ingest of a room. A new token replaces the room's previous one.
    virtual WHIPConnectionInfoEntity GetWHIPConnectionInfo(const std::string &roomId) = 0;
    virtual std::optional<std::string> RefreshWHIPKey(const std::string &roomId) = 0;
    // TV devices: the code a TV shows, for a room (none: the room the client is connected to); the
    // service then asks the room's admins, and their answer to that request.
    virtual void AttachAppleTVDevice(const std::string &code, bool reusable,
                                     const std::optional<std::string> &roomId) = 0;
    virtual void ApproveAppleTVDevice(const std::string &requestId, bool approved) = 0;
};

ServiceBackend &GetServiceBackend();

} // namespace Corvanta::Backend
