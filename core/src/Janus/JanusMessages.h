#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The messages a Janus server sends over its WebSocket API, read once into typed events. Anything
// that does not have the shape a member needs is left out (a field) or refused (a message), never
// guessed: the reader is the first thing that touches what the network sends.
namespace Corvanta::Janus {

struct Jsep {
    std::string type;
    std::string sdp;
};

struct IceCandidate {
    std::string candidate;
    std::string sdpMid;
    int sdpMLineIndex = -1;
    // The peer has no more candidates.
    bool completed = false;
};

// One medium of a published feed: "video", "audio" or "data", by its mid in the publisher's offer.
struct PublishedMedium {
    std::string type;
    std::string mid;
    // A video sent in layers of several sizes, of which the server forwards the one each receiver asks for.
    bool simulcast = false;
};

// A member who publishes, as the VideoRoom plugin announces it.
struct Publisher {
    uint64_t id = 0;
    std::string display;
    std::vector<PublishedMedium> media;
};

// A member who joined without publishing.
struct Attendee {
    uint64_t id = 0;
    std::string display;
};

// One m-line of a subscription: which feed it carries.
struct SubscribedStream {
    std::string mid;
    std::string type;
    uint64_t feedId = 0;
    bool active = true;
};

// What the VideoRoom plugin reports, one kind per message.
struct RoomJoined {
    uint64_t room = 0;
    uint64_t id = 0;
    uint64_t privateId = 0;
    std::vector<Publisher> publishers;
    std::vector<Attendee> attendees;
};
struct PublishersAnnounced {
    std::vector<Publisher> publishers;
};
struct FeedUnpublished {
    // 0: the handle's own feed.
    uint64_t id = 0;
};
struct MemberLeft {
    // 0: the handle's own member.
    uint64_t id = 0;
    // The handle's own member was removed by a moderator of the room.
    bool kicked = false;
};
struct AttendeeJoined {
    Attendee attendee;
};
struct PublishConfigured {};
struct SubscriptionChanged {
    std::vector<SubscribedStream> streams;
};
struct SubscriptionStarted {};
struct RoomFailure {
    int code = 0;
    std::string text;
};
struct RoomCreated {
    uint64_t room = 0;
};
struct RoomExists {
    uint64_t room = 0;
    bool exists = false;
};
// The rooms the server lists, each with the video codecs it takes, preferred first ("vp8,h264").
struct ListedRoom {
    uint64_t room = 0;
    std::string videoCodecs;
};
struct RoomsListed {
    std::vector<ListedRoom> rooms;
};
struct RoomDestroyed {};
struct MemberKicked {
    uint64_t id = 0;
};
// A moderator switched one medium (by its mid) of a member's feed off or on again.
struct MediumModerated {
    uint64_t id = 0;
    std::string mid;
    bool muted = false;
};
// A kind the engine does not act on ("talking", "slow_link" …).
struct RoomNotice {
    std::string kind;
};
using RoomEvent = std::variant<RoomJoined, PublishersAnnounced, FeedUnpublished, MemberLeft, AttendeeJoined,
                               PublishConfigured, SubscriptionChanged, SubscriptionStarted, RoomFailure, RoomCreated,
                               RoomExists, RoomsListed, RoomDestroyed, MemberKicked, MediumModerated, RoomNotice>;

// The Janus API's own kinds ("janus": …).
struct Ack {};
struct Success {
    // The new session's or handle's id; 0 for other answers.
    uint64_t id = 0;
    // A synchronous plugin request's answer.
    std::optional<RoomEvent> room;
};
struct Failure {
    int code = 0;
    std::string reason;
};
struct PluginEvent {
    RoomEvent room;
    std::optional<Jsep> jsep;
};
struct Trickle {
    IceCandidate candidate;
};
struct WebRtcUp {};
struct HangUp {
    std::string reason;
};
struct Detached {};
struct SessionTimeout {};
// Kinds that inform only ("media", "slowlink" …).
struct Notice {
    std::string kind;
};
using Body = std::variant<Ack, Success, Failure, PluginEvent, Trickle, WebRtcUp, HangUp, Detached, SessionTimeout,
                          Notice>;

struct Message {
    std::string transaction;
    uint64_t session = 0;
    // The plugin handle the message concerns ("sender"); 0 for the session's own messages.
    uint64_t sender = 0;
    Body body;
};

// Null for text that is no message of the Janus API: not JSON, no "janus" kind, or members of the
// wrong type where the kind needs them.
std::optional<Message> ParseMessage(std::string_view text);

// An id written as text (a room's number, a channel's label): a decimal number from 1 up, nothing else.
std::optional<uint64_t> ParseId(std::string_view text);

// The text of a room event's kind, for log lines ("joined", "event" …).
const char *RoomEventName(const RoomEvent &event);

} // namespace Corvanta::Janus
