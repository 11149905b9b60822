/*
 * Sets the interface between the dashboard's asynchronous calls and whatever answers them.
 * BackendAPIService gets the implementation from GetDashboardBackend and calls it inside
 * Async::Run, because each request blocks. The account comes with every request, so the interface
 * itself asks for no signed-in state to be kept.
 */
#pragma once

#include "Corvanta/Backend/AccountInfoEntity.h"
#include "Corvanta/Backend/DashboardEntities.h"
#include "Corvanta/Backend/RoomInviteEntity.h"
#include "Corvanta/Backend/SpecialInviteEntity.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvanta::Backend {

// The signed-in user's dashboard and the management of its rooms, their invites and special invites,
// as the service answers them. Requests block for the answer and fail with Backend::Exception.
class DashboardBackend {
public:
    // Virtual, so that an implementation can be destroyed through this type.
    virtual ~DashboardBackend() = default;

    // `account` is the user who asks (requests without one fail as unauthorised).
    using OptionalAccount = std::optional<AccountInfoEntity>;

    virtual std::vector<DashboardRoomEntity> GetDashboardRooms(const OptionalAccount &account) = 0;
    virtual PermissionsEntity GetPermissions(const OptionalAccount &account) = 0;
    virtual std::vector<CreditEntity> GetUnusedCredits(const OptionalAccount &account) = 0;
    virtual DashboardRoomEntity CreateRoom(const OptionalAccount &account, const std::string &creditId,
                                           const std::string &name, bool isPublic) = 0;
    // Name and visibility are passed together, so a caller who changes one has to give the current
    // value of the other.
    virtual void EditRoom(const OptionalAccount &account, const std::string &roomId, const std::string &name,
                          bool isPublic) = 0;
    virtual void DeleteRoom(const OptionalAccount &account, const std::string &roomId) = 0;
    virtual void RemoveRoomFromDashboard(const OptionalAccount &account, const std::string &roomId) = 0;
    // Features are plain numbers here, each at most once and in ascending order; BackendAPIService
    // wraps the set in its own response type.
    virtual std::set<int> GetFeaturesByRoomID(const OptionalAccount &account, const std::string &roomId) = 0;
    virtual std::set<int> GetFeaturesByOrganizationID(const OptionalAccount &account,
                                                      const std::string &organizationId) = 0;
    virtual RoomInviteEntity InvitesByRoomId(const OptionalAccount &account, const std::string &roomId) = 0;
    // All the addresses of one call get the same role; different roles need a call each.
    virtual void CreateRoomInvite(const OptionalAccount &account, const std::string &roomId,
                                  const std::vector<std::string> &emails, RoomInviteEntity::InviteRole role) = 0;
    // Takes one address at a time, together with its role, unlike the creation of invites.
    virtual void DeleteRoomInvite(const OptionalAccount &account, const std::string &roomId,
                                  const std::string &email, RoomInviteEntity::InviteRole role) = 0;
    virtual GeneratedSpecialInviteEntity GenerateSpecialInvite(const OptionalAccount &account,
                                                               const std::string &roomId) = 0;
    virtual SpecialInviteExpirationTimeEntity GetSpecialInviteExpiration(const OptionalAccount &account,
                                                                         const std::string &roomId) = 0;
    virtual void ActivateSpecialInvite(const OptionalAccount &account, const std::string &roomId,
                                       const std::string &token) = 0;
};

// Gives a reference, so the caller does not own the backend and must not delete it.
DashboardBackend &GetDashboardBackend();

} // namespace Corvanta::Backend
