/*
 * Keeps the list of people waiting to enter a locked room and lets permitted members admit or deny
 * them. Knock, Replace and Clear change who waits; List and Decide first ask MayModerate. The
 * mutex guards the list only, and each change is announced to the moderation services after it is
 * released. The list is shared by all rooms: the room id serves the permission check.
 */
#include "Demo/DemoWaitingRoom.h"

#include "Corvanta/Exceptions.h"
#include "Corvanta/Backend/ModerationService.h"
#include "Corvanta/Backend/WaitingParticipantItem.h"
#include "Demo/ClientTraffic.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoService.h"
#include "Demo/RoomEngine.h"
#include "Room/ModerationRegistry.h"

#include <algorithm>

namespace Corvanta::Demo {
namespace {

// The room permission that lets a member decide who enters the locked room.
constexpr int ModerateWaitingRoomPermission = 21;

// Anything missing or misshapen on the way from room to member to permissions means no, so callers
// need not handle exceptions for bad data.
bool MayModerate(const std::string &roomId, const std::string &callerId)
{
    try {
        const auto room = FindRoomBy(DemoService::Instance().Section("rooms"), "id", roomId);
        const auto member = room.value("members", nlohmann::json::object()).value(callerId, nlohmann::json::object());
        const auto permissions = member.value("permissions", std::vector<int>());
        return std::find(permissions.begin(), permissions.end(), ModerateWaitingRoomPermission) != permissions.end();
    } catch (const Backend::Exception &) {
        return false;
    } catch (const nlohmann::json::exception &) {
        return false;
    }
}

std::shared_ptr<Backend::WaitingParticipantItem> MakeItem(const nlohmann::json &person)
{
    auto text = [&](const char *field) { return QString::fromStdString(JsonString(person, field)); };
    const int method = person.value("authenticationMethod", 0);
    return std::make_shared<Backend::WaitingParticipantItem>(text("id"), text("name"), text("email"), method);
}

} // namespace

// Never destroyed: the room engine, another singleton, clears the waiting room when it ends at exit.
DemoWaitingRoom &DemoWaitingRoom::Instance()
{
    static DemoWaitingRoom *room = new DemoWaitingRoom;
    return *room;
}

std::vector<std::shared_ptr<Backend::WaitingParticipantItem>> DemoWaitingRoom::List(const std::string &roomId,
                                                                                     const std::string &callerId) const
{
    if (!MayModerate(roomId, callerId))
        return {};
    std::lock_guard lock(mutex);
    // The vector is copied but its items are shared, so a view sees the same objects as this
    // class.
    return waiting;
}

void DemoWaitingRoom::Knock(const nlohmann::json &person)
{
    // Without an id a person could be neither recognised on a second knock nor decided on.
    if (!person.is_object() || JsonString(person, "id").empty())
        return;
    auto item = MakeItem(person);
    {
        std::lock_guard lock(mutex);
        const auto same = [&](const auto &other) { return other->GetId() == item->GetId(); };
        // A repeated knock keeps the first item and announces nothing.
        if (std::any_of(waiting.begin(), waiting.end(), same))
            return;
        waiting.push_back(std::move(item));
    }
    // Called with the mutex released: a directly connected listener runs inside the signal and may
    // call List, which takes the mutex again.
    Announce();
}

void DemoWaitingRoom::Replace(const std::vector<nlohmann::json> &people)
{
    // Someone who stays listed keeps their item: views hold it and it carries whether they were already seen.
    {
        std::lock_guard lock(mutex);
        std::vector<std::shared_ptr<Backend::WaitingParticipantItem>> items;
        for (const auto &person : people) {
            auto item = MakeItem(person);
            const auto same = [&](const auto &other) { return other->GetId() == item->GetId(); };
            const auto kept = std::find_if(waiting.begin(), waiting.end(), same);
            // With A and B waiting, a call with B and C leaves B's old item and a new one for C,
            // in the order of the call.
            items.push_back(kept != waiting.end() ? *kept : std::move(item));
        }
        waiting.swap(items);
    }
    Announce();
}

// Goes through Replace so that listeners hear of the emptied list too.
void DemoWaitingRoom::Clear()
{
    Replace({});
}

// Returns 0 when done, -1 when the person is not waiting and -2 when the caller may not moderate.
// Finding and removing happen under one lock, so of two moderators deciding at once the second
// gets -1.
int32_t DemoWaitingRoom::Decide(const std::string &roomId, const std::string &callerId,
                                const std::string &participantId, bool admit)
{
    if (!MayModerate(roomId, callerId))
        return -2;
    std::shared_ptr<Backend::WaitingParticipantItem> decided;
    {
        std::lock_guard lock(mutex);
        const QString id = QString::fromStdString(participantId);
        const auto it = std::find_if(waiting.begin(), waiting.end(), [&](const auto &item) { return item->GetId() == id; });
        if (it == waiting.end())
            return -1;
        // Keeps the item alive past the erase; its name is still needed when the person joins the
        // room.
        decided = *it;
        waiting.erase(it);
    }
    // Recorded for denials too, as "admit:u7" or "deny:u7". From here on the mutex is free, which
    // matters because the room engine itself calls into this class.
    ClientTraffic::Instance().moderationRequests.Add((admit ? "admit:" : "deny:") + participantId);
    Announce();
    // A viewer publishes nothing, but is in the room as any member is: by a participant stream of their own.
    if (admit)
        RoomEngine::Instance().AddParticipant(
            {{"userId", participantId},
             {"displayName", decided->GetName().toStdString()},
             {"role", "viewer"},
             {"streams", {{{"type", 0}, {"coreId", "camera"}, {"video", false}, {"publisher", false}}}}},
            0);
    return 0;
}

void DemoWaitingRoom::Announce()
{
    ForEachModerationService([](Backend::ModerationService &service) { emit service.DnDAccessParticipantListChanged(); });
}

} // namespace Corvanta::Demo
