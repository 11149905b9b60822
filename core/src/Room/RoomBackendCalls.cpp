/*
 * Turns room, sidecar, watermark and invite requests into asynchronous calls. Each method wraps
 * one call to the service backend in a lambda, hands it to Async::Run and returns the QFuture that
 * carries the result, or just completion for the void calls. No method keeps state of its own. The
 * lambdas capture their string arguments by value, because the parameters are references that may
 * be gone by the time the task runs.
 */
#include "Corvanta/Backend/BackendAPIService.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Async.h"
#include "Corvanta/Backend/AccountService.h"

namespace Corvanta::Backend {

QFuture<RoomAccessEntity> BackendAPIService::GetRoomAccessByHash(const std::string &roomHash) const
{
    return Async::Run([roomHash] {
        // The account is read inside the task, so the request uses the account info as it stands
        // when the task runs, not when the method was called. GetWatermarks and
        // AcceptSpecialInvite do the same.
        return GetServiceBackend().GetRoomAccessByHash(roomHash, AccountService::Instance()->GetAccountInfo());
    });
}

QFuture<RoomConnectionInfo> BackendAPIService::GetRoomConnectionInfo(const std::string &roomId) const
{
    return Async::Run([roomId] { return GetServiceBackend().GetRoomConnectionInfo(roomId); });
}

QFuture<StreamKeyInfoEntity> BackendAPIService::GetStreamKeyInfo(const std::string &streamKey) const
{
    return Async::Run([streamKey] { return GetServiceBackend().GetStreamKeyInfo(streamKey); });
}

QFuture<void> BackendAPIService::DestroySidecarWithStreamKey(const std::string &sidecarId,
                                                            const std::string &streamKey) const
{
    // Both strings are copied: the caller may drop its own as soon as it holds the future.
    return Async::Run([sidecarId, streamKey] { GetServiceBackend().DestroySidecar(sidecarId, streamKey); });
}

QFuture<bool> BackendAPIService::IsSidecarsLimitReached(const std::string &roomId) const
{
    return Async::Run([roomId] { return GetServiceBackend().IsSidecarsLimitReached(roomId); });
}

QFuture<void> BackendAPIService::DestroyAllSidecars(const std::string &roomId) const
{
    return Async::Run([roomId] { GetServiceBackend().DestroyAllSidecars(roomId); });
}

QFuture<std::vector<WatermarkEntity>> BackendAPIService::GetWatermarks(const std::string &roomId) const
{
    return Async::Run([roomId] {
        return GetServiceBackend().GetWatermarks(AccountService::Instance()->GetAccountInfo(), roomId);
    });
}

QFuture<ValidatedSpecialInviteEntity> BackendAPIService::ValidateSpecialInvite(const std::string &roomId,
                                                                             const std::string &inviteId) const
{
    return Async::Run([roomId, inviteId] { return GetServiceBackend().ValidateSpecialInvite(roomId, inviteId); });
}

QFuture<AcceptedSpecialInviteEntity> BackendAPIService::AcceptSpecialInvite(const std::string &roomId,
                                                                           const std::string &inviteId) const
{
    return Async::Run([roomId, inviteId] {
        return GetServiceBackend().AcceptSpecialInvite(roomId, inviteId, AccountService::Instance()->GetAccountInfo());
    });
}

} // namespace Corvanta::Backend
