/*
 * Passes two requests to the process's service back end through Async::Run, so the caller gets a
 * future. The account is read inside the task: it is the one signed in when the task runs.
 */
#include "Corvanta/Backend/BackendAPIService.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Async.h"
#include "Corvanta/Backend/AccountService.h"

namespace Corvanta::Backend {

QFuture<StreamConfigEntity> BackendAPIService::GetTidelineStreamConfig(const std::string &roomId) const
{
    return Async::Run([roomId] {
        return GetServiceBackend().GetTidelineStreamConfig(AccountService::Instance()->GetAccountInfo(), roomId);
    });
}

QFuture<std::string> BackendAPIService::CreateStreamKey() const
{
    return Async::Run([] { return GetServiceBackend().CreateStreamKey(AccountService::Instance()->GetAccountInfo()); });
}

} // namespace Corvanta::Backend
