/*
 * Turns one JSON text into one typed message, or into nothing. The text is parsed without
 * exceptions, its "janus" kind selects the body, and a body with plugin data goes on to the
 * VideoRoom reader, which picks the event from the plugin's own kind and keys. Small helpers check
 * a member's type before reading it, so a wrong type becomes a default, a skipped list entry or a
 * refused message depending on how much the event needs it. No state is kept between calls, and
 * the results own their strings and lists, so they outlive the parsed JSON.
 */
#include "Janus/JanusMessages.h"

#include "Json/JsonFields.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace Corvanta::Janus {
namespace {

using Json = nlohmann::json;

// Ids are unsigned 64-bit numbers; anything else (a negative, a fraction, a text) is no id.
std::optional<uint64_t> IdOf(const Json &object, const char *key)
{
    // The parser stores a whole number without a sign as unsigned, so 7 passes while -7 and 7.0 do
    // not. On a value that is no object, `find` gives the end, which also means no id.
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_unsigned())
        return std::nullopt;
    return it->get<uint64_t>();
}

// For ids whose absence is acceptable: 0 stands for none, so a caller that needs the id has to
// test for it.
uint64_t IdOr0(const Json &object, const char *key)
{
    return IdOf(object, key).value_or(0);
}

// The fallback also covers a member of another type: a "disabled" of 1 or "true" is not taken as
// set.
bool FlagOf(const Json &object, const char *key, bool fallback)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// The pointer leads into the parsed message and is valid only while that lives; null means absent
// or not an array, whereas an empty array is returned as such.
const Json *ArrayOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

std::vector<Publisher> PublishersOf(const Json &list)
{
    std::vector<Publisher> publishers;
    for (const auto &entry : list) {
        // The object check comes first, so that a stray number or text in the list is skipped like
        // an entry without an id.
        const auto id = entry.is_object() ? IdOf(entry, "id") : std::nullopt;
        // A placeholder publisher of the room carries no media of a member.
        if (!id || *id == 0 || FlagOf(entry, "dummy", false))
            continue;
        Publisher publisher;
        publisher.id = *id;
        publisher.display = JsonString(entry, "display");
        // A publisher without a list of streams, or with none that is usable, is still reported,
        // with empty media.
        if (const Json *streams = ArrayOf(entry, "streams")) {
            for (const auto &stream : *streams) {
                if (!stream.is_object() || FlagOf(stream, "disabled", false))
                    continue;
                PublishedMedium medium{JsonString(stream, "type"), JsonString(stream, "mid"),
                                       FlagOf(stream, "simulcast", false)};
                // A medium is addressed by its mid later, so one without it is of no use, and
                // kinds other than these three are dropped.
                if (!medium.mid.empty() && (medium.type == "video" || medium.type == "audio" || medium.type == "data"))
                    publisher.media.push_back(std::move(medium));
            }
        }
        publishers.push_back(std::move(publisher));
    }
    return publishers;
}

// Entries without a usable id are dropped one by one; the rest of the list still counts.
std::vector<Attendee> AttendeesOf(const Json &list)
{
    std::vector<Attendee> attendees;
    for (const auto &entry : list) {
        const auto id = entry.is_object() ? IdOf(entry, "id") : std::nullopt;
        if (id && *id != 0)
            attendees.push_back({*id, JsonString(entry, "display")});
    }
    return attendees;
}

std::vector<SubscribedStream> SubscribedStreamsOf(const Json &list)
{
    std::vector<SubscribedStream> streams;
    for (const auto &entry : list) {
        if (!entry.is_object())
            continue;
        SubscribedStream stream;
        stream.mid = JsonString(entry, "mid");
        stream.type = JsonString(entry, "type");
        stream.feedId = IdOr0(entry, "feed_id");
        // A line counts as active unless the server says otherwise, and a missing feed leaves
        // `feedId` at 0. Only the mid is required.
        stream.active = FlagOf(entry, "active", true);
        if (!stream.mid.empty())
            streams.push_back(std::move(stream));
    }
    return streams;
}

