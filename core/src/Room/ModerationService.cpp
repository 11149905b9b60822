#include "Corvanta/Backend/ModerationService.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/VideoRoom.h"
#include "Room/ModerationRegistry.h"

#include <map>
#include <mutex>
#include <vector>

namespace Corvanta {
namespace {

// Recursive: a service's announcement can reach code that walks the services again on the same
// thread (the demo's waiting room announces its list while a lockdown change is being announced).
struct Registry {
    std::recursive_mutex mutex;
    uint64_t nextSerial = 1;
    std::map<uint64_t, Backend::ModerationService *> services;
};

// Never destroyed: singletons that end at exit (the demo's room engine) still walk the services.
Registry &GetRegistry()
{
    static Registry *registry = new Registry;
    return *registry;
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
    std::vector<uint64_t> serials;
    for (const auto &entry : registry.services)
        serials.push_back(entry.first);
    // Looked up again one by one: a call may end a service on this thread.
    for (const uint64_t serial : serials) {
        const auto found = registry.services.find(serial);
        if (found != registry.services.end())
            function(*found->second);
    }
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
    GetServiceBackend().RequestLockdownChange(locked);
}

namespace {

// The service knows the caller by the signed-in account, whoever the room engine thinks is local.
std::string SignedInUserId()
{
    const auto account = AccountService::Instance()->GetAccountInfo();
    return account ? account->userId : std::string();
}

int32_t DecideAsSignedInUser(const std::string &roomId, const std::string &participantId, bool admit)
{
    const std::string caller = SignedInUserId();
    if (caller.empty())
        return -2;
    return GetServiceBackend().DecideRoomEntry(roomId, caller, participantId, admit);
}

} // namespace

int32_t ModerationService::DnDGetAccessParticipantListCount() const
{
    return static_cast<int32_t>(DnDGetAccessRequestParticipants().size());
}

std::vector<std::shared_ptr<WaitingParticipantItem>> ModerationService::DnDGetAccessRequestParticipants() const
{
    const std::string caller = SignedInUserId();
    return caller.empty() ? std::vector<std::shared_ptr<WaitingParticipantItem>>()
                          : GetServiceBackend().GetWaitingParticipants(roomId, caller);
}

int32_t ModerationService::DnDApproveAccess(const std::string &participantId)
{
    return DecideAsSignedInUser(roomId, participantId, true);
}

int32_t ModerationService::DnDDenyAccess(const std::string &participantId)
{
    return DecideAsSignedInUser(roomId, participantId, false);
}

void ModerationService::EndRoomSession()
{
    // The answer reaches only a service that still exists.
    const uint64_t target = serial;
    auto accepted = [target](std::vector<std::string> remaining) {
        Registry &registry = GetRegistry();
        std::lock_guard lock(registry.mutex);
        const auto it = registry.services.find(target);
        if (it != registry.services.end())
            emit it->second->RoomEndSessionAccepted(std::move(remaining));
    };
    GetServiceBackend().EndRoomSession(VideoRoom::Instance()->GetUserID(), std::move(accepted));
}

int32_t ModerationService::DnDRequestAccess()
{
    const auto account = AccountService::Instance()->GetAccountInfo();
    if (!account)
        return -1;
    GetServiceBackend().RequestRoomEntry(roomId, account->userId);
    return 0;
}

} // namespace Backend
} // namespace Corvanta
