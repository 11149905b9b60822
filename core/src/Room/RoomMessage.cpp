#include "Corvanta/RoomMessage.h"

#include "Corvanta/DataChannelMessage.h"

#include <exception>

namespace Corvanta {
namespace {

std::string Serialize(const nlohmann::json &message)
{
    return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json StreamStateObject(const std::string &type, const std::string &streamId, bool audio, bool video)
{
    return {
        {"type", type},
        {"streamId", streamId},
        {"message", {{"isAudioEnabled", audio}, {"isVideoEnabled", video}}},
    };
}

std::optional<RoomMessage> Fail(RoomMessageFault *fault, RoomMessageFault reason)
{
    if (fault)
        *fault = reason;
    return std::nullopt;
}

} // namespace

bool MessageTypes::IsKnown(const std::string &type)
{
    for (const std::string *name :
         {&DrawCanvasBroadcast, &KeepAlive, &PinnedStreamsBroadcast, &StreamStateBroadcast, &StreamMicBroadcast,
          &SharedFilePlayback, &AppCtrl, &AppCtrlPermissionRequest, &AppCtrlPermissionGrant,
          &AppCtrlPermissionRevoke, &StreamActiveSpeakerBroadcast, &StreamColorSpaceBroadcast, &VideoMetadataMessage})
        if (type == *name)
            return true;
    return false;
}

const char *DescribeRoomMessageFault(RoomMessageFault fault)
{
    switch (fault) {
    case RoomMessageFault::None:
        return "none";
    case RoomMessageFault::TooLarge:
        return "too large";
    case RoomMessageFault::TooDeep:
        return "nested too deep";
    case RoomMessageFault::NotJson:
        return "not JSON";
    case RoomMessageFault::NotObject:
        return "not a JSON object";
    case RoomMessageFault::NoType:
        return "no type";
    case RoomMessageFault::TypeNotString:
        return "type is not a string";
    }
    return "unknown fault";
}

std::optional<RoomMessage> ParseRoomMessage(const DataChannelMessage &message, RoomMessageFault *fault)
{
    if (fault)
        *fault = RoomMessageFault::None;
    if (message.text.size() > MaxRoomMessageBytes)
        return Fail(fault, RoomMessageFault::TooLarge);
    try {
        // The parser's own depth: a peer's deeply nested text is refused before any handler walks it.
        bool tooDeep = false;
        const auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json &) {
            if ((event == nlohmann::json::parse_event_t::object_start ||
                 event == nlohmann::json::parse_event_t::array_start) &&
                depth >= MaxRoomMessageDepth)
                tooDeep = true;
            return !tooDeep;
        };
        auto body = nlohmann::json::parse(message.text, limitDepth, false);
        if (tooDeep)
            return Fail(fault, RoomMessageFault::TooDeep);
        if (body.is_discarded())
            return Fail(fault, RoomMessageFault::NotJson);
        if (!body.is_object())
            return Fail(fault, RoomMessageFault::NotObject);
        const auto type = body.find("type");
        if (type == body.end())
            return Fail(fault, RoomMessageFault::NoType);
        if (!type->is_string())
            return Fail(fault, RoomMessageFault::TypeNotString);
        std::string name = type->get<std::string>();
        if (name.empty())
            return Fail(fault, RoomMessageFault::NoType);
        return RoomMessage{message.senderUserId, std::move(name), std::move(body), message.text};
    } catch (const std::exception &) {
        // Only memory can run out here; the message is lost, the delivery thread goes on.
        return Fail(fault, RoomMessageFault::NotJson);
    }
}

namespace RoomMessages {

std::string StreamState(const std::string &streamId, bool audioEnabled, bool videoEnabled)
{
    return Serialize(StreamStateObject(MessageTypes::StreamStateBroadcast, streamId, audioEnabled, videoEnabled));
}

std::string StreamMic(const std::string &streamId, bool audioEnabled, bool videoEnabled)
{
    return Serialize(StreamStateObject(MessageTypes::StreamMicBroadcast, streamId, audioEnabled, videoEnabled));
}

std::string DrawCanvasBroadcast(nlohmann::json shapes, const std::string &streamId, const std::string &streamType,
                                bool clearCanvas, bool clearAllCanvas)
{
    return Serialize({
        {"message", {{"clearAllCanvas", clearAllCanvas}, {"clearCanvas", clearCanvas}, {"shapes", std::move(shapes)}}},
        {"streamId", streamId},
        {"streamType", streamType},
        {"type", MessageTypes::DrawCanvasBroadcast},
    });
}

std::string KeepAlive()
{
    return Serialize({{"type", MessageTypes::KeepAlive}});
}

std::string PinnedStreamsBroadcast(const std::string &userId, const std::vector<std::string> &pinnedStreamIds)
{
    return Serialize({
        {"type", MessageTypes::PinnedStreamsBroadcast},
        {"userId", userId},
        {"controlRecording", true},
        {"pinnedStreams", pinnedStreamIds},
    });
}

std::string SharedFilePlaybackAction(const std::string &streamId, const std::string &action,
                                     const nlohmann::json &actionParams)
{
    nlohmann::json message = {{"type", MessageTypes::SharedFilePlayback}, {"streamId", streamId}, {"action", action}};
    if (!actionParams.is_null())
        message["actionParams"] = actionParams;
    return Serialize(message);
}

std::string SharedFilePlaybackStatus(const std::string &streamId, int64_t progress, int64_t duration, bool isPaused,
                                     double volume, int32_t privileges)
{
    return Serialize({
        {"type", MessageTypes::SharedFilePlayback},
        {"streamId", streamId},
        {"status",
         {{"progress", progress},
          {"duration", duration},
          {"isPaused", isPaused},
          {"volume", volume},
          {"privileges", privileges}}},
    });
}

std::string AppCtrlInput(const std::string &eventName, const nlohmann::json &payload, int64_t timeMs,
                         const std::string &userId, const std::string &target)
{
    nlohmann::json message = {
        {"type", MessageTypes::AppCtrl}, {"t", timeMs}, {"u", userId}, {"e", eventName}, {"p", payload}};
    if (!target.empty())
        message["a"] = target;
    return Serialize(message);
}

std::string AppCtrlPermissionRequest(const std::string &userId, const std::string &target)
{
    return AppCtrlPermission(MessageTypes::AppCtrlPermissionRequest, userId, target);
}

std::string AppCtrlPermission(const std::string &type, const std::string &userId, const std::string &target)
{
    nlohmann::json message = {{"type", type}, {"u", userId}};
    if (!target.empty())
        message["a"] = target;
    return Serialize(message);
}

} // namespace RoomMessages

} // namespace Corvanta