// "unpublished" and "leaving" name another member by id, or the handle's own with "ok".
std::optional<uint64_t> MemberNamed(const Json &data, const char *key)
{
    const auto it = data.find(key);
    if (it == data.end())
        return std::nullopt;
    if (it->is_string() && it->get<std::string>() == "ok")
        return 0;
    // A numeric 0 is refused, because 0 is the result that stands for the handle's own member:
    // "ok" gives 0, 17 gives 17, and 0 gives nothing.
    if (it->is_number_unsigned() && it->get<uint64_t>() != 0)
        return it->get<uint64_t>();
    return std::nullopt;
}

// Null when the data is not the VideoRoom's or lacks what its kind needs; a kind that is merely
// unknown becomes a notice instead.
std::optional<RoomEvent> RoomEventOf(const Json &plugindata)
{
    if (!plugindata.is_object() || JsonString(plugindata, "plugin") != "janus.plugin.videoroom")
        return std::nullopt;
    const auto found = plugindata.find("data");
    if (found == plugindata.end() || !found->is_object())
        return std::nullopt;
    const Json &data = *found;
    const std::string kind = JsonString(data, "videoroom");
    // Tested before the kind, because the plugin reports errors under the kind "event" as well;
    // further down such a message would end as a mere notice. A missing or non-integer code
    // becomes 0.
    if (data.contains("error_code") || data.contains("error")) {
        const auto code = data.find("error_code");
        return RoomFailure{code != data.end() && code->is_number_integer() ? code->get<int>() : 0,
                           JsonString(data, "error")};
    }
    if (kind == "joined") {
        RoomJoined joined;
        joined.room = IdOr0(data, "room");
        joined.id = IdOr0(data, "id");
        joined.privateId = IdOr0(data, "private_id");
        // The member's own id is the one part a join cannot do without; a missing room or private
        // id is left at 0.
        if (joined.id == 0)
            return std::nullopt;
        if (const Json *publishers = ArrayOf(data, "publishers"))
            joined.publishers = PublishersOf(*publishers);
        if (const Json *attendees = ArrayOf(data, "attendees"))
            joined.attendees = AttendeesOf(*attendees);
        return joined;
    }
    // Both kinds lead to the same event. A missing list gives an empty one, so the change itself
    // is still reported.
    if (kind == "attached" || kind == "updated") {
        const Json *streams = ArrayOf(data, "streams");
        return SubscriptionChanged{streams ? SubscribedStreamsOf(*streams) : std::vector<SubscribedStream>{}};
    }
    if (kind == "created") {
        const auto room = IdOf(data, "room");
        return room ? std::optional<RoomEvent>(RoomCreated{*room}) : std::nullopt;
    }
    if (kind == "destroyed")
        return RoomDestroyed{};
    // Answers of kind "success" are told apart by the member they carry; one with neither "list"
    // nor "exists" falls through to the notice at the end.
    if (kind == "success" && data.contains("list")) {
        const Json *list = ArrayOf(data, "list");
        if (!list)
            return std::nullopt;
        RoomsListed listed;
        // A room without a number is left out and the others stay, so one bad entry does not cost
        // the whole list.
        for (const auto &entry : *list)
            if (const auto room = entry.is_object() ? IdOf(entry, "room") : std::nullopt)
                listed.rooms.push_back({*room, JsonString(entry, "videocodec")});
        return listed;
    }
    if (kind == "success" && data.contains("exists")) {
        const auto room = IdOf(data, "room");
        const auto exists = data.find("exists");
        if (!room || !exists->is_boolean())
            return std::nullopt;
        return RoomExists{*room, exists->get<bool>()};
    }
    if (kind == "event") {
        // The keys are tried in turn and the first match decides the event, so a message with a
        // publishers array, even an empty one, is not looked at for the keys below.
        if (const Json *publishers = ArrayOf(data, "publishers"))
            return PublishersAnnounced{PublishersOf(*publishers)};
        if (const auto id = MemberNamed(data, "unpublished"))
            return FeedUnpublished{*id};
        // The reason matters only for the handle's own member: "leaving": "ok" with the reason
        // "kicked" gives {0, true}, whereas "leaving": 17 with the same reason gives {17, false}.
        if (const auto id = MemberNamed(data, "leaving"))
            return MemberLeft{*id, *id == 0 && JsonString(data, "reason") == "kicked"};
        if (const auto joining = data.find("joining"); joining != data.end() && joining->is_object()) {
            const auto id = IdOf(*joining, "id");
            if (!id || *id == 0)
                return std::nullopt;
            return AttendeeJoined{{*id, JsonString(*joining, "display")}};
        }
        if (const auto kicked = IdOf(data, "kicked"))
            return MemberKicked{*kicked};
        if (const std::string moderation = JsonString(data, "moderation"); !moderation.empty()) {
            const auto id = IdOf(data, "id");
            const std::string mid = JsonString(data, "mid");
            // Anything incomplete, or a word other than these two, is refused, since the event
            // would otherwise name no medium or a state nobody reported.
            if (!id || *id == 0 || mid.empty() || (moderation != "muted" && moderation != "unmuted"))
                return std::nullopt;
            return MediumModerated{*id, mid, moderation == "muted"};
        }
        if (JsonString(data, "configured") == "ok")
            return PublishConfigured{};
        if (JsonString(data, "started") == "ok")
            return SubscriptionStarted{};
    }
    // Also reached by an "event" in which no known key matched; its kind is then "event".
    return RoomNotice{kind};
}

