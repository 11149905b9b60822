/*
 * Offers the dashboard's blocking requests to the rest of the program as futures. Each method
 * wraps one call of DashboardBackend in a lambda and gives it to RunForSignedInUser, which adds
 * the backend and the account and starts it through Async::Run. A new request needs only such a
 * lambda; the choice of the account stays in one place.
 */
#include "Corvanta/Backend/BackendAPIService.h"

#include "Backend/DashboardBackend.h"
#include "Corvanta/Async.h"
#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Backend/DashboardEntities.h"

namespace Corvanta::Backend {

namespace {

// Every dashboard request is made for the user signed in when it runs.
template<typename Request>
auto RunForSignedInUser(Request request)
{
    // Both the backend and the account are fetched inside the task, so a change of user before it
    // runs still counts. The task is not mutable, so `request` must be callable as const. What
    // `request` returns decides the type of the future.
    return Async::Run([request = std::move(request)] {
        return request(GetDashboardBackend(), AccountService::Instance()->GetAccountInfo());
    });
}

} // namespace

QFuture<std::vector<DashboardRoomEntity>> BackendAPIService::GetDashboardRooms() const
{
    // Captures nothing, as the request depends on the account alone.
    return RunForSignedInUser([](DashboardBackend &backend, const auto &account) {
        return backend.GetDashboardRooms(account);
    });
}

QFuture<PermissionsEntity> BackendAPIService::GetPermissions() const
{
    return RunForSignedInUser([](DashboardBackend &backend, const auto &account) {
        return backend.GetPermissions(account);
    });
}

QFuture<std::vector<CreditEntity>> BackendAPIService::GetUnusedCredits() const
{
    return RunForSignedInUser([](DashboardBackend &backend, const auto &account) {
        return backend.GetUnusedCredits(account);
    });
}

QFuture<DashboardRoomEntity> BackendAPIService::CreateRoom(const std::string &creditId, const std::string &name,
                                                           bool isPublic) const
{
    // [=] copies the strings behind the reference parameters, which may be gone when the task
    // runs. No member is used, so `this` is not captured, and the task does not depend on the
    // service object staying alive.
    return RunForSignedInUser([=](DashboardBackend &backend, const auto &account) {
        return backend.CreateRoom(account, creditId, name, isPublic);
    });
}

QFuture<void> BackendAPIService::EditRoom(const std::string &roomId, const std::string &name, bool isPublic) const
{
    // The lambda returns nothing, which makes this a QFuture<void>: it finishes when the backend
    // call returns and carries the exception if that fails.
    return RunForSignedInUser([=](DashboardBackend &backend, const auto &account) {
        backend.EditRoom(account, roomId, name, isPublic);
    });
}

QFuture<void> BackendAPIService::DeleteRoom(const std::string &roomId) const
{
    return RunForSignedInUser([=](DashboardBackend &backend, const auto &account) {
        backend.DeleteRoom(account, roomId);
    });
}

QFuture<void> BackendAPIService::RemoveRoomFromDashboard(const std::string &roomId) const
{
    return RunForSignedInUser([=](DashboardBackend &backend, const auto &account) {
        backend.RemoveRoomFromDashboard(account, roomId);
    });
}

QFuture<RoomAccessEntity::FeaturesResponse> BackendAPIService::GetFeaturesByRoomID(const std::string &roomId) const
{
    // The backend's plain set of numbers is wrapped inside the task, so the caller gets the
    // finished response type.
    return RunForSignedInUser([=](DashboardBackend &backend, const auto &account) {
        return RoomAccessEntity::FeaturesResponse{backend.GetFeaturesByRoomID(account, roomId)};
    });
}

QFuture<RoomAccessEntity::FeaturesResponse>
BackendAPIService::GetFeaturesByOrganizationID(const std::string &organizationId) const
{
    // Wrapped in the same way as the features of a room, so that callers can treat both answers
    // alike.
    return RunForSignedInUser([=](DashboardBackend &backend, const auto &account) {
        return RoomAccessEntity::FeaturesResponse{backend.GetFeaturesByOrganizationID(account, organizationId)};
    });
}

QFuture<RoomInviteEntity> BackendAPIService::InvitesByRoomId(const std::string &roomId) const
{
    return RunForSignedInUser([=](DashboardBackend &backend, const auto &account) {
        return backend.InvitesByRoomId(account, roomId);
    });
}

QFuture<void> BackendAPIService::CreateRoomInvite(const std::string &roomId, const std::vector<std::string> &emails,
                                                  RoomInviteEntity::InviteRole role) const
{
    // The whole list of addresses is copied into the task, so the caller may change or drop its
    // own at once.
    return RunForSignedInUser([=](DashboardBackend &backend, const auto &account) {
        backend.CreateRoomInvite(account, roomId, emails, role);
    });
}

QFuture<void> BackendAPIService::DeleteRoomInvite(const std::string &roomId, const std::string &email,
                                                  RoomInviteEntity::InviteRole role) const
{
    // `role` is held by value like the strings, so the task deletes the invite with the role given
    // at the call.
    return RunForSignedInUser([=](DashboardBackend &backend, const auto &account) {
        backend.DeleteRoomInvite(account, roomId, email, role);
    });
}

QFuture<GeneratedSpecialInviteEntity> BackendAPIService::GenerateSpecialInvite(const std::string &roomId) const
{
    return RunForSignedInUser([=](DashboardBackend &backend, const auto &account) {
        return backend.GenerateSpecialInvite(account, roomId);
    });
}

QFuture<SpecialInviteExpirationTimeEntity>
BackendAPIService::GetSpecialInviteExpiration(const std::string &roomId) const
{
    return RunForSignedInUser([=](DashboardBackend &backend, const auto &account) {
        return backend.GetSpecialInviteExpiration(account, roomId);
    });
}

QFuture<void> BackendAPIService::ActivateSpecialInvite(const std::string &roomId, const std::string &token) const
{
    // Room and token travel together in one request; the account that activates the invite is the
    // one signed in when the task runs.
    return RunForSignedInUser([=](DashboardBackend &backend, const auto &account) {
        backend.ActivateSpecialInvite(account, roomId, token);
    });
}

} // namespace Corvanta::Backend
