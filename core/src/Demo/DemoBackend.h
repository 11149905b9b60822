/*
 * Stands in for both the service and the library back end of the process with one object. Some
 * methods return their answer directly, while others return at once and deliver the outcome later
 * as a signal, a callback or a delegate call, so a caller has to be listening before it asks. No
 * data members are declared: whatever must last between calls belongs in the demo data or in the
 * objects the methods pass their work to.
 */
#pragma once

#include "Backend/LibraryBackend.h"
#include "Backend/ServiceBackend.h"

#include <map>
#include <mutex>

namespace Corvanta::Demo {

// The demo service as the process's back end: requests answered from the demo data after the
// simulated latency. Its live room is DemoRoomBackend.
class DemoBackend final : public Backend::ServiceBackend, public Backend::LibraryBackend {
public:
    // The reference stays valid until the process ends, also for tasks that run late.
    static DemoBackend &Instance();

    // Throws Backend::Exception for an unknown hash. The account is empty for someone who is not
    // signed in.
    Backend::RoomAccessEntity GetRoomAccessByHash(const std::string &roomHash,
                                                  const std::optional<Backend::AccountInfoEntity> &account) override;
    // Throws Backend::Exception for an unknown room id.
    Backend::RoomConnectionInfo GetRoomConnectionInfo(const std::string &roomId) override;
    std::optional<Backend::VideoRoomServerRoom> GetVideoRoomServerRoom(const std::string &roomId) override;
    Backend::StreamKeyInfoEntity GetStreamKeyInfo(const std::string &streamKey) override;
    Backend::StreamConfigEntity GetTidelineStreamConfig(const OptionalAccount &account,
                                                        const std::string &roomId) override;
    std::string CreateStreamKey(const OptionalAccount &account) override;
    Backend::ValidatedSpecialInviteEntity ValidateSpecialInvite(const std::string &roomId,
                                                                const std::string &inviteId) override;
    Backend::AcceptedSpecialInviteEntity AcceptSpecialInvite(const std::string &roomId, const std::string &inviteId,
                                                             const std::optional<Backend::AccountInfoEntity> &account) override;
    std::vector<Backend::DeckLinkDeviceDescription> GetDeckLinkDevices() override;
    int StartDeckLinkCapture(uint64_t deviceId, int width, int height, double frameRate,
                             const std::string &streamId) override;
    void StopDeckLinkCapture(int capture) override;

    // Adds the text to the client's recorded traffic and does nothing else with it.
    void HandleRemoteInput(const std::string &text) override;
    void ApplyRemoteInput(const std::string &text) override;
    void DestroySidecar(const std::string &sidecarId, const std::string &streamKey) override;
    bool IsSidecarsLimitReached(const std::string &roomId) override;
    // The forensic watermarks (DemoWatermarks.cpp).
    std::vector<Backend::WatermarkEntity> GetWatermarks(const OptionalAccount &account,
                                                        const std::string &roomId) override;
    void DestroyAllSidecars(const std::string &roomId) override;
    std::string StartRemoteBrowser(const std::string &roomId, const std::string &streamName,
                                   const std::string &appTitle, const std::string &url) override;
    // The App Shares' browsers (DemoAppShares.cpp), with the sidecars above.
    void StopRemoteApp(const std::string &remoteAppId) override;
    std::string StartLibrarySidecarStream(const std::string &roomId, const std::string &fileId) override;
    // The asset libraries (DemoLibraries.cpp) and their sidecars (DemoLibrarySidecars.cpp).
    std::string StartLibrarySidecarStreamOfType(const std::string &roomId, const std::string &fileId,
                                                DAMIntegrationType type) override;
    bool SetLibrarySidecarPaused(const std::string &id, bool paused) override;
    Backend::DAMAccountInfoEntity GetLibraryAccountInfo(const OptionalAccount &account) override;
    std::vector<Backend::DAMProjectEntity> GetDAMProjects(DAMIntegrationType type) override;
    std::pair<Backend::DAMFolderEntity, Backend::DAMPageEntity> GetDAMFolder(DAMIntegrationType type,
                                                                             const std::string &folderId,
                                                                             const Backend::PageSettings &page) override;
    std::pair<std::vector<Backend::DAMItemEntity>, Backend::DAMPageEntity>
    FilterDAMFiles(DAMIntegrationType type, const std::string &text, const Backend::PageSettings &page) override;
    QByteArray GetDAMImageData(DAMIntegrationType type, const std::string &id) override;
    std::string GetDAMAuthorizationURL(DAMIntegrationType type) override;
    void DAMSignOut(DAMIntegrationType type) override;
    Backend::DAMItemEntity GetLibrarySidecarFileInfo(const std::string &id) const override;
    std::optional<Backend::AuthToken> GetLibrarySidecarToken(const std::string &roomId) const override;
    std::optional<VideoFileMetadata> ReadLibraryFileMetadata(const std::string &url) override;
    bool RemoveLibrarySidecarStream(const std::string &id) override;
    std::shared_ptr<FilePlayback> GetLibrarySidecarPlayback(const std::string &id) const override;
    std::list<Backend::DAMServiceClient::Stream> GetLibrarySidecarStreams(const std::string &roomId) const override;
    bool PublishLibraryFile(const std::string &streamId, const DAMStreamSettings &settings) override;
    std::vector<LodestarSourceInfo> GetLodestarSources() override;
    std::vector<NDISource> GetNDISources() override;
    std::optional<TestPatternSettings> GetNDISourcePictures(const std::string &name) override;

