/*
 * Fetches WHIP connection info and refreshes the WHIP key asynchronously, with the room id copied
 * into each task.
 */
#include "Corvanta/Backend/BackendAPIService.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Async.h"
#include "Corvanta/Backend/WHIPConnectionInfoEntity.h"

namespace Corvanta::Backend {

QFuture<WHIPConnectionInfoEntity> BackendAPIService::GetWHIPConnectionInfo(const std::string &roomId) const
{
    return Async::Run([roomId] { return GetServiceBackend().GetWHIPConnectionInfo(roomId); });
}

// The future's value is optional, so callers must check it before using the key.
QFuture<std::optional<std::string>> BackendAPIService::RefreshWHIPKey(const std::string &roomId) const
{
    return Async::Run([roomId] { return GetServiceBackend().RefreshWHIPKey(roomId); });
}

} // namespace Corvanta::Backend
