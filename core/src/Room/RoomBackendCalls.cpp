#include "Corvanta/Backend/BackendAPIService.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Async.h"
#include "Corvanta/Backend/AccountService.h"

namespace Corvanta::Backend {

QFuture<RoomAccessEntity> BackendAPIService::GetRoomAccessByHash(const std::string &roomHash) const
{
    return Async::Run([roomHash] {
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

} // namespace Corvanta::Backend
