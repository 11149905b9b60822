#include "Demo/DemoRoomMembers.h"

#include "Demo/DemoSignaling.h"
#include "Janus/JanusRosterCount.h"

#include <chrono>

namespace Corvanta::Demo {
namespace {

// A local server answers in milliseconds; one that does not answer leaves the count unknown rather
// than holding the lobby or the dashboard.
constexpr std::chrono::milliseconds ListTimeout(2000);

} // namespace

std::optional<std::vector<std::string>> VideoRoomServerParticipantNames(const std::string &roomId)
{
    const std::string url = RoomSignalingURL(roomId);
    if (IsDemoSignalingAddress(url))
        return std::nullopt;
    const auto room = VideoRoomServerRoomOf(roomId);
    if (!room)
        return std::nullopt;
    const auto members = Janus::ListRoomParticipants(QUrl(QString::fromStdString(url)), room->number, {}, ListTimeout);
    if (!members)
        return std::nullopt;
    std::vector<std::string> names;
    for (const auto &member : *members)
        names.push_back(member.displayName);
    return names;
}

} // namespace Corvanta::Demo
