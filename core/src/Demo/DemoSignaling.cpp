/*
 * Works out which signalling server a demo room uses and whether that makes it a simulated room or
 * one on a video room server. An address from the environment or the settings outranks every
 * room's own. IsDemoSignalingAddress then judges the resulting address by its host name, and
 * VideoRoomServerRoomOf supplies the number, pin and codec to join with.
 */
#include "Demo/DemoSignaling.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Demo/DemoService.h"

#include <QString>
#include <QUrl>

namespace Corvanta::Demo {

bool IsDemoSignalingAddress(const std::string &url)
{
    const QUrl address(QString::fromStdString(url));
    if (!address.isValid() || (address.scheme() != "ws" && address.scheme() != "wss") || address.host().isEmpty())
        return true;
    const QString host = address.host().toLower();
    for (const char *reserved : {"example", "test", "invalid"})
        if (host == reserved || host.endsWith(QString(".") + reserved))
            return true;
    return false;
}

std::string DemoSignalingURL()
{
    // A variable that is set but empty counts as not set.
    const QString fromEnvironment = qEnvironmentVariable("CORVANTA_SIGNALING_URL");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment.toStdString();
    return Configuration::GetPropertyString(Settings::DemoSignalingURL, {});
}

namespace {

// Works on the record it is handed and may get JSON null for a room that was not found; that
// yields the fallback address.
std::string SignalingURLOf(const nlohmann::json &room, const std::string &roomId)
{
    if (std::string server = DemoSignalingURL(); !server.empty())
        return server;
    const std::string fallback = "wss://signal.corvanta.example/" + roomId;
    return room.is_object() ? room.value("signalingUrl", fallback) : fallback;
}

} // namespace

std::string RoomSignalingURL(const std::string &roomId)
{
    const auto rooms = DemoService::Instance().Section("rooms");
    if (rooms.is_array())
        for (const auto &room : rooms)
            if (room.is_object() && room.value("id", std::string()) == roomId)
                return SignalingURLOf(room, roomId);
    return SignalingURLOf(nullptr, roomId);
}

bool IsCarriedByVideoRoomServer(const nlohmann::json &room)
{
    // A record without an id only shortens the fallback's path; the host, which decides the
    // answer, stays the same.
    const std::string id = room.is_object() ? room.value("id", std::string()) : std::string();
    return !IsDemoSignalingAddress(SignalingURLOf(room, id));
}

std::string DemoRoomSecret()
{
    const QString fromEnvironment = qEnvironmentVariable("CORVANTA_ROOM_SECRET");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment.toStdString();
    return Configuration::GetPropertyString(Settings::DemoRoomSecret, {});
}

// Gives nothing when the room is unknown, has no "videoRoomServer" object or has no usable number
// there. The first record with the id decides.
std::optional<Backend::VideoRoomServerRoom> VideoRoomServerRoomOf(const std::string &roomId)
{
    const auto rooms = DemoService::Instance().Section("rooms");
    if (!rooms.is_array())
        return std::nullopt;
    for (const auto &room : rooms) {
        if (!room.is_object() || room.value("id", std::string()) != roomId)
            continue;
        const auto server = room.find("videoRoomServer");
        if (server == room.end() || !server->is_object())
            return std::nullopt;
        const auto number = server->find("room");
        // The number must be a positive integer: 1234 passes, while 0, -1, 12.5 and "1234" in
        // quotes mean no room.
        if (number == server->end() || !number->is_number_unsigned() || number->get<uint64_t>() == 0)
            return std::nullopt;
        return Backend::VideoRoomServerRoom{number->get<uint64_t>(), server->value("pin", std::string()),
                                            server->value("videoCodec", std::string()), DemoRoomSecret()};
    }
    return std::nullopt;
}

} // namespace Corvanta::Demo
