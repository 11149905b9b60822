#pragma once

#include "Corvanta/Backend/RoomAccessEntity.h"
#include "Corvanta/Backend/RoomInviteEntity.h"
#include "Corvanta/Backend/WatermarkEntity.h"
#include "Corvanta/Configuration.h"

#include <QFuture>
#include <QObject>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta::Backend {

class AuthenticationProvider;
struct AcceptedSpecialInviteEntity;
struct CreditEntity;
struct DashboardRoomEntity;
struct PermissionsEntity;
struct RoomConnectionInfo;
struct StreamConfigEntity;
struct StreamKeyInfoEntity;
struct ValidatedSpecialInviteEntity;
struct WHIPConnectionInfoEntity;

// The service's web API. The connection in force is the saved one ("HostServer", "HostPort"),
// unless a caller overrode it for this run.
class BackendAPIService : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<BackendAPIService> Instance();

    Configuration::ConnectionInfo GetConnectionInfo() const;
    std::string GetHostname() const;
    // For this run only; nothing is saved.
    void OverrideConnectionInfo(const Configuration::ConnectionInfo &info);
    // For this run only when temporary, else as the new default. Changing the host forgets the
    // sign-in tokens of the previous host so that they are never sent to another server.
    void SaveConnectionInfo(const Configuration::ConnectionInfo &info, bool isTemporary);
    bool IsTemporaryConnectionInfo() const;
    // Reads the saved connection again, dropping one set up for this run only.
    void ReloadConnectionConfig();
    std::shared_ptr<AuthenticationProvider> GetAuthProvider() const;

    // Whether the e-mail's organisation signs in through single sign-on.
    QFuture<bool> ShouldUseSSO(const std::string &email) const;
    // Two-factor authentication and password of the signed-in user: done once the service has sent
    // the e-mail that carries the next step (the set-up secret, the confirmation, the reset link).
    QFuture<void> RequestMFAActivation() const;
    QFuture<void> RequestMFADeactivation() const;
    QFuture<void> RequestPasswordReset() const;

    // The rooms: what the signed-in user may see of a room and do in it, where its signalling server
    // is, and who an unattended client's stream key belongs to.
    QFuture<RoomAccessEntity> GetRoomAccessByHash(const std::string &roomHash) const;
    QFuture<RoomConnectionInfo> GetRoomConnectionInfo(const std::string &roomId) const;
    QFuture<StreamKeyInfoEntity> GetStreamKeyInfo(const std::string &streamKey) const;
    // Removes the room sidecar that runs under that id for the stream key's owner.
    QFuture<void> DestroySidecarWithStreamKey(const std::string &sidecarId, const std::string &streamKey) const;
    // The broadcast software's ingest server for the room and the signed-in user's stream key, and a
    // new key for that user, which replaces the old one.
    QFuture<StreamConfigEntity> GetTidelineStreamConfig(const std::string &roomId) const;
    QFuture<std::string> CreateStreamKey() const;
    // Whether the room already runs as many sidecars (servers publishing into it) as it may.
    QFuture<bool> IsSidecarsLimitReached(const std::string &roomId) const;
    // Ends every sidecar of the room.
    QFuture<void> DestroyAllSidecars(const std::string &roomId) const;
    // The forensic watermarks the service issues to the signed-in viewer of the room; it refuses them
    // with a Backend::Exception.
    QFuture<std::vector<WatermarkEntity>> GetWatermarks(const std::string &roomId) const;
    // A special invite to a room: whether it may still be used, and using it, which makes the
    // signed-in user a member of the room.
    QFuture<ValidatedSpecialInviteEntity> ValidateSpecialInvite(const std::string &roomId,
                                                                const std::string &inviteId) const;
    QFuture<AcceptedSpecialInviteEntity> AcceptSpecialInvite(const std::string &roomId,
                                                             const std::string &inviteId) const;

    // The signed-in user's dashboard: the rooms, the rights in them and the unused room credits.
    QFuture<std::vector<DashboardRoomEntity>> GetDashboardRooms() const;
    QFuture<PermissionsEntity> GetPermissions() const;
    QFuture<std::vector<CreditEntity>> GetUnusedCredits() const;
    // Managing rooms. Creating spends the credit (an empty id: the organisation's own choice).
    QFuture<DashboardRoomEntity> CreateRoom(const std::string &creditId, const std::string &name,
                                            bool isPublic) const;
    QFuture<void> EditRoom(const std::string &roomId, const std::string &name, bool isPublic) const;
    QFuture<void> DeleteRoom(const std::string &roomId) const;
    // The user gives up the invitation and any role in the room; the room itself stays.
    QFuture<void> RemoveRoomFromDashboard(const std::string &roomId) const;
    QFuture<RoomAccessEntity::FeaturesResponse> GetFeaturesByRoomID(const std::string &roomId) const;
    QFuture<RoomAccessEntity::FeaturesResponse> GetFeaturesByOrganizationID(const std::string &organizationId) const;
    // Who may enter a room: invites by e-mail and role, and single-use links.
    QFuture<RoomInviteEntity> InvitesByRoomId(const std::string &roomId) const;
    QFuture<void> CreateRoomInvite(const std::string &roomId, const std::vector<std::string> &emails,
                                   RoomInviteEntity::InviteRole role) const;
    QFuture<void> DeleteRoomInvite(const std::string &roomId, const std::string &email,
                                   RoomInviteEntity::InviteRole role) const;
    QFuture<GeneratedSpecialInviteEntity> GenerateSpecialInvite(const std::string &roomId) const;
    QFuture<SpecialInviteExpirationTimeEntity> GetSpecialInviteExpiration(const std::string &roomId) const;
    // Makes the token usable: until then the link it forms is refused.
    QFuture<void> ActivateSpecialInvite(const std::string &roomId, const std::string &token) const;
    // WHIP ingest of a room: the endpoint and bearer token an outside encoder publishes with, and a new
    // token in place of the old one (nothing when the service gives none).
    QFuture<WHIPConnectionInfoEntity> GetWHIPConnectionInfo(const std::string &roomId) const;
    QFuture<std::optional<std::string>> RefreshWHIPKey(const std::string &roomId) const;

    static constexpr auto DefaultHost = "app.corvanta.example";
    static constexpr auto DefaultPort = "443";

signals:
    // The back end refuses this client version: the update window must be shown.
    void ForceUpdate();
    // The stored sign-in is no longer accepted.
    void CredentialsExpired();

private:
    BackendAPIService() = default;
    void ForgetCredentialsIfHostChanges(const std::string &newHost);

    mutable std::mutex mutex;
    std::optional<Configuration::ConnectionInfo> overridden;
};

} // namespace Corvanta::Backend
