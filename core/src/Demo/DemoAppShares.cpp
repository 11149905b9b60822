#include "Demo/DemoBackend.h"

#include "Backend/RoomBackend.h"
#include "Corvanta/Exceptions.h"
#include "Demo/ClientTraffic.h"
#include "Demo/DemoService.h"
#include "Demo/RoomEngine.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace Corvanta::Demo {

namespace {

// One browser that the service runs for a room, publishing a web page as the App Share of the user
// who started it.
struct AppShare {
    std::string roomId;
    std::string ownerId;
};

// The sidecars that run for each room; the service allows "sidecarsPerRoom" of them (2 by default).
struct Sidecars {
    std::mutex mutex;
    std::map<std::string, AppShare> running;
    int next = 0;
};

Sidecars &RunningSidecars()
{
    static Sidecars sidecars;
    return sidecars;
}

int SidecarsPerRoom()
{
    return DemoService::Instance().Modify([](const nlohmann::json &data) { return data.value("sidecarsPerRoom", 2); });
}

} // namespace

bool DemoBackend::IsSidecarsLimitReached(const std::string &roomId)
{
    DemoService::Instance().Answer("BackendAPIService.IsSidecarsLimitReached");
    const int limit = SidecarsPerRoom();
    auto &sidecars = RunningSidecars();
    std::lock_guard lock(sidecars.mutex);
    const auto count = std::count_if(sidecars.running.begin(), sidecars.running.end(),
                                     [&](const auto &entry) { return entry.second.roomId == roomId; });
    return count >= limit;
}

void DemoBackend::DestroyAllSidecars(const std::string &roomId)
{
    DemoService::Instance().Answer("BackendAPIService.DestroyAllSidecars");
    std::vector<std::string> ended;
    {
        auto &sidecars = RunningSidecars();
        std::lock_guard lock(sidecars.mutex);
        for (auto it = sidecars.running.begin(); it != sidecars.running.end();) {
            if (it->second.roomId == roomId) {
                ended.push_back(it->first);
                it = sidecars.running.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto &id : ended)
        Backend::GetRoomBackend().EndRemoteApp(id);
    ClientTraffic::Instance().destroyedSidecars.Add("all:" + roomId);
}

// The browser joins the room and publishes its page as the App Share of the user who asked; a user
// who is not in that room sees nothing of it.
std::string DemoBackend::StartRemoteBrowser(const std::string &roomId, const std::string &streamName,
                                            const std::string &appTitle, const std::string &url)
{
    DemoService::Instance().Answer("RemoteAppService.StartRemoteBrowser");
    auto &sidecars = RunningSidecars();
    const std::string ownerId = RoomEngine::Instance().GetLocalUserId();
    std::string id;
    {
        // Counted before its stream shows, so that a stop or a limit check that follows the stream finds it.
        std::lock_guard lock(sidecars.mutex);
        id = "remote-browser-" + std::to_string(++sidecars.next);
        sidecars.running[id] = {roomId, ownerId};
    }
    try {
        Backend::GetRoomBackend().PublishRemoteApp(roomId, id, streamName, appTitle);
    } catch (...) {
        // A browser whose picture the room cannot carry does not run on.
        std::lock_guard lock(sidecars.mutex);
        sidecars.running.erase(id);
        throw;
    }
    ClientTraffic::Instance().startedRemoteBrowsers.Add(roomId + "|" + streamName + "|" + appTitle + "|" + url);
    return id;
}

void DemoBackend::StopRemoteApp(const std::string &remoteAppId)
{
    DemoService::Instance().Answer("RemoteAppService.StopRemoteApp");
    {
        auto &sidecars = RunningSidecars();
        std::lock_guard lock(sidecars.mutex);
        const auto found = sidecars.running.find(remoteAppId);
        if (found == sidecars.running.end())
            throw Backend::Exception("Remote app not found", "remote_app_not_found", 404);
        if (found->second.ownerId != RoomEngine::Instance().GetLocalUserId())
            throw Backend::Exception("Only the user who started the remote app may stop it", "forbidden", 403);
        sidecars.running.erase(found);
    }
    Backend::GetRoomBackend().EndRemoteApp(remoteAppId);
}

} // namespace Corvanta::Demo
