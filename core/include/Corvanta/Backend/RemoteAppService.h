#pragma once

#include <QFuture>
#include <QObject>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Corvanta::Backend {

class RemoteApp;

// Remote applications that run on the service's side and publish their picture into a room. The
// process has one, Instance(); tests make more, one per member they play.
class RemoteAppService : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<RemoteAppService> Instance();
    RemoteAppService() = default;

    // Starts a browser on the given web address as a sidecar of the room, publishing under the stream
    // name; the value is the remote application's id.
    QFuture<std::string> StartRemoteBrowser(const std::string &roomId, const std::string &streamName,
                                            const std::string &appTitle, const std::string &url) const;
    // Ends the application of that id and the stream it publishes; only the user who started it may.
    // Fails with an HTTP::Exception.
    QFuture<void> StopRemoteApp(const std::string &remoteAppId) const;

    // The connected application of that id; empty until it has connected and after it went away.
    std::shared_ptr<RemoteApp> GetRemoteApp(const std::string &remoteAppId) const;

    // The service's side announces an application as it connects and goes away; any thread.
    void OnRemoteAppConnected(const std::shared_ptr<RemoteApp> &app);
    void OnRemoteAppDisconnected(const std::string &remoteAppId);

signals:
    void RemoteAppConnected(std::string remoteAppId);
    void RemoteAppDisconnected(std::string remoteAppId);

private:
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<RemoteApp>> apps;
};

// For a tile waiting for its application, which connects to the service on its own time: `app` when
// it is there; else null, and `retry` on `receiver` runs again at the service's next connected
// application (once however often this is asked), until a call finds the application.
template<typename Receiver>
std::shared_ptr<RemoteApp> AwaitRemoteApp(Receiver *receiver, void (Receiver::*retry)(), std::shared_ptr<RemoteApp> app)
{
    const auto service = RemoteAppService::Instance();
    if (!app) {
        QObject::connect(service.get(), &RemoteAppService::RemoteAppConnected, receiver, retry, Qt::UniqueConnection);
        return nullptr;
    }
    QObject::disconnect(service.get(), &RemoteAppService::RemoteAppConnected, receiver, retry);
    return app;
}

} // namespace Corvanta::Backend