// A description that fails the checks is left out, and the event it came with is still delivered.
std::optional<Jsep> JsepOf(const Json &message)
{
    const auto it = message.find("jsep");
    if (it == message.end() || !it->is_object())
        return std::nullopt;
    Jsep jsep{JsonString(*it, "type"), JsonString(*it, "sdp")};
    // What the media engine is handed must at least look like a session description.
    if ((jsep.type != "offer" && jsep.type != "answer") || jsep.sdp.rfind("v=0", 0) != 0)
        return std::nullopt;
    return jsep;
}

std::optional<IceCandidate> CandidateOf(const Json &message)
{
    const auto it = message.find("candidate");
    if (it == message.end() || !it->is_object())
        return std::nullopt;
    IceCandidate candidate;
    // The end of candidates is complete in itself, so it returns before the checks that demand a
    // candidate text.
    if (FlagOf(*it, "completed", false)) {
        candidate.completed = true;
        return candidate;
    }
    candidate.candidate = JsonString(*it, "candidate");
    candidate.sdpMid = JsonString(*it, "sdpMid");
    const auto index = it->find("sdpMLineIndex");
    // The bound keeps the cast to int from wrapping: with a 32-bit int, 4294967297 would become 1
    // and name a wrong media line. An index out of range stays -1.
    if (index != it->end() && index->is_number_unsigned() && index->get<uint64_t>() < 1024)
        candidate.sdpMLineIndex = static_cast<int>(index->get<uint64_t>());
    // Either the index or the mid is enough to place a candidate: mid "0" without an index is
    // kept, with the index left at -1.
    if (candidate.candidate.empty() || (candidate.sdpMLineIndex < 0 && candidate.sdpMid.empty()))
        return std::nullopt;
    return candidate;
}

