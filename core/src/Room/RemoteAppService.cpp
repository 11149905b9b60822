/*
 * Keeps the connected remote applications by id for the whole process and announces their coming
 * and going. Starting and stopping one only asks the service backend through a future; the map
 * changes when the connected and disconnected calls arrive.
 */
#include "Corvanta/Backend/RemoteAppService.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Async.h"
#include "Corvanta/Backend/RemoteApp.h"

#include <QCoreApplication>

namespace Corvanta::Backend {

std::shared_ptr<RemoteAppService> RemoteAppService::Instance()
{
    static const std::shared_ptr<RemoteAppService> instance(new RemoteAppService);
    return instance;
}

QFuture<std::string> RemoteAppService::StartRemoteBrowser(const std::string &roomId, const std::string &streamName,
                                                          const std::string &appTitle, const std::string &url) const
{
    // The strings are captured by value, since the task may run after the caller's references have
    // ended.
    return Async::Run([roomId, streamName, appTitle, url] {
        return GetServiceBackend().StartRemoteBrowser(roomId, streamName, appTitle, url);
    });
}

QFuture<void> RemoteAppService::StopRemoteApp(const std::string &remoteAppId) const
{
    return Async::Run([remoteAppId] { GetServiceBackend().StopRemoteApp(remoteAppId); });
}

std::shared_ptr<RemoteApp> RemoteAppService::GetRemoteApp(const std::string &remoteAppId) const
{
    std::lock_guard lock(mutex);
    const auto found = apps.find(remoteAppId);
    return found == apps.end() ? nullptr : found->second;
}

void RemoteAppService::OnRemoteAppConnected(const std::shared_ptr<RemoteApp> &app)
{
    if (!app)
        return;
    // The application is announced from the service's threads but watched from the application's.
    if (const auto *application = QCoreApplication::instance(); application && app->thread() != application->thread())
        app->moveToThread(application->thread());
    {
        // Stored before the signal, so that a slot can already find the application by the id it
        // receives. The lock ends first, because GetRemoteApp takes it too.
        std::lock_guard lock(mutex);
        apps[app->GetId()] = app;
    }
    emit RemoteAppConnected(app->GetId());
}

void RemoteAppService::OnRemoteAppDisconnected(const std::string &remoteAppId)
{
    {
        std::lock_guard lock(mutex);
        // An unknown id, or a second disconnect for the same one, erases nothing and is not
        // announced.
        if (!apps.erase(remoteAppId))
            return;
    }
    emit RemoteAppDisconnected(remoteAppId);
}

} // namespace Corvanta::Backend
