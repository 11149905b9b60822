#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta {

struct DataChannelMessage;

// The values of the "type" member of the room's data-channel messages. Peers speak these names: they
// never change.
namespace MessageTypes {

inline const std::string DrawCanvasBroadcast = "draw-canvas-broadcast";
inline const std::string KeepAlive = "keep-alive";
inline const std::string PinnedStreamsBroadcast = "pinned-streams-broadcast";
inline const std::string StreamStateBroadcast = "stream-state-broadcast";
inline const std::string StreamMicBroadcast = "stream-mic-broadcast";
inline const std::string SharedFilePlayback = "shared-file-playback";
inline const std::string AppCtrl = "app-ctrl";
inline const std::string AppCtrlPermissionRequest = "app-ctrl-permission-request";
inline const std::string AppCtrlPermissionGrant = "app-ctrl-permission-grant";
inline const std::string AppCtrlPermissionRevoke = "app-ctrl-permission-revoke";
inline const std::string StreamActiveSpeakerBroadcast = "stream-active-speaker-broadcast";
inline const std::string StreamColorSpaceBroadcast = "stream-color-space-broadcast";
inline const std::string VideoMetadataMessage = "video-metadata-message";
// The chat of a room that its members keep among themselves: messages as their authors tell them, each
// member's summary of its own messages, and the request for a member's whole share of the chat.
inline const std::string ChatMessages = "chat-messages";
inline const std::string ChatDigest = "chat-digest";
inline const std::string ChatHistoryRequest = "chat-history-request";

// True for one of the names above.
bool IsKnown(const std::string &type);

} // namespace MessageTypes

// One received data-channel message, read once: who sent it (as the room names them), its type, the
// whole JSON object (the "type" member included) and the text it was read from.
struct RoomMessage {
    std::string senderUserId;
    std::string type;
    nlohmann::json body;
    std::string text;
};

// Why a received text is no room message.
enum class RoomMessageFault {
    None,
    TooLarge,      // longer than MaxRoomMessageBytes
    TooDeep,       // arrays and objects nested deeper than MaxRoomMessageDepth
    NotJson,
    NotObject,
    NoType,        // no "type" member, or an empty one
    TypeNotString,
};

inline constexpr size_t MaxRoomMessageBytes = 1024 * 1024;
inline constexpr int MaxRoomMessageDepth = 64;

const char *DescribeRoomMessageFault(RoomMessageFault fault);

// Reads a received message; nothing (and the fault, when asked for) when its text is no JSON object
// with a string "type". Never throws: it runs on the core's delivery thread, on whatever a peer sent.
std::optional<RoomMessage> ParseRoomMessage(const DataChannelMessage &message, RoomMessageFault *fault = nullptr);

// One message of a room's chat as a member's client tells it: a standing message with its text, a
// deleted one with its id, author and times only. Times are milliseconds since the epoch; 0 is "never".
struct ChatMessageState {
    std::string id;
    std::string userId;
    std::string content;
    int64_t createdAtMs = 0;
    int64_t updatedAtMs = 0;
    int64_t deletedAtMs = 0;

    bool operator==(const ChatMessageState &other) const = default;
};

// A member's summary of the messages it wrote: how many (deleted ones too) and the time of the latest
// change among them.
struct ChatDigestState {
    int64_t count = 0;
    int64_t latestChangeMs = 0;
};

inline constexpr size_t MaxChatIdBytes = 128;
inline constexpr size_t MaxChatContentBytes = 64 * 1024;

// What a received chat message holds. An entry that is not a message (no id or author, ids or texts
// too long, a time that is no whole number from 1) is left out, the others are kept.
std::vector<ChatMessageState> ReadChatMessages(const RoomMessage &message);
std::optional<ChatDigestState> ReadChatDigest(const RoomMessage &message);
// The members whose share of the chat the sender asks for.
std::vector<std::string> ReadChatHistoryRequest(const RoomMessage &message);

// The texts of the messages the client sends: compact JSON, members in key order at every level, text
// that is not valid UTF-8 replaced rather than allowed to fail the send.
namespace RoomMessages {

// "stream-state-broadcast" and "stream-mic-broadcast" carry the same members.
std::string StreamState(const std::string &streamId, bool audioEnabled, bool videoEnabled);
std::string StreamMic(const std::string &streamId, bool audioEnabled, bool videoEnabled);

// `shapes` is the array of shape records; `streamType` "DAM" for an asset-library stream named by its
// core id, "basic" for any other named by its identifier.
std::string DrawCanvasBroadcast(nlohmann::json shapes, const std::string &streamId, const std::string &streamType,
                                bool clearCanvas, bool clearAllCanvas);
std::string KeepAlive();

std::string PinnedStreamsBroadcast(const std::string &userId, const std::vector<std::string> &pinnedStreamIds);

// A command to the publisher of a shared file ("play", "pause", "seek", "setVolume"); the parameters
// are left out when null.
std::string SharedFilePlaybackAction(const std::string &streamId, const std::string &action,
                                     const nlohmann::json &actionParams = nullptr);
std::string SharedFilePlaybackStatus(const std::string &streamId, int64_t progress, int64_t duration, bool isPaused,
                                     double volume, int32_t privileges);

// One input event for a shared application or screen, and a request for control of one; the target is
// left out when empty.
std::string AppCtrlInput(const std::string &eventName, const nlohmann::json &payload, int64_t timeMs,
                         const std::string &userId, const std::string &target);
std::string AppCtrlPermissionRequest(const std::string &userId, const std::string &target);
// A message of remote control's permissions ("app-ctrl-permission-…") about a member and a target.
std::string AppCtrlPermission(const std::string &type, const std::string &userId, const std::string &target);

// A deleted message goes without its text.
std::string ChatMessages(const std::vector<ChatMessageState> &messages);
std::string ChatDigest(const ChatDigestState &digest);
std::string ChatHistoryRequest(const std::vector<std::string> &members);

} // namespace RoomMessages

} // namespace Corvanta