// Null refuses the whole message, which happens only for an "event" or a "trickle" without
// readable content.
std::optional<Body> BodyOf(const std::string &kind, const Json &message)
{
    if (kind == "ack")
        return Ack{};
    if (kind == "success") {
        // Both parts are optional: a new session or handle fills the id, a plugin's direct answer
        // fills the room event, and an answer with neither is still a success.
        Success success;
        if (const auto data = message.find("data"); data != message.end() && data->is_object())
            success.id = IdOr0(*data, "id");
        if (const auto plugin = message.find("plugindata"); plugin != message.end())
            success.room = RoomEventOf(*plugin);
        return success;
    }
    if (kind == "error") {
        const auto error = message.find("error");
        // An error without details stays an error, with code 0 and no reason, so that it is not
        // lost.
        if (error == message.end() || !error->is_object())
            return Failure{0, {}};
        const auto code = error->find("code");
        return Failure{code != error->end() && code->is_number_integer() ? code->get<int>() : 0,
                       JsonString(*error, "reason")};
    }
    if (kind == "event") {
        const auto plugin = message.find("plugindata");
        auto room = plugin != message.end() ? RoomEventOf(*plugin) : std::nullopt;
        if (!room)
            return std::nullopt;
        return PluginEvent{std::move(*room), JsepOf(message)};
    }
    if (kind == "trickle") {
        auto candidate = CandidateOf(message);
        return candidate ? std::optional<Body>(Trickle{std::move(*candidate)}) : std::nullopt;
    }
    if (kind == "webrtcup")
        return WebRtcUp{};
    if (kind == "hangup")
        return HangUp{JsonString(message, "reason")};
    if (kind == "detached")
        return Detached{};
    if (kind == "timeout")
        return SessionTimeout{};
    return Notice{kind};
}

} // namespace

std::optional<Message> ParseMessage(std::string_view text)
{
    // With exceptions switched off, malformed text gives a discarded value, which is no object and
    // is refused by the same test as a bare number or array.
    const Json message = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!message.is_object())
        return std::nullopt;
    const std::string kind = JsonString(message, "janus");
    if (kind.empty())
        return std::nullopt;
    auto body = BodyOf(kind, message);
    if (!body)
        return std::nullopt;
    // Ids absent here become 0, as on messages that concern the session and not a handle.
    return Message{JsonString(message, "transaction"), IdOr0(message, "session_id"), IdOr0(message, "sender"),
                   std::move(*body)};
}

std::optional<uint64_t> ParseId(std::string_view text)
{
    uint64_t id = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), id);
    // The parse stops at the first character that is no digit, so the end must have been reached:
    // "12a" reads 12 but is refused. A number beyond 64 bits sets the error code, and signs or
    // leading blanks do not parse.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || id == 0)
        return std::nullopt;
    return id;
}

const char *RoomEventName(const RoomEvent &event)
{
    // The visit needs an overload for each kind of the variant, so a kind added there without a
    // name here does not compile. The names are literals and need no freeing.
    struct Names {
        const char *operator()(const RoomJoined &) const { return "joined"; }
        const char *operator()(const PublishersAnnounced &) const { return "publishers"; }
        const char *operator()(const FeedUnpublished &) const { return "unpublished"; }
        const char *operator()(const MemberLeft &) const { return "leaving"; }
        const char *operator()(const AttendeeJoined &) const { return "joining"; }
        const char *operator()(const PublishConfigured &) const { return "configured"; }
        const char *operator()(const SubscriptionChanged &) const { return "subscription"; }
        const char *operator()(const SubscriptionStarted &) const { return "started"; }
        const char *operator()(const RoomFailure &) const { return "error"; }
        const char *operator()(const RoomCreated &) const { return "created"; }
        const char *operator()(const RoomExists &) const { return "exists"; }
        const char *operator()(const RoomsListed &) const { return "list"; }
        const char *operator()(const RoomDestroyed &) const { return "destroyed"; }
        const char *operator()(const MemberKicked &) const { return "kicked"; }
        const char *operator()(const MediumModerated &) const { return "moderation"; }
        const char *operator()(const RoomNotice &) const { return "notice"; }
    };
    return std::visit(Names{}, event);
}

} // namespace Corvanta::Janus