    // Returns before the recording is confirmed: the new state is reported 1500 ms later, so a
    // caller must not take the return as the start.
    void StartRecording(const RecordingSettingsEntity &settings) override;
    // Confirmed after the same delay as a start.
    void StopRecording() override;

    // Only leaves a record in the client's traffic; the call itself changes no lockdown state and
    // sends no reply.
    void RequestLockdownChange(bool locked) override;
    // Reads the same DemoWaitingRoom that DecideRoomEntry acts on, so a decision and the next list
    // work from one state. The caller's id goes along with the room's.
    std::vector<std::shared_ptr<Backend::WaitingParticipantItem>> GetWaitingParticipants(
        const std::string &roomId, const std::string &callerId) override;
    // The result is DemoWaitingRoom's, passed on unchanged.
    int32_t DecideRoomEntry(const std::string &roomId, const std::string &callerId, const std::string &participantId,
                            bool admit) override;
    // The callback gets the ids of the members who stay, the requester first. It runs later from
    // an Async task and is called without a check, so it must not be empty, and whatever it refers
    // to must live until then.
    void EndRoomSession(const std::string &requesterId,
                        std::function<void(std::vector<std::string>)> accepted) override;
    // The answer comes as DnDParticipantApproved or DnDParticipantDenied with the same profile id.
    // A caller must cope with none at all, as when the room's data has no "hostAnswer".
    void RequestRoomEntry(const std::string &roomId, const std::string &profileId) override;
    // These are the names that StartCameraCapture accepts.
    std::vector<std::string> GetSimulatedCameras() override;
    bool CanPublish(const StreamSettings &settings) override;
    // Returns a handle of 1 or more for StopCameraCapture, or 0 when the room has no delegate, the
    // camera is unknown or the stream has no frame callback.
    int StartCameraCapture(const std::string &cameraName, const std::string &streamId) override;
    // Ignores a handle that is not running, 0 included, so the result of a failed start can be
    // passed in as well.
    void StopCameraCapture(int capture) override;
    // True reads the data's speakers, false its microphones.
    std::vector<Backend::SimulatedAudioDevice> GetSimulatedAudioDevices(bool outputs) override;

    // The alerts (DemoChatRequests.cpp).
    Backend::AlertList GetAlerts(const OptionalAccount &account) override;
    // Throws without an account or for an unknown alert, whereas GetAlerts answers a missing
    // account with an empty list. Marking an alert twice keeps its id once.
    void MarkAlertRead(const OptionalAccount &account, const std::string &alertId) override;
    // WHIP ingest and TV devices (DemoWHIPIngest.cpp, DemoAppleTV.cpp).
    Backend::WHIPConnectionInfoEntity GetWHIPConnectionInfo(const std::string &roomId) override;
    std::optional<std::string> RefreshWHIPKey(const std::string &roomId) override;
    // Without a room id the client's connected room is used; if that is empty too, or the code is
    // unknown, the call throws. Returning normally means only that a request is pending:
    // OnDeviceLoginRequested follows, provided the client is still connected to that room by then.
    void AttachAppleTVDevice(const std::string &code, bool reusable,
                             const std::optional<std::string> &roomId) override;
    // A request can be answered once: the first answer, yes or no, removes it, and a second one
    // throws. OnDeviceLoginApproved follows later with the answer.
    void ApproveAppleTVDevice(const std::string &requestId, bool approved) override;

    // The room's host lets that user in or turns them away.
    void AnswerRoomEntry(const std::string &profileId, bool admit);

private:
    // Private, so that Instance is the one place that creates the object.
    DemoBackend();
};

} // namespace Corvanta::Demo
