/*
 * Converts between the JSON text sent over the room's data channel and typed values. Incoming text
 * goes through ParseRoomMessage, which checks size, depth and the "type" field and yields a
 * RoomMessage; the chat readers then take that message and extract their own fields, treating
 * every field as untrusted input. The functions in RoomMessages go the other way and build the
 * text to send. Nothing here keeps state between calls, and a refused message comes back as an
 * empty result rather than an exception.
 */
#include "Corvanta/RoomMessage.h"

#include "Corvanta/DataChannelMessage.h"

#include <exception>

namespace Corvanta {
namespace {

// Writes compact one-line JSON and leaves non-ASCII text unescaped. The replace handler matters:
// with the default strict one, dump throws on a string with invalid UTF-8, whereas here the bad
// bytes become U+FFFD and the message still goes out.
std::string Serialize(const nlohmann::json &message)
{
    return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// State and mic messages differ only in their type, so both are built here and cannot drift apart
// in shape.
nlohmann::json StreamStateObject(const std::string &type, const std::string &streamId, bool audio, bool video)
{
    return {
        {"type", type},
        {"streamId", streamId},
        {"message", {{"isAudioEnabled", audio}, {"isVideoEnabled", video}}},
    };
}

// JSON numbers are doubles to many peers: a time beyond 2^53 is no time.
constexpr int64_t MaxJsonInteger = int64_t(1) << 53;

// Keeps two cases apart for the callers: an absent field gives 0, while a field that is present
// but unusable gives nullopt. JSON null, 1.5 and "1000" are all present and not integers, so they
// are refused; 2^53 itself is still accepted.
std::optional<int64_t> TimeField(const nlohmann::json &object, const char *name)
{
    const auto field = object.find(name);
    if (field == object.end())
        return 0;
    if (!field->is_number_integer())
        return std::nullopt;
    // An unsigned number too big for int64_t wraps to a negative one here, so the range check
    // below refuses it too: 18446744073709551615 becomes -1.
    const int64_t value = field->get<int64_t>();
    if (value < 0 || value > MaxJsonInteger)
        return std::nullopt;
    return value;
}

// The limit counts bytes of UTF-8, not characters. A missing field, a wrong type and an overlong
// text all give nullopt, while an empty string passes, so callers that need a non-empty one must
// check for that themselves.
std::optional<std::string> TextField(const nlohmann::json &object, const char *name, size_t maxBytes)
{
    const auto field = object.find(name);
    if (field == object.end() || !field->is_string() || field->get_ref<const std::string &>().size() > maxBytes)
        return std::nullopt;
    return field->get<std::string>();
}

// Reads one chat entry completely or not at all: a single bad field refuses the entry, so callers
// never see a half-filled state.
std::optional<ChatMessageState> ReadChatMessageState(const nlohmann::json &entry)
{
    if (!entry.is_object())
        return std::nullopt;
    ChatMessageState state;
    const auto id = TextField(entry, "id", MaxChatIdBytes);
    const auto userId = TextField(entry, "userId", MaxChatIdBytes);
    const auto created = TimeField(entry, "createdAt");
    const auto updated = TimeField(entry, "updatedAt");
    const auto deleted = TimeField(entry, "deletedAt");
    // TimeField reports an absent field as 0, which is fine for updatedAt and deletedAt but not
    // for createdAt, hence the extra test that makes createdAt mandatory.
    if (!id || id->empty() || !userId || userId->empty() || !created || *created == 0 || !updated || !deleted)
        return std::nullopt;
    state.id = *id;
    state.userId = *userId;
    state.createdAtMs = *created;
    state.updatedAtMs = *updated;
    state.deletedAtMs = *deleted;
    // A deleted message needs no content, and any content the peer still sends with it is ignored.
    // A live message without valid content is refused.
    if (state.deletedAtMs == 0) {
        const auto content = TextField(entry, "content", MaxChatContentBytes);
        if (!content)
            return std::nullopt;
        state.content = *content;
    }
    return state;
}

// Lets the parser record the reason and return in one statement; the caller may pass a null fault
// when it doesn't care why.
std::optional<RoomMessage> Fail(RoomMessageFault *fault, RoomMessageFault reason)
{
    if (fault)
        *fault = reason;
    return std::nullopt;
}

} // namespace

// Compares against the listed names by pointer, so no string is copied. A new message type has to
// be added to this list as well. ParseRoomMessage does not consult it, so a message of an unknown
// type still parses.
bool MessageTypes::IsKnown(const std::string &type)
{
    for (const std::string *name :
         {&DrawCanvasBroadcast, &KeepAlive, &PinnedStreamsBroadcast, &StreamStateBroadcast, &StreamMicBroadcast,
          &SharedFilePlayback, &AppCtrl, &AppCtrlPermissionRequest, &AppCtrlPermissionGrant,
          &AppCtrlPermissionRevoke, &StreamActiveSpeakerBroadcast, &StreamColorSpaceBroadcast, &VideoMetadataMessage,
          &ChatMessages, &ChatDigest, &ChatHistoryRequest})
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
    // The switch has no default, which lets compilers warn about an enumerator without a text;
    // this line catches values outside the enumeration.
    return "unknown fault";
}

// Checks run from cheapest to most specific: size before parsing, then depth, syntax, object, and
// type. The first failure decides the fault. On success the fault, if given, is None.
std::optional<RoomMessage> ParseRoomMessage(const DataChannelMessage &message, RoomMessageFault *fault)
{
    if (fault)
        *fault = RoomMessageFault::None;
    if (message.text.size() > MaxRoomMessageBytes)
        return Fail(fault, RoomMessageFault::TooLarge);
    try {
        // The parser's own depth: a peer's deeply nested text is refused before any handler walks it.
        bool tooDeep = false;
        // The parser counts the outermost container as depth 0, so a limit of 2 would accept
        // {"a":{}} and refuse {"a":{"b":[]}}, whose array starts at depth 2. Once the flag is set
        // each later callback returns false as well, so the remaining values are discarded instead
        // of being stored.
        const auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json &) {
            if ((event == nlohmann::json::parse_event_t::object_start ||
                 event == nlohmann::json::parse_event_t::array_start) &&
                depth >= MaxRoomMessageDepth)
                tooDeep = true;
            return !tooDeep;
        };
        // The last argument turns off parse exceptions: a syntax error yields a discarded value,
        // tested below.
        auto body = nlohmann::json::parse(message.text, limitDepth, false);
        // Must come before the discarded test, since refusing a value in the callback also leaves
        // the body discarded, and the fault would then read as NotJson.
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
        // Copied out, because type is an iterator into body and body is moved into the result
        // below.
        std::string name = type->get<std::string>();
        if (name.empty())
            return Fail(fault, RoomMessageFault::NoType);
        return RoomMessage{message.senderUserId, std::move(name), std::move(body), message.text};
    } catch (const std::exception &) {
        // Only memory can run out here; the message is lost, the delivery thread goes on.
        return Fail(fault, RoomMessageFault::NotJson);
    }
}

// Skips entries that fail to read and keeps the rest in their order, so one bad entry does not
// cost the others. An empty result can mean a wrong type, no list, or no valid entry.
std::vector<ChatMessageState> ReadChatMessages(const RoomMessage &message)
{
    std::vector<ChatMessageState> states;
    if (message.type != MessageTypes::ChatMessages)
        return states;
    const auto entries = message.body.find("messages");
    if (entries == message.body.end() || !entries->is_array())
        return states;
    for (const auto &entry : *entries)
        if (auto state = ReadChatMessageState(entry))
            states.push_back(std::move(*state));
    return states;
}

// The count is mandatory and must not be negative, but a missing "latest" is accepted as 0:
// {"count":0} gives a digest of 0 and 0.
std::optional<ChatDigestState> ReadChatDigest(const RoomMessage &message)
{
    if (message.type != MessageTypes::ChatDigest)
        return std::nullopt;
    const auto count = message.body.find("count");
    const auto latest = TimeField(message.body, "latest");
    if (count == message.body.end() || !count->is_number_integer() || count->get<int64_t>() < 0 || !latest)
        return std::nullopt;
    return ChatDigestState{count->get<int64_t>(), *latest};
}

// Members that are not strings, are empty or exceed MaxChatIdBytes are dropped one by one.
// Duplicates are kept.
std::vector<std::string> ReadChatHistoryRequest(const RoomMessage &message)
{
    std::vector<std::string> members;
    if (message.type != MessageTypes::ChatHistoryRequest)
        return members;
    const auto list = message.body.find("members");
    if (list == message.body.end() || !list->is_array())
        return members;
    for (const auto &member : *list)
        if (member.is_string() && !member.get_ref<const std::string &>().empty() &&
            member.get_ref<const std::string &>().size() <= MaxChatIdBytes)
            members.push_back(member.get<std::string>());
    return members;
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

// A null actionParams leaves the key out altogether instead of sending a JSON null.
std::string SharedFilePlaybackAction(const std::string &streamId, const std::string &action,
                                     const nlohmann::json &actionParams)
{
    nlohmann::json message = {{"type", MessageTypes::SharedFilePlayback}, {"streamId", streamId}, {"action", action}};
    if (!actionParams.is_null())
        message["actionParams"] = actionParams;
    return Serialize(message);
}

// Shares its type with SharedFilePlaybackAction; a receiver tells the two apart by the key
// present, "status" here and "action" there.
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
    // An empty target is expressed by leaving "a" out, not by an empty string.
    if (!target.empty())
        message["a"] = target;
    return Serialize(message);
}

std::string AppCtrlPermissionRequest(const std::string &userId, const std::string &target)
{
    return AppCtrlPermission(MessageTypes::AppCtrlPermissionRequest, userId, target);
}

// Takes the type from the caller unchecked, so request, grant and revoke can share one body.
std::string AppCtrlPermission(const std::string &type, const std::string &userId, const std::string &target)
{
    nlohmann::json message = {{"type", type}, {"u", userId}};
    if (!target.empty())
        message["a"] = target;
    return Serialize(message);
}

// Counterpart of ReadChatMessages. Zero times are left out and read back as 0, and content is
// written just for messages that are not deleted. With createdAt 1000, updatedAt 0 and deletedAt
// 2000, the entry holds id, userId, createdAt and deletedAt. Lengths are not checked here, so ids
// and content must respect the reader's limits or the receiver skips the entry.
std::string ChatMessages(const std::vector<ChatMessageState> &messages)
{
    nlohmann::json entries = nlohmann::json::array();
    for (const auto &message : messages) {
        nlohmann::json entry = {{"id", message.id}, {"userId", message.userId}, {"createdAt", message.createdAtMs}};
        if (message.updatedAtMs != 0)
            entry["updatedAt"] = message.updatedAtMs;
        if (message.deletedAtMs != 0)
            entry["deletedAt"] = message.deletedAtMs;
        else
            entry["content"] = message.content;
        entries.push_back(std::move(entry));
    }
    return Serialize({{"type", MessageTypes::ChatMessages}, {"messages", std::move(entries)}});
}

std::string ChatDigest(const ChatDigestState &digest)
{
    return Serialize({{"type", MessageTypes::ChatDigest}, {"count", digest.count}, {"latest", digest.latestChangeMs}});
}

std::string ChatHistoryRequest(const std::vector<std::string> &members)
{
    return Serialize({{"type", MessageTypes::ChatHistoryRequest}, {"members", members}});
}

} // namespace RoomMessages

} // namespace Corvanta
