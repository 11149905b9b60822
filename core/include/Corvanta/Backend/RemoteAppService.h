#pragma once

#include <QFuture>

#include <memory>
#include <string>

namespace Corvanta::Backend {

// Remote applications that run on the service's side and publish their picture into a room.
class RemoteAppService {
public:
    static std::shared_ptr<RemoteAppService> Instance();

    // Starts a browser on the given web address as a sidecar of the room, publishing under the stream
    // name; the value is the remote application's id.
    QFuture<std::string> StartRemoteBrowser(const std::string &roomId, const std::string &streamName,
                                            const std::string &appTitle, const std::string &url) const;

private:
    RemoteAppService() = default;
};

} // namespace Corvanta::Backend
