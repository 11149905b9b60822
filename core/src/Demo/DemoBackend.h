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
    static DemoBackend &Instance();

    Backend::AccountInfoEntity LoadAccountInfo(const std::string &idToken) override;
    Backend::RoomAccessEntity GetRoomAccessByHash(const std::string &roomHash,
                                                  const std::optional<Backend::AccountInfoEntity> &account) override;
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
    // The dashboard (DemoDashboard.cpp).
    std::vector<Backend::DashboardRoomEntity> GetDashboardRooms(const OptionalAccount &account) override;
    Backend::PermissionsEntity GetPermissions(const OptionalAccount &account) override;
    std::vector<Backend::CreditEntity> GetUnusedCredits(const OptionalAccount &account) override;
    Backend::DashboardRoomEntity CreateRoom(const OptionalAccount &account, const std::string &creditId,
                                            const std::string &name, bool isPublic) override;
    void EditRoom(const OptionalAccount &account, const std::string &roomId, const std::string &name,
                  bool isPublic) override;
    void DeleteRoom(const OptionalAccount &account, const std::string &roomId) override;
    void RemoveRoomFromDashboard(const OptionalAccount &account, const std::string &roomId) override;
    std::set<int> GetFeaturesByRoomID(const OptionalAccount &account, const std::string &roomId) override;
    std::set<int> GetFeaturesByOrganizationID(const OptionalAccount &account,
                                              const std::string &organizationId) override;
    Backend::RoomInviteEntity InvitesByRoomId(const OptionalAccount &account, const std::string &roomId) override;
    void CreateRoomInvite(const OptionalAccount &account, const std::string &roomId,
                          const std::vector<std::string> &emails, Backend::RoomInviteEntity::InviteRole role) override;
    void DeleteRoomInvite(const OptionalAccount &account, const std::string &roomId, const std::string &email,
                          Backend::RoomInviteEntity::InviteRole role) override;
    Backend::GeneratedSpecialInviteEntity GenerateSpecialInvite(const OptionalAccount &account,
                                                                const std::string &roomId) override;
    Backend::SpecialInviteExpirationTimeEntity GetSpecialInviteExpiration(const OptionalAccount &account,
                                                                          const std::string &roomId) override;
    void ActivateSpecialInvite(const OptionalAccount &account, const std::string &roomId,
                               const std::string &token) override;
    std::string BeginWebSignIn(const std::string &state, const std::optional<std::string> &email,
                               bool signUp) override;
    void AbandonWebSignIn(const std::string &state) override;
    Backend::SignInGrant RedeemAuthorizationCode(const std::string &code, const std::string &state) override;
    void StartPasswordless(const std::string &email) override;
    Backend::SignInGrant LogInPasswordless(const std::string &email, const std::string &code) override;
    bool ShouldUseSSO(const std::string &email) override;
    Backend::AccountInfoEntity SetDisplayName(const std::string &idToken, const std::string &name) override;
    void DeleteAccount(const std::string &idToken) override;
    void CheckMFAState(const std::string &idToken) override;
    bool VerifyMFA(const std::string &idToken, const std::string &roomHash, const std::string &code) override;
    void SendAccountEmail(const std::string &idToken, Backend::AccountEmail email) override;
    std::optional<std::string> GetAnnouncedVersion() override;
    std::optional<std::string> FetchLatestVersion() override;
    std::string GetReleaseNotesUrl(const std::string &version) override;
    std::vector<Backend::DeckLinkDeviceDescription> GetDeckLinkDevices() override;
    int StartDeckLinkCapture(uint64_t deviceId, int width, int height, double frameRate,
                             const std::string &streamId) override;
    void StopDeckLinkCapture(int capture) override;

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

    void StartRecording(const RecordingSettingsEntity &settings) override;
    void StopRecording() override;

    void RequestLockdownChange(bool locked) override;
    std::vector<std::shared_ptr<Backend::WaitingParticipantItem>> GetWaitingParticipants(
        const std::string &roomId, const std::string &callerId) override;
    int32_t DecideRoomEntry(const std::string &roomId, const std::string &callerId, const std::string &participantId,
                            bool admit) override;
    void EndRoomSession(const std::string &requesterId,
                        std::function<void(std::vector<std::string>)> accepted) override;
    void RequestRoomEntry(const std::string &roomId, const std::string &profileId) override;
    std::vector<std::string> GetSimulatedCameras() override;
    bool CanPublish(const StreamSettings &settings) override;
    int StartCameraCapture(const std::string &cameraName, const std::string &streamId) override;
    void StopCameraCapture(int capture) override;
    std::vector<Backend::SimulatedAudioDevice> GetSimulatedAudioDevices(bool outputs) override;

    // The chat (DemoChat) and the alerts (DemoAlerts).
    Backend::ChatPageRecord GetChatPage(const std::string &roomId, const Backend::ChatMessageEntity &before,
                                        int limit) override;
    Backend::ChatChangesRecord GetChatChanges(const std::string &roomId, int64_t sinceRevision) override;
    Backend::ChatMessageEntity PostChatMessage(const OptionalAccount &account, const std::string &roomId,
                                               const std::string &content) override;
    Backend::ChatMessageEntity EditChatMessage(const OptionalAccount &account, const std::string &roomId,
                                               const std::string &messageId, const std::string &content) override;
    void DeleteChatMessage(const OptionalAccount &account, const std::string &roomId,
                           const std::string &messageId) override;
    void ClearChat(const OptionalAccount &account, const std::string &roomId) override;
    std::vector<Backend::ChatMessageEntity> GetChatMessagesBetween(const std::string &roomId, const QDateTime &from,
                                                                   const QDateTime &to) override;
    int64_t GetRecordingAgentJoinTime(const std::string &roomId, const std::string &recordingSessionId) override;
    Backend::AlertList GetAlerts(const OptionalAccount &account) override;
    void MarkAlertRead(const OptionalAccount &account, const std::string &alertId) override;
    // WHIP ingest and TV devices (DemoWHIPIngest.cpp, DemoAppleTV.cpp).
    Backend::WHIPConnectionInfoEntity GetWHIPConnectionInfo(const std::string &roomId) override;
    std::optional<std::string> RefreshWHIPKey(const std::string &roomId) override;
    void AttachAppleTVDevice(const std::string &code, bool reusable,
                             const std::optional<std::string> &roomId) override;
    void ApproveAppleTVDevice(const std::string &requestId, bool approved) override;

    // The room's host lets that user in or turns them away.
    void AnswerRoomEntry(const std::string &profileId, bool admit);

private:
    DemoBackend();
};

} // namespace Corvanta::Demo
