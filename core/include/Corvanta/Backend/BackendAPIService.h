#pragma once

#include "Corvanta/Configuration.h"

#include <QFuture>
#include <QObject>

#include <memory>
#include <mutex>
#include <optional>

namespace Corvanta::Backend {

class AuthenticationProvider;
struct AcceptedSpecialInviteEntity;
struct RoomAccessEntity;
struct RoomConnectionInfo;
struct StreamKeyInfoEntity;
struct ValidatedSpecialInviteEntity;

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
    // A special invite to a room: whether it may still be used, and using it, which makes the
    // signed-in user a member of the room.
    QFuture<ValidatedSpecialInviteEntity> ValidateSpecialInvite(const std::string &roomId,
                                                                const std::string &inviteId) const;
    QFuture<AcceptedSpecialInviteEntity> AcceptSpecialInvite(const std::string &roomId,
                                                             const std::string &inviteId) const;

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
