#include "Corvanta/Backend/ModerationService.h"

#include "Corvanta/Async.h"
#include "Corvanta/Logger.h"
#include "Corvanta/VideoRoom.h"
#include "Room/DataChannel.h"
#include "Room/ModerationRegistry.h"

#include <atomic>
#include <map>
#include <mutex>

namespace Corvanta {
namespace {

struct Registry {
    std::mutex mutex;
    uint64_t nextSerial = 1;
    std::map<uint64_t, Backend::ModerationService *> services;
    int32_t waitingCount = 0;
};

Registry &GetRegistry()
{
    static Registry registry;
    return registry;
}

uint64_t Register(Backend::ModerationService *service)
{
    Registry &registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    const uint64_t serial = registry.nextSerial++;
    registry.services[serial] = service;
    return serial;
}

} // namespace

void ForEachModerationService(const std::function<void(Backend::ModerationService &)> &function)
{
    Registry &registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    for (const auto &[serial, service] : registry.services)
        function(*service);
}

void SetWaitingParticipantCount(int count)
{
    {
        Registry &registry = GetRegistry();
        std::lock_guard lock(registry.mutex);
        registry.waitingCount = count;
    }
    ForEachModerationService([](Backend::ModerationService &service) { emit service.DnDAccessParticipantListChanged(); });
}

namespace Backend {

ModerationService::ModerationService(std::string roomId) : roomId(std::move(roomId)), serial(Register(this)) {}

ModerationService::~ModerationService()
{
    Registry &registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.services.erase(serial);
}

void ModerationService::DnDRequestLockdownChange(bool locked)
{
    RecordModerationRequest(locked ? "lockdown:1" : "lockdown:0");
}

int32_t ModerationService::DnDGetAccessParticipantListCount() const
{
    Registry &registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.waitingCount;
}

void ModerationService::EndRoomSession()
{
    RecordModerationRequest("end-session");
    // The service keeps the room's administrators and the member who asked; it answers on its own
    // thread, and only to a service that still exists.
    std::vector<std::string> remaining{VideoRoom::Instance()->GetUserID()};
    for (const auto &member : DataChannel::Instance().Participants())
        if (member.canDeleteAllDrawings && member.userId != remaining.front())
            remaining.push_back(member.userId);
    const uint64_t target = serial;
    Async::Run([target, remaining] {
        Registry &registry = GetRegistry();
        std::lock_guard lock(registry.mutex);
        const auto it = registry.services.find(target);
        if (it != registry.services.end())
            emit it->second->RoomEndSessionAccepted(remaining);
    });
}

} // namespace Backend
} // namespace Corvanta
