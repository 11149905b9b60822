#include "Demo/DemoBackend.h"

#include "Corvanta/Exceptions.h"

// Placeholder answers until the demo service keeps dashboards: every request fails as unavailable.
namespace Corvanta::Demo {

namespace {
[[noreturn]] void Unavailable()
{
    throw Backend::Exception("The demo service keeps no dashboards yet", "unavailable", 503);
}
} // namespace

std::vector<Backend::DashboardRoomEntity> DemoBackend::GetDashboardRooms(const OptionalAccount &) { Unavailable(); }
Backend::PermissionsEntity DemoBackend::GetPermissions(const OptionalAccount &) { Unavailable(); }
std::vector<Backend::CreditEntity> DemoBackend::GetUnusedCredits(const OptionalAccount &) { Unavailable(); }
Backend::DashboardRoomEntity DemoBackend::CreateRoom(const OptionalAccount &, const std::string &, const std::string &,
                                                     bool)
{
    Unavailable();
}
void DemoBackend::EditRoom(const OptionalAccount &, const std::string &, const std::string &, bool) { Unavailable(); }
void DemoBackend::DeleteRoom(const OptionalAccount &, const std::string &) { Unavailable(); }
void DemoBackend::RemoveRoomFromDashboard(const OptionalAccount &, const std::string &) { Unavailable(); }
std::set<int> DemoBackend::GetFeaturesByRoomID(const OptionalAccount &, const std::string &) { Unavailable(); }
std::set<int> DemoBackend::GetFeaturesByOrganizationID(const OptionalAccount &, const std::string &) { Unavailable(); }
Backend::RoomInviteEntity DemoBackend::InvitesByRoomId(const OptionalAccount &, const std::string &) { Unavailable(); }
void DemoBackend::CreateRoomInvite(const OptionalAccount &, const std::string &, const std::vector<std::string> &,
                                   Backend::RoomInviteEntity::InviteRole)
{
    Unavailable();
}
void DemoBackend::DeleteRoomInvite(const OptionalAccount &, const std::string &, const std::string &,
                                   Backend::RoomInviteEntity::InviteRole)
{
    Unavailable();
}
Backend::GeneratedSpecialInviteEntity DemoBackend::GenerateSpecialInvite(const OptionalAccount &, const std::string &)
{
    Unavailable();
}
Backend::SpecialInviteExpirationTimeEntity DemoBackend::GetSpecialInviteExpiration(const OptionalAccount &,
                                                                                   const std::string &)
{
    Unavailable();
}
void DemoBackend::ActivateSpecialInvite(const OptionalAccount &, const std::string &, const std::string &)
{
    Unavailable();
}

} // namespace Corvanta::Demo
