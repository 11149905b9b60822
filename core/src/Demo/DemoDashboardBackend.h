/*
 * Declares the single object through which the program reads and changes the demo's dashboards,
 * rooms and room invites. It has no data members: everything lives in the JSON store behind
 * DemoService, so the order of calls matters only through what they leave there.
 */
#pragma once

#include "Backend/DashboardBackend.h"

namespace Corvanta::Demo {

// The demo service's answers about the dashboard, its rooms and their invites (DemoDashboard.cpp and DemoRoomInvites.cpp).
class DemoDashboardBackend final : public Backend::DashboardBackend {
public:
    // The one way to reach the object, since the constructor is private; callers get a reference
    // and must not delete it.
    static DemoDashboardBackend &Instance();

    std::vector<Backend::DashboardRoomEntity> GetDashboardRooms(const OptionalAccount &account) override;
    Backend::PermissionsEntity GetPermissions(const OptionalAccount &account) override;
    std::vector<Backend::CreditEntity> GetUnusedCredits(const OptionalAccount &account) override;
    // Uses up the credit `creditId`; the new room belongs to that credit's organisation and takes
    // its features.
    Backend::DashboardRoomEntity CreateRoom(const OptionalAccount &account, const std::string &creditId,
                                            const std::string &name, bool isPublic) override;
    void EditRoom(const OptionalAccount &account, const std::string &roomId, const std::string &name,
                  bool isPublic) override;
    // Needs the Delete right and removes the room for everybody, unlike RemoveRoomFromDashboard,
    // which affects the caller's own list and membership.
    void DeleteRoom(const OptionalAccount &account, const std::string &roomId) override;
    void RemoveRoomFromDashboard(const OptionalAccount &account, const std::string &roomId) override;
    // The room's stored set; it can differ from the organisation's, which the next method returns.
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

private:
    // Private so that Instance stays the sole creator.
    DemoDashboardBackend() = default;
};

} // namespace Corvanta::Demo
