/*
 * Edits the demo service's JSON data so that tests can change rooms and dashboards, and switches a
 * service outage on or off. Dashboard edits first turn the e-mail into an account id, then find
 * the account again by that id inside Modify, where the data is changed. The rest answers a device
 * login through a signal and reads back recorded special invites.
 */
#include "Corvanta/Testing.h"

#include "Corvanta/Async.h"
#include "Corvanta/Backend/AppleTVServiceClient.h"
#include "Demo/ClientTraffic.h"
#include "Demo/DemoAccounts.h"
#include "Demo/DemoDashboardData.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoService.h"

#include <stdexcept>

namespace Corvanta::Testing {
namespace {

// The id of the demo account with this e-mail; throws when the data has none.
std::string AccountId(const std::string &email)
{
    const auto account = Demo::Accounts::FindByEmail(email);
    if (!account)
        throw std::invalid_argument("No demo account " + email);
    return account->value("id", std::string());
}

} // namespace

void SetServiceOutage(bool out)
{
    Demo::DemoService::Instance().SetOutage(out);
}

void AddDashboardRoom(const std::string &email, const std::string &roomJson)
{
    const std::string userId = AccountId(email);
    // Malformed JSON or a room without a string id throws here, before any data is touched.
    auto room = nlohmann::json::parse(roomJson);
    const std::string roomId = room.at("id").get<std::string>();
    Demo::DemoService::Instance().Modify([&](nlohmann::json &data) {
        // A known room is overwritten in place, so the array does not gain a second record with
        // the same id.
        if (auto *stored = Demo::FindStoredRoom(data, roomId))
            *stored = room;
        else
            data["rooms"].push_back(room);
        auto &rooms = Demo::Dashboard::DashboardOf(*Demo::Dashboard::FindAccount(data, userId))["rooms"];
        // Erasing before the push keeps the id listed once and moves it to the end: adding a to a,
        // b, c gives b, c, a.
        Demo::Dashboard::EraseFromArray(rooms, roomId);
        rooms.push_back(roomId);
    });
}

void RemoveDashboardRoom(const std::string &email, const std::string &roomId)
{
    const std::string userId = AccountId(email);
    Demo::DemoService::Instance().Modify([&](nlohmann::json &data) {
        Demo::Dashboard::EraseFromArray(Demo::Dashboard::DashboardOf(*Demo::Dashboard::FindAccount(data, userId))["rooms"],
                                        roomId);
    });
}

void SetRoomParticipantCount(const std::string &roomId, int count)
{
    Demo::DemoService::Instance().Modify([&](nlohmann::json &data) {
        // The count is stored as text, so 5 becomes "5"; an unknown room id changes nothing.
        if (auto *room = Demo::FindStoredRoom(data, roomId))
            (*room)["participantCount"] = std::to_string(count);
    });
}

void AnswerDeviceLogin(const std::string &code, bool approved)
{
    Async::Run([code, approved] { emit Backend::AppleTVServiceClient::Instance()->OnDeviceLoginApproved(code, approved); });
}

std::vector<std::string> TakeActivatedSpecialInvites()
{
    return Demo::ClientTraffic::Instance().activatedSpecialInvites.Take();
}

} // namespace Corvanta::Testing
