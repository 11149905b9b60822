/*
 * Reads back the recorded Apple TV requests and looks up the bearer token of a room's WHIP ingest
 * in the demo data.
 */
#include "Corvanta/Testing.h"

#include "Demo/ClientTraffic.h"
#include "Demo/DemoRecords.h"
#include "Demo/DemoService.h"

namespace Corvanta::Testing {

std::vector<std::string> TakeAppleTVRequests()
{
    return Demo::ClientTraffic::Instance().appleTVRequests.Take();
}

std::string CurrentWHIPToken(const std::string &roomId)
{
    const auto rooms = Demo::DemoService::Instance().Section("rooms");
    // Rooms without an ingest are passed over; when nothing matches, the token is empty.
    if (rooms.is_array())
        for (const auto &room : rooms)
            if (room.is_object() && room.value("id", std::string()) == roomId && room.contains("whipIngest"))
                return JsonString(room.at("whipIngest"), "bearerToken");
    return {};
}

} // namespace Corvanta::Testing
