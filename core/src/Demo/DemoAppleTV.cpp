#include "Demo/DemoBackend.h"

#include "Corvanta/Async.h"
#include "Corvanta/Backend/AppleTVServiceClient.h"
#include "Corvanta/Exceptions.h"
#include "Demo/ClientTraffic.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoService.h"

#include <atomic>
#include <map>
#include <mutex>

// The TVs that show a sign-in code: the data's "appleTvDevices", [{"code", "name"}]. A code that one of
// them shows makes a pending request of that TV for the room; the service asks the room's admins (here:
// the client, when it is connected to that room) and tells the TV the admin's answer (here: the client
// again, as the TV's side is simulated).
namespace Corvanta::Demo {
namespace {

struct DemoAppleTVRequest {
    std::string code;
    std::string roomId;
};

struct DemoAppleTVPending {
    std::mutex mutex;
    std::map<std::string, DemoAppleTVRequest> requests;
    std::atomic<int> serial{0};
};

DemoAppleTVPending &DemoAppleTVRequests()
{
    static DemoAppleTVPending pending;
    return pending;
}

// The service pushes its notifications on its own thread, a moment after the request that caused them.
template<typename Notify>
void DemoAppleTVNotifyLater(Notify notify)
{
    Async::Run([notify = std::move(notify)] {
        DemoService::Instance().SimulateLatency();
        notify(*Backend::AppleTVServiceClient::Instance());
    });
}

} // namespace

void DemoBackend::AttachAppleTVDevice(const std::string &code, bool reusable,
                                      const std::optional<std::string> &roomId)
{
    ClientTraffic::Instance().appleTVRequests.Add("attach:" + code + "|" + (reusable ? "1" : "0") + "|"
                                                  + roomId.value_or(std::string()));
    DemoService::Instance().Answer("AppleTVServiceClient.AttachDevice");
    const std::string room = roomId ? *roomId : Backend::AppleTVServiceClient::Instance()->GetConnectedRoomId();
    if (room.empty())
        throw Backend::Exception("Join a room before you sign in to your Apple TV", "no_room", 400);
    FindRoomBy(DemoService::Instance().Section("rooms"), "id", room);
    std::string deviceName;
    const auto devices = DemoService::Instance().Section("appleTvDevices");
    if (devices.is_array())
        for (const auto &device : devices)
            if (device.is_object() && !code.empty() && JsonString(device, "code") == code)
                deviceName = JsonString(device, "name");
    if (deviceName.empty())
        throw Backend::Exception("This code is not valid. Check the code on your TV and try again.",
                                 "invalid_device_code", 404);

    auto &pending = DemoAppleTVRequests();
    const std::string requestId = "tv-request-" + std::to_string(++pending.serial);
    {
        std::lock_guard lock(pending.mutex);
        pending.requests[requestId] = {code, room};
    }
    DemoAppleTVNotifyLater([requestId, deviceName, room](Backend::AppleTVServiceClient &client) {
        if (client.GetConnectedRoomId() == room)
            emit client.OnDeviceLoginRequested(requestId, deviceName);
    });
}

void DemoBackend::ApproveAppleTVDevice(const std::string &requestId, bool approved)
{
    ClientTraffic::Instance().appleTVRequests.Add("approve:" + requestId + "|" + (approved ? "1" : "0"));
    DemoService::Instance().Answer("AppleTVServiceClient.ApproveDevice");
    auto &pending = DemoAppleTVRequests();
    {
        std::lock_guard lock(pending.mutex);
        if (pending.requests.erase(requestId) == 0)
            throw Backend::Exception("This request is no longer pending", "request_not_found", 404);
    }
    DemoAppleTVNotifyLater([requestId, approved](Backend::AppleTVServiceClient &client) {
        emit client.OnDeviceLoginApproved(requestId, approved);
    });
}

} // namespace Corvanta::Demo
