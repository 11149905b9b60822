#include "Corvanta/Backend/RemoteAppService.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Async.h"

namespace Corvanta::Backend {

std::shared_ptr<RemoteAppService> RemoteAppService::Instance()
{
    static const std::shared_ptr<RemoteAppService> instance(new RemoteAppService);
    return instance;
}

QFuture<std::string> RemoteAppService::StartRemoteBrowser(const std::string &roomId, const std::string &streamName,
                                                          const std::string &appTitle, const std::string &url) const
{
    return Async::Run([roomId, streamName, appTitle, url] {
        return GetServiceBackend().StartRemoteBrowser(roomId, streamName, appTitle, url);
    });
}

} // namespace Corvanta::Backend
